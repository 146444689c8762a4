#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "platform/device_failure.h"
#include "platform/signals.h"

namespace veltro {
namespace {

// `name` is the file as the secretary knows it, for the error screen.
[[noreturn]] void fail(int errnoValue, const std::string& what, const std::string& name) {
    DeviceFailure f(failureNumberFor(errnoValue), what + ": " + std::strerror(errnoValue));
    f.reason = std::string(std::strerror(errnoValue)) + ": " + name;
    throw f;
}

// The folder by its full name: "." would tell the secretary nothing.
std::string shownFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec) return folder.string();
    if (!full.has_filename() && full.has_parent_path() && full != full.root_path()) full = full.parent_path();
    return full.string();
}

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void refuseBadName(std::string_view name) {
    if (name.empty() || isRefusedFileName(name)) {
        throw DeviceFailure(failure::badFileName, "bad file name: " + std::string(name));
    }
}

bool endsWithLgd(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view ext = name.substr(name.size() - 4);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return ext[0] == '.' && lower(ext[1]) == 'l' && lower(ext[2]) == 'g' && lower(ext[3]) == 'd';
}

// Makes a rename in the folder durable; the files are complete by then, so a folder that cannot be
// flushed is not a failure.
void syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

int closeQuietly(int fd) {
    const int saved = errno;
    const int rc = ::close(fd);
    errno = saved;
    return rc;
}

}  // namespace

bool isRefusedFileName(std::string_view name) {
    static constexpr std::string_view punctuation = "!#$%&'()-@^_`{}~";
    const auto allowed = [](char c) {
        return isLetterOrDigit(c) || punctuation.find(c) != std::string_view::npos;
    };
    const auto dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (stem.empty() || (dot != std::string_view::npos && extension.empty())) return true;
    // A second dot falls in the extension, where it is not allowed either.
    return !std::all_of(stem.begin(), stem.end(), allowed) ||
           !std::all_of(extension.begin(), extension.end(), allowed);
}

std::vector<std::string> FolderStore::listDataFiles() {
    endIfSignalled();
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) fail(errno, "cannot list " + folder_.string(), shownFolder(folder_));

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
                fail(e, "cannot list " + folder_.string(), shownFolder(folder_));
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
    endIfSignalled();
    const std::string shown(name);
    const std::filesystem::path path = folder_ / shown;
    // Without O_NONBLOCK a FIFO put in the file's place would wait here for a writer that never comes.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errno, "cannot open " + path.string(), shown);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        fail(e, "cannot examine " + path.string(), shown);
    }
    // The listing shows regular files only; whatever has taken the name's place since (a FIFO, a
    // device, a folder) is not a data file.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        DeviceFailure f(failure::pathAccess, "not a regular file: " + path.string());
        f.reason = "Not a regular file: " + shown;
        throw f;
    }

    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            fail(e, "cannot read " + path.string(), shown);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::filesystem::path FolderStore::writeTemporary(const std::filesystem::path& dir, std::string_view bytes,
                                                  const struct timespec* modified,
                                                  const std::filesystem::path& target) {
    // The temporary name starts with a dot and does not end in ".lgd", so it is never listed.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = dir / (".veltro-save-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            fail(errno, "cannot create " + temp.string(), target.filename().string());
    }

    // Any failure from here on removes the temporary file and leaves the target as it was.
    const auto abandon = [&](int e, const std::string& what) {
        if (fd >= 0) closeQuietly(fd);
        ::unlink(temp.c_str());
        fail(e, what + " " + target.string(), target.filename().string());
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = writeSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon(errno, "cannot write");
        if (n == 0) abandon(ENOSPC, "no room to write");
        done += static_cast<std::size_t>(n);
    }
    if (modified != nullptr) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, *modified};
        if (::futimens(fd, times) != 0) abandon(errno, "cannot date");
    }
    if (syncFile(fd) != 0) abandon(errno, "cannot flush");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) abandon(errno, "cannot close");
    return temp;
}

void FolderStore::saveFile(std::string_view name, std::string_view bytes) {
    refuseBadName(name);
    const std::filesystem::path target = folder_ / std::string(name);
    const std::filesystem::path temp = writeTemporary(folder_, bytes, nullptr, target);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        fail(e, "cannot replace " + target.string(), std::string(name));
    }
    // Make the rename itself durable. The new file is complete and in place by now, so a folder that
    // cannot be flushed is not reported as a failed save.
    syncFolder(folder_);
    // A signal that came while the save ran ends the program now that the file is in place.
    endIfSignalled();
}

std::string FolderStore::backUpFile(std::string_view name) {
    refuseBadName(name);
    const std::filesystem::path source = folder_ / std::string(name);
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};  // nothing is replaced, so there is nothing to keep
        fail(errno, "cannot read " + source.string(), std::string(name));
    }
    // A folder of that name is not a data file; the save that follows meets it.
    if (!S_ISREG(st.st_mode)) return {};
    const std::string bytes = readFile(name);

    const std::filesystem::path dir = folder_ / std::string(backupFolderName);
    const bool made = ::mkdir(dir.c_str(), 0777) == 0;
    if (!made && errno != EEXIST) fail(errno, "cannot make " + dir.string(), std::string(backupFolderName));
    // A backups folder made for a copy that then failed goes again (rmdir keeps a folder with files).
    const auto undoFolder = [&] {
        if (made) ::rmdir(dir.c_str());
    };

    std::filesystem::path temp;
    try {
        temp = writeTemporary(dir, bytes, &st.st_mtim, dir / std::string(name));
    } catch (const DeviceFailure&) {
        undoFolder();
        throw;
    }

    const std::tm now = localTimeNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H%M", &now);
    const std::string base = std::string(name) + "." + stamp;
    for (int n = 1;; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        const std::filesystem::path to = dir / kept;
        int rc = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: look first. Only this program writes
            // here, and the folder lock keeps a second copy of it away.
            struct stat there {};
            if (::lstat(to.c_str(), &there) == 0) {
                errno = EEXIST;
            } else {
                rc = ::rename(temp.c_str(), to.c_str());
            }
        }
        if (rc == 0) {
            syncFolder(dir);
            if (made) syncFolder(folder_);
            return kept;
        }
        if (errno == EEXIST) continue;
        const int e = errno;
        ::unlink(temp.c_str());
        undoFolder();
        fail(e, "cannot keep " + to.string(), std::string(backupFolderName) + "/" + kept);
    }
}

long FolderStore::writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FolderStore::syncFile(int fd) {
    return ::fsync(fd);
}

std::tm FolderStore::localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

}  // namespace veltro
