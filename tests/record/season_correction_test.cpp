// A saved week corrected, every later week following: the season typed with a mistake and then
// corrected gives the week files of the season typed right, byte for byte.
#include "record/season_correction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "books/schedule.h"
#include "correcting/correct_week.h"
#include "league/data_file.h"
#include "platform/calendar.h"
#include "platform/season_database.h"
#include "record/correct_run.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/schedule_store.h"
#include "record/season_check.h"
#include "support/league_builder.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// Three weeks typed in one evening, each saved: Bowler 1.1's first game of JAN12 (true 250, which
// wins team 1 that game), Bowler 2.1's first game of JAN12, and what is done between the saves of
// JAN19 and JAN26.
std::string threeWeeks(int bowler11, int bowler21, const std::string& beforeJan26 = "",
                       const std::string& jan19Bowler11 = "161{Enter}162{Enter}163") {
    return "{Enter}{Enter}"
           "1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}Y"
           "{Enter}" +
           std::to_string(bowler11) +
           "{Enter}160{Enter}170{Enter}-140{Enter}-140{Enter}-140{Enter}Y"
           "{Enter}" +
           std::to_string(bowler21) +
           "{Enter}190{Enter}200{Enter}155{Enter}165{Enter}175{Enter}Y"
           "3{Enter}JAN{Enter}12{Enter}"
           "1{Enter}y{Enter}Jan 19{Enter}y{Enter}2{Enter}1{Enter}Y"
           "1{Enter}Ned New{Enter}180{Enter}170{Enter}160{Enter}150{Enter}150{Enter}150{Enter}"
           "20{Enter}140{Enter}130{Enter}120{Enter}Y"
           "{Enter}" +
           jan19Bowler11 +
           "{Enter}171{Enter}172{Enter}173{Enter}Y"
           "3{Enter}JAN{Enter}19{Enter}" +
           beforeJan26 +
           "1{Enter}y{Enter}Jan 26{Enter}y{Enter}1{Enter}2{Enter}Y"
           "1{Enter}1{Enter}201{Enter}202{Enter}203{Enter}0{Enter}0{Enter}0{Enter}145{Enter}146{Enter}147{"
           "Enter}Y"
           "{Enter}190{Enter}191{Enter}192{Enter}181{Enter}182{Enter}183{Enter}Y"
           "3{Enter}JAN{Enter}26{Enter}";
}

constexpr const char* weekFiles[] = {"JAN12.LGD", "JAN19.LGD", "JAN26.LGD"};

void typeSeason(Scenario& s, const std::string& keys) {
    s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams()).keys(keys).run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    ASSERT_FALSE(s.fileBytes("JAN26.LGD").empty()) << s.dump();
}

std::map<std::string, std::string> bytesOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().filename() == ".veltro5.lock") continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[std::filesystem::relative(e.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

bool lists(const std::string& out, const std::string& line) {
    return out.find(line + "\n") != std::string::npos;
}

// The game typed as 25 instead of 250 turned game 1 round; one correction puts every week right.
TEST(SeasonCorrection, AMistypedGameCorrectedGivesTheSeasonTypedRight) {
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    ASSERT_NE(typo.fileBytes("JAN26.LGD"), right.fileBytes("JAN26.LGD"));
    std::map<std::string, std::string> typed;
    for (const char* file : weekFiles) typed[file] = typo.fileBytes(file);

    const test::ProgramRun run =
        test::runVeltro({"--correct", "JAN12.LGD", "Bowler 1.1", "1=250", "--yes", typo.folder().string()});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(lists(run.out, "JAN12: Bowler 1.1 game 1 25 -> 250")) << run.out;
    // The true game turns game 1 round: both teams' games won change, and the averages after it.
    EXPECT_TRUE(lists(run.out, "JAN12: team 1 Team 1 games won 0 -> 1")) << run.out;
    EXPECT_TRUE(lists(run.out, "JAN12: team 2 Team 2 games won 3 -> 2")) << run.out;
    EXPECT_NE(run.out.find("JAN19: Bowler 1.1 average"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("JAN26: Bowler 1.1 average"), std::string::npos) << run.out;
    EXPECT_TRUE(
        lists(run.out, "JAN12: high games, bowlers' scratch game, first Bowler 2.1 200 -> Bowler 1.1 250"))
        << run.out;
    EXPECT_EQ(run.out.find("women's"), std::string::npos)
        << "a league that is not mixed has no women's lists";
    EXPECT_TRUE(lists(run.out, "Written: JAN12.LGD JAN19.LGD JAN26.LGD")) << run.out;

    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
    const std::vector<std::string> backups = typo.folderNames("backups");
    EXPECT_EQ(std::count_if(backups.begin(), backups.end(),
                            [](const std::string& n) { return n.starts_with("season.sqlite."); }),
              1);
    // Each replaced week file kept as a save keeps it, with its old bytes.
    for (const char* file : weekFiles) {
        const auto kept = std::find_if(backups.begin(), backups.end(), [&](const std::string& n) {
            return n.starts_with(std::string(file) + ".");
        });
        ASSERT_NE(kept, backups.end()) << file;
        std::ifstream in(typo.folder() / "backups" / *kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), typed[file]) << file;
    }

    const test::ProgramRun check = test::runVeltro({"--check-season", typo.folder().string()});
    EXPECT_EQ(check.out, "JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD agrees\nJAN26.LGD agrees\n" +
                             std::string(whatTheCheckProves));
    EXPECT_EQ(check.exitStatus, 0);

    // The week's exports and its recap printed from the record show the games as corrected, as the
    // season typed right has them.
    for (const char* command : {"--export=csv", "--export=html", "--print=recap"}) {
        const auto runFor = [&](const Scenario& s) {
            return test::runVeltro({command, (s.folder() / "JAN12.LGD").string()});
        };
        const test::ProgramRun corrected = runFor(typo);
        EXPECT_EQ(corrected.exitStatus, 0) << command << corrected.err;
        EXPECT_EQ(corrected.out, runFor(right).out) << command;
    }
    EXPECT_NE(typo.fileBytes("PRINTER.TXT").find("250"), std::string::npos);
    EXPECT_EQ(typo.fileBytes("PRINTER.TXT"), right.fileBytes("PRINTER.TXT"));

    // The season goes on from the corrected weeks as from the weeks typed right.
    const std::string feb02 =
        "{Enter}{Enter}1{Enter}Feb 2{Enter}y{Enter}1{Enter}2{Enter}Y"
        "{Enter}170{Enter}171{Enter}172{Enter}160{Enter}161{Enter}162{Enter}Y"
        "{Enter}150{Enter}151{Enter}152{Enter}140{Enter}141{Enter}142{Enter}Y"
        "3{Enter}FEB{Enter}02{Enter}";
    for (Scenario* s : {&right, &typo}) {
        Scenario next(s->folder());
        next.keys(feb02).run();
        ASSERT_EQ(next.keysLeft(), 0) << next.dump();
    }
    EXPECT_EQ(typo.fileBytes("FEB02.LGD"), right.fileBytes("FEB02.LGD"));
    EXPECT_EQ(test::runVeltro({"--check-season", typo.folder().string()}).exitStatus, 0);

    // The same correction again changes nothing.
    const test::ProgramRun again =
        test::runVeltro({"--correct", "JAN12.LGD", "Bowler 1.1", "1=250", "--yes", typo.folder().string()});
    EXPECT_EQ(again.exitStatus, 1) << again.out << again.err;
}

// Bowler 1.1 absent in JAN19 under the policy of his average less 10 pins: the score he was given
// follows his corrected average, as it would have on the night.
TEST(SeasonCorrection, AnAbsenteesScoreFollowsTheCorrectedAverage) {
    LeaguePolicies policies;
    policies.absentee = AbsenteeRule::averageLess;
    policies.absenteeValue = 10;
    const auto typeWithPolicy = [&](Scenario& s, int bowler11) {
        s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams());
        storePoliciesInFolder(s.folder(), policies);
        s.keys(threeWeeks(bowler11, 180, "", "A")).run();
        ASSERT_EQ(s.keysLeft(), 0) << s.dump();
        ASSERT_FALSE(s.fileBytes("JAN26.LGD").empty()) << s.dump();
    };
    Scenario right;
    typeWithPolicy(right, 250);
    Scenario typo;
    typeWithPolicy(typo, 25);
    ASSERT_NE(typo.fileBytes("JAN19.LGD"), right.fileBytes("JAN19.LGD"));
    const test::ProgramRun run =
        test::runVeltro({"--correct", "JAN12.LGD", "Bowler 1.1", "1=250", "--yes", typo.folder().string()});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
    EXPECT_EQ(test::runVeltro({"--check-season", typo.folder().string()}).exitStatus, 0);
}

// Bowler 1.1 typed as bowling in JAN19 but absent that night, or typed as three zeros (which drops
// the handicap the sheet showed): marked absent from the command line, the season is the one where A
// was typed on the sheet (average less 10 pins, with his handicap).
TEST(SeasonCorrection, AnEntryMarkedAbsentGivesTheWeekWhereAWasTyped) {
    LeaguePolicies policies;
    policies.absentee = AbsenteeRule::averageLess;
    policies.absenteeValue = 10;
    const auto typeWithPolicy = [&](Scenario& s, const std::string& jan19Bowler11) {
        s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams());
        storePoliciesInFolder(s.folder(), policies);
        s.keys(threeWeeks(250, 180, "", jan19Bowler11)).run();
        ASSERT_EQ(s.keysLeft(), 0) << s.dump();
        ASSERT_FALSE(s.fileBytes("JAN26.LGD").empty()) << s.dump();
    };
    Scenario right;
    typeWithPolicy(right, "A");
    const struct {
        const char* typed;
        const char* gameLine;
        const char* handicapLine;  // "" where the sheet kept the handicap it showed
    } mistakes[] = {
        {"161{Enter}162{Enter}163", "JAN19: Bowler 1.1 game 1 161 -> blind 164", ""},
        {"0{Enter}0{Enter}0", "JAN19: Bowler 1.1 game 1 0 -> blind 164",
         "JAN19: Bowler 1.1 handicap used 0 -> 20"},
    };
    for (const auto& m : mistakes) {
        SCOPED_TRACE(m.typed);
        Scenario typo;
        typeWithPolicy(typo, m.typed);
        ASSERT_NE(typo.fileBytes("JAN19.LGD"), right.fileBytes("JAN19.LGD"));

        // A vacancy asked where the league has no vacancy score is refused, nothing written.
        const auto before = bytesOf(typo.folder());
        const test::ProgramRun vacant = test::runVeltro(
            {"--correct", "JAN19.LGD", "Bowler 1.1", "vacant", "--yes", typo.folder().string()});
        EXPECT_EQ(vacant.exitStatus, 2) << vacant.out << vacant.err;
        EXPECT_NE(vacant.err.find("no vacancy score"), std::string::npos) << vacant.err;
        EXPECT_EQ(bytesOf(typo.folder()), before);

        const test::ProgramRun run = test::runVeltro(
            {"--correct", "JAN19.LGD", "Bowler 1.1", "absent", "--yes", typo.folder().string()});
        EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
        // 1,045 pins / 6 games before JAN19: 174, less 10.
        EXPECT_TRUE(lists(run.out, m.gameLine)) << run.out;
        if (m.handicapLine[0] != 0) {
            EXPECT_TRUE(lists(run.out, m.handicapLine)) << run.out;
        }
        for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
        EXPECT_EQ(test::runVeltro({"--check-season", typo.folder().string()}).exitStatus, 0);

        const test::ProgramRun again = test::runVeltro(
            {"--correct", "JAN19.LGD", "Bowler 1.1", "absent", "--yes", typo.folder().string()});
        EXPECT_EQ(again.exitStatus, 1) << again.out << again.err;
    }
}

std::string firstHalfText(const std::filesystem::path& folder) {
    std::string out;
    if (const auto half = readFirstHalf(folder)) {
        for (const TeamStanding& s : *half)
            out += s.team + " " + std::to_string(s.won) + " " + std::to_string(s.totalPins) + "\n";
    }
    return out;
}

// The second half begun at JAN26, by the schedule or by Zero Team Standings after JAN19; a game of
// JAN12 corrected later leaves the second half started from nothing, and the first half's final
// standings follow the correction.
TEST(SeasonCorrection, AFirstHalfCorrectionLeavesTheSecondHalfStartedAsItWas) {
    const struct {
        const char* how;
        bool scheduled;
        const char* beforeJan26;
    } splits[] = {{"the schedule's second half", true, ""}, {"Zero Team Standings", false, "8{Enter}y"}};
    for (const auto& split : splits) {
        SCOPED_TRACE(split.how);
        const auto typeSplit = [&](Scenario& s, int bowler11) {
            s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams());
            if (split.scheduled) {
                ScheduleRequest r;
                r.weeks = 3;
                r.firstDay = *dayOfDate("2027-01-12");
                r.secondHalfWeek = 3;
                writeSchedule(s.folder(), makeSchedule(test::twoSeasonedTeams(), r).schedule);
            }
            s.keys(threeWeeks(bowler11, 180, split.beforeJan26)).run();
            ASSERT_EQ(s.keysLeft(), 0) << s.dump();
            ASSERT_FALSE(s.fileBytes("JAN26.LGD").empty()) << s.dump();
        };
        Scenario right;
        typeSplit(right, 250);
        Scenario typo;
        typeSplit(typo, 25);
        ASSERT_FALSE(firstHalfText(right.folder()).empty());
        ASSERT_NE(firstHalfText(typo.folder()), firstHalfText(right.folder()));

        const test::ProgramRun run = test::runVeltro(
            {"--correct", "JAN12.LGD", "Bowler 1.1", "1=250", "--yes", typo.folder().string()});
        EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
        for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
        EXPECT_EQ(firstHalfText(typo.folder()), firstHalfText(right.folder()));
        EXPECT_NE(run.out.find("first half, place "), std::string::npos) << run.out;
        // JAN26 is the second half's first week: the standings hold that week alone.
        League lg;
        readLeagueBytes(lg, typo.fileBytes("JAN26.LGD"));
        EXPECT_LE(teamFigures(lg, 0).gamesWon() + teamFigures(lg, 1).gamesWon(), 4);
        EXPECT_EQ(test::runVeltro({"--check-season", typo.folder().string()}).exitStatus, 0);
    }
}

// The query of the marks that docs/season-record.md gives: each mark once, as the week now stands.
constexpr const char* marksQuery =
    "SELECT coalesce(t.week_file, e.week_file) AS week_file, m.name, m.mark "
    "FROM marks m JOIN events e ON e.id = m.event "
    "LEFT JOIN corrections c ON c.event = m.event LEFT JOIN events t ON t.id = c.week_event "
    "WHERE e.pending = 0 AND NOT EXISTS (SELECT 1 FROM corrections l JOIN events le ON le.id = l.event "
    "WHERE le.pending = 0 AND l.event > m.event AND l.week_event = coalesce(c.week_event, m.event))";

std::string marksListed(const std::filesystem::path& folder) {
    SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readWrite);
    std::string out;
    Statement s(db, marksQuery);
    while (s.step()) out += s.text(0) + " " + s.text(1) + " " + s.text(2) + "\n";
    return out;
}

// Bowler 1.1 absent in JAN19 and again in FEB02, the league giving two absentee weeks; a correction of
// JAN12 types JAN19 again with it, and his FEB02 absence is still his second, not his third.
TEST(SeasonCorrection, EachAbsenceCountsOnceWithTheWeekLimit) {
    LeaguePolicies policies;
    policies.absentee = AbsenteeRule::averageLess;
    policies.absenteeValue = 10;
    policies.absenteeWeeks = 2;
    policies.vacancy = VacancyRule::fixedScore;
    policies.vacancyScore = 100;
    const std::string feb02 =
        "{Enter}{Enter}1{Enter}Feb 2{Enter}y{Enter}1{Enter}2{Enter}Y"
        "{Enter}A{Enter}160{Enter}161{Enter}162{Enter}Y"
        "{Enter}150{Enter}151{Enter}152{Enter}140{Enter}141{Enter}142{Enter}Y"
        "3{Enter}FEB{Enter}02{Enter}";
    const auto typeWithLimit = [&](Scenario& s, int bowler11) {
        s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams());
        storePoliciesInFolder(s.folder(), policies);
        s.keys(threeWeeks(bowler11, 180, "", "A")).run();
        ASSERT_EQ(s.keysLeft(), 0) << s.dump();
        ASSERT_FALSE(s.fileBytes("JAN26.LGD").empty()) << s.dump();
    };
    Scenario right;
    typeWithLimit(right, 250);
    Scenario typo;
    typeWithLimit(typo, 25);
    const test::ProgramRun run =
        test::runVeltro({"--correct", "JAN12.LGD", "Bowler 1.1", "1=250", "--yes", typo.folder().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(marksListed(typo.folder()), marksListed(right.folder()));
    EXPECT_EQ(marksListed(typo.folder()), "JAN19.LGD Bowler 1.1 absent\n");
    for (Scenario* s : {&right, &typo}) {
        Scenario next(s->folder());
        next.keys(feb02).run();
        ASSERT_EQ(next.keysLeft(), 0) << next.dump();
    }
    EXPECT_EQ(typo.fileBytes("FEB02.LGD"), right.fileBytes("FEB02.LGD"));
    EXPECT_EQ(marksListed(typo.folder()), "JAN19.LGD Bowler 1.1 absent\nFEB02.LGD Bowler 1.1 absent\n");
}

// JAN12's standing and recap sheets printed on the night; the correction of JAN12 names them as out
// of date.
TEST(SeasonCorrection, ThePrintoutsOfTheChangedWeeksAreNamedOutOfDate) {
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    for (const char* sheet : {"--print=standing", "--print=recap"}) {
        const test::ProgramRun printed = test::runVeltro({sheet, (typo.folder() / "JAN12.LGD").string()});
        ASSERT_EQ(printed.exitStatus, 0) << printed.err;
    }
    ASSERT_EQ(typo.folderNames("printouts"),
              (std::vector<std::string>{"2027-01-12 recap sheet.pdf", "2027-01-12 standing sheet.pdf"}));
    const test::ProgramRun run =
        test::runVeltro({"--correct", "JAN12.LGD", "Bowler 1.1", "1=250", "--yes", typo.folder().string()});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Out of date once written: printouts/2027-01-12 recap sheet.pdf\n"
                           "Out of date once written: printouts/2027-01-12 standing sheet.pdf\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Written: JAN12.LGD JAN19.LGD JAN26.LGD\n"
                           "Out of date: printouts/2027-01-12 recap sheet.pdf\n"
                           "Out of date: printouts/2027-01-12 standing sheet.pdf\n"),
              std::string::npos)
        << run.out;
}

// Bowler 2.1's pins were corrected by hand through Edit Scores after JAN19 (+100); a correction of
// his JAN12 game later keeps that change on top of the corrected season.
TEST(SeasonCorrection, AnEditScoresChangeSurvivesACorrectionOfAnEarlierWeek) {
    // Bowler 2.1: 495 pins before, 570 (true) or 408 (typed) in JAN12, 510 in JAN19; then +100.
    const auto editPins = [](int pins) {
        return "4{Enter}2{Enter}2{Enter}1{Enter}2{Enter}8{Enter}" + std::to_string(pins) + "{Enter}5{Enter}";
    };
    Scenario right;
    typeSeason(right, threeWeeks(250, 180, editPins(1675)));
    Scenario typo;
    typeSeason(typo, threeWeeks(250, 18, editPins(1513)));

    const test::ProgramRun run =
        test::runVeltro({"--correct", "JAN12.LGD", "bowler 2.1", "1=180", "--yes", typo.folder().string()});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
    League lg;
    readLeagueBytes(lg, typo.fileBytes("JAN26.LGD"));
    EXPECT_EQ(bowlerFigures(lg, 1, 1).grandTotal(), 1675 + 190 + 191 + 192);
}

TEST(SeasonCorrection, DecliningLeavesEveryFileAndTheRecordUntouched) {
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const auto before = bytesOf(typo.folder());
    WeekCorrectionRequest request{"JAN12.LGD", "Bowler 1.1", {{1, "250"}}, false, ""};
    std::string listed;
    const CorrectionRunOutcome declined = correctWeekRun(request, typo.folder(), [&](const std::string& l) {
        listed = l;
        return false;
    });
    EXPECT_EQ(declined.exitStatus, 1);
    EXPECT_NE(listed.find("JAN12: Bowler 1.1 game 1 25 -> 250\n"), std::string::npos) << listed;
    EXPECT_EQ(bytesOf(typo.folder()), before);

    // Without a terminal to ask on and without --yes, nothing is written either.
    const test::ProgramRun run =
        test::runVeltro({"--correct", "JAN12.LGD", "Bowler 1.1", "1=250", typo.folder().string()});
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    EXPECT_EQ(bytesOf(typo.folder()), before);
}

TEST(SeasonCorrection, UsageErrorsAndNamesNotFoundAreExitTwo) {
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::string folder = typo.folder().string();
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--correct", "JAN12.LGD", "Nobody", "1=250", "--yes", folder}, "'Nobody' is not on a score sheet"},
        {{"--correct", "JAN12.LGD", "Bowler 1.1", "4=250", "--yes", folder}, "needs GAME=PINS"},
        {{"--correct", "JAN12.LGD", folder}, "needs a WEEK-FILE, a NAME"},
        {{"--correct", "JAN05.LGD", "Bowler 1.1", "1=250", "--yes", folder}, "its games were never kept"},
        {{"--correct", "JAN12.LGD", "Bowler 1.1", "1=301", "--yes", folder}, "above 300"},
        {{"--correct", "JAN12.LGD", "Bowler 1.1", "absent", "--yes", folder}, "no absentee score"},
    };
    const auto before = bytesOf(typo.folder());
    for (const auto& c : cases) {
        const test::ProgramRun run = test::runVeltro(c.args);
        EXPECT_EQ(run.exitStatus, 2) << c.says << ": " << run.out << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(bytesOf(typo.folder()), before);
}

// A store that stops after the first week file is written, as a kill would.
class StoppingStore : public FolderStore {
public:
    using FolderStore::FolderStore;
    void saveFile(std::string_view name, std::string_view bytes) override {
        if (saves++ == stopAfter) throw std::runtime_error("killed");
        FolderStore::saveFile(name, bytes);
    }
    int saves = 0;
    int stopAfter = 1;
};

// Cut short after the first of the three files: the next start finishes the correction, and the
// season is as after, never between.
TEST(SeasonCorrection, ACorrectionCutShortIsFinishedAtTheNextStart) {
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));

    std::vector<SeasonEvent> events;
    {
        SeasonDatabase db(seasonRecordIn(typo.folder()), SeasonDatabase::Mode::readWrite);
        events = withCorrections(readEvents(db, false));
    }
    const CorrectableWeek week = weekToCorrect(events, "JAN12.LGD");
    ASSERT_NE(week.event, 0) << week.why;
    WeekEvent corrected = week.week;
    corrected.sheets[0].rows[0].games[0] = 250;
    const CorrectionReplay replay = replayCorrection(events, week.event, corrected);
    ASSERT_EQ(replay.files.size(), 3u);
    StoppingStore stopping(typo.folder());
    EXPECT_THROW(writeCorrection(typo.folder(), stopping, week.event, corrected, replay), std::runtime_error);
    EXPECT_EQ(typo.fileBytes("JAN12.LGD"), right.fileBytes("JAN12.LGD"));
    EXPECT_NE(typo.fileBytes("JAN19.LGD"), right.fileBytes("JAN19.LGD"));

    Scenario next(typo.folder());
    next.keys("{Enter}").run();
    EXPECT_NE(next.dump().find("was cut short: it is finished now"), std::string::npos) << next.dump();
    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
    const test::ProgramRun check = test::runVeltro({"--check-season", typo.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.out;
}

// The writing fails once the record has the correction (a folder has taken JAN19.LGD's place while
// the secretary was asked): the run says the correction is made and will be finished, and the next
// start finishes it once the file can be written.
TEST(SeasonCorrection, AFailureAfterTheRecordHasItSaysItIsFinishedAtTheNextStart) {
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::filesystem::path jan19 = typo.folder() / "JAN19.LGD";
    WeekCorrectionRequest request{"JAN12.LGD", "Bowler 1.1", {{1, "250"}}, false, ""};
    const CorrectionRunOutcome run = correctWeekRun(request, typo.folder(), [&](const std::string&) {
        std::filesystem::remove(jan19);
        std::filesystem::create_directory(jan19);
        return true;
    });
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("; the correction is in the season record, and the next start of veltro5 in this "
                           "folder (or its next --correct) writes the week files it could not write now\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("nothing written"), std::string::npos) << run.err;
    EXPECT_EQ(typo.fileBytes("JAN12.LGD"), right.fileBytes("JAN12.LGD"));

    std::filesystem::remove(jan19);
    Scenario next(typo.folder());
    next.keys("{Enter}").run();
    EXPECT_NE(next.dump().find("was cut short: it is finished now"), std::string::npos) << next.dump();
    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
}

bool straceWorks() {
    return std::system("strace -o /dev/null -e trace=fsync true >/dev/null 2>&1") == 0;
}

// SIGKILL at instants spread over the run of --correct, each flush to disk held a little so that the
// kill lands at every stage: the next start leaves the three weeks all as before or all as after,
// and --check-season agrees either way.
TEST(SeasonCorrection, AKillDuringTheWritingLeavesTheSeasonBeforeOrAfter) {
    if (!straceWorks()) GTEST_SKIP() << "strace cannot trace a program here";
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    const auto start = [](const Scenario& s) {
        return test::startCaptured(
            {"/usr/bin/strace", "-f", "-o", "/dev/null", "-e", "trace=fsync,fdatasync", "-e",
             "inject=fsync,fdatasync:delay_enter=40000", test::programPath(), "--correct", "JAN12.LGD",
             "Bowler 1.1", "1=250", "--yes", s.folder().string()},
            "/dev/null", "/dev/null", {{"ASAN_OPTIONS", "detect_leaks=0"}}, true);
    };
    // How long a whole run takes here, so that the kills spread over all of it.
    long whole = 0;
    {
        Scenario typo;
        typeSeason(typo, threeWeeks(25, 180));
        const auto began = std::chrono::steady_clock::now();
        const pid_t pid = start(typo);
        int status = 0;
        ::waitpid(pid, &status, 0);
        whole = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)
                .count());
        ASSERT_EQ(typo.fileBytes("JAN26.LGD"), right.fileBytes("JAN26.LGD"));
    }
    int before = 0;
    int after = 0;
    int finished = 0;
    constexpr int kills = 16;
    for (int n = 0; n < kills; ++n) {
        const long delay = whole * n / kills;
        Scenario typo;
        typeSeason(typo, threeWeeks(25, 180));
        std::map<std::string, std::string> was;
        for (const char* file : weekFiles) was[file] = typo.fileBytes(file);
        const pid_t pid = start(typo);
        ::usleep(static_cast<useconds_t>(delay) * 1000);
        ::kill(-pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        Scenario next(typo.folder());
        next.keys("{Enter}").run();
        finished += next.dump().find("it is finished now") != std::string::npos ? 1 : 0;
        const bool asBefore = std::all_of(std::begin(weekFiles), std::end(weekFiles),
                                          [&](const char* f) { return typo.fileBytes(f) == was[f]; });
        const bool asAfter = std::all_of(std::begin(weekFiles), std::end(weekFiles), [&](const char* f) {
            return typo.fileBytes(f) == right.fileBytes(f);
        });
        EXPECT_TRUE(asBefore || asAfter) << "killed after " << delay << " ms";
        before += asBefore ? 1 : 0;
        after += asAfter ? 1 : 0;
        const test::ProgramRun check = test::runVeltro({"--check-season", typo.folder().string()});
        EXPECT_EQ(check.exitStatus, 0) << "killed after " << delay << " ms: " << check.out;
    }
    std::cout << "of " << kills << " kills over " << whole << " ms: " << before
              << " left the season as before, " << after << " as after (" << finished
              << " of them finished at the next start)\n";
}

// A failure before the record has the correction (the first backup) leaves the season as before.
TEST(SeasonCorrection, AFailureBeforeTheRecordHasItLeavesTheSeasonAsBefore) {
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::string jan12 = typo.fileBytes("JAN12.LGD");
    std::vector<SeasonEvent> events;
    {
        SeasonDatabase db(seasonRecordIn(typo.folder()), SeasonDatabase::Mode::readWrite);
        events = withCorrections(readEvents(db, false));
    }
    const CorrectableWeek week = weekToCorrect(events, "JAN12.LGD");
    WeekEvent corrected = week.week;
    corrected.sheets[0].rows[0].games[0] = 250;
    const CorrectionReplay replay = replayCorrection(events, week.event, corrected);
    class NoBackups : public FolderStore {
    public:
        using FolderStore::FolderStore;
        std::string backUpFile(std::string_view) override { throw std::runtime_error("disk full"); }
    } failing(typo.folder());
    EXPECT_THROW(writeCorrection(typo.folder(), failing, week.event, corrected, replay), std::runtime_error);
    EXPECT_EQ(typo.fileBytes("JAN12.LGD"), jan12);
    const test::ProgramRun check = test::runVeltro({"--check-season", typo.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.out;
}

// The same correction through the keys: main-menu choice C, the week from the list, its sheets gone
// over with the usual sheet (the one game typed again, Enter over the rest), the list, then Y or N.
std::string correctionKeys(std::size_t changes, char answer) {
    std::string keys = "{Enter}{Enter}C{Enter}1{Enter}{Enter}";                    // week 1, every sheet
    keys += "250{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y";                      // team 1's sheet
    keys += "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y";                         // team 2's, as it was
    for (std::size_t shown = 14; shown < changes; shown += 14) keys += "{Enter}";  // "More: press any key"
    keys += std::string(1, answer);
    return keys;
}

std::size_t changesOfTheTypo(const std::filesystem::path& folder) {
    SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readWrite);
    const std::vector<SeasonEvent> events = withCorrections(readEvents(db, false));
    const CorrectableWeek week = weekToCorrect(events, "JAN12.LGD");
    WeekEvent corrected = week.week;
    corrected.sheets[0].rows[0].games[0] = 250;
    return changeLines(replayCorrection(events, week.event, corrected).changes).size();
}

TEST(CorrectAWeekScreen, TheMistypedGameCorrectedThroughTheKeys) {
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::size_t changes = changesOfTheTypo(typo.folder());

    // After the correction the books in memory follow it: the week typed next, in the same run, is
    // the one a season typed right gives.
    const std::string feb02 =
        "1{Enter}Feb 2{Enter}y{Enter}1{Enter}2{Enter}Y"
        "{Enter}170{Enter}171{Enter}172{Enter}160{Enter}161{Enter}162{Enter}Y"
        "{Enter}150{Enter}151{Enter}152{Enter}140{Enter}141{Enter}142{Enter}Y"
        "3{Enter}FEB{Enter}02{Enter}";
    Scenario s(typo.folder());
    s.keys(correctionKeys(changes, 'Y')).run();
    EXPECT_NE(s.dump().find("3 week files written"), std::string::npos) << s.dump();
    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
    EXPECT_EQ(test::runVeltro({"--check-season", typo.folder().string()}).exitStatus, 0);

    Scenario typo2;
    typeSeason(typo2, threeWeeks(25, 180));
    Scenario again(typo2.folder());
    again.keys(correctionKeys(changes, 'Y') + "{Enter}" + feb02).run();
    EXPECT_EQ(again.keysLeft(), 0) << again.dump();
    Scenario rightNext(right.folder());
    rightNext.keys("{Enter}{Enter}" + feb02).run();
    ASSERT_EQ(rightNext.keysLeft(), 0) << rightNext.dump();
    ASSERT_FALSE(typo2.fileBytes("FEB02.LGD").empty()) << again.dump();
    EXPECT_EQ(typo2.fileBytes("FEB02.LGD"), right.fileBytes("FEB02.LGD"));
    EXPECT_EQ(test::runVeltro({"--check-season", typo2.folder().string()}).exitStatus, 0);
}

// Through the screen: the list ends with JAN12's printouts, and after the correction is written the
// corrected sheets are printed again, each taking the plain name and the one before kept as earlier.
TEST(CorrectAWeekScreen, TheOutOfDateSheetsArePrintedAgainAsCorrected) {
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    for (const char* sheet : {"--print=standing", "--print=recap"}) {
        ASSERT_EQ(test::runVeltro({sheet, (typo.folder() / "JAN12.LGD").string()}).exitStatus, 0);
    }
    const std::size_t changes = changesOfTheTypo(typo.folder()) + 2;  // and the two printouts
    Scenario s(typo.folder());
    s.keys(correctionKeys(changes, 'Y') + "{Enter}" + "Yxx").run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
    EXPECT_EQ(typo.folderNames("printouts"),
              (std::vector<std::string>{
                  "2027-01-12 recap sheet (earlier 1).pdf", "2027-01-12 recap sheet.pdf",
                  "2027-01-12 standing sheet (earlier 1).pdf", "2027-01-12 standing sheet.pdf"}));
    // What was printed again is what the season typed right prints.
    for (const char* sheet : {"--print=standing", "--print=recap"}) {
        ASSERT_EQ(test::runVeltro({sheet, (right.folder() / "JAN12.LGD").string()}).exitStatus, 0);
    }
    const std::string printed = typo.fileBytes("PRINTER.TXT");
    const std::string rightPrinted = right.fileBytes("PRINTER.TXT");
    ASSERT_GT(printed.size(), rightPrinted.size());
    EXPECT_TRUE(printed.ends_with(rightPrinted)) << printed;
}

// The secretary goes straight to Bowler 1.1's sheet by his name; the list's title sits inside its box
// and a change too long for a line goes on under it, whole.
TEST(CorrectAWeekScreen, ANameTypedGoesStraightToItsSheetAndTheListReadsWhole) {
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::size_t lines = changesOfTheTypo(typo.folder());
    Scenario s(typo.folder());
    // Team 1's sheet alone: no keys for team 2's.
    s.keys("{Enter}{Enter}C{Enter}1{Enter}bowler 1.1{Enter}250{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y")
        .run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    const std::string title = s.row(3);
    const std::size_t at = title.find("What the correction changes");
    ASSERT_NE(at, std::string::npos) << s.dump();
    // Inside the box's two sides ("\xBA" in the code page), with a blank at least either side.
    const std::size_t leftSide = title.rfind('\xBA', at);
    const std::size_t rightSide = title.find('\xBA', at);
    ASSERT_NE(leftSide, std::string::npos) << s.dump();
    ASSERT_NE(rightSide, std::string::npos) << s.dump();
    EXPECT_LT(leftSide + 1, at);
    EXPECT_GT(rightSide, at + std::string("What the correction changes").size());
    // Nothing of the title box's shadow under the list, and the week's most pins over average, too long
    // for a line, broken at a blank and carried on, indented, on the next row.
    std::string page;
    for (int r = 6; r < 20; ++r) page += s.row(r) + "\n";
    EXPECT_EQ(page.find('\xDF'), std::string::npos) << s.dump();
    const std::size_t high = page.find("most pins over average, series Bowler 2.1 75 -> Bowler 1.1 ");
    ASSERT_NE(high, std::string::npos) << page;
    const std::size_t next = page.find('\n', high) + 1;
    EXPECT_EQ(page.substr(next, 10), "      115 ") << page;
    Scenario whole(typo.folder());
    whole.keys(
        "{Enter}{Enter}C{Enter}1{Enter}bowler 1.1{Enter}250{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y");
    for (std::size_t shown = 14; shown < lines; shown += 14) whole.keys("{Enter}");
    whole.keys("Y").run();
    for (const char* file : weekFiles) EXPECT_EQ(typo.fileBytes(file), right.fileBytes(file)) << file;
}

// A week typed and not yet saved is replayed with the correction, not lost: saved afterwards, it is
// the week a season typed right gives.
TEST(CorrectAWeekScreen, AnOpenWeekFollowsTheCorrection) {
    const std::string feb02 =
        "1{Enter}Feb 2{Enter}y{Enter}1{Enter}2{Enter}Y"
        "{Enter}170{Enter}171{Enter}172{Enter}160{Enter}161{Enter}162{Enter}Y"
        "{Enter}150{Enter}151{Enter}152{Enter}140{Enter}141{Enter}142{Enter}Y";
    const std::string save = "3{Enter}FEB{Enter}02{Enter}";
    Scenario right;
    typeSeason(right, threeWeeks(250, 180));
    Scenario rightNext(right.folder());
    rightNext.keys("{Enter}{Enter}" + feb02 + save).run();
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::size_t changes = changesOfTheTypo(typo.folder());

    Scenario s(typo.folder());
    std::string keys = correctionKeys(changes, 'Y');
    keys.insert(std::string("{Enter}{Enter}").size(), feb02);
    s.keys(keys + "{Enter}" + save).run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    ASSERT_FALSE(typo.fileBytes("FEB02.LGD").empty()) << s.dump();
    EXPECT_EQ(typo.fileBytes("FEB02.LGD"), right.fileBytes("FEB02.LGD"));
    EXPECT_EQ(test::runVeltro({"--check-season", typo.folder().string()}).exitStatus, 0);
}

// E at the question explains a figure of the season as corrected, as --explain would after it.
TEST(CorrectAWeekScreen, TheQuestionExplainsAFigureOfTheCorrectedSeason) {
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::size_t changes = changesOfTheTypo(typo.folder());
    const auto before = bytesOf(typo.folder());
    std::string keys = correctionKeys(changes, 'E');
    Scenario s(typo.folder());
    s.keys(keys + "Bowler 1.1{Enter}").run();
    // 1,045 + 486 + 606 pins in 12 games once game 1 of JAN12 is 250.
    EXPECT_NE(s.dump().find("Average 178 = 2,137 pins / 12 games"), std::string::npos) << s.dump();
    Scenario n(typo.folder());
    n.keys(keys + "Bowler 1.1{Enter}{Enter}N").run();
    EXPECT_EQ(n.keysLeft(), 0) << n.dump();
    EXPECT_EQ(bytesOf(typo.folder()), before);
}

TEST(CorrectAWeekScreen, NLeavesEveryFileAndTheRecordUntouched) {
    Scenario typo;
    typeSeason(typo, threeWeeks(25, 180));
    const std::size_t changes = changesOfTheTypo(typo.folder());
    const auto before = bytesOf(typo.folder());
    Scenario s(typo.folder());
    s.keys(correctionKeys(changes, 'N')).run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << s.dump();
    EXPECT_EQ(bytesOf(typo.folder()), before);
}

// --explain against the figures worked by hand for the two-team league (80 % of 200, no points):
// Bowler 1.1 began with 465 pins in 3 games and bowled 250 160 170 in JAN12 with a handicap of 36;
// Team 1 (Bowler 1.2 blind 140 each game, 36 + 32 handicap) met Team 2 (28 + 24).
class Explained : public ::testing::Test {
protected:
    void SetUp() override { typeSeason(s, threeWeeks(250, 180, editPins)); }
    std::string explain(const std::string& week, const std::string& name, const std::string& figure) const {
        std::vector<std::string> args{"--explain", (s.folder() / week).string(), name};
        if (!figure.empty()) args.push_back(figure);
        const test::ProgramRun run = test::runVeltro(args);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return run.out;
    }
    // Bowler 2.1's pins after JAN19 (1,575) made 1,675 through Edit Scores.
    static constexpr const char* editPins =
        "4{Enter}2{Enter}2{Enter}1{Enter}2{Enter}8{Enter}1675{Enter}5{Enter}";
    Scenario s;
};

TEST_F(Explained, TheFiguresAsWorkedByHand) {
    // 1,045 / 6 = 174.17; 80 % of 26 = 20.8.
    EXPECT_EQ(explain("JAN12.LGD", "Bowler 1.1", "handicap"),
              "Handicap 20 = 80% of (200 - 174), rounded down; average 174 = 1,045 pins / 6 games, rounded "
              "down, week JAN12, and 3 games from before the season record began\n");
    // 390 + 438 pins over two weeks.
    EXPECT_EQ(explain("JAN26.LGD", "Ned New", "average"),
              "Average 138 = 828 pins / 6 games, rounded down, weeks JAN19 to JAN26\n");
    // 250 + 140 + 68 = 458 against 180 + 155 + 52 = 387; then 368 to 407 and 378 to 427.
    EXPECT_EQ(
        explain("JAN12.LGD", "team 1", "games-won"),
        "Games won 1 of 3 in JAN12 against team 2 Team 2: game 1 458 to 387 won, game 2 368 to 407 lost, "
        "game 3 378 to 427 lost (with handicap); season games won 1\n");
    // The scratch games: Bowler 1.1 250, Bowler 2.1 200, Bowler 2.2 183; Bowler 1.2's best is 173.
    EXPECT_NE(explain("JAN26.LGD", "Bowler 1.2", "high-game")
                  .find("High games: not on the scratch game list: 173 is below the third entry, 183\n"),
              std::string::npos);
    EXPECT_NE(
        explain("JAN12.LGD", "Bowler 1.1", "high-game").find("on the scratch game list, first with 250\n"),
        std::string::npos);
}

TEST_F(Explained, AFigureChangedByHandSaysSoWithItsDate) {
    const std::string out = explain("JAN26.LGD", "Bowler 2.1", "average");
    EXPECT_EQ(out.rfind("Average 187 = 2,248 pins / 12 games", 0), 0u) << out;
    const std::size_t at = out.find("  pins changed by hand (Edit Scores) on 20");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_NE(out.find(": 1,575 -> 1,675\n", at), std::string::npos) << out;
}

TEST_F(Explained, ANameOrFigureNotKnownIsAUsageError) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--explain", (s.folder() / "JAN12.LGD").string(), "Nobody"},
             {"--explain", (s.folder() / "JAN12.LGD").string(), "Bowler 1.1", "speed"},
             {"--explain", (s.folder() / "JAN12.LGD").string(), "Team 1", "handicap"}}) {
        const test::ProgramRun run = test::runVeltro(args);
        EXPECT_EQ(run.exitStatus, 2) << args[2] << ": " << run.out;
        EXPECT_FALSE(run.err.empty());
    }
}

}  // namespace
}  // namespace veltro
