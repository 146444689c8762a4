#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "platform/device_failure.h"
#include "platform/league_folder.h"
#include "platform/shown_text.h"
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

// The names a run gives its temporary files, so that what a killed run left is known by its name:
// the prefix, the process, the attempt and ".tmp". The PDF writer's are ".printout-" and six letters
// or digits (mkstemp's).
constexpr std::string_view saveTemporaryPrefix = ".veltro-save-";
constexpr std::string_view exportTemporaryPrefix = ".veltro-export-";
constexpr std::string_view pdfTemporaryPrefix = ".printout-";
constexpr std::string_view temporarySuffix = ".tmp";

std::string temporaryName(std::string_view prefix, int attempt) {
    return std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
           std::string(temporarySuffix);
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "PREFIX" digits "-" digits ".tmp", as temporaryName makes them.
bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(temporarySuffix)) return false;
    const std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - temporarySuffix.size());
    const auto dash = middle.find('-');
    return dash != std::string_view::npos && allDigits(middle.substr(0, dash)) &&
           allDigits(middle.substr(dash + 1));
}

bool isPdfTemporaryName(std::string_view name) {
    if (!name.starts_with(pdfTemporaryPrefix) || name.size() != pdfTemporaryPrefix.size() + 6) return false;
    const std::string_view tail = name.substr(pdfTemporaryPrefix.size());
    return std::all_of(tail.begin(), tail.end(), isLetterOrDigit);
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
        temp = dir / temporaryName(saveTemporaryPrefix, attempt);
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
    const std::filesystem::path dir = folder_ / std::string(backupFolderName);
    if (const std::string why = linkedFolderProblem(dir, backupFolderName); !why.empty()) {
        DeviceFailure f(failure::permissionDenied, "cannot keep a copy of " + source.string() + ": " + why);
        f.reason = why;
        throw f;
    }
    const std::string bytes = readFile(name);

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

std::string FolderStore::location() const {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(folder_, ec);
    if (ec) return folder_.string();
    full = full.lexically_normal();
    // "/home/pat/league/." normalises to a trailing separator; the folder reads better without it.
    if (full.has_parent_path() && !full.has_filename()) full = full.parent_path();
    return full.string();
}

std::tm FolderStore::localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

namespace {

// What stands at a name in place of a regular file, in the secretary's words.
std::string notRegular(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link, not followed (only a regular file is replaced)";
    const char* what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "something";
    return std::string(what) + ", not a regular file (only a regular file is replaced)";
}

// Refuses a name that holds anything but a regular file, looking at the name itself (a link is not
// followed to see where it leads). A name that holds nothing yet is a new file.
void refuseUnlessRegularOrNew(const std::filesystem::path& file) {
    const std::string shown = shownPath(file.string());
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        fail(errno, "cannot examine " + shown, shown);
    }
    if (S_ISREG(st.st_mode)) return;
    DeviceFailure f(failure::pathAccess, notRegular(st.st_mode));
    f.reason = shown + " is " + notRegular(st.st_mode);
    throw f;
}

// Holds the temporary file's lock for as long as it bears its name, so that a run clearing up what
// killed runs left sees that it is in use; false when the name was taken from under it before the
// lock was had (that run thought it abandoned), and another name is to be tried.
bool lockedUnderItsName(int fd, const std::filesystem::path& name) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return true;  // a file system without locks: nothing to learn from one
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0) return true;
    return ::lstat(name.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Removes the regular files in `dir` that `ours` recognises and that no live run holds locked.
template <class Recognised>
int removeTemporariesIn(const std::filesystem::path& dir, Recognised ours) {
    DIR* listing = ::opendir(dir.c_str());
    if (listing == nullptr) return 0;
    const int at = ::dirfd(listing);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (!ours(std::string_view(entry->d_name))) continue;
        struct stat st {};
        // Looked at without opening first: a device or a FIFO of that name is none of ours.
        if (::fstatat(at, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat still {};
        // The lock of a killed run went with it; a run still writing holds its own.
        if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(at, entry->d_name, &still, AT_SYMLINK_NOFOLLOW) == 0 && still.st_ino == st.st_ino &&
            still.st_dev == st.st_dev && ::unlinkat(at, entry->d_name, 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(listing);
    // Not flushed: a removal that a crash undid is made again at the next start.
    return removed;
}

bool isExportTemporary(std::string_view name) {
    return isTemporaryName(name, exportTemporaryPrefix);
}

}  // namespace

void writeOutsideFile(const std::filesystem::path& file, std::string_view bytes) {
    const std::string shown = shownPath(file.string());
    refuseUnlessRegularOrNew(file);
    const std::filesystem::path dir =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    removeTemporariesIn(dir, isExportTemporary);

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = dir / temporaryName(exportTemporaryPrefix, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            fail(errno, "cannot create " + shownPath(temp.string()), shown);
        }
        if (!lockedUnderItsName(fd, temp)) {
            ::close(fd);
            fd = -1;
        }
    }
    // The lock is held until the file has its name: the descriptor stays open past the rename.
    const auto abandon = [&](int e, const std::string& what) {
        closeQuietly(fd);
        ::unlink(temp.c_str());
        fail(e, what + " " + shown, shown);
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon(errno, "cannot write");
        if (n == 0) abandon(ENOSPC, "no room to write");
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) abandon(errno, "cannot flush");
    try {
        // Looked at again just before the rename: whatever took the name meanwhile is not replaced.
        refuseUnlessRegularOrNew(file);
    } catch (const DeviceFailure&) {
        closeQuietly(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) abandon(errno, "cannot replace");
    syncFolder(dir);
    if (::close(fd) != 0) {
        // The bytes were flushed before the rename; a close that fails now loses nothing.
    }
}

BoundedRead readFileWithin(const std::filesystem::path& file, std::size_t maxBytes, std::size_t maxLines) {
    const std::string shown = shownPath(file.string());
    int fd;
    do {
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errno, "cannot open " + shown, shown);
    const auto failClosed = [&](int e, const std::string& what) {
        ::close(fd);
        fail(e, what + " " + shown, shown);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) failClosed(errno, "cannot examine");
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        DeviceFailure f(failure::pathAccess, "not a regular file: " + shown);
        f.reason = "Not a regular file: " + shown;
        throw f;
    }
    BoundedRead read;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        read.refused = "the file holds " + std::to_string(st.st_size) + " bytes";
        return read;
    }
    std::size_t lines = 0;
    bool lineStarts = true;
    bool afterCr = false;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failClosed(errno, "cannot read");
        if (n == 0) break;
        if (read.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            read.refused = "the file holds more than " + std::to_string(maxBytes) + " bytes";
            break;
        }
        for (ssize_t i = 0; i < n && read.refused.empty(); ++i) {
            const char c = buf[i];
            const bool lfOfCrLf = c == '\n' && afterCr;
            afterCr = c == '\r';
            if (lfOfCrLf) continue;
            if (lineStarts && ++lines > maxLines) {
                read.refused = "the file holds more than " + std::to_string(maxLines) + " lines";
            }
            lineStarts = c == '\n' || c == '\r';
        }
        if (!read.refused.empty()) break;
        read.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return read;
}

int removeLeftTemporaries(const std::filesystem::path& leagueFolder) {
    int removed = removeTemporariesIn(leagueFolder, [](std::string_view name) {
        return isTemporaryName(name, saveTemporaryPrefix) || isExportTemporary(name);
    });
    const std::filesystem::path backups = leagueFolder / std::string(backupFolderName);
    if (linkedFolderProblem(backups, backupFolderName).empty()) {
        removed += removeTemporariesIn(
            backups, [](std::string_view name) { return isTemporaryName(name, saveTemporaryPrefix); });
    }
    const std::filesystem::path printouts = leagueFolder / "printouts";
    if (linkedFolderProblem(printouts, "printouts").empty()) {
        removed += removeTemporariesIn(printouts, isPdfTemporaryName);
    }
    return removed;
}

}  // namespace veltro
