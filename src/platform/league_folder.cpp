#include "platform/league_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace veltro {

std::string leagueFolderProblem(const std::filesystem::path& folder) {
    const std::string name = "league folder '" + folder.string() + "'";
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        if (errno == ENOENT) return name + " does not exist";
        return name + " cannot be used: " + std::strerror(errno);
    }
    if (!S_ISDIR(st.st_mode)) return name + " is not a folder";
    // Saves and printouts create files in it; access() also reports a read-only file system to root.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return name + " cannot be written: " + std::strerror(errno);
    }
    return {};
}

}  // namespace veltro
