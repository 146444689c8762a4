#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "platform/device_failure.h"

namespace veltro {
namespace {

[[noreturn]] void fail(int errnoValue, const std::string& what) {
    throw DeviceFailure(failureNumberFor(errnoValue), what + ": " + std::strerror(errnoValue));
}

bool endsWithLgd(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view ext = name.substr(name.size() - 4);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return ext[0] == '.' && lower(ext[1]) == 'l' && lower(ext[2]) == 'g' && lower(ext[3]) == 'd';
}

int closeQuietly(int fd) {
    const int saved = errno;
    const int rc = ::close(fd);
    errno = saved;
    return rc;
}

}  // namespace

bool isRefusedFileName(std::string_view name) {
    static constexpr std::string_view refused = "\"*+,/:;<=>?[\\]|";
    return std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || refused.find(c) != std::string_view::npos;
    });
}

std::vector<std::string> FolderStore::listDataFiles() {
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) fail(errno, "cannot list " + folder_.string());

    struct Found {
        long long seconds;
        long nanoseconds;
        std::string name;
    };
    std::vector<Found> found;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) {
                const int e = errno;
                ::closedir(dir);
                fail(e, "cannot list " + folder_.string());
            }
            break;
        }
        const std::string_view name = entry->d_name;
        // Names starting with a dot are hidden files, as DOS hid its hidden and system files.
        if (name.empty() || name[0] == '.' || !endsWithLgd(name)) continue;
        struct stat st {};
        // A link that leads nowhere, or a file removed meanwhile, is simply not there.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        found.push_back({static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec, std::string(name)});
    }
    ::closedir(dir);

    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.seconds, a.nanoseconds, a.name) < std::tie(b.seconds, b.nanoseconds, b.name);
    });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found) names.push_back(std::move(f.name));
    return names;
}

std::string FolderStore::readFile(std::string_view name) {
    const std::filesystem::path path = folder_ / std::string(name);
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errno, "cannot open " + path.string());

    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            fail(e, "cannot read " + path.string());
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void FolderStore::saveFile(std::string_view name, std::string_view bytes) {
    if (name.empty() || isRefusedFileName(name)) {
        throw DeviceFailure(failure::badFileName, "bad file name: " + std::string(name));
    }
    const std::filesystem::path target = folder_ / std::string(name);

    // The temporary name starts with a dot and does not end in ".lgd", so it is never listed.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp =
            folder_ / (".veltro-save-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) fail(errno, "cannot create " + temp.string());
    }

    // Any failure from here on removes the temporary file and leaves the target as it was.
    const auto abandon = [&](int e, const std::string& what) {
        if (fd >= 0) closeQuietly(fd);
        ::unlink(temp.c_str());
        fail(e, what + " " + target.string());
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = writeSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon(errno, "cannot write");
        if (n == 0) abandon(ENOSPC, "no room to write");
        done += static_cast<std::size_t>(n);
    }
    if (syncFile(fd) != 0) abandon(errno, "cannot flush");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) abandon(errno, "cannot close");
    if (::rename(temp.c_str(), target.c_str()) != 0) abandon(errno, "cannot replace");

    // Make the rename itself durable. The new file is complete and in place by now, so a folder that
    // cannot be flushed is not reported as a failed save.
    const int dirFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
}

long FolderStore::writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FolderStore::syncFile(int fd) {
    return ::fsync(fd);
}

}  // namespace veltro
