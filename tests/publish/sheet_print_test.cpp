// A saved week's sheets printed without the screen, against the same sheets printed through the menu:
// the same lines in PRINTER.TXT, a PDF of each, and the recap's games from the season record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "publish/sample_weeks.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/spooler.h"

namespace veltro {
namespace {

using test::Scenario;

// The last printout in PRINTER.TXT: what was appended since `before` bytes.
std::string appendedSince(const Scenario& s, std::size_t before) {
    return s.fileBytes("PRINTER.TXT").substr(before);
}

TEST(SheetPrint, TheRecapFromTheRecordIsTheOnePrintedAfterTheWeek) {
    Scenario s;
    test::typeSampleWeek(s, {}, "5{Enter}{Enter}");
    ASSERT_FALSE(testing::Test::HasFailure());
    const std::string menuRecap = s.fileBytes("PRINTER.TXT");
    ASSERT_NE(menuRecap.find("High bowlers"), std::string::npos);
    std::filesystem::remove(s.folder() / "printouts" / "2026-09-25 recap sheet.pdf");

    const test::ProgramRun run = test::runVeltro({"--print=recap", (s.folder() / "SEP25.LGD").string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out,
              "SEP25.LGD: recap sheet printed to PRINTER.TXT\nPDF: printouts/2026-09-25 recap sheet.pdf\n");
    EXPECT_EQ(appendedSince(s, menuRecap.size()), menuRecap) << "line for line the sheet the menu printed";
    EXPECT_TRUE(std::filesystem::is_regular_file(s.folder() / "printouts" / "2026-09-25 recap sheet.pdf"));
}

// The menu's Print Recap after the week is loaded again, in a later run: the record's games, not zeros.
TEST(SheetPrint, TheMenusRecapAfterALoadHasTheWeeksGames) {
    Scenario s;
    test::typeSampleWeek(s, {}, "5{Enter}{Enter}");
    const std::string typedRecap = s.fileBytes("PRINTER.TXT");
    ASSERT_NE(typedRecap.find("High bowlers"), std::string::npos);

    Scenario again(s.folder());
    again.keys("{Enter}{Enter}5{Enter}{Enter}").run();
    EXPECT_EQ(again.keysLeft(), 0) << again.dump();
    EXPECT_EQ(appendedSince(again, typedRecap.size()), typedRecap);

    // A week the record only took from an old file is printed as before, from the books in memory.
    Scenario old(s.folder());
    const std::string before = old.fileBytes("PRINTER.TXT");
    std::filesystem::remove(s.folder() / "SEP25.LGD");
    old.keys("{Enter}{Enter}5{Enter}{Enter}").run();
    const std::string oldRecap = appendedSince(old, before.size());
    EXPECT_NE(oldRecap.find("High bowlers"), std::string::npos) << old.dump();
    EXPECT_EQ(oldRecap.find("Al Ames"), std::string::npos) << "no bowler has a series in a loaded old week";
}

TEST(SheetPrint, TheStandingSheetIsTheMenusAfterALoad) {
    const std::filesystem::path examples = VELTRO_EXAMPLES_DIR;
    Scenario s;
    for (const char* name : {"START.LGD", "SEP04.LGD", "SEP11.LGD", "SEP18.LGD"}) {
        s.writeFile(name, test::bytesOfFile(examples / name));
    }
    s.keys("{Enter}{Enter}2{Enter}x").run();
    const std::string menuSheet = s.fileBytes("PRINTER.TXT");
    ASSERT_NE(menuSheet.find("Team Name"), std::string::npos) << s.dump();

    const test::ProgramRun run = test::runVeltro({"--print=standing", (s.folder() / "SEP18.LGD").string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(appendedSince(s, menuSheet.size()), menuSheet);
    EXPECT_NE(run.out.find("PDF: printouts/2026-09-18 standing sheet.pdf"), std::string::npos) << run.out;
}

// With a queue named, the recap's PDF is one job in a real CUPS spooler, as the menu's printouts are.
TEST(SheetPrint, TheQueueGetsTheRecapsPdf) {
    if (const std::string why = test::pdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    const test::Spooler& spooler = test::Spooler::shared();
    if (!spooler.unavailable().empty()) GTEST_SKIP() << spooler.unavailable();
    spooler.reset();
    const std::vector<int> before = spooler.completedJobs();
    Scenario s;
    test::typeSampleWeek(s);
    const test::ProgramRun run =
        test::runVeltro({"--print=recap", std::string("--printer=") + test::Spooler::queue,
                         (s.folder() / "SEP25.LGD").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("Sent to the print queue ") + test::Spooler::queue), std::string::npos)
        << run.out;
    std::vector<int> jobs = spooler.completedJobs();
    jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(before.size()));
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(spooler.document(jobs[0]), s.fileBytes("printouts/2026-09-25 recap sheet.pdf"));
    const std::vector<test::Lines> pages = test::pdfPages(spooler.documentPath(jobs[0]));
    ASSERT_FALSE(pages.empty());
    bool games = false;
    for (const std::string& line : pages[0]) games = games || line.find("Al Ames") != std::string::npos;
    EXPECT_TRUE(games) << "the recap's bowlers, with the week's games";
}

// A queue stopped or missing when --print starts: the sheet still goes to PRINTER.TXT and its PDF, as
// with no queue; the run says why the queue did not get it, and no job is made (status 1).
TEST(SheetPrint, AQueueThatIsNotReadyKeepsTheSheet) {
    if (const std::string why = test::pdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    const test::Spooler& spooler = test::Spooler::shared();
    if (!spooler.unavailable().empty()) GTEST_SKIP() << spooler.unavailable();
    struct Case {
        const char* what;
        std::string queue;
        std::string breakIt;
        std::string reason;
    };
    const Case cases[] = {
        {"stopped", test::Spooler::queue, "cupsdisable -r 'printer is out of paper' veltro",
         "Print queue veltro: stopped (printer is out of paper)"},
        {"missing", "nowhere", "", "Print queue nowhere: no such queue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spooler.reset();
        if (!c.breakIt.empty()) {
            ASSERT_TRUE(spooler.command(c.breakIt));
        }
        const std::size_t jobsBefore = spooler.completedJobs().size();
        Scenario s;
        test::typeSampleWeek(s);
        const std::size_t printed = s.fileBytes("PRINTER.TXT").size();
        const test::ProgramRun run =
            test::runVeltro({"--print=recap", "--printer=" + c.queue, (s.folder() / "SEP25.LGD").string()});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err,
                  "veltro5: SEP25.LGD: " + c.reason + "; not sent, the PDF is kept to print by hand\n");
        EXPECT_NE(run.out.find("PDF: printouts/2026-09-25 recap sheet.pdf"), std::string::npos) << run.out;
        EXPECT_EQ(s.fileBytes("printouts/2026-09-25 recap sheet.pdf").rfind("%PDF-", 0), 0U);
        EXPECT_GT(s.fileBytes("PRINTER.TXT").size(), printed) << "the sheet is in PRINTER.TXT";
        spooler.reset();
        EXPECT_EQ(spooler.completedJobs().size(), jobsBefore);
    }
}

// A week the record took from an old file has no games to print: refused, and nothing printed; so is a
// file that is not there, and a sheet the program does not print.
TEST(SheetPrint, ARecapWithoutTheWeeksGamesIsRefused) {
    Scenario s;
    test::typeSampleWeek(s);
    const std::size_t before = s.fileBytes("PRINTER.TXT").size();
    const test::ProgramRun taken = test::runVeltro({"--print=recap", (s.folder() / "SEP18.LGD").string()});
    EXPECT_EQ(taken.exitStatus, 1);
    EXPECT_NE(taken.err.find("SEP18.LGD: the season record holds no games of this week"), std::string::npos)
        << taken.err;
    const test::ProgramRun missing =
        test::runVeltro({"--print=standing", (s.folder() / "OCT02.LGD").string()});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(missing.err.find("OCT02.LGD: "), std::string::npos) << missing.err;
    EXPECT_EQ(s.fileBytes("PRINTER.TXT").size(), before);
    const test::ProgramRun other = test::runVeltro({"--print=prize", (s.folder() / "SEP25.LGD").string()});
    EXPECT_EQ(other.exitStatus, 2);
    EXPECT_NE(other.err.find("--print prints standing or recap, not 'prize'"), std::string::npos)
        << other.err;
}

}  // namespace
}  // namespace veltro
