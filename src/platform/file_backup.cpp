/*
 * Copies a data file into the league folder's backups folder under the first free numbered name,
 * so START.LGD gives START-1.LGD, then START-2.LGD.
 */
#include "platform/file_backup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/device_failure.h"
#include "platform/files.h"

namespace veltro {

std::string backUpDataFile(const std::filesystem::path& leagueFolder, std::string_view name) {
    const std::filesystem::path folder = leagueFolder / "backups";
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        const int e = errno;
        throw DeviceFailure(failureNumberFor(e), "cannot make " + folder.string() + ": " + std::strerror(e));
    }
    struct stat st {};
    // EEXIST also comes back when an ordinary file has the name, so the type is checked here; stat
    // follows links, so a link to a folder passes.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        throw DeviceFailure(failure::pathAccess, folder.string() + " is not a folder");
    }

    FolderStore from(leagueFolder);
    const std::string bytes = from.readFile(name);

    const std::string whole(name);
    const auto dot = whole.rfind('.');
    const std::string stem = dot == std::string::npos ? whole : whole.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : whole.substr(dot);
    std::string copy;
    for (int n = 1;; ++n) {
        copy = stem + "-" + std::to_string(n) + ext;
        struct stat taken {};
        // lstat looks at a link itself, so a dangling link counts as taken. Only ENOENT means the
        // name is free; other errors throw, since counting on might never end.
        if (::lstat((folder / copy).c_str(), &taken) == 0) continue;
        if (errno == ENOENT) break;
        const int e = errno;
        throw DeviceFailure(failureNumberFor(e),
                            "cannot look in " + folder.string() + ": " + std::strerror(e));
    }
    FolderStore(folder).saveFile(copy, bytes);
    return "backups/" + copy;
}

}  // namespace veltro
