// The printer device's parts: PRINTER.TXT's readiness, the pages of a printout, the paper, the dates
// that name a printout and the names a print queue may have.
#include "printing/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/calendar.h"
#include "platform/device_failure.h"
#include "printing/print_queue.h"
#include "printing/printout_pdf.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

using Pages = std::vector<std::vector<std::string>>;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

using test::TempFolder;

TEST(PrintoutPages, BreakAtFormFeedsAndFullPagesWithoutBlankPages) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int perPage;
        Pages pages;
    };
    const Case cases[] = {
        {"the form feed that ends a printout makes no page", {"a", "b", "\f"}, 5, {{"a", "b"}}},
        {"a form feed within", {"a", "\f", "b"}, 5, {{"a"}, {"b"}}},
        {"text before and after a form feed in one line", {"a", "b\fc", "d"}, 5, {{"a", "b"}, {"c", "d"}}},
        {"a form feed on a fresh page turns nothing", {"a", "\f", "\f", "b"}, 5, {{"a"}, {"b"}}},
        {"a full page turns by itself", {"1", "2", "3", "4", "5"}, 2, {{"1", "2"}, {"3", "4"}, {"5"}}},
        {"a full page and then a form feed", {"1", "2", "\f", "3"}, 2, {{"1", "2"}, {"3"}}},
        {"empty lines are lines", {"", "", "x", ""}, 5, {{"", "", "x", ""}}},
        {"nothing printed is one empty page", {}, 5, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layOutPages(c.lines, c.perPage), c.pages);
    }
}

// The 80 columns fill the width and the lines follow at the line printer's proportions: Letter holds
// 63 lines at 10 characters to the inch, A4 a few more.
TEST(PrintoutPaper, TheSystemPaperAndItsLines) {
    const char* before = std::getenv("PAPERSIZE");
    const std::string saved = before ? before : "";
    ::setenv("PAPERSIZE", "a4", 1);
    const Paper a4 = systemPaper();
    ::setenv("PAPERSIZE", "letter", 1);
    const Paper letter = systemPaper();
    if (before) {
        ::setenv("PAPERSIZE", saved.c_str(), 1);
    } else {
        ::unsetenv("PAPERSIZE");
    }
    EXPECT_EQ(a4.name, "a4");
    EXPECT_NEAR(a4.width, 595.28, 0.01);
    EXPECT_NEAR(a4.height, 841.89, 0.01);
    EXPECT_EQ(letter.name, "letter");
    EXPECT_EQ(letter.width, 612);
    EXPECT_EQ(letter.height, 792);
    EXPECT_EQ(linesPerPage(letter), 63);
    EXPECT_EQ(linesPerPage(a4), 69);
}

TEST(PrintoutDate, TheDateBowledAsTheSecretaryTypesIt) {
    const year_month_day today{year{2027}, month{1}, day{3}};
    struct Case {
        const char* typed;
        const char* date;  // "" when the text names no date
    };
    const Case cases[] = {
        {"Jan 5 2027", "2027-01-05"},
        {"Sep 18 2026", "2026-09-18"},
        {"September 18, 2026", "2026-09-18"},
        {"5 Jan 2027", "2027-01-05"},
        {"1/5/2027", "2027-01-05"},
        {"01/05/27", "2027-01-05"},
        {"2027-01-05", "2027-01-05"},
        {" Jan 5 ", "2027-01-05"},
        // Without a year: the nearest such day to today, so late December is last year's.
        {"Jan 5", "2027-01-05"},
        {"Dec 29", "2026-12-29"},
        {"12/29", "2026-12-29"},
        {"Jul 2", "2027-07-02"},
        {"Feb 29", "2028-02-29"},
        {"", ""},
        {"Week 3", ""},
        {"Jan 32", ""},
        {"2/30/2027", ""},
        {"13/13/2026", ""},
        {"Jan 5 2027 again", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto date = readDate(c.typed, today);
        EXPECT_EQ(date ? isoDate(*date) : "", c.date);
    }
}

TEST(PrintQueueName, OnlyNamesCupsAccepts) {
    for (const char* good : {"office", "Office_Laser-2", "HP.LaserJet", "a", "q@x"}) {
        EXPECT_TRUE(validQueueName(good)) << good;
    }
    EXPECT_TRUE(validQueueName(std::string(127, 'q')));
    for (const char* bad :
         {"", "two words", "tab\there", "a/b", "a\\b", "no#1", "why?", "it's", "say\"", "bell\a"}) {
        EXPECT_FALSE(validQueueName(bad)) << bad;
    }
    EXPECT_FALSE(validQueueName(std::string(128, 'q')));
}

// Opens the FIFO for reading if the test is still running after a few seconds: a writer stuck in its
// open (the fault) is freed, and the test fails instead of hanging.
class Watchdog {
public:
    explicit Watchdog(std::filesystem::path fifo)
        : thread_([this, fifo] {
              for (int i = 0; i < 500 && !done_; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (done_) return;
              fired = true;
              const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
              std::this_thread::sleep_for(std::chrono::seconds(1));
              if (fd >= 0) ::close(fd);
          }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    std::atomic<bool> fired{false};

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(PrinterFileReady, OnlyARegularFileThatOpensAtOnce) {
    TempFolder tmp;
    const auto printer = tmp.path() / "PRINTER.TXT";
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& file, const std::filesystem::path& folder);
        bool ready;
        const char* problem;  // what the secretary is told when it is not ready
    };
    const Case cases[] = {
        {"missing: made", [](const auto&, const auto&) {}, true, ""},
        {"a regular file", [](const auto& f, const auto&) { std::ofstream(f) << "x"; }, true, ""},
        {"a link to a regular file",
         [](const auto& f, const auto& d) {
             std::ofstream(d / "real.txt") << "x";
             std::filesystem::create_symlink(d / "real.txt", f);
         },
         true, ""},
        {"a folder", [](const auto& f, const auto&) { std::filesystem::create_directory(f); }, false,
         "PRINTER.TXT is a folder, not a plain file"},
        {"a FIFO that nothing reads", [](const auto& f, const auto&) { ::mkfifo(f.c_str(), 0644); }, false,
         "PRINTER.TXT is a named pipe, not a plain file"},
        {"a link to a device",
         [](const auto& f, const auto&) { std::filesystem::create_symlink("/dev/null", f); }, false,
         "PRINTER.TXT is a device, not a plain file"},
        {"a link to nowhere that cannot be made",
         [](const auto& f, const auto& d) { std::filesystem::create_symlink(d / "none" / "x.txt", f); },
         false, "PRINTER.TXT cannot be written: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(printer);
        std::filesystem::remove_all(tmp.path() / "real.txt");
        c.make(printer, tmp.path());
        PrinterFile file(printer);
        int status = 0;
        {
            Watchdog watchdog(printer);
            status = file.status();
            EXPECT_FALSE(watchdog.fired) << "the readiness check waited for a reader";
        }
        EXPECT_EQ(status == 0x90, c.ready) << status;
        EXPECT_EQ(file.problem(), c.problem);
        if (!c.ready) {
            // A line sent without the check (the test label) is refused at once as well.
            Watchdog watchdog(printer);
            EXPECT_THROW(file.sendLine("x"), DeviceFailure);
            EXPECT_FALSE(watchdog.fired) << "a line waited for a reader";
        }
    }
}

TEST(PrinterFileReady, AFifoWithAReaderIsNoPrinterEither) {
    TempFolder tmp;
    const auto printer = tmp.path() / "PRINTER.TXT";
    ASSERT_EQ(::mkfifo(printer.c_str(), 0644), 0);
    const int reader = ::open(printer.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    PrinterFile file(printer);
    EXPECT_NE(file.status(), 0x90);
    char buffer[16];
    EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "nothing was written into the FIFO";
    ::close(reader);
}

// PRINTER.TXT stays open for a report; the secretary may still take away what is printed so far (at
// "Insert Next Page", say). The report's later lines then start a new PRINTER.TXT, as a line printed
// on its own would, instead of going on into the file that was taken away.
TEST(PrinterFileInAReport, APrinterFileTakenAwayPartWayIsFollowedByANewOne) {
    const auto readAll = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "moved away");
        TempFolder tmp;
        const auto printer = tmp.path() / "PRINTER.TXT";
        const auto printed = tmp.path() / "printed.txt";
        PrinterFile file(printer);
        file.beginPrintout("2027-01-05 standing sheet");
        ASSERT_EQ(file.status(), 0x90);
        file.sendLine("page 1");
        if (removed) {
            std::filesystem::remove(printer);
        } else {
            std::filesystem::rename(printer, printed);
        }
        file.sendLine("page 2");
        file.sendLine("the end");
        file.endPrintout();
        EXPECT_EQ(readAll(printer), "page 2\r\nthe end\r\n");
        if (!removed) {
            EXPECT_EQ(readAll(printed), "page 1\r\n");
        }
    }
}

}  // namespace
}  // namespace veltro
