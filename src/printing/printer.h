#pragma once
// The first parallel printer. On this system it is the file PRINTER.TXT in the league folder: each
// printed line is appended as UTF-8 ended by CR LF, so reports pile up like paper in a printer and the
// secretary prints or reads the file. Each finished report is also one document of its own: a PDF in
// the league's printouts/ folder and, when a print queue is named, a job in the system's spooler.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltro {

class PrintQueue;

// What was made of a finished printout besides its lines in PRINTER.TXT.
struct PrintoutCopies {
    // Where its PDF went, from the league folder ("printouts/2027-01-05 standing sheet.pdf"); empty
    // when none was written.
    std::string pdf;
    // Why no PDF was written, in plain words; empty when one was.
    std::string pdfProblem;
    // The print queue that took it as a job; empty when none did.
    std::string queue;
};

class Printer {
public:
    virtual ~Printer() = default;
    // The status byte: bit 7 not busy, bit 4 selected; 0x90 when both are set.
    virtual int status() = 0;
    // Why the last status() was not ready, in plain words, when a device can say more than the status
    // byte; empty otherwise.
    virtual std::string notReadyReason() { return {}; }
    // The part of that reason that comes from the print queue: its state and the spooler's reason
    // ("Print queue veltro: stopped (printer is out of paper)"); empty when no queue held it back.
    virtual std::string queueNotReadyReason() { return {}; }
    // Sends one line of code page 437 text and its CR LF. A line that is not accepted raises the
    // printer time-out (24) and leaves nothing of itself behind, so sending it again doubles nothing.
    virtual void sendLine(std::string_view line) = 0;

    // A report begins: what is sent until it ends is one printout, called title
    // ("2027-01-05 standing sheet").
    virtual void beginPrintout(std::string_view title) { (void)title; }
    // The paper is turned here (the "Insert Next Page" pause), with no form feed among the lines.
    virtual void turnPage() {}
    // Every line of the report is sent: the copies that need no queue (its PDF) are made now, so that
    // the sheet is kept whatever the queue's state. False when a queue is to take the report and is not
    // ready (status() then says why).
    virtual bool keepPrintout() { return true; }
    // The report is complete and its copies are made. A copy that a device refuses raises the printer
    // time-out (24); calling again then makes only what is still missing, so nothing is made twice.
    virtual PrintoutCopies endPrintout() { return {}; }
    // The report stopped part-way: the lines sent stay where they went, and nothing more is made.
    // Returns the copies already made (a PDF written before the queue refused its job), so that the
    // secretary still learns where they are.
    virtual PrintoutCopies abandonPrintout() { return {}; }
};

// Writes the PDF as "title.pdf" in the folder (made when missing), an earlier copy of that name moved
// aside to "title (earlier 1).pdf" first; returns the name it got. Throws std::runtime_error with the
// reason in plain words when it cannot be written, and leaves no new file then.
std::string savePrintoutPdf(const std::filesystem::path& folder, const std::string& title,
                            std::string_view pdf);

// PRINTER.TXT alone. It is ready when it is a regular file (or a link to one) that opens for appending
// at once: a folder, a FIFO or a device in its place is "not ready", and nothing waits for a reader.
// During a printout the file stays open from the readiness check (or the first line) to the end.
class PrinterFile : public Printer {
public:
    explicit PrinterFile(std::filesystem::path file) : path_(std::move(file)) {}
    ~PrinterFile() override;
    PrinterFile(const PrinterFile&) = delete;
    PrinterFile& operator=(const PrinterFile&) = delete;

    int status() override;
    void sendLine(std::string_view line) override;
    void beginPrintout(std::string_view title) override;
    PrintoutCopies endPrintout() override;
    PrintoutCopies abandonPrintout() override;
    const std::filesystem::path& path() const { return path_; }
    // Why the last check found the file not ready, in plain words ("" when it was ready).
    const std::string& problem() const { return problem_; }

private:
    bool open();
    void close();
    bool stillNamed() const;

    std::filesystem::path path_;
    int fd_ = -1;
    // Which file fd_ is, so that a PRINTER.TXT moved away or removed during a report (the secretary
    // printing what is there so far) is followed by a new one rather than written on unseen.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    // The file's length after the last line that went through whole: a failed line is cut back to it.
    long long goodLength_ = 0;
    bool inPrintout_ = false;
    std::string problem_;
};

// The printer as the program has it: PRINTER.TXT in the league folder, a PDF of every finished
// printout in the folder's printouts/ and, when a queue is given, one job per printout in that queue.
// Readiness is that of every device attached: PRINTER.TXT and the queue; while a report is being
// printed the queue counts only once its lines are all sent, since the sheet goes to PRINTER.TXT and
// its PDF whatever the queue's state.
class PrinterDevice : public Printer {
public:
    explicit PrinterDevice(std::filesystem::path leagueFolder, PrintQueue* queue = nullptr);

    int status() override;
    std::string notReadyReason() override { return notReady_; }
    std::string queueNotReadyReason() override { return queueNotReady_; }
    void sendLine(std::string_view line) override;
    void beginPrintout(std::string_view title) override;
    void turnPage() override;
    bool keepPrintout() override;
    PrintoutCopies endPrintout() override;
    PrintoutCopies abandonPrintout() override;

private:
    struct Printout {
        std::string title;
        // The lines as sent; a page turned without a form feed is kept as one.
        std::vector<std::string> lines;
        bool made = false;
        // The queue's state when the report started, asked once.
        bool queueAsked = false;
        bool queueWasReady = true;
        std::string pdf;
        std::string jobTitle;
        PrintoutCopies copies;
    };
    void makePdf(Printout& p);

    std::filesystem::path folder_;
    PrinterFile file_;
    PrintQueue* queue_;
    std::string notReady_;
    std::string queueNotReady_;
    std::optional<Printout> printout_;
};

}  // namespace veltro
