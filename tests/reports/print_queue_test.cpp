// Printing through a real CUPS spooler of the test's own: each finished report is one job whose
// document is the report's PDF; a queue that is stopped, refuses jobs or does not exist is a printer that
// is not ready, and says why; a job refused at the end of a report is sent again once, never twice.
#include "printing/print_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/file_bytes.h"
#include "support/pdf_text.h"
#include "support/printout.h"
#include "support/scenario.h"
#include "support/spooler.h"

namespace veltro {
namespace {

using test::Lines;
using test::Scenario;
using test::Spooler;
namespace fs = std::filesystem;

constexpr const char* load = "{Enter}{Enter}";

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

Lines printedLines(const Scenario& s) {
    Lines lines;
    for (const std::string& line : test::linesOf(s.printout())) {
        if (line != "\f") lines.push_back(cp437ToUtf8(line));
    }
    return lines;
}

class ThroughTheSpooler : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = test::pdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
        if (const std::string& why = Spooler::shared().unavailable(); !why.empty()) GTEST_SKIP() << why;
        Spooler::shared().reset();
        before = Spooler::shared().completedJobs();
    }
    // The jobs completed since the test began.
    std::vector<int> newJobs() const {
        std::vector<int> now = Spooler::shared().completedJobs();
        now.erase(now.begin(), now.begin() + static_cast<long>(before.size()));
        return now;
    }
    std::vector<int> before;
};

// The standing sheet printed with the queue named: exactly one completed job, whose document is the
// sheet's PDF, and the main menu says where it went.
TEST_F(ThroughTheSpooler, AReportIsOneJobOfItsPdf) {
    CupsQueue queue(Spooler::queue);
    League lg = test::sampleLeague();
    lg.dateBowled = "Jan 5 2027";
    Scenario s(&queue);
    s.withLeagueFile("JAN05.LGD", lg).keys(load).keys("2{Enter}x").run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(trimmed(s.row(23)), "PDF: printouts/2027-01-05 standing sheet.pdf") << s.dump();
    EXPECT_EQ(trimmed(s.row(24)), "Sent to the print queue veltro");

    const std::vector<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    const fs::path pdf = s.folder() / "printouts" / "2027-01-05 standing sheet.pdf";
    EXPECT_EQ(Spooler::shared().document(jobs[0]), test::bytesOfFile(pdf));
    EXPECT_NE(Spooler::shared().record(jobs[0]).find("2027-01-05 standing sheet"), std::string::npos)
        << "the job is titled like its PDF";
    const std::vector<Lines> pages = test::pdfPages(Spooler::shared().documentPath(jobs[0]));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0], test::pageOf(printedLines(s)));
}

// printouts/ that cannot take the PDF does not keep the report from the queue: the job is the PDF that
// could not be saved, and the secretary is told both.
TEST_F(ThroughTheSpooler, APrintoutsFolderThatCannotBeWrittenStillSendsTheJob) {
    CupsQueue queue(Spooler::queue);
    Scenario s(&queue);
    s.withLeagueFile();
    std::ofstream(s.folder() / "printouts") << "not a folder";
    s.keys(load).keys("2{Enter}x").run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(trimmed(s.row(23)), "PDF not written: nothing can be written in printouts (Not a directory)")
        << s.dump();
    EXPECT_EQ(trimmed(s.row(24)), "Sent to the print queue veltro");

    const std::vector<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    const std::vector<Lines> pages = test::pdfPages(Spooler::shared().documentPath(jobs[0]));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0], test::pageOf(printedLines(s)));
}

// A queue that is stopped, that refuses jobs or that is not there when a report starts: the sheet is
// printed to PRINTER.TXT and its PDF as with no queue, then "Check Printer", as for the file, and on
// the free row under its box the queue's state and the spooler's reason, word for word. Put right
// while the message shows, the next key finds it ready, and the report is one job; left with Escape,
// the main menu says the same reason and that the PDF was kept, and where.
TEST_F(ThroughTheSpooler, AQueueThatCannotTakeJobsIsAPrinterNotReadyThatSaysWhy) {
    struct Case {
        const char* what;
        const char* queue;
        std::string breakIt;
        std::string mendIt;
        std::string reason;
    };
    const Case cases[] = {
        {"stopped, the printer out of paper", Spooler::queue,
         "cupsdisable -r 'printer is out of paper' veltro", "cupsenable veltro",
         "Print queue veltro: stopped (printer is out of paper)"},
        {"stopped by hand", Spooler::queue, "cupsdisable veltro", "", "Print queue veltro: stopped (Paused)"},
        {"refusing jobs", Spooler::queue, "cupsreject veltro", "cupsaccept veltro",
         "Print queue veltro: not accepting jobs (Rejecting Jobs)"},
        {"stopped and refusing", Spooler::queue,
         "cupsreject -r 'closed for repairs' veltro && cupsdisable veltro", "",
         "Print queue veltro: stopped, not accepting jobs (Paused)"},
        {"not there", "nowhere", "", "", "Print queue nowhere: no such queue"},
    };
    Scenario withoutQueue;
    withoutQueue.withLeagueFile().keys(load).keys("2{Enter}x").run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spooler::shared().reset();
        const std::size_t jobsBefore = Spooler::shared().completedJobs().size();
        if (!c.breakIt.empty()) {
            ASSERT_TRUE(Spooler::shared().command(c.breakIt));
        }
        CupsQueue queue(c.queue);
        Scenario s(&queue);
        s.withLeagueFile().keys(load).keys("2{Enter}x");
        const int checkPrinter = s.keysLeft();
        std::vector<std::string> shown;
        Cell reasonCell;
        Cell groundCell;
        s.terminal().beforeKey = [&](int index) {
            if (index != checkPrinter) return;
            for (int r = 1; r <= 25; ++r) shown.push_back(s.row(r));
            reasonCell = s.cell(15, 40);
            groundCell = s.cell(16, 40);
            if (!c.mendIt.empty()) Spooler::shared().command(c.mendIt);
        };
        if (c.mendIt.empty()) {
            s.keys("k{Esc}").run();
            // The sheet is kept as when no queue is named: PRINTER.TXT and its PDF, which the main
            // menu names after the queue's reason.
            EXPECT_EQ(s.printout(), withoutQueue.printout());
            std::vector<std::string> pdfs;
            if (fs::exists(s.folder() / "printouts")) {
                for (const auto& f : fs::directory_iterator(s.folder() / "printouts"))
                    pdfs.push_back(f.path().filename().string());
            }
            ASSERT_EQ(pdfs.size(), 1U);
            EXPECT_EQ(test::bytesOfFile(s.folder() / "printouts" / pdfs[0]).rfind("%PDF-", 0), 0U);
            EXPECT_NE(s.row(8).find("M A I N   M E N U"), std::string::npos) << s.dump();
            EXPECT_EQ(trimmed(s.row(23)), c.reason) << s.dump();
            EXPECT_EQ(trimmed(s.row(24)), "PDF kept: printouts/" + pdfs[0]);
        } else {
            s.keys("k").keys("x").run();
            EXPECT_EQ(s.beeps(), 1);
            EXPECT_EQ(trimmed(s.row(24)), "Sent to the print queue veltro") << s.dump();
        }
        ASSERT_EQ(shown.size(), 25U);
        // The screen is the file's "Check Printer" screen (the box on rows 11 to 13, its shadow on 14),
        // with the reason on row 15 added.
        for (int r = 1; r <= 25; ++r) {
            const std::string row = trimmed(shown[static_cast<std::size_t>(r - 1)]);
            if (r == 12) {
                EXPECT_NE(row.find("Check Printer"), std::string::npos) << row;
                EXPECT_EQ(shown[11].substr(33, 13), "Check Printer");
            } else if (r == 15) {
                EXPECT_EQ(row, c.reason);
                EXPECT_EQ(reasonCell.bg, groundCell.bg) << "on the screen's ground, not in a box's colours";
                EXPECT_EQ(reasonCell.fg, 15);
            } else if (r < 11 || r > 14) {
                EXPECT_EQ(row, "") << "row " << r;
            }
        }
        EXPECT_EQ(s.keysLeft(), 0);
        EXPECT_EQ(Spooler::shared().completedJobs().size(), jobsBefore + (c.mendIt.empty() ? 0 : 1));
    }
    Spooler::shared().reset();
}

// The queue stops taking jobs while the report is printing (during the "Insert Next Page" pause of the
// final average sheet): the finished report is refused, "Printer not online" comes up, and once the
// queue takes jobs again the retry sends the report once. PRINTER.TXT and printouts/ hold it once too.
TEST_F(ThroughTheSpooler, ARefusedJobIsSentOnceAfterTheRetry) {
    CupsQueue queue(Spooler::queue);
    League lg = test::fullestLeague();
    lg.dateBowled = "Sep 18 2026";
    Scenario reference;
    reference.withLeagueFile("JAN05.LGD", lg).keys(load).keys("7{Enter}2{Enter}x").keys("x").run();

    Scenario s(&queue);
    s.withLeagueFile("JAN05.LGD", lg).keys(load).keys("7{Enter}2{Enter}x");
    const int nextPage = s.keysLeft();
    s.keys("x");
    const int notOnline = s.keysLeft();
    s.keys("r").keys("x");
    std::string shown;
    s.terminal().beforeKey = [&](int index) {
        if (index == nextPage) {
            EXPECT_NE(s.row(23).find("Insert Next Page"), std::string::npos) << s.dump();
            Spooler::shared().command("cupsreject veltro");
        }
        if (index == notOnline) {
            shown = s.row(13);
            Spooler::shared().command("cupsaccept veltro");
        }
    };
    s.run();
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_NE(shown.find("Printer not online"), std::string::npos);
    EXPECT_NE(s.row(7).find("U T I L I T Y"), std::string::npos) << s.dump();
    EXPECT_EQ(trimmed(s.row(24)), "Sent to the print queue veltro");

    const std::vector<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1U);
    const fs::path pdf = s.folder() / "printouts" / "2026-09-18 final average sheet.pdf";
    EXPECT_EQ(Spooler::shared().document(jobs[0]), test::bytesOfFile(pdf));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(s.folder() / "printouts")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{pdf.filename().string()});
    EXPECT_EQ(s.printout(), reference.printout());
}

// The same refusal left with Escape at "Printer not online", or after the retry at "Check Printer",
// which says why the queue takes no job: no job, but the PDF was already written, and the main menu
// says it was kept and where (after the queue's reason, when "Check Printer" gave one).
TEST_F(ThroughTheSpooler, EscapeAfterARefusedJobSaysThePdfWasKeptAndWhere) {
    struct Case {
        const char* what;
        const char* keys;
        std::vector<std::string> notice;
    };
    const std::string kept = "PDF kept: printouts/2026-09-18 final average sheet.pdf";
    const Case cases[] = {
        {"at Printer not online", "{Esc}", {kept, ""}},
        {"at the ready question after Check Printer",
         "rkk{Esc}",
         {"Print queue veltro: not accepting jobs (queue closed)", kept}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spooler::shared().reset();
        before = Spooler::shared().completedJobs();
        CupsQueue queue(Spooler::queue);
        League lg = test::fullestLeague();
        lg.dateBowled = "Sep 18 2026";
        Scenario s(&queue);
        s.withLeagueFile("JAN05.LGD", lg).keys(load).keys("7{Enter}2{Enter}x");
        const int nextPage = s.keysLeft();
        s.keys("x");
        const int notOnline = s.keysLeft();
        s.keys(c.keys);
        std::string shown;
        s.terminal().beforeKey = [&](int index) {
            if (index == nextPage) Spooler::shared().command("cupsreject -r 'queue closed' veltro");
            if (index == notOnline) shown = s.row(13);
        };
        s.run();
        Spooler::shared().reset();
        EXPECT_EQ(s.keysLeft(), 0);
        EXPECT_NE(shown.find("Printer not online"), std::string::npos);
        EXPECT_NE(s.row(8).find("M A I N   M E N U"), std::string::npos) << s.dump();
        EXPECT_EQ(trimmed(s.row(23)), c.notice[0]) << s.dump();
        EXPECT_EQ(trimmed(s.row(24)), c.notice[1]);
        EXPECT_TRUE(fs::exists(s.folder() / "printouts" / "2026-09-18 final average sheet.pdf"));
        EXPECT_TRUE(newJobs().empty());
    }
}

}  // namespace
}  // namespace veltro
