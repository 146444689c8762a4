#include "platform/safe_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace veltro {
namespace {

int closeKeepingErrno(int fd) {
    const int saved = errno;
    const int rc = ::close(fd);
    errno = saved;
    return rc;
}

}  // namespace

long FileWriteCalls::writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileWriteCalls::syncFile(int fd) {
    return ::fsync(fd);
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

int TemporaryFile::replace(const std::filesystem::path& to) {
    if (::rename(path_.c_str(), to.c_str()) != 0) return errno;
    path_.clear();
    return 0;
}

int TemporaryFile::placeWithoutReplacing(const std::filesystem::path& to) {
    const int rc = renameWithoutReplacing(path_, to);
    if (rc == 0) path_.clear();
    return rc;
}

TemporaryFile writeTemporaryFile(const std::filesystem::path& dir, const TemporaryName& name,
                                 std::string_view bytes, const struct timespec* modified,
                                 FileWriteCalls* calls) {
    FileWriteCalls plainCalls;
    FileWriteCalls& system = calls != nullptr ? *calls : plainCalls;
    std::filesystem::path path;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        path = dir / name(attempt);
        // Never through what is already there: a name another file holds is passed over.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            throw SafeWriteFailure{SafeWriteFailure::Step::create, errno, path};
    }
    TemporaryFile file(path);
    const auto fail = [&fd, &path](SafeWriteFailure::Step step, int error) {
        if (fd >= 0) closeKeepingErrno(fd);
        throw SafeWriteFailure{step, error, path};
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = system.writeSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(SafeWriteFailure::Step::write, errno);
        if (n == 0) fail(SafeWriteFailure::Step::noRoom, ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (modified != nullptr) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, *modified};
        if (::futimens(fd, times) != 0) fail(SafeWriteFailure::Step::date, errno);
    }
    if (system.syncFile(fd) != 0) fail(SafeWriteFailure::Step::flush, errno);
    const int closed = ::close(std::exchange(fd, -1));
    if (closed != 0) fail(SafeWriteFailure::Step::close, errno);
    return file;
}

int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a hard link refuses an existing name the same way.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return errno;
    // Nor hard links: look first. Only this program writes in its folders, and the folder lock keeps
    // a second copy of it away.
    struct stat there {};
    if (::lstat(to.c_str(), &there) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

}  // namespace veltro
