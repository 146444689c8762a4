// The runs without a screen as main dispatches them from their table: every action but the screen's
// has an entry, and the runs that write into the folder wait for no one: while another program holds
// the folder they are refused before they start, and the runs that only read go on.
#include "frame/screenless_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "publish/sample_weeks.h"
#include "support/run_program.h"

namespace veltro {
namespace {

TEST(ScreenlessRuns, EveryActionButTheScreensHasAnEntry) {
    for (Action a : {Action::importRoster, Action::exportData, Action::checkSeason, Action::correctWeek,
                     Action::explainFigure, Action::makeSchedule, Action::showSchedule, Action::newSeason,
                     Action::setRules, Action::showRules, Action::checkRules, Action::printSheet,
                     Action::publishSite, Action::mailWeek}) {
        const ScreenlessRun* entry = screenlessRun(a);
        ASSERT_NE(entry, nullptr) << static_cast<int>(a);
        EXPECT_EQ(entry->action, a);
        EXPECT_NE(entry->run, nullptr);
    }
    for (Action a : {Action::run, Action::showHelp, Action::showVersion, Action::badUsage}) {
        EXPECT_EQ(screenlessRun(a), nullptr) << static_cast<int>(a);
    }
}

TEST(ScreenlessRuns, TheRunsThatWriteWaitForTheFolderAndTheReadersDoNot) {
    test::Scenario s;
    test::typeSampleWeek(s);
    ASSERT_FALSE(testing::Test::HasFailure());
    const std::string folder = s.folder().string();
    const std::string week = (s.folder() / "SEP25.LGD").string();
    const std::string list = (s.folder() / "list.txt").string();
    s.writeFile("list.txt", "ann@league.test\n");
    s.writeFile("roster.csv", "team,name\nAces,Ann\n");
    struct Case {
        std::vector<std::string> args;
        bool writes;
    };
    const Case cases[] = {
        {{"--export=html", week}, false},
        {{"--check-season", folder}, false},
        {{"--explain", week, "Al Ames"}, false},
        {{"--show-rules", folder}, false},
        {{"--check-rules", folder}, false},
        {{"--show-schedule", folder}, false},
        {{"--print=standing", week}, true},
        {{"--set-rules", "--absentee=average-10", folder}, true},
        {{"--correct", "SEP25.LGD", "Al Ames", "1=200", "--yes", folder}, true},
        // A dry run of the mailing writes nothing, so it only reads; the mailing itself keeps its PDFs.
        {{"--mail", "--dry-run", "--from=sec@league.test", "--mail-list=" + list, folder}, false},
        {{"--mail", "--from=sec@league.test", "--mail-list=" + list, "--sendmail=/bin/false", folder}, true},
        {{"--import-roster=" + (s.folder() / "roster.csv").string(), folder}, true},
    };
    const FolderLock running(s.folder());
    ASSERT_FALSE(running.heldElsewhere());
    for (const Case& c : cases) {
        const test::ProgramRun run = test::runVeltro(c.args);
        if (c.writes) {
            EXPECT_EQ(run.exitStatus, 3) << c.args.front() << ": " << run.err;
            EXPECT_EQ(run.err, "This league folder is open in another VELTRO-5 window.\n") << c.args.front();
            EXPECT_EQ(run.out, "") << c.args.front();
        } else {
            EXPECT_EQ(run.err.find("open in another"), std::string::npos)
                << c.args.front() << ": " << run.err;
            EXPECT_NE(run.exitStatus, 3) << c.args.front();
        }
    }
}

}  // namespace
}  // namespace veltro
