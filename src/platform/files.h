#pragma once
// The league's data files in the folder the program runs in. Every failure is a DeviceFailure with the
// failure number of its cause (61 disk full, 64 bad file name, 70 write-protected, 72 media, 75 not a
// regular file, ...) and the system's reason with the file's name. No open waits: a FIFO or a device in
// a data file's place is refused at once.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
};

// True unless the name is made as a DOS name was, which keeps the data files portable: letters, digits
// and ! # $ % & ' ( ) - @ ^ _ ` { } ~, with at most one dot before an extension. A blank, a control
// code, a byte above 127 (not a character of its own in a UTF-8 file system), " * + , / : ; < = > ? [ \ ]
// | and a second dot are refused.
bool isRefusedFileName(std::string_view name);

// The files of one folder on disk. A save writes a temporary file beside the target, flushes it to disk
// and renames it over the target.
class FolderStore : public FileStore {
public:
    explicit FolderStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::vector<std::string> listDataFiles() override;
    std::string readFile(std::string_view name) override;
    void saveFile(std::string_view name, std::string_view bytes) override;
    const std::filesystem::path& folder() const { return folder_; }

protected:
    // The system calls a save makes, so that a test can make them fail part-way; they return what the
    // system calls return and leave errno set on failure.
    virtual long writeSome(int fd, const char* data, std::size_t size);
    virtual int syncFile(int fd);

private:
    std::filesystem::path folder_;
};

}  // namespace veltro
