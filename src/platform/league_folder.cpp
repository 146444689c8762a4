/*
 * Checks folders before the program writes into them or lists them, and answers in words a user
 * can read, where an empty string means no objection. Nothing is created and no state is kept, so
 * an answer holds only for the moment of the call. The listing of printouts asks the link check
 * first, so a link that check objects to is not read through either.
 */
#include "platform/league_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/shown_text.h"

namespace veltro {
namespace {

// The user's login name, or the number when the system knows no name for it.
std::string userName(uid_t uid) {
    // The strings of the entry live in this buffer, so the name is copied out before it goes. A
    // return of 0 with `found` still null means no such user: uid 1004 then gives "user 1004".
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    return "user " + std::to_string(uid);
}

}  // namespace

std::string leagueFolderProblem(const std::filesystem::path& folder) {
    const std::string name = "league folder '" + shownPath(folder.string()) + "'";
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

std::string linkedFolderProblem(const std::filesystem::path& folder, std::string_view shown) {
    struct stat link {};
    // lstat sees the link itself, where stat would look through it. A missing entry or a real
    // folder passes here, whoever owns it.
    if (::lstat(folder.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
    const uid_t me = ::geteuid();
    const std::string name(shown);
    if (link.st_uid != me) return name + " is a link owned by " + userName(link.st_uid) + ", not followed";
    struct stat target {};
    // A link that leads nowhere is left to the write, which then says so.
    if (::stat(folder.c_str(), &target) != 0) return {};
    if (target.st_uid != me) {
        return name + " leads to a folder owned by " + userName(target.st_uid) + ", not followed";
    }
    return {};
}

std::vector<std::string> printoutsBeginning(const std::filesystem::path& leagueFolder,
                                            std::string_view prefix) {
    std::vector<std::string> names;
    const std::filesystem::path folder = leagueFolder / "printouts";
    if (!linkedFolderProblem(folder, "printouts").empty()) return names;
    // A missing printouts/ sets `ec` at once, so the loop never runs and the list stays empty.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".pdf") && it->is_regular_file(ec))
            names.push_back(name);
    }
    // Byte order, not number order: "Week 10.pdf" comes before "Week 2.pdf".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace veltro
