#pragma once
// Files owned by another user, for the checks that follow a link only when the user running the
// program owns it: the user "nobody", to whom a test running as root gives a file or a link.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace veltro::test {

struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string name;
};

inline OtherUser nobodyUser() {
    OtherUser user;
    if (const passwd* p = ::getpwnam("nobody")) user = {p->pw_uid, p->pw_gid, p->pw_name};
    return user;
}

// Empty when this process can give a file (and a link itself) to "nobody"; otherwise why it cannot.
inline std::string cannotGiveAway(const std::filesystem::path& scratchFolder) {
    const OtherUser user = nobodyUser();
    if (user.name.empty()) return "this system has no user \"nobody\" to own the files";
    if (user.uid == ::geteuid()) return "the test runs as \"nobody\" itself";
    const std::filesystem::path probe = scratchFolder / "chown-probe";
    std::ofstream(probe) << "x";
    const bool given = ::lchown(probe.c_str(), user.uid, user.gid) == 0;
    const int e = errno;
    std::filesystem::remove(probe);
    if (!given) {
        return std::string("cannot give a file to nobody (") + std::strerror(e) +
               "); the test needs root with the right to change owners";
    }
    return {};
}

// Gives the link itself, or the file or folder it names, to `user`.
inline bool giveTo(const std::filesystem::path& path, const OtherUser& user) {
    return ::lchown(path.c_str(), user.uid, user.gid) == 0;
}

}  // namespace veltro::test
