#include "printing/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/league_folder.h"
#include "platform/safe_file.h"
#include "printing/print_queue.h"
#include "printing/printout_pdf.h"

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

// A name for the PDF's temporary file: hidden, and never a printout's.
std::string printoutTemporaryName(int) {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::minstd_rand pick(std::random_device{}());
    std::string name(printoutTemporaryPrefix);
    for (int i = 0; i < 6; ++i) name += letters[pick() % letters.size()];
    return name;
}

std::string earlierName(const std::string& title, int copy) {
    return title + " (earlier " + std::to_string(copy) + ").pdf";
}

}  // namespace

// Writes the PDF under a temporary name in the folder, flushed to disk, and then gives it the name
// "title.pdf". A PDF already under that name (the same report of the same week printed before) is first
// moved aside to "title (earlier 1).pdf", or the next free number, so that the newest copy is the one
// with the plain name and no copy is ever overwritten. Returns the name the PDF got. A failure leaves
// no new file behind.
std::string savePrintoutPdf(const std::filesystem::path& folder, const std::string& title,
                            std::string_view pdf) {
    if (const std::string why = linkedFolderProblem(folder, "printouts"); !why.empty()) throw NotSaved(why);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        throw NotSaved("the folder printouts cannot be made", errno);
    }
    std::optional<TemporaryFile> written;
    try {
        written.emplace(writeTemporaryFile(folder, printoutTemporaryName, pdf));
    } catch (const SafeWriteFailure& f) {
        if (f.step == SafeWriteFailure::Step::create)
            throw NotSaved("nothing can be written in printouts", f.error);
        throw NotSaved("writing to printouts failed", f.error);
    }
    const std::string name = title + ".pdf";
    const std::filesystem::path plain = folder / name;
    int copy = 1;
    for (;;) {
        const int placed = written->placeWithoutReplacing(plain);
        if (placed == 0) break;
        if (placed != EEXIST) throw NotSaved("the PDF cannot be named in printouts", placed);
        for (;; ++copy) {
            if (copy > 9999) throw NotSaved("printouts holds 9999 earlier copies of " + title, EEXIST);
            const int moved = renameWithoutReplacing(plain, folder / earlierName(title, copy));
            if (moved == 0 || moved == ENOENT) break;  // aside, or gone meanwhile: the plain name is free
            if (moved != EEXIST) throw NotSaved("the earlier PDF cannot be kept in printouts", moved);
        }
    }
    // The new names are on disk too, not only the file's bytes.
    syncFolder(folder);
    return name;
}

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
    queueNotReady_.clear();
    const int file = file_.status();
    if ((file & ready) != ready) {
        notReady_ = file_.problem();
        return file;
    }
    // At the start of a report the queue's state is only noted: the sheet is printed whatever it is,
    // and a queue that was not ready is asked for again once the sheet is kept (keepPrintout).
    if (queue_ != nullptr && printout_ && !printout_->made) {
        if (!printout_->queueAsked) {
            printout_->queueAsked = true;
            printout_->queueWasReady = queue_->ready();
        }
        return file;
    }
    if (queue_ != nullptr && !queue_->ready()) {
        if (const std::string why = queue_->problem(); !why.empty()) {
            notReady_ = "Print queue " + queue_->name() + ": " + why;
            queueNotReady_ = notReady_;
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
    queueNotReady_.clear();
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
        const std::string name = savePrintoutPdf(folder_ / "printouts", p.title, p.pdf);
        p.copies.pdf = "printouts/" + name;
        p.jobTitle = name.substr(0, name.size() - 4);
    } catch (const NotSaved& e) {
        p.copies.pdfProblem = e.what();
    }
}

bool PrinterDevice::keepPrintout() {
    if (!printout_ || printout_->lines.empty()) return true;
    Printout& p = *printout_;
    if (!p.made) {
        makePdf(p);
        p.made = true;
    }
    // A queue that was ready at the start and fails now refuses the job itself ("Printer not online").
    if (queue_ == nullptr || p.queueWasReady || !p.copies.queue.empty()) return true;
    return status() == ready;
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
