#include "platform/safe_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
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

constexpr std::string_view temporarySuffix = ".tmp";

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Locks a held temporary file for as long as it bears its name, so that a run clearing away what killed
// runs left sees that it is in use; false when the name was taken from under it before the lock was had
// (that run thought it abandoned), and another name is to be tried.
bool lockedUnderItsName(int fd, const std::filesystem::path& name) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return true;  // a file system without locks: nothing to learn from one
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0) return true;
    return ::lstat(name.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

TemporaryFile writeTemporary(const std::filesystem::path& dir, const TemporaryName& name,
                             std::string_view bytes, const struct timespec* modified, FileWriteCalls* calls,
                             bool held) {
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
        if (fd >= 0 && held && !lockedUnderItsName(fd, path)) {
            ::close(fd);
            fd = -1;
        }
    }
    // A held file's descriptor is the TemporaryFile's to close.
    TemporaryFile file(path, held ? fd : -1);
    const auto fail = [&fd, &path, held](SafeWriteFailure::Step step, int error) {
        if (!held && fd >= 0) closeKeepingErrno(fd);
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
    // A held file is closed once it has its name; its bytes are on disk already, so that close loses
    // nothing.
    if (held) return file;
    const int closed = ::close(std::exchange(fd, -1));
    if (closed != 0) fail(SafeWriteFailure::Step::close, errno);
    return file;
}

}  // namespace

std::string temporaryName(std::string_view prefix, int attempt) {
    return std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
           std::string(temporarySuffix);
}

// PREFIX, digits, "-", digits and ".tmp", as temporaryName makes them.
bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(temporarySuffix)) return false;
    const std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - temporarySuffix.size());
    const auto dash = middle.find('-');
    return dash != std::string_view::npos && allDigits(middle.substr(0, dash)) &&
           allDigits(middle.substr(dash + 1));
}

long FileWriteCalls::writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileWriteCalls::syncFile(int fd) {
    return ::fsync(fd);
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
    letGo();
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::exchange(other.path_, {})), held_(std::exchange(other.held_, -1)) {}

void TemporaryFile::letGo() {
    if (held_ >= 0) ::close(std::exchange(held_, -1));
}

int TemporaryFile::replace(const std::filesystem::path& to) {
    if (::rename(path_.c_str(), to.c_str()) != 0) return errno;
    path_.clear();
    letGo();
    return 0;
}

int TemporaryFile::placeWithoutReplacing(const std::filesystem::path& to) {
    const int rc = renameWithoutReplacing(path_, to);
    if (rc == 0) {
        path_.clear();
        letGo();
    }
    return rc;
}

TemporaryFile writeTemporaryFile(const std::filesystem::path& dir, const TemporaryName& name,
                                 std::string_view bytes, const struct timespec* modified,
                                 FileWriteCalls* calls) {
    return writeTemporary(dir, name, bytes, modified, calls, false);
}

TemporaryFile writeHeldTemporaryFile(const std::filesystem::path& dir, const TemporaryName& name,
                                     std::string_view bytes) {
    return writeTemporary(dir, name, bytes, nullptr, nullptr, true);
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
