// A split season: the week the schedule marks as the first of the second half keeps the first half's
// final standings and starts the team standings again, and so does Zero Team Standings; the standing
// sheet then prints the first half below its own lines. A season not split prints as before.
#include <gtest/gtest.h>

#include <string>

#include "books/schedule.h"
#include "league/data_file.h"
#include "league/season_order.h"
#include "record/schedule_store.h"
#include "record/season_check.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

constexpr const char* toMainMenu = "{Enter}{Enter}";
constexpr const char* firstHalfRule =
    "===============================[ FIRST HALF ]==================================";

// Four teams of two, two weeks bowled (the second on 2027-01-12): Cats lead on games won.
League twoWeeksIn() {
    League lg =
        LeagueBuilder().name("Split Four").dateBowled("2027-01-12").teams(4, 2).points(1, 1).buildNamed();
    const char* names[] = {"Aces", "Bees", "Cats", "Dogs"};
    const single won[] = {3, 2, 7, 4};
    for (int t = 0; t < 4; ++t) {
        lg.teamName[t] = names[t];
        teamFigures(lg, t).gamesWon() = won[t];
        teamFigures(lg, t).gamesBowled() = 8;
        teamFigures(lg, t).grandTotal() = static_cast<single>(2400 + 10 * t);
        for (int b = 1; b <= 2; ++b) {
            bowlerFigures(lg, t, b).gamesBowled() = 6;
            bowlerFigures(lg, t, b).grandTotal() = 900;
            bowlerFigures(lg, t, b).average() = 150;
            bowlerFigures(lg, t, b).averageMode() = 1;
        }
    }
    return lg;
}

std::string aWeekOfGames() {
    std::string keys;
    for (int lane = 0; lane < 4; ++lane) {
        keys += "{Enter}";
        for (int g = 0; g < 6; ++g) keys += std::to_string(150 + 10 * lane + g) + "{Enter}";
        keys += "Y";
    }
    return keys;
}

TEST(SplitSeason, TheWeekThatBeginsTheSecondHalfKeepsTheFirstAndTheSheetPrintsBoth) {
    const League start = twoWeeksIn();
    ScheduleRequest r;
    r.weeks = 4;
    r.firstDay = *dayOfDate("2027-01-05");
    r.secondHalfWeek = 3;
    const Schedule schedule = makeSchedule(start, r).schedule;

    Scenario s;
    s.withLeagueFile("JAN12.LGD", start);
    writeSchedule(s.folder(), schedule);
    s.keys(toMainMenu).keys("1{Enter}{Enter}y{Enter}{Enter}{Enter}{Enter}{Enter}Y" + aWeekOfGames());
    s.keys("3{Enter}{Enter}{Enter}2{Enter}x").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();

    // The second half's standings hold the week bowled alone: four games at stake a pair.
    League saved;
    readLeagueBytes(saved, s.fileBytes("JAN19.LGD"));
    single won = 0;
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(teamFigures(saved, t).gamesBowled(), 4) << saved.teamName[t];
        won += teamFigures(saved, t).gamesWon();
    }
    EXPECT_EQ(won, 8);
    // Averages run over the whole season.
    EXPECT_EQ(bowlerFigures(saved, 0, 1).gamesBowled(), 9);
    // Kept in the record with the save.
    const auto kept = readFirstHalf(s.folder());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->front().team, "Cats");
    EXPECT_EQ(kept->front().won, 7);
    // The season record replays the week, its zeroed standings included.
    const SeasonCheck check = checkSeason(SeasonFolder(s.folder(), RecordAccess::read));
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;

    const std::string printout = s.printout();
    const std::size_t rule = printout.find(firstHalfRule);
    ASSERT_NE(rule, std::string::npos) << printout;
    const std::string firstHalf = printout.substr(rule);
    EXPECT_NE(
        firstHalf.find("Cats                                         7     1       2420        302\r\n"),
        std::string::npos)
        << firstHalf;
    EXPECT_NE(firstHalf.find("First Half Winner: Cats\r\n"), std::string::npos) << firstHalf;
    EXPECT_LT(firstHalf.find("Cats"), firstHalf.find("Dogs"));
    EXPECT_LT(firstHalf.find("Dogs"), firstHalf.find("Aces"));
    EXPECT_LT(firstHalf.find("Aces"), firstHalf.find("Bees"));
}

TEST(SplitSeason, ZeroTeamStandingsSplitsTheSeasonTooAndAnUnsplitSheetIsAsBefore) {
    Scenario plain;
    plain.withLeagueFile("JAN12.LGD", twoWeeksIn());
    plain.keys(toMainMenu).keys("2{Enter}x").run();
    EXPECT_EQ(plain.printout().find("FIRST HALF"), std::string::npos);

    Scenario s;
    s.withLeagueFile("JAN12.LGD", twoWeeksIn());
    s.keys(toMainMenu).keys("8{Enter}Y2{Enter}x").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    const std::string printout = s.printout();
    const std::size_t rule = printout.find(firstHalfRule);
    ASSERT_NE(rule, std::string::npos) << printout;
    EXPECT_NE(printout.find("First Half Winner: Cats\r\n", rule), std::string::npos);
    // Nothing reaches the folder before a save.
    EXPECT_FALSE(std::filesystem::exists(s.folder() / "season.sqlite"));
    // Above it, the standings begin again from nothing.
    EXPECT_NE(
        printout.substr(0, rule).find("Cats                                         0     0          0 \r\n"),
        std::string::npos)
        << printout.substr(0, rule);
}

}  // namespace
}  // namespace veltro
