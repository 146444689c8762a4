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
    FolderStore store(dir);
    const std::string name = target.filename().string();
    std::error_code missing;
    if (std::filesystem::is_regular_file(target, missing)) {
        try {
            if (store.readFile(name) == bytes) return false;
        } catch (const DeviceFailure&) {
            // A page that cannot be read is written again.
        }
    }
    store.saveFile(name, bytes);
    return true;
}

}  // namespace veltro
