#include "platform/printer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/league_folder.h"
#include "platform/print_queue.h"
#include "platform/printout_pdf.h"

namespace veltro {
namespace {

constexpr int notBusy = 0x80;
constexpr int selected = 0x10;
constexpr int ioError = 0x08;
constexpr int ready = notBusy | selected;

[[noreturn]] void timeOut(const std::string& why) {
    throw DeviceFailure(failure::printerTimeOut, "printer not online: " + why);
}

// Why a PDF could not be saved, in the secretary's words.
struct NotSaved : std::runtime_error {
    NotSaved(const std::string& what, int errnoValue)
        : std::runtime_error(what + " (" + std::strerror(errnoValue) + ")") {}
    explicit NotSaved(const std::string& what) : std::runtime_error(what) {}
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            throw NotSaved("writing to printouts failed", errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Moves the finished file in under the name, never over another file.
bool placeWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) throw NotSaved("the PDF cannot be named in printouts", errno);
    // A file system without the no-replace rename: a hard link fails the same way on an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        throw NotSaved("the PDF cannot be named in printouts", errno);
    }
    ::unlink(from.c_str());
    return true;
}

// Writes the PDF under a temporary name in the folder, flushed to disk, and then gives it its name:
// "title.pdf", or "title (2).pdf" and so on when that is taken. Returns the name it got. A failure
// leaves no file behind.
std::string savePdf(const std::filesystem::path& folder, const std::string& title, std::string_view pdf) {
    if (const std::string why = linkedFolderProblem(folder, "printouts"); !why.empty()) throw NotSaved(why);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        throw NotSaved("the folder printouts cannot be made", errno);
    }
    std::string temporary = (folder / ".printout-XXXXXX").string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) throw NotSaved("nothing can be written in printouts", errno);
    try {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.get(), 0666 & ~mask);
        writeAll(fd.get(), pdf);
        if (::fsync(fd.get()) != 0) throw NotSaved("writing to printouts failed", errno);
        if (::close(fd.release()) != 0) throw NotSaved("writing to printouts failed", errno);
        for (int copy = 1; copy <= 9999; ++copy) {
            const std::string name = title + (copy > 1 ? " (" + std::to_string(copy) + ")" : "") + ".pdf";
            if (placeWithoutReplacing(temporary, folder / name)) {
                // The new name is on disk too, not only the file's bytes.
                if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
                    ::fsync(dir);
                    ::close(dir);
                }
                return name;
            }
        }
        throw NotSaved("printouts holds 9999 copies of " + title, EEXIST);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

}  // namespace

// --- PRINTER.TXT ---

PrinterFile::~PrinterFile() {
    close();
}

namespace {

// What stands where the printer file belongs, when it is not a plain file.
std::string notPlainFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a named pipe"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    return path.filename().string() + " is " + what + ", not a plain file";
}

}  // namespace

bool PrinterFile::open() {
    close();
    problem_.clear();
    int fd;
    do {
        // Non-blocking, so that a FIFO without a reader refuses at once instead of waiting for one.
        fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        problem_ = notPlainFile(path_);
        if (problem_.empty())
            problem_ = path_.filename().string() + " cannot be written: " + std::strerror(error);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem_ = notPlainFile(path_);
        return false;
    }
    fd_ = fd;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    goodLength_ = st.st_size;
    return true;
}

bool PrinterFile::stillNamed() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

void PrinterFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int PrinterFile::status() {
    // Opened afresh on every check: the secretary may have put things right in the meantime.
    const bool ok = open();
    if (!inPrintout_) close();
    return ok ? ready : ioError;  // neither selected nor free: the "Check Printer" loop follows
}

void PrinterFile::sendLine(std::string_view line) {
    std::string bytes = cp437ToUtf8(line);
    bytes += "\r\n";
    if (fd_ >= 0 && !stillNamed()) close();
    if (fd_ < 0 && !open()) timeOut(path_.string() + " cannot be opened as a file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // Take back the part of the line that did get through, so that a retry prints it once.
            if (::ftruncate(fd_, goodLength_) != 0) {
                // Nothing more can be done here; the time-out below is still reported.
            }
            close();
            timeOut(std::string("line not accepted: ") + std::strerror(error));
        }
        done += static_cast<std::size_t>(n);
    }
    goodLength_ += static_cast<long long>(bytes.size());
    if (!inPrintout_) close();
}

void PrinterFile::beginPrintout(std::string_view) {
    close();
    inPrintout_ = true;
}

PrintoutCopies PrinterFile::endPrintout() {
    abandonPrintout();
    return {};
}

PrintoutCopies PrinterFile::abandonPrintout() {
    close();
    inPrintout_ = false;
    return {};
}

// --- The whole printer ---

PrinterDevice::PrinterDevice(std::filesystem::path leagueFolder, PrintQueue* queue)
    : folder_(std::move(leagueFolder)), file_(folder_ / "PRINTER.TXT"), queue_(queue) {}

int PrinterDevice::status() {
    notReady_.clear();
    const int file = file_.status();
    if ((file & ready) != ready) {
        notReady_ = file_.problem();
        return file;
    }
    if (queue_ != nullptr && !queue_->ready()) {
        if (const std::string why = queue_->problem(); !why.empty()) {
            notReady_ = "Print queue " + queue_->name() + ": " + why;
        }
        return notBusy;  // free but not selected
    }
    return file;
}

void PrinterDevice::sendLine(std::string_view line) {
    file_.sendLine(line);
    if (printout_) printout_->lines.emplace_back(line);
}

void PrinterDevice::beginPrintout(std::string_view title) {
    notReady_.clear();
    file_.beginPrintout(title);
    printout_ = Printout{};
    printout_->title = title;
}

void PrinterDevice::turnPage() {
    if (printout_) printout_->lines.emplace_back("\f");
}

void PrinterDevice::makePdf(Printout& p) {
    p.jobTitle = p.title;
    try {
        const Paper paper = systemPaper();
        p.pdf = renderPdf(layOutPages(p.lines, linesPerPage(paper)), paper, p.title);
    } catch (const std::runtime_error& e) {
        p.copies.pdfProblem = e.what();
        return;
    }
    try {
        const std::string name = savePdf(folder_ / "printouts", p.title, p.pdf);
        p.copies.pdf = "printouts/" + name;
        p.jobTitle = name.substr(0, name.size() - 4);
    } catch (const NotSaved& e) {
        p.copies.pdfProblem = e.what();
    }
}

PrintoutCopies PrinterDevice::endPrintout() {
    if (!printout_) return file_.endPrintout();
    Printout& p = *printout_;
    if (p.lines.empty()) {
        abandonPrintout();
        return {};
    }
    if (!p.made) {
        makePdf(p);
        p.made = true;
    }
    if (queue_ != nullptr && p.copies.queue.empty() && !p.pdf.empty()) {
        queue_->submit(p.jobTitle, p.pdf);
        p.copies.queue = queue_->name();
    }
    PrintoutCopies copies = std::move(p.copies);
    abandonPrintout();
    return copies;
}

PrintoutCopies PrinterDevice::abandonPrintout() {
    PrintoutCopies made;
    if (printout_) made = std::move(printout_->copies);
    printout_.reset();
    file_.abandonPrintout();
    return made;
}

}  // namespace veltro
