#pragma once
// A file written whole or not at all: the bytes go to a new hidden file beside the place they belong,
// are flushed to disk, and only then take their name. Until that moment the temporary file is removed
// on any failure, so a full disk or a killed write never leaves half a file under a real name.
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace veltro {

// The system calls a safe write makes, so that a test can make them fail part-way; they return what
// the system calls return and leave errno set on failure.
class FileWriteCalls {
public:
    virtual ~FileWriteCalls() = default;
    virtual long writeSome(int fd, const char* data, std::size_t size);
    virtual int syncFile(int fd);
};

// Why a safe write stopped: the step that failed and the system's errno.
struct SafeWriteFailure {
    enum class Step {
        create,  // no temporary file could be made in the folder
        write,   // the bytes were refused
        noRoom,  // the disk took no more bytes (errno is ENOSPC)
        date,    // the modification time could not be set
        flush,   // the bytes could not be flushed to disk
        close,   // the file did not close cleanly
    };
    Step step;
    int error;
    std::filesystem::path temporary;  // the file it was writing (at create: the name it tried)
};

// A written, flushed temporary file, removed when it is dropped before it has been given its name. A
// held one (writeHeldTemporaryFile) keeps its file open and locked until then.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path, int held = -1) : path_(std::move(path)), held_(held) {}
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Gives the file the name to, in place of any file of that name. Returns 0, or the errno.
    int replace(const std::filesystem::path& to);
    // Gives the file the name to unless that is taken. Returns 0, EEXIST when taken (the temporary is
    // still there to be named otherwise), or another errno.
    int placeWithoutReplacing(const std::filesystem::path& to);

private:
    void letGo();

    std::filesystem::path path_;
    int held_;  // the open, locked file of a held temporary, or -1
};

// The name of the attempt'th candidate for the temporary file (0, 1, ...): a name that starts with a
// dot, so that it is hidden, and that the files the folder holds never take.
using TemporaryName = std::function<std::string(int attempt)>;

// Such a name made of a hidden prefix, this process, the attempt and ".tmp", so that the files a killed
// run left are known by their names; isTemporaryName is true for any process's.
std::string temporaryName(std::string_view prefix, int attempt);
bool isTemporaryName(std::string_view name, std::string_view prefix);

// The prefixes of the program's temporary files: a save's, an export's and a copy of the season record's
// take temporaryName's form, a PDF's is the prefix and six letters or digits.
inline constexpr std::string_view saveTemporaryPrefix = ".veltro-save-";
inline constexpr std::string_view recordCopyTemporaryPrefix = ".veltro-copy-";
inline constexpr std::string_view exportTemporaryPrefix = ".veltro-export-";
inline constexpr std::string_view printoutTemporaryPrefix = ".printout-";
// What SQLite adds to a database's name for the rollback journal, the write-ahead log and its shared
// memory that it keeps while writing it.
inline constexpr std::string_view sqliteJournalSuffix = "-journal";
inline constexpr std::string_view sqliteWalSuffix = "-wal";
inline constexpr std::string_view sqliteShmSuffix = "-shm";

// Writes the bytes to a new file in dir under the first free TemporaryName, with the modification time
// when one is given, and flushes it to disk. Throws SafeWriteFailure, leaving no file behind.
TemporaryFile writeTemporaryFile(const std::filesystem::path& dir, const TemporaryName& name,
                                 std::string_view bytes, const struct timespec* modified = nullptr,
                                 FileWriteCalls* calls = nullptr);

// As writeTemporaryFile, but the file stays open and locked (flock) under its name until it is given its
// own or dropped, so that a run clearing away what killed runs left sees that it is being written: for
// files written where the league folder's lock does not reach.
TemporaryFile writeHeldTemporaryFile(const std::filesystem::path& dir, const TemporaryName& name,
                                     std::string_view bytes);

// Moves the file from to to unless to is taken, also where the file system has no rename that refuses
// to replace. Returns 0, EEXIST when taken, or another errno.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the names just given in the folder durable. The files are complete by then, so a folder that
// cannot be flushed is not a failure.
void syncFolder(const std::filesystem::path& dir);

}  // namespace veltro
