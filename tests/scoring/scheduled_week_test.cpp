// A league with a lane schedule: Input Scores offers the date a week on and the week's pairings, and
// Save Data the name the date gives, each in its field and taken with Enter. A secretary who takes
// every offer gets the same file as one who types it all, with fewer keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/schedule.h"
#include "league/data_file.h"
#include "league/numbers.h"
#include "league/season_order.h"
#include "record/schedule_store.h"
#include "record/season_check.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::parseKeys;
using test::Scenario;

constexpr const char* toMainMenu = "{Enter}{Enter}";

// Ten teams of three a week into the season, bowled on 2027-01-12.
League tenTeams() {
    League lg = LeagueBuilder().name("Tuesday Ten").dateBowled("2027-01-12").teams(10, 3).buildNamed();
    for (int t = 0; t < 10; ++t) {
        teamFigures(lg, t).gamesWon() = static_cast<single>(t % 4);
        teamFigures(lg, t).grandTotal() = static_cast<single>(1500 + 10 * t);
        teamFigures(lg, t).gamesBowled() = 4;
        for (int b = 1; b <= 3; ++b) {
            const BowlerFigures f = bowlerFigures(lg, t, b);
            f.gamesBowled() = 3;
            f.grandTotal() = static_cast<single>(420 + 15 * b + 3 * t);
            f.average() = static_cast<single>(static_cast<int>(f.grandTotal() / 3));
            f.averageMode() = 1;
        }
    }
    return lg;
}

// Weekly from 2027-01-05, with 2027-02-02 a holiday.
Schedule tenTeamSchedule(const League& lg) {
    ScheduleRequest r;
    r.weeks = 6;
    r.firstDay = *dayOfDate("2027-01-05");
    r.holidays = {*dayOfDate("2027-02-02")};
    return makeSchedule(lg, r).schedule;
}

// Every team's three bowlers, three games each, and the sheet confirmed; no substitutes.
std::string gamesOfTheWeek() {
    std::string keys;
    for (int lane = 0; lane < 10; ++lane) {
        keys += "{Enter}";
        for (int b = 1; b <= 3; ++b) {
            for (int g = 1; g <= 3; ++g) keys += std::to_string(140 + 7 * lane + 5 * b + g) + "{Enter}";
        }
        keys += "Y";
    }
    return keys;
}

std::string typedLanes(const std::vector<int16>& lanes) {
    std::string keys;
    for (int16 t : lanes) keys += std::to_string(t + 1) + "{Enter}";
    return keys;
}

struct Week {
    std::string date, lanes, save;
    std::size_t keys() const { return parseKeys(date + lanes + save).size(); }
};

TEST(ScheduledWeek, OnlyEnterGivesTheFileTypingItAllGives) {
    const League start = tenTeams();
    const Schedule schedule = tenTeamSchedule(start);
    const std::vector<int16>& lanes = schedule.weeks[2].lanes;  // week 3, 2027-01-19
    const std::string games = gamesOfTheWeek();

    // Typed in full, as in a league without a schedule.
    const Week typed{"2027-01-19{Enter}y{Enter}", typedLanes(lanes) + "Y", "3{Enter}JAN{Enter}19{Enter}"};
    Scenario full;
    full.withLeagueFile("JAN12.LGD", start);
    full.keys(toMainMenu).keys("1{Enter}" + typed.date + typed.lanes + games + typed.save).run();
    ASSERT_EQ(full.keysLeft(), 0) << full.dump();
    const std::string typedFile = full.fileBytes("JAN19.LGD");
    ASSERT_FALSE(typedFile.empty()) << full.dump();

    // Taken from the schedule with Enter alone.
    Week enter{"{Enter}y{Enter}", "", "3{Enter}{Enter}{Enter}"};
    for (int lane = 0; lane < 10; ++lane) enter.lanes += "{Enter}";
    enter.lanes += "Y";
    Scenario scheduled;
    scheduled.withLeagueFile("JAN12.LGD", start);
    writeSchedule(scheduled.folder(), schedule);
    // What each field offers, as it stands when its first key is awaited.
    const std::string beforeDate = std::string(toMainMenu) + "1{Enter}";
    const std::string beforeLanes = beforeDate + enter.date;
    const std::string beforeSave = beforeLanes + enter.lanes + games + "3{Enter}";
    std::string dateShown, laneShown, monthShown, dayShown;
    scheduled.terminal().beforeKey = [&](int key) {
        const auto at = static_cast<std::size_t>(key);
        if (at == parseKeys(beforeDate).size()) dateShown = scheduled.text(10, 39, 15);
        if (at == parseKeys(beforeLanes).size()) laneShown = scheduled.text(23, 54, 2);
        if (at == parseKeys(beforeSave).size()) monthShown = scheduled.text(12, 55, 3);
        if (at == parseKeys(beforeSave).size() + 1) dayShown = scheduled.text(13, 47, 2);
    };
    scheduled.keys(beforeSave + "{Enter}{Enter}").run();
    ASSERT_EQ(scheduled.keysLeft(), 0) << scheduled.dump();
    EXPECT_EQ(dateShown, "2027-01-19     ");
    EXPECT_EQ(laneShown, formatPicture("##", lanes[0] + 1));
    EXPECT_EQ(monthShown, "JAN");
    EXPECT_EQ(dayShown, "19");

    EXPECT_EQ(scheduled.fileBytes("JAN19.LGD"), typedFile);
    // The record the schedule began in takes the folder's week files and the week typed.
    const SeasonCheck check = checkSeason(scheduled.folder());
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("JAN19.LGD agrees"), std::string::npos) << check.out;
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        EXPECT_EQ(scheduled.league().laneTeam[lane], lanes[lane]) << "lane " << lane + 1;
    }
    // The pairings, the date and the save name cost 39 keys typed and 13 taken as offered; the
    // questions after the date and the pairs, and the menu choice of Save Data, are the same 5 keys.
    EXPECT_EQ(typed.keys(), 39U + 5);
    EXPECT_EQ(enter.keys(), 13U + 5);
    EXPECT_EQ(typed.keys() - enter.keys(), 26U);
}

TEST(ScheduledWeek, TheDateOfferedSkipsAHolidayAndALaneTypedOverHoldsForThatWeekOnly) {
    League start = tenTeams();
    start.dateBowled = "Jan 26 2027";  // typed in another form: still read as a date
    const Schedule schedule = tenTeamSchedule(start);
    const ScheduledWeek& week5 = schedule.weeks[4];
    ASSERT_EQ(isoDay(week5.day), "2027-02-09");

    Scenario s;
    s.withLeagueFile("JAN26.LGD", start);
    writeSchedule(s.folder(), schedule);
    // Lane 1 typed over with the team the schedule puts on lane 3, and lane 3 with lane 1's.
    const int first = week5.lanes[0];
    const int third = week5.lanes[2];
    std::string lanes = std::to_string(third + 1) + "{Enter}{Enter}" + std::to_string(first + 1) + "{Enter}";
    for (int lane = 3; lane < 10; ++lane) lanes += "{Enter}";
    const std::string beforeDate = std::string(toMainMenu) + "1{Enter}";
    std::string dateShown;
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) == parseKeys(beforeDate).size()) dateShown = s.text(10, 39, 15);
    };
    s.keys(beforeDate + "{Enter}y{Enter}" + lanes + "Y").run();
    EXPECT_EQ(dateShown, "2027-02-09     ");
    EXPECT_EQ(s.beeps(), 0) << s.dump();
    EXPECT_EQ(s.league().laneTeam[0], third);
    EXPECT_EQ(s.league().laneTeam[2], first);
    EXPECT_EQ(s.league().dateBowled, "2027-02-09");
    EXPECT_EQ(readSchedule(s.folder())->weeks[4].lanes, week5.lanes) << "the schedule itself is unchanged";
}

TEST(ScheduledWeek, APositionRoundIsOfferedAsTheStandingsStand) {
    const League start = tenTeams();
    ScheduleRequest r;
    r.weeks = 4;
    r.firstDay = *dayOfDate("2027-01-05");
    r.positionWeeks = {3};
    const Schedule schedule = makeSchedule(start, r).schedule;

    Scenario s;
    s.withLeagueFile("JAN12.LGD", start);
    writeSchedule(s.folder(), schedule);
    std::string lanes;
    for (int lane = 0; lane < 10; ++lane) lanes += "{Enter}";
    s.keys(std::string(toMainMenu) + "1{Enter}{Enter}y{Enter}" + lanes + "Y").run();
    EXPECT_EQ(s.beeps(), 0) << s.dump();
    // Three games won: Team 8 (more pins) and Team 4; two won: Team 7 and Team 3; and so on.
    const std::vector<int16> expected{7, 3, 6, 2, 9, 5, 1, 8, 4, 0};
    for (std::size_t lane = 0; lane < expected.size(); ++lane) {
        EXPECT_EQ(s.league().laneTeam[lane], expected[lane]) << "lane " << lane + 1;
    }
}

TEST(ScheduledWeek, ALeagueWithoutAScheduleIsOfferedNothing) {
    Scenario s;
    s.withLeagueFile("JAN12.LGD", tenTeams());
    const std::string beforeDate = std::string(toMainMenu) + "1{Enter}";
    const std::string beforeLanes = beforeDate + "2027-01-19{Enter}y{Enter}";
    std::string dateShown, laneShown;
    s.terminal().beforeKey = [&](int key) {
        const auto at = static_cast<std::size_t>(key);
        if (at == parseKeys(beforeDate).size()) dateShown = s.text(10, 39, 15);
        if (at == parseKeys(beforeLanes).size()) laneShown = s.text(23, 54, 2);
    };
    s.keys(beforeLanes + "1{Enter}").run();
    EXPECT_EQ(dateShown, std::string(15, ' '));
    EXPECT_EQ(laneShown, "  ");
    EXPECT_FALSE(std::filesystem::exists(s.folder() / "season.sqlite"));
}

}  // namespace
}  // namespace veltro

namespace veltro {
namespace {

// JAN05 and JAN12 saved, JAN12 loaded and a bowler's pins corrected through Edit Scores: the week
// offered is still the one after the latest saved (JAN19, its lanes, its save name), and taking every
// offer leaves JAN05.LGD as it was.
TEST(ScheduledWeek, AnEditScoresChangeLeavesTheOffersOnTheWeekAfterTheLatestSaved) {
    League first = tenTeams();
    first.dateBowled = "2027-01-05";
    const League start = tenTeams();
    const Schedule schedule = tenTeamSchedule(start);
    const std::vector<int16>& lanes = schedule.weeks[2].lanes;  // week 3, 2027-01-19
    Scenario s;
    s.withLeagueFile("JAN05.LGD", first).withLeagueFile("JAN12.LGD", start);
    writeSchedule(s.folder(), schedule);
    const std::string jan05 = s.fileBytes("JAN05.LGD");
    const std::string jan12 = s.fileBytes("JAN12.LGD");

    std::string lanesTaken;
    for (int lane = 0; lane < 10; ++lane) lanesTaken += "{Enter}";
    const std::string edit = "4{Enter}2{Enter}2{Enter}1{Enter}2{Enter}8{Enter}500{Enter}5{Enter}";
    const std::string beforeDate = "{Enter}3{Enter}" + edit + "1{Enter}y{Enter}";
    const std::string beforeLanes = beforeDate + "{Enter}y{Enter}";
    const std::string beforeSave = beforeLanes + lanesTaken + "Y" + gamesOfTheWeek() + "3{Enter}";
    std::string dateShown, laneShown, monthShown, dayShown;
    s.terminal().beforeKey = [&](int key) {
        const auto at = static_cast<std::size_t>(key);
        if (at == parseKeys(beforeDate).size()) dateShown = s.text(10, 39, 15);
        if (at == parseKeys(beforeLanes).size()) laneShown = s.text(23, 54, 2);
        if (at == parseKeys(beforeSave).size()) monthShown = s.text(12, 55, 3);
        if (at == parseKeys(beforeSave).size() + 1) dayShown = s.text(13, 47, 2);
    };
    s.keys(beforeSave + "{Enter}{Enter}").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_EQ(dateShown, "2027-01-19     ");
    EXPECT_EQ(laneShown, formatPicture("##", lanes[0] + 1));
    EXPECT_EQ(monthShown, "JAN");
    EXPECT_EQ(dayShown, "19");
    EXPECT_FALSE(s.fileBytes("JAN19.LGD").empty());
    EXPECT_EQ(s.fileBytes("JAN05.LGD"), jan05);
    EXPECT_EQ(s.fileBytes("JAN12.LGD"), jan12);

    // Loaded again and saved again after a change, JAN12 is not offered over itself: the secretary
    // types the name, which is saved as always (the old file into backups/).
    Scenario again(s.folder());
    std::string monthAgain;
    const std::string beforeName = "{Enter}3{Enter}" + edit + "3{Enter}";
    again.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) == parseKeys(beforeName).size()) monthAgain = again.text(12, 55, 3);
    };
    again.keys(beforeName + "JAN{Enter}12{Enter}").run();
    ASSERT_EQ(again.keysLeft(), 0) << again.dump();
    EXPECT_EQ(monthAgain, "   ");
    EXPECT_NE(again.fileBytes("JAN12.LGD"), jan12);
}

}  // namespace
}  // namespace veltro
