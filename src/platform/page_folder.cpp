#include "platform/page_folder.h"

#include <system_error>

#include "platform/device_failure.h"
#include "platform/files.h"

namespace veltro {

bool PageFolder::write(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path target = root_ / relative;
    const std::filesystem::path dir = target.parent_path();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw DeviceFailure(error.value() == ENOSPC ? failure::diskFull : failure::pathAccess,
                            "cannot make " + dir.string() + ": " + error.message());
    }
    // Only a page that is a file of its own is compared; a link or anything else in its place is
    // refused by the writer, naming it.
    std::error_code missing;
    if (std::filesystem::symlink_status(target, missing).type() == std::filesystem::file_type::regular) {
        try {
            if (FolderStore(dir).readFile(target.filename().string()) == bytes) return false;
        } catch (const DeviceFailure&) {
            // A page that cannot be read is written again.
        }
    }
    // The site's folder is outside the league folder's lock: written as an export is.
    writeOutsideFile(target, bytes);
    return true;
}

}  // namespace veltro
