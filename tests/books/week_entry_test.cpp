// The week's books as Input Scores runs them, with no screen: the refresh, the start of the week, each
// lane's entry with its substitutes, the totals and the fold into the season, and the close; then a
// correction as Edit Scores leaves one, and the refresh that follows it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "books/average_period.h"
#include "books/sheet_entry.h"
#include "books/standings.h"
#include "books/weekly_computation.h"
#include "support/league_builder.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::setGames;

void setSeason(BowlerFigures f, single pins, single games) {
    f.grandTotal() = pins;
    f.gamesBowled() = games;
}

// Two teams of two at 80 % of 200 and one sub on the list, three games into the season: averages 150,
// 180, 200, 100 and the sub's 160, so handicaps 40, 16, 0, 80 and 32. Team 2 bowls on the first lane.
League leagueAfterAWeek() {
    League lg = LeagueBuilder().subs(1).buildNamed();
    lg.subName[1] = "Sam Sub";
    setSeason(bowlerFigures(lg, 0, 1), 450, 3);
    setSeason(bowlerFigures(lg, 0, 2), 540, 3);
    setSeason(bowlerFigures(lg, 1, 1), 600, 3);
    setSeason(bowlerFigures(lg, 1, 2), 300, 3);
    setSeason(subFigures(lg, 1), 480, 3);
    lg.laneTeam[0] = 1;
    lg.laneTeam[1] = 0;
    return lg;
}

struct Row {
    int slot;
    std::array<single, 3> games;
};

// One lane: its entry begun, the rows seated, the games typed, the sheet totalled and folded in.
SheetTotals enterLane(League& lg, WeekEntry& week, int lane, const std::vector<Row>& rows) {
    week.currentLane = static_cast<int16>(lane);
    week.firstSlotToClear = 1;
    beginTeamEntry(lg, week);
    seatWeekSubs(lg, week);
    const int t = week.currentTeam;
    for (const Row& r : rows) {
        setGames(lg, t, r.slot, r.games[0], r.games[1], r.games[2]);
        dropAbsentHandicap(bowlerFigures(lg, t, r.slot));
    }
    clearTeamHandicap(lg, t);
    const SheetTotals totals = totalSheet(lg, t, week.lastSlot);
    processTeamWeek(lg, week);
    return totals;
}

TEST(TheWeeksBooks, FromTheRefreshThroughEveryLaneToTheClose) {
    League lg = leagueAfterAWeek();
    // What last week left: games in every row and on the sub's entry, which the entry clears.
    setGames(lg, 0, 1, 99, 99, 99);
    setGames(lg, 1, 2, 99, 99, 99);
    for (single& game : subFigures(lg, 1).games()) game = 99;
    WeekEntry week;

    refreshForWeek(lg, week, {});
    EXPECT_EQ(bowlerFigures(lg, 0, 1).handicapUsed(), 40);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).handicapUsed(), 80);
    EXPECT_EQ(subFigures(lg, 1).handicapUsed(), 32);
    EXPECT_EQ(week.workingSubCount, 1);
    beginWeek(lg, week);
    EXPECT_EQ(subFigures(lg, 1).game(1), 0);

    // Lane 1, team 2: both bowlers bowl; each game carries 0 + 80 of team handicap.
    const SheetTotals team2 = enterLane(lg, week, 0, {{1, {200, 210, 190}}, {2, {100, 120, 110}}});
    EXPECT_EQ(week.currentTeam, 1);
    EXPECT_EQ(week.lastSlot, 2);
    EXPECT_EQ(team2.scratch, (std::array<int16, 3>{300, 330, 300}));
    EXPECT_EQ(team2.withHandicap, (std::array<int16, 3>{380, 410, 380}));

    // Lane 2, team 1: Bowler 1.2 is absent and Sam Sub bowls in the row above the regular bowlers.
    lg.weekSubCount[0] = 1;
    lg.weekSubNumber[1] = 1;
    const SheetTotals team1 =
        enterLane(lg, week, 1, {{1, {150, 150, 150}}, {2, {0, 0, 0}}, {3, {170, 160, 150}}});
    EXPECT_EQ(week.lastSlot, 3);
    EXPECT_EQ(lg.bowlerName[0][3], "Sam Sub");
    EXPECT_EQ(bowlerFigures(lg, 0, 2).handicapUsed(), 0) << "the absent bowler brings no handicap";
    EXPECT_EQ(team1.scratch, (std::array<int16, 3>{320, 310, 300}));
    EXPECT_EQ(team1.withHandicap, (std::array<int16, 3>{392, 382, 372}));

    closeWeek(lg, week);

    const ConstSlotFigures abel = bowlerFigures(lg, 0, 1);
    EXPECT_EQ(abel.gamesBowled(), 6);
    EXPECT_EQ(abel.average(), 150);
    const ConstSlotFigures absent = bowlerFigures(lg, 0, 2);
    EXPECT_EQ(absent.gamesBowled(), 3);
    EXPECT_EQ(absent.grandTotal(), 540);
    EXPECT_EQ(absent.handicap(), 16);
    const ConstSlotFigures low = bowlerFigures(lg, 1, 2);
    EXPECT_EQ(low.average(), 105);
    EXPECT_EQ(low.handicap(), 76);
    const ConstBowlerFigures sam = subFigures(lg, 1);
    EXPECT_EQ(sam.gamesBowled(), 6);
    EXPECT_EQ(sam.grandTotal(), 960);
    EXPECT_EQ(sam.average(), 160);

    EXPECT_EQ(teamFigures(lg, 0).grandTotal(), 1146);
    EXPECT_EQ(teamFigures(lg, 1).grandTotal(), 1170);
    EXPECT_EQ(teamFigures(lg, 0).gamesWon(), 1);
    EXPECT_EQ(teamFigures(lg, 1).gamesWon(), 2);
    EXPECT_EQ(teamFigures(lg, 1).gamesBowled(), 3);
    EXPECT_EQ(lg.standingsSorted, 1);
    EXPECT_EQ(lg.standingsName[0], "Team 2");
    EXPECT_EQ(lg.highName[1], "Team 2");
    EXPECT_EQ(lg.highScore[1], 330);
    EXPECT_EQ(lg.highName[2], "Team 1");
    EXPECT_EQ(lg.highScore[2], 320);
    EXPECT_EQ(week.weekHighHcpGameName, "Bowler 2.1");
    EXPECT_EQ(week.weekHighHcpGame, 210);
}

TEST(TheWeeksBooks, ATeamHandicapTypedStandsThroughTheTotals) {
    League lg = LeagueBuilder().teamHandicapTyped().buildNamed();
    WeekEntry week;
    week.currentLane = 0;
    beginTeamEntry(lg, week);
    seatWeekSubs(lg, week);
    storeTeamPoints(lg, week.currentTeam, 25);
    setGames(lg, 0, 1, 100, 100, 100);
    clearTeamHandicap(lg, week.currentTeam);
    const SheetTotals totals = totalSheet(lg, week.currentTeam, week.lastSlot);
    EXPECT_EQ(totals.withHandicap, (std::array<int16, 3>{125, 125, 125}));
    EXPECT_EQ(teamFigures(lg, 0).handicapSeries(), 75);
}

// A substitute new this week goes past the list, over whatever an abandoned entry left there, and
// joins the list when the week closes.
TEST(TheWeeksBooks, ANewSubstituteJoinsTheListAtTheClose) {
    League lg = leagueAfterAWeek();
    WeekEntry week;
    refreshForWeek(lg, week, {});
    beginWeek(lg, week);
    subFigures(lg, 2).grandTotal() = 999;  // left by an abandoned attempt
    week.currentLane = 0;
    week.firstSlotToClear = 1;
    beginTeamEntry(lg, week);
    lg.weekSubCount[1] = 1;
    week.subSlot = 1;
    week.workingSubCount += 1;
    const int s = nameNewSub(lg, week, "Nina New");
    seatNewSub(lg, week, s);
    giveNewSubHandicap(lg, s);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(subFigures(lg, 2).grandTotal(), 0);
    EXPECT_EQ(subFigures(lg, 2).handicapUsed(), 0) << "a calculated average has no games to give one yet";
    EXPECT_EQ(lg.subCount, 1) << "not on the list before the close";

    seatWeekSubs(lg, week);
    EXPECT_EQ(lg.bowlerName[1][3], "Nina New");
    setGames(lg, 1, 3, 120, 130, 140);
    totalSheet(lg, 1, week.lastSlot);
    processTeamWeek(lg, week);
    closeWeek(lg, week);

    EXPECT_EQ(lg.subCount, 2);
    EXPECT_EQ(subFigures(lg, 2).average(), 130);
    EXPECT_EQ(subFigures(lg, 2).gamesBowled(), 3);
}

// Edit Scores corrects a stored figure; leaving it refreshes, and the standing sheet orders again.
TEST(ACorrection, IsCarriedIntoTheHandicapsAndTheStandings) {
    League lg = leagueAfterAWeek();
    WeekEntry week;
    refreshForWeek(lg, week, {});
    orderStandings(lg);
    teamFigures(lg, 0).gamesWon() = 2;
    teamFigures(lg, 1).gamesWon() = 1;
    orderStandings(lg);
    ASSERT_EQ(lg.standingsName[0], "Team 1");

    // Bowler 1.1's pins were 60 short; team 2 had a game won too few.
    bowlerFigures(lg, 0, 1).grandTotal() = 510;
    teamFigures(lg, 1).gamesWon() = 3;
    refreshForWeek(lg, week, {});
    EXPECT_EQ(lg.standingsSorted, 0) << "the order is out of date until it is sorted again";
    orderStandings(lg);

    const ConstSlotFigures corrected = bowlerFigures(lg, 0, 1);
    EXPECT_EQ(corrected.average(), 170);
    EXPECT_EQ(corrected.handicapUsed(), 24);
    EXPECT_EQ(corrected.handicap(), 24);
    EXPECT_EQ(lg.standingsName[0], "Team 2");
}

}  // namespace
}  // namespace veltro
