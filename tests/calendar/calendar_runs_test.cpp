// The season's calendar without a screen, run as a shell runs the program: --schedule and
// --show-schedule on a copy of the sample league, and --new-season begun from it, then loaded and its
// first week typed through the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "books/setup_rules.h"
#include "calendar/new_season.h"
#include "league/data_file.h"
#include "league/rules.h"
#include "record/policy_store.h"
#include "record/schedule_store.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"
#include "support/run_program.h"
#include "support/sample_files.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;
using test::runVeltro;

// The NewSeason tests read from this folder directly; a test that writes beside a league works on
// a copy in a temporary folder.
const fs::path examples = VELTRO_EXAMPLES_DIR;

// The sample league's handicap: 80 % of 210 less a whole average, fractions dropped.
single handicapAt80Of210(single average) {
    // The cast drops the fraction of the average first, and the product is taken before the
    // division, so only the final result is cut: 151.7 becomes 151, 59 * 8 is 472, and 472 / 10
    // gives 47. An average over 210 gives 0 rather than a negative handicap.
    return static_cast<single>(std::max(0, (210 - static_cast<int>(average)) * 8 / 10));
}

// Splits at each newline and leaves the newline out. Text ending in a newline yields no empty last
// element, so the size is the count of printed lines; a last piece without a newline is still
// kept.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // With no newline left, end is npos and the length is far too large, which substr cuts to
        // the rest of the text. The break below must come before at is moved on from npos.
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

TEST(ScheduleRun, MadeInMidSeasonFromTheNextWeekKeptPrintedAndShownAgain) {
    test::TempFolder f;
    test::copySampleLeague(f.path());
    const test::ProgramRun made = runVeltro({"--schedule", "--weeks=4", "--first-date=2026-09-25",
                                             "--skip=2026-10-09", "--position-weeks=7", f.path().string()});
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    const std::vector<std::string> lines = linesOf(made.out);
    // One line for each of the four weeks and one naming the sheet.
    ASSERT_EQ(lines.size(), 5U) << made.out;
    // Three weeks are saved, so the schedule begins with week 4.
    EXPECT_EQ(lines[0].substr(0, 17), "4 2026-09-25  1-2");
    EXPECT_EQ(lines[1].substr(0, 12), "5 2026-10-02");
    // The skipped date moves the week on by seven days but uses up no number: week 6 falls on the
    // 16th, not the 9th, and week 7 follows on the 23rd.
    EXPECT_EQ(lines[2].substr(0, 12), "6 2026-10-16");
    // A position week is given by its number in the season, so 7 is the fourth of the weeks made
    // here, and its line names places instead of teams.
    EXPECT_EQ(lines[3], "7 2026-10-23  position round: 1st v 2nd, 3rd v 4th ...");
    EXPECT_EQ(lines[4], "The schedule sheet is in PRINTER.TXT and printouts/2026-09-25 lane schedule.pdf.");
    EXPECT_TRUE(fs::exists(f.path() / "printouts" / "2026-09-25 lane schedule.pdf"));
    const std::string printed = test::bytesOfFile(f.path() / "PRINTER.TXT");
    EXPECT_NE(printed.find("Lane Schedule\r\n\r\n4 2026-09-25  1-2 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("No bowling on: 2026-10-09\r\n"), std::string::npos) << printed;

    // The stored schedule is read back as well as the printed text, since the run of
    // --show-schedule below depends on it.
    const auto kept = readSchedule(f.path());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->weeks.size(), 4U);
    EXPECT_EQ(kept->weeks.front().number, 4);
    EXPECT_EQ(kept->weeks.front().lanes.size(), 8U);

    const test::ProgramRun shown = runVeltro({"--show-schedule", f.path().string()});
    EXPECT_EQ(shown.exitStatus, 0) << shown.err;
    // Showing prints the same week lines as making did, so the expected text is the first output
    // cut just before its closing line about the sheet.
    EXPECT_EQ(shown.out, made.out.substr(0, made.out.rfind("The schedule sheet")));
}

// Exit status 2 goes with a command line that is wrong in itself, and 1 with a well-formed request
// that the league's data rules out. The cases share one folder and run in order, so the last,
// which expects no schedule, also depends on the earlier refusals having stored none.
TEST(ScheduleRun, RefusedWithTheReason) {
    test::TempFolder f;
    test::copySampleLeague(f.path());
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {{"--schedule", "--weeks=4", "--first-date=2026-09-18"},
         1,
         "after the last week saved (SEP18.LGD, bowled 2026-09-18)"},
        {{"--schedule", "--weeks=4", "--first-date=2026-09-25", "--position-weeks=2"},
         1,
         "position week 2 is not one"},
        {{"--schedule", "--weeks=none", "--first-date=2026-09-25"}, 2, "--weeks takes a number"},
        {{"--schedule", "--weeks=4", "--first-date=someday"}, 2, "--first-date takes a date"},
        {{"--schedule", "--first-date=2026-09-25"}, 2, "--schedule needs --weeks=N"},
        {{"--weeks=4"}, 2, "'--weeks' is for --schedule"},
        {{"--schedule", "--weeks=4", "--first-date=2026-09-25", "--show-schedule"}, 2, "are separate runs"},
        {{"--show-schedule"}, 1, "has no lane schedule"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The folder goes last on the command line. It also gives the one-argument cases a second
        // element, which args[1] in the message below needs.
        args.push_back(f.path().string());
        const test::ProgramRun run = runVeltro(args);
        EXPECT_EQ(run.exitStatus, c.status) << args[0] << " " << args[1];
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // None of the refused runs may leave a record behind in the folder.
    EXPECT_FALSE(fs::exists(f.path() / "season.sqlite"));
}

// The last week's date typed without a year ("Jan 12") is read in the year its file was saved, so a
// first date before it is refused as one in a dated form is; one that cannot be read at all gives way to
// the day the file was saved.
TEST(ScheduleRun, AFirstDateBeforeALastWeekTypedWithoutItsYearIsRefused) {
    struct Case {
        const char* typed;
        const char* firstDate;
        int status;
        const char* says;
    };
    // The first date must be later than the last week, so the same day is refused too. "Dec 29" in
    // a file saved in January 2027 is expected as 2026-12-29, since that day in 2027 would lie
    // after the save. The unreadable "week two" falls back to the 13th, which refuses the 10th.
    // The last case has an empty text, which find meets at position 0, so there only the exit
    // status decides.
    const Case cases[] = {
        {"Jan 12", "2027-01-05", 1, "after the last week saved (JAN12.LGD, bowled 2027-01-12)"},
        {"Jan 12", "2027-01-12", 1, "after the last week saved (JAN12.LGD, bowled 2027-01-12)"},
        {"Dec 29", "2026-12-22", 1, "after the last week saved (JAN12.LGD, bowled 2026-12-29)"},
        {"week two", "2027-01-10", 1, "after the last week saved (JAN12.LGD, bowled 2027-01-13)"},
        {"Jan 12", "2027-01-19", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.firstDate);
        // A new folder for each case, so that neither the league file nor an accepted schedule
        // reaches the next one.
        test::Scenario s;
        League lg = test::twoSeasonedTeams();
        lg.dateBowled = c.typed;
        s.withLeagueFile("JAN12.LGD", lg);
        // Saved at noon on 2027-01-13.
        const std::time_t noon =
            std::chrono::duration_cast<std::chrono::seconds>(
                (std::chrono::sys_days{std::chrono::year{2027} / 1 / 13} + std::chrono::hours{12})
                    .time_since_epoch())
                .count();
        // The two entries are the access and the modification time, in that order. The noon is
        // UTC, which keeps the local day on the 13th from twelve hours behind UTC to just under
        // twelve ahead. The stamp has to be set after the file is written and before the program
        // runs, as writing would renew it.
        const timespec saved[2] = {{noon, 0}, {noon, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (s.folder() / "JAN12.LGD").c_str(), saved, 0), 0);
        const test::ProgramRun run = runVeltro(
            {"--schedule", "--weeks=4", std::string("--first-date=") + c.firstDate, s.folder().string()});
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST(NewSeason, TheLeagueAgainWithFinalAveragesAsBookAveragesAndNoFigures) {
    League last;
    readLeagueBytes(last, test::bytesOfFile(examples / "SEP18.LGD"));
    // Changed in memory only, so that the averages are checked to come over whole even in a league
    // with an average period turned on.
    last.averagePeriodOn = ruleFlag::yes;
    last.averagePeriodGames = 9;
    // The second argument decides whether the substitutes go along: true keeps their names and
    // averages, and false, further down, leaves an empty list.
    const League next = nextSeasonLeague(last, true);
    EXPECT_EQ(next.leagueName, last.leagueName);
    EXPECT_EQ(next.lastTeam, last.lastTeam);
    EXPECT_EQ(next.dateBowled, "");
    // lastTeam is the index of the last team, counted from 0, hence the <=; bowlers are counted
    // from 1.
    for (int t = 0; t <= last.lastTeam; ++t) {
        EXPECT_EQ(next.teamName[t], last.teamName[t]);
        EXPECT_EQ(teamFigures(next, t).gamesWon(), 0);
        EXPECT_EQ(teamFigures(next, t).grandTotal(), 0);
        for (int b = 1; b <= last.bowlersPerTeam; ++b) {
            const ConstSlotFigures was = bowlerFigures(last, t, b);
            const ConstSlotFigures is = bowlerFigures(next, t, b);
            SCOPED_TRACE(next.bowlerName[t][b]);
            EXPECT_EQ(next.bowlerName[t][b], last.bowlerName[t][b]);
            EXPECT_EQ(is.average(), was.average());
            // Each bowler is expected in this mode whatever mode last season's file held, because
            // the average carried over has no games behind it.
            EXPECT_EQ(is.averageMode(), averageModeCode::keep);
            EXPECT_EQ(is.sex(), was.sex());
            EXPECT_EQ(is.gamesBowled(), 0);
            EXPECT_EQ(is.grandTotal(), 0);
            EXPECT_EQ(is.game(1), 0);
            // The handicap is there before any game is bowled, worked from the carried average.
            EXPECT_EQ(is.handicap(), handicapAt80Of210(was.average()));
        }
    }
    for (int e = 1; e <= highEntries; ++e) EXPECT_EQ(next.highScore[e], 0);
    EXPECT_EQ(next.subCount, last.subCount);
    EXPECT_EQ(next.subName[1], last.subName[1]);
    EXPECT_EQ(subFigures(next, 1).gamesBowled(), 0);
    EXPECT_EQ(subFigures(next, 1).average(), subFigures(last, 1).average());

    const League noSubs = nextSeasonLeague(last, false);
    EXPECT_EQ(noSubs.subCount, 0);
    EXPECT_EQ(noSubs.subName[1], "");
}

TEST(NewSeason, BegunFromTheSampleLeagueLoadedAndItsFirstWeekTyped) {
    test::TempFolder f;
    const fs::path next = f.path() / "next season";
    const test::ProgramRun run = runVeltro({"--new-season", examples.string(), next.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("begins in"), std::string::npos) << run.out;
    EXPECT_EQ(fs::exists(next / startFileName), true);
    EXPECT_FALSE(fs::exists(next / "season.sqlite")) << "the record begins with the first save";

    // Once begun, the folder is not begun again.
    const test::ProgramRun again = runVeltro({"--new-season", examples.string(), next.string()});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_NE(again.err.find("already holds a league's data files"), std::string::npos) << again.err;
    const test::ProgramRun usage = runVeltro({"--new-season", examples.string()});
    // Leaving out the new folder is a usage error, unlike the refusal above, which depends on what
    // the folder holds.
    EXPECT_EQ(usage.exitStatus, 2);

    // Last season's averages are needed again at the end, to work out the handicaps the first week
    // should have used.
    League last;
    readLeagueBytes(last, test::bytesOfFile(examples / "SEP18.LGD"));
    // Loaded, and its first week typed: eight lanes of four bowlers, three games each.
    test::Scenario s(next);
    std::string keys = "{Enter}{Enter}1{Enter}Sep 10 2027{Enter}y{Enter}";
    // One team number for each lane, 1 to 8 in order, then the Y that accepts them.
    for (int lane = 1; lane <= 8; ++lane) keys += std::to_string(lane) + "{Enter}";
    keys += "Y";
    for (int lane = 0; lane < 8; ++lane) {
        keys += "{Enter}";
        // Four bowlers with three games each make twelve entries. No handicap is typed, and one
        // prompt more or fewer would put every later key in the wrong place.
        for (int g = 0; g < 12; ++g) keys += "150{Enter}";
        keys += "Y";
    }
    s.keys(keys + "3{Enter}SEP{Enter}10{Enter}").run();
    // Keys left over mean the program ended or stopped asking before the script did, so the file
    // checks below would tell little.
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    League week1;
    readLeagueBytes(week1, s.fileBytes("SEP10.LGD"));
    EXPECT_EQ(week1.dateBowled, "Sep 10 2027");
    for (int t = 0; t <= week1.lastTeam; ++t) {
        SCOPED_TRACE(week1.teamName[t]);
        single handicaps = 0;
        for (int b = 1; b <= week1.bowlersPerTeam; ++b) {
            SCOPED_TRACE(week1.bowlerName[t][b]);
            EXPECT_EQ(bowlerFigures(week1, t, b).gamesBowled(), 3);
            EXPECT_EQ(bowlerFigures(week1, t, b).grandTotal(), 450);
            // Only the three new games count: 450 / 3 is 150, whatever average was brought from
            // last season.
            EXPECT_EQ(bowlerFigures(week1, t, b).average(), 150);
            // Taken from last, not week1, whose averages the new games have already replaced. The
            // sum is added once per game: handicaps of 100 in all would make the team's total 1800
            // + 300 = 2100.
            handicaps += handicapAt80Of210(bowlerFigures(last, t, b).average());
        }
        // The week's handicaps came from last season's final averages.
        EXPECT_EQ(teamFigures(week1, t).grandTotal(), 4 * 450 + 3 * handicaps);
        EXPECT_EQ(teamFigures(week1, t).gamesBowled(), 4);
    }
    // The counterpart of the check after --new-season: the record is missing until this first
    // save.
    EXPECT_TRUE(fs::exists(next / "season.sqlite"));
}

}  // namespace
}  // namespace veltro

namespace veltro {
namespace {

// The league's absentee, vacancy and bye policies go on into the next season, which says so.
TEST(NewSeason, KeepsTheLeaguesPoliciesAndSaysSo) {
    test::TempFolder f;
    const fs::path last = f.path() / "last season";
    const fs::path next = f.path() / "next season";
    // copy_file does not create the folder it copies into, so this comes first.
    fs::create_directories(last);
    fs::copy_file(examples / "SEP18.LGD", last / "SEP18.LGD");
    LeaguePolicies p;
    p.absentee = AbsenteeRule::averageLess;
    p.absenteeValue = 10;
    p.absenteeHandicap = false;
    p.absenteeWeeks = 3;
    p.vacancy = VacancyRule::fixedScore;
    p.vacancyScore = 120;
    p.bye = ByeRule::earn;
    p.byeLess = 10;
    // The policies are stored in the old season's folder before the run, which has to find them
    // there to carry them over.
    storePoliciesInFolder(last, p);

    const test::ProgramRun run = runVeltro({"--new-season", last.string(), next.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Compares the whole set at once, including the values the printed text is not checked for.
    EXPECT_EQ(policiesInFolder(next), p);
    EXPECT_NE(run.out.find("The league's policies are kept:\n  absentee: the bowler's average less 10 pins"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  absentee weeks: 3 a season per bowler"), std::string::npos) << run.out;
    // Its first save takes START.LGD as the record's beginning, beside the policies.
    test::Scenario s(next);
    // Saves straight away, with no week typed, because only the effect of the first save matters
    // here.
    s.keys("{Enter}{Enter}3{Enter}SEP{Enter}09{Enter}").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_FALSE(s.fileBytes("SEP09.LGD").empty()) << s.dump();
    // Checked a second time because that save writes to a record which already holds the policies
    // and must not replace them.
    EXPECT_EQ(policiesInFolder(next), p);
}

}  // namespace
}  // namespace veltro
