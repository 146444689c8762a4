#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/shown_text.h"

namespace veltro {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / std::string(lockFileName);
    // Close-on-exec: a program started from this one (a print spooler's client) must not keep the
    // lock after this one has ended.
    do {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    } while (fd_ < 0 && errno == EINTR);
    // Someone else's lock file that this user may only read locks as well.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
        problem_ = "cannot use the lock file '" + shownPath(path.string()) + "': " + std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) heldElsewhere_ = true;
    // Any other failure is a file system without locks (an old network share): the program runs
    // unguarded there rather than not at all.
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace veltro
