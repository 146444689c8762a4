// Where a split season's second half begins among its weeks, and a bowler's own highs over his weeks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/bowler_highs.h"
#include "books/halves.h"
#include "support/league_builder.h"

namespace veltro {
namespace {

std::vector<TeamStanding> standings(single aWon, single aLost, single aPins, single bWon, single bLost,
                                    single bPins) {
    return {{"Aces", aWon, aLost, aPins, std::nullopt}, {"Bees", bWon, bLost, bPins, std::nullopt}};
}

TEST(SecondHalf, BeginsAfterTheWeekWhoseStandingsWereKept) {
    const auto w1 = standings(3, 1, 600, 1, 3, 580);
    const auto w2 = standings(6, 2, 1200, 2, 6, 1150);  // the first half's last week
    const auto w3 = standings(4, 0, 610, 0, 4, 560);    // standings begun again
    const auto w4 = standings(6, 2, 1210, 2, 6, 1150);
    struct Case {
        const char* what;
        std::vector<std::vector<TeamStanding>> weeks;
        std::vector<TeamStanding> kept;
        std::size_t begins;
    };
    const Case cases[] = {
        {"kept standings found", {w1, w2, w3, w4}, w2, 2},
        // A fourth week with the same figures as the kept ones by chance: the last such week counts.
        {"the last week alike", {w1, w2, w3, w4}, w4, 4},
        // Kept standings corrected by hand since: the week that holds fewer games begins it.
        {"fewer games", {w1, w2, w3, w4}, standings(6, 2, 1201, 2, 6, 1150), 2},
        {"a one-week first half", {w1, standings(1, 3, 590, 3, 1, 600)}, w1, 1},
        {"the first half still on", {w1, w2}, w2, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(secondHalfBegins(c.weeks, c.kept), c.begins) << c.what;
}

TEST(BowlerHighs, CountOnlyTheBowlersOwnGames) {
    League lg = test::smallLeague();
    const auto week = [&lg](single g1, single g2, single g3, single handicap) {
        test::setGames(lg, 0, 1, g1, g2, g3);
        bowlerFigures(lg, 0, 1).handicapUsed() = handicap;
        return ConstBowlerFigures(bowlerFigures(lg, 0, 1));
    };
    BowlerHighs h;
    addWeek(h, week(-140, -140, -140, 40));  // absent: an absentee score is no game of his
    addWeek(h, week(0, 0, 0, 40));           // did not bowl
    EXPECT_FALSE(h.any);
    addWeek(h, week(150, 210, 160, 40));
    addWeek(h, week(200, 0, 190, 30));  // two games bowled: the series is theirs, with two handicaps
    EXPECT_TRUE(h.any);
    EXPECT_EQ(h.scratchGame, 210);
    EXPECT_EQ(h.handicapGame, 250);
    EXPECT_EQ(h.scratchSeries, 520);
    EXPECT_EQ(h.handicapSeries, 640);
}

}  // namespace
}  // namespace veltro
