#pragma once
// The league's data files in the folder the program runs in. Every failure is a DeviceFailure with the
// failure number of its cause (61 disk full, 64 bad file name, 70 write-protected, 72 media, 75 not a
// regular file, ...) and the system's reason with the file's name. No open waits: a FIFO or a device in
// a data file's place is refused at once.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_file.h"

namespace veltro {

class FileStore {
public:
    virtual ~FileStore() = default;
    // The regular files whose names end in ".lgd" in any case, as the names stand, oldest modification
    // first (ties by name), so that the newest week comes last.
    virtual std::vector<std::string> listDataFiles() = 0;
    // The whole file as bytes.
    virtual std::string readFile(std::string_view name) = 0;
    // Replaces (or creates) the file with these bytes in one step: either the new file is there
    // complete, or nothing changed and no other file is left behind.
    virtual void saveFile(std::string_view name, std::string_view bytes) = 0;
    // Where the files are, as the secretary names the place (a folder's full path); "" when unknown.
    virtual std::string location() const { return {}; }
    // Keeps a copy of the named file, when there is one, in the folder "backups" (made when missing),
    // before a save replaces it; returns the copy's name inside that folder, or "" when there is no file
    // of that name. A copy is named after the file and the local time it was made,
    // "JAN05.LGD.2027-01-12T2104", with "-2", "-3" ... added when that name is taken, so that no copy
    // ever replaces another; it is written like a save, and has the modification time of its file.
    virtual std::string backUpFile(std::string_view name) = 0;
};

// The folder inside a league folder that holds the copies of replaced data files.
inline constexpr std::string_view backupFolderName = "backups";

// True unless the name is made as a DOS name was, which keeps the data files portable: letters, digits
// and ! # $ % & ' ( ) - @ ^ _ ` { } ~, with at most one dot before an extension. A blank, a control
// code, a byte above 127 (not a character of its own in a UTF-8 file system), " * + , / : ; < = > ? [ \ ]
// | and a second dot are refused.
bool isRefusedFileName(std::string_view name);

// A file the secretary names outside the league's own files (an export's OUT): written as a save is,
// to a temporary file beside it that is renamed over it, so that it is either there complete or not
// changed. It replaces only a regular file: a symbolic link, a device, a FIFO, a folder or a socket of
// that name is refused, naming it, and nothing is written through it or in its place. The name may be
// any the file system takes ("week 18.csv"). Temporaries that killed exports left in the same folder
// are removed first.
void writeOutsideFile(const std::filesystem::path& file, std::string_view bytes);

// A file read from the start only while it stays within a size and a number of lines (a line ends in
// LF, CR LF or a lone CR): `refused` says which it passed, and then `bytes` is not the whole file. A
// regular file larger than `maxBytes` is refused by its size, before any of it is read. A file that
// cannot be opened, read or is no regular file raises DeviceFailure as FolderStore::readFile does.
struct BoundedRead {
    std::string bytes;
    std::string refused;
};
BoundedRead readFileWithin(const std::filesystem::path& file, std::size_t maxBytes, std::size_t maxLines);

// What a run that was killed part-way left in a league folder: the temporary files of saves (in the
// folder and in backups/, with the season record's copies), of PDFs (in printouts/) and of exports (in the
// folder), removed; nothing else is touched, whatever its name, and an export another run is still writing
// keeps its file. Called by the program that holds the folder's lock; returns how many files went.
int removeLeftTemporaries(const std::filesystem::path& leagueFolder);

// The files of one folder on disk. A save is a safe write (platform/safe_file.h) renamed over the
// target; a test overrides the system calls it makes (FileWriteCalls) to make them fail part-way.
class FolderStore : public FileStore, protected FileWriteCalls {
public:
    explicit FolderStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::vector<std::string> listDataFiles() override;
    std::string readFile(std::string_view name) override;
    void saveFile(std::string_view name, std::string_view bytes) override;
    std::string location() const override;
    std::string backUpFile(std::string_view name) override;
    const std::filesystem::path& folder() const { return folder_; }

protected:
    // The local time a backup is named after.
    virtual std::tm localTimeNow();

private:
    // Writes the bytes to a new temporary file in `dir` (a name that is never listed), flushed to disk,
    // with this modification time when one is given; on failure removes it and reports the failure
    // about `target`.
    TemporaryFile writeTemporary(const std::filesystem::path& dir, std::string_view bytes,
                                 const struct timespec* modified, const std::filesystem::path& target);

    std::filesystem::path folder_;
};

}  // namespace veltro
