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
#include <optional>
#include <tuple>

#include "platform/device_failure.h"
#include "platform/league_folder.h"
#include "platform/safe_file.h"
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

bool isPdfTemporaryName(std::string_view name) {
    if (!name.starts_with(printoutTemporaryPrefix) || name.size() != printoutTemporaryPrefix.size() + 6)
        return false;
    const std::string_view tail = name.substr(printoutTemporaryPrefix.size());
    return std::all_of(tail.begin(), tail.end(), isLetterOrDigit);
}

// A safe write that stopped, reported about `target` as the secretary knows it (`name`); `temporary`
// is the file it could not create.
[[noreturn]] void failWrite(const SafeWriteFailure& f, const std::string& temporary,
                            const std::string& target, const std::string& name) {
    using Step = SafeWriteFailure::Step;
    if (f.step == Step::create) fail(f.error, "cannot create " + temporary, name);
    const char* what = f.step == Step::write    ? "cannot write"
                       : f.step == Step::noRoom ? "no room to write"
                       : f.step == Step::date   ? "cannot date"
                       : f.step == Step::flush  ? "cannot flush"
                                                : "cannot close";
    fail(f.error, what + (" " + target), name);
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
    if (fd < 0) fail(errno, "cannot open " + shownPath(path.string()), shown);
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

TemporaryFile FolderStore::writeTemporary(const std::filesystem::path& dir, std::string_view bytes,
                                          const struct timespec* modified,
                                          const std::filesystem::path& target) {
    // The temporary name starts with a dot and does not end in ".lgd", so it is never listed.
    const auto name = [](int attempt) { return temporaryName(saveTemporaryPrefix, attempt); };
    try {
        return writeTemporaryFile(dir, name, bytes, modified, this);
    } catch (const SafeWriteFailure& f) {
        // The target as it was is untouched and the temporary file is gone.
        failWrite(f, f.temporary.string(), target.string(), target.filename().string());
    }
}

void FolderStore::saveFile(std::string_view name, std::string_view bytes) {
    refuseBadName(name);
    const std::filesystem::path target = folder_ / std::string(name);
    TemporaryFile temp = writeTemporary(folder_, bytes, nullptr, target);
    if (const int e = temp.replace(target); e != 0)
        fail(e, "cannot replace " + target.string(), std::string(name));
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
        DeviceFailure f(failure::permissionDenied,
                        "cannot keep a copy of " + shownPath(source.string()) + ": " + why);
        f.reason = why;
        throw f;
    }
    const std::string bytes = readFile(name);

    const bool made = ::mkdir(dir.c_str(), 0777) == 0;
    if (!made && errno != EEXIST) fail(errno, "cannot make " + dir.string(), std::string(backupFolderName));
    // A backups folder made for a copy that then failed goes again (rmdir keeps a folder with files).
    struct UndoFolder {
        const std::filesystem::path& dir;
        bool made;
        ~UndoFolder() {
            if (made) ::rmdir(dir.c_str());
        }
    } undoFolder{dir, made};

    // Declared after undoFolder, so that a failed copy's temporary file goes before its folder.
    TemporaryFile temp = writeTemporary(dir, bytes, &st.st_mtim, dir / std::string(name));
    const std::tm now = localTimeNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H%M", &now);
    const std::string base = std::string(name) + "." + stamp;
    for (int n = 1;; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        const std::filesystem::path to = dir / kept;
        const int e = temp.placeWithoutReplacing(to);
        if (e == EEXIST) continue;
        if (e != 0) fail(e, "cannot keep " + to.string(), std::string(backupFolderName) + "/" + kept);
        undoFolder.made = false;
        syncFolder(dir);
        if (made) syncFolder(folder_);
        return kept;
    }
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

    std::optional<TemporaryFile> temp;
    try {
        // Held locked until it has its name: an export runs without the league folder's lock.
        temp.emplace(writeHeldTemporaryFile(
            dir, [](int attempt) { return temporaryName(exportTemporaryPrefix, attempt); }, bytes));
    } catch (const SafeWriteFailure& f) {
        failWrite(f, shownPath(f.temporary.string()), shown, shown);
    }
    // Looked at again just before the rename: whatever took the name meanwhile is not replaced.
    refuseUnlessRegularOrNew(file);
    if (const int e = temp->replace(file); e != 0) fail(e, "cannot replace " + shown, shown);
    syncFolder(dir);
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

namespace {

// A copy of the season record cut short, or the rollback journal, write-ahead log or shared memory
// SQLite keeps beside it while it is written (the copy takes the record's WAL mode with its pages).
bool isRecordCopyLeftover(std::string_view name) {
    for (const std::string_view end : {sqliteJournalSuffix, sqliteWalSuffix, sqliteShmSuffix}) {
        if (name.ends_with(end)) {
            name.remove_suffix(end.size());
            break;
        }
    }
    return isTemporaryName(name, recordCopyTemporaryPrefix);
}

}  // namespace

int removeLeftTemporaries(const std::filesystem::path& leagueFolder) {
    int removed = removeTemporariesIn(leagueFolder, [](std::string_view name) {
        return isTemporaryName(name, saveTemporaryPrefix) || isExportTemporary(name);
    });
    const std::filesystem::path backups = leagueFolder / std::string(backupFolderName);
    if (linkedFolderProblem(backups, backupFolderName).empty()) {
        removed += removeTemporariesIn(backups, [](std::string_view name) {
            return isTemporaryName(name, saveTemporaryPrefix) || isRecordCopyLeftover(name);
        });
    }
    const std::filesystem::path printouts = leagueFolder / "printouts";
    if (linkedFolderProblem(printouts, "printouts").empty()) {
        removed += removeTemporariesIn(printouts, isPdfTemporaryName);
    }
    return removed;
}

}  // namespace veltro
