/*
 * Checks how teams are ranked for the standings and when that ranking is redone. setTeams builds a
 * league from a short table of figures, orderStandings or sortStandings ranks it, and order reads
 * the ranked names back for comparison. orderStandings needs only a League; sortStandings runs
 * inside a Scenario because it also draws on the screen, and it does its work only while
 * standingsSorted is not set.
 */
#include "scoring/standings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/league_builder.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

struct TeamLine {
    const char* name;
    float gamesWon;
    float pins;
    float gamesBowled = 40;
};

// Replaces the whole league, so a test must make its other changes to lg after this call.
void setTeams(League& lg, const std::vector<TeamLine>& teams) {
    lg = test::LeagueBuilder().teams(static_cast<int>(teams.size()), 2).buildNamed();
    for (std::size_t t = 0; t < teams.size(); ++t) {
        lg.teamName[t] = teams[t].name;
        const TeamFigures team = teamFigures(lg, static_cast<int>(t));
        team.gamesWon() = teams[t].gamesWon;
        team.grandTotal() = teams[t].pins;
        team.gamesBowled() = teams[t].gamesBowled;
    }
}

// lastTeam is a zero-based index, hence the + 1: with three teams it is 2 and three names come
// back.
std::vector<std::string> order(const League& lg) {
    return {lg.standingsName.begin(), lg.standingsName.begin() + lg.lastTeam + 1};
}

using Order = std::vector<std::string>;

TEST(OrderStandings, GamesWonFirstThenSeasonPins) {
    struct Case {
        const char* what;
        std::vector<TeamLine> teams;
        Order expected;
    };
    // The expected orders fit a key of 100000 per game won plus the season pins: 10.5 games and
    // 10001 pins give 1060001, just ahead of 10 games and 60000 pins at 1060000.
    const Case cases[] = {
        {"a half game beats 49999 pins", {{"A", 10, 60000}, {"B", 10.5F, 10001}}, {"B", "A"}},
        {"50000 pins make up a half game: level keys stay put",
         {{"A", 10, 60000}, {"B", 10.5F, 10000}},
         {"A", "B"}},
        {"50001 pins beat a half game", {{"B", 10.5F, 9999}, {"A", 10, 60000}}, {"A", "B"}},
        {"equal games: more pins ranks higher", {{"A", 12, 30000}, {"B", 12, 30001}}, {"B", "A"}},
        // As singles these keys would both round to 20030000 and the teams would stay as listed.
        {"one pin still counts past 200 games won", {{"A", 200, 30000}, {"B", 200, 30001}}, {"B", "A"}},
        {"the exchange sort is not stable",
         {{"A", 10, 5000}, {"B", 10, 5000}, {"C", 12, 4000}},
         {"C", "B", "A"}},
        {"four teams", {{"A", 3, 900}, {"B", 7, 800}, {"C", 7, 950}, {"D", 1, 2000}}, {"C", "B", "A", "D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        League lg;
        setTeams(lg, c.teams);
        orderStandings(lg);
        EXPECT_EQ(order(lg), c.expected);
        EXPECT_EQ(lg.standingsSorted, 1);
    }
}

TEST(OrderStandings, CopiesTheKeysAndLeavesTheTeamsInPlace) {
    League lg;
    setTeams(lg, {{"A", 10, 5000, 36}, {"B", 10, 5000, 40}, {"C", 12.5F, 4000, 44}});
    orderStandings(lg);

    // A and B are level on pins and games won, so only 40 against 36 games bowled shows that a key
    // moved together with its name.
    const std::array<single, 3> c = {4000, 12.5F, 44};
    const std::array<single, 3> b = {5000, 10, 40};
    const std::array<single, 3> a = {5000, 10, 36};
    EXPECT_EQ(lg.standingsKey[0], c);
    EXPECT_EQ(lg.standingsKey[1], b);
    EXPECT_EQ(lg.standingsKey[2], a);
    EXPECT_EQ(lg.teamName[0], "A");
    EXPECT_EQ(lg.teamName[2], "C");
    EXPECT_EQ(teamFigures(lg, 2).gamesWon(), 12.5F);
}

TEST(SortStandings, WorksOnceUntilTheFiguresChange) {
    Scenario s;
    League& lg = s.league();
    setTeams(lg, {{"A", 1, 100}, {"B", 2, 100}});
    const int presentsBefore = s.terminal().presents;
    sortStandings(s.app());
    EXPECT_EQ(s.terminal().presents, presentsBefore + 1) << "the Sorting box is shown while it works";
    EXPECT_EQ(s.row(12), std::string(80, ' ')) << "and cleared away afterwards";
    EXPECT_EQ(order(lg), (Order{"B", "A"}));

    // A second call while the order is current: no box, no clear, no new order.
    teamFigures(lg, 0).gamesWon() = 5;
    printAt(s.app().ui, 12, 1, "untouched");
    sortStandings(s.app());
    EXPECT_EQ(s.terminal().presents, presentsBefore + 1);
    EXPECT_EQ(s.text(12, 1, 9), "untouched");
    EXPECT_EQ(order(lg), (Order{"B", "A"}));

    // Clearing the flag is what lets A's 5 wins count against B's 2; changing the figure alone
    // left the old order standing.
    lg.standingsSorted = 0;
    sortStandings(s.app());
    EXPECT_EQ(order(lg), (Order{"A", "B"}));
}

}  // namespace
}  // namespace veltro
