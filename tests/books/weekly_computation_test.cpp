/*
 * Checks the weekly computation stage by stage against figures worked by hand, from the handicap
 * rule to a week closed over two lanes. The tests write games and season figures straight into a
 * league, run a stage, and read the results back from the league and from the week's entry, which
 * carries the highs from team to team. The order of stages matters: a sheet is totalled first,
 * then folded into the season, and the week is closed after the last lane. Where a test leaves out
 * the totalling, it fills in by hand the totals its result depends on.
 */
#include "books/weekly_computation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "support/league_builder.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::setGames;
using test::smallLeague;

// Runs the per-team computation for team t with the given number of sheet rows.
void process(League& lg, WeekEntry& week, int t, int lastSlot) {
    // The computation takes its team and its number of rows from the week's entry, not as
    // arguments. The caller keeps that entry between calls, so the highs carry over from one team
    // to the next.
    week.currentTeam = static_cast<int16>(t);
    week.lastSlot = static_cast<int16>(lastSlot);
    processTeamWeek(lg, week);
}

// The handicap rule as the secretaries work it by hand: the percentage of (base - average), the
// fraction of a pin dropped. Worked on the percentage as typed, so a whole product keeps its pin even
// where the double nearest the percentage lies below it (60, 70, 85 and 95 %). Every path that
// computes a handicap must agree.
TEST(HandicapRule, WholePartOfThePercentageOfTheDifference) {
    struct Case {
        int base;
        double percent;
        int average;
        float handicap;
    };
    // The percentage is applied first and the fraction dropped last: 33.3 % of 400 - 97 = 303 pins
    // is 100.899, which gives 100.
    const Case cases[] = {
        // 60 %: 5 pins give 3; 7 pins 4.2; 50 pins 30.
        {200, 60, 195, 3},
        {200, 60, 193, 4},
        {220, 60, 170, 30},
        // 70 %: 10 pins give 7; 50 pins 35; 11 pins 7.7.
        {200, 70, 190, 7},
        {210, 70, 160, 35},
        {200, 70, 189, 7},
        // 80 %: 50 pins 40; 49 pins 39.2; an average above the base gives none.
        {200, 80, 150, 40},
        {200, 80, 151, 39},
        {200, 80, 205, 0},
        {210, 80, 210, 0},
        // 85 %: 20 pins 17; 40 pins 34; 60 pins 51; 13 pins 11.05.
        {200, 85, 180, 17},
        {220, 85, 180, 34},
        {230, 85, 170, 51},
        {200, 85, 187, 11},
        // 90 %: 10 pins 9; 120 pins 108; 1 pin 0.9.
        {200, 90, 190, 9},
        {220, 90, 100, 108},
        {200, 90, 199, 0},
        // 95 %: 20 pins 19; 60 pins 57; 100 pins 95; 19 pins 18.05.
        {200, 95, 180, 19},
        {220, 95, 160, 57},
        {240, 95, 140, 95},
        {200, 95, 181, 18},
        // 50, 75 and 100 % were always exact. A percentage typed with a decimal is taken to that
        // decimal, not to the whole per cent: 62.5 % of 100 pins is 62, 87.5 % of 50 is 43.75.
        {200, 50, 190, 5},
        {200, 75, 192, 6},
        {200, 100, 190, 10},
        {200, 62.5, 100, 62},
        {200, 87.5, 150, 43},
        {400, 33.3, 97, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " at " << c.percent << " %, average " << c.average);
        // Held as the rules form keeps what is typed.
        const auto percent = static_cast<double>(static_cast<long double>(c.percent) / 100);
        League lg = LeagueBuilder().handicap(static_cast<int16>(c.base), percent).buildNamed();
        WeekEntry week;
        const auto avg = static_cast<float>(c.average);

        EXPECT_EQ(handicapFromAverage(lg, avg), c.handicap);

        // The refresh, from season figures giving exactly that average.
        const auto bowler = bowlerFigures(lg, 0, 1);
        // Three games with three times the average as pins divide back without a remainder, so the
        // handicap is worked from exactly the average of the case: 585 / 3 = 195.
        bowler.gamesBowled() = 3;
        bowler.grandTotal() = avg * 3;
        refreshBowler(lg, 0, 1);
        EXPECT_EQ(bowler.handicapUsed(), c.handicap);
        EXPECT_EQ(bowler.handicap(), c.handicap);

        // The same figures on a substitute's list entry, which has a refresh of its own and must
        // come to the same handicap.
        const auto sub = subFigures(lg, 1);
        sub.gamesBowled() = 3;
        sub.grandTotal() = avg * 3;
        refreshSub(lg, 1);
        EXPECT_EQ(sub.handicapUsed(), c.handicap);
        EXPECT_EQ(sub.handicap(), c.handicap);

        // A week of three games at the average: next week's handicap.
        const auto other = bowlerFigures(lg, 1, 1);
        // This bowler starts without games, so three games at the average make the season average
        // equal to it. The result is read from the handicap for next week, since the computation
        // does not change the one in use.
        setGames(lg, 1, 1, avg, avg, avg);
        process(lg, week, 1, 2);
        EXPECT_EQ(other.average(), avg);
        EXPECT_EQ(other.handicap(), c.handicap);
    }
}

// The score sheet's totals for team 1 of the small league, before the sheet is shown.
TEST(TotalSheet, SeriesTeamHandicapAndTheTeamsGames) {
    struct Row {
        float handicap;
        std::array<float, 3> games;
        float series;
    };
    // The inputs are the rows and, where typed, the team handicap; the remaining fields are what
    // the sheet must come to.
    struct Case {
        const char* what;
        bool supplied;  // the team handicap typed, as it stands in gameHandicaps
        float typedHandicap;
        std::vector<Row> rows;
        std::array<int16, 3> scratch;
        std::array<float, 3> gameHandicaps;
        float handicapSeries;
        std::array<int16, 3> withHandicap;
        float seriesWithHandicap;
    };
    // In the first case only the first row scores in game 1, so that game carries 20, and the
    // others 20 + 15 = 35. The blind 160 counts in full: 160 + 180 = 340. The third row has no
    // scores, and its handicap of 10 is left out. In the second case 213.5, 112.5 and 211.5 become
    // 214, 112 and 212, which add up to 538.
    const Case cases[] = {
        {"a row's handicap counts in each game it has a score in, a blind score too",
         false,
         0,
         {{20, {150, -160, 170}, 480}, {15, {0, 180, 200}, 380}, {10, {0, 0, 0}, 0}},
         {150, 340, 370},
         {20, 35, 35},
         90,
         {170, 375, 405},
         950},
        {"a typed team handicap stands, and each game with it is whole pins, halves to even",
         true,
         12.5F,
         {{20, {100, 100, 100}, 300}, {30, {101, 0, 99}, 200}},
         {201, 100, 199},
         {12.5F, 12.5F, 12.5F},
         37.5F,
         {214, 112, 212},
         538},
        {"an empty sheet", false, 0, {}, {0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeagueBuilder rules;
        rules.teams(4, 3);
        // The rule is set on the builder before the league is built, as it decides whether the
        // totals keep the team handicap or add it up from the rows.
        if (c.supplied) rules.teamHandicapTyped();
        League lg = rules.buildNamed();
        const TeamFigures team = teamFigures(lg, 1);
        // For the typed case this is the input that must survive the totalling. The other cases
        // start from 0 and have it worked out from the rows.
        for (single& handicap : team.gameHandicaps()) handicap = c.typedHandicap;
        // Slots count from 1 and rows from 0. An empty sheet has a last slot of 0, so the loops
        // over the slots do nothing and the totals must come to zero.
        const int lastSlot = static_cast<int>(c.rows.size());
        for (int slot = 1; slot <= lastSlot; ++slot) {
            const Row& r = c.rows[static_cast<std::size_t>(slot - 1)];
            setGames(lg, 1, slot, r.games[0], r.games[1], r.games[2]);
            bowlerFigures(lg, 1, slot).handicapUsed() = r.handicap;
        }
        // Copied after the games and handicaps are in place, so that a difference found later can
        // come only from the totalling.
        const League before = lg;

        const SheetTotals totals = totalSheet(lg, 1, lastSlot);

        EXPECT_EQ(totals.scratch, c.scratch);
        EXPECT_EQ(totals.withHandicap, c.withHandicap);
        for (int slot = 1; slot <= lastSlot; ++slot) {
            EXPECT_EQ(bowlerFigures(lg, 1, slot).series(), c.rows[static_cast<std::size_t>(slot - 1)].series)
                << slot;
        }
        for (int g = 1; g <= 3; ++g) {
            SCOPED_TRACE(g);
            EXPECT_EQ(team.game(g), c.scratch[static_cast<std::size_t>(g - 1)]);
            EXPECT_EQ(team.gameHandicap(g), c.gameHandicaps[static_cast<std::size_t>(g - 1)]);
        }
        // The scratch series is the sum of the three team games and so includes blind scores: 150
        // + 340 + 370 = 860 in the first case.
        EXPECT_EQ(team.seriesScratch(), c.scratch[0] + c.scratch[1] + c.scratch[2]);
        EXPECT_EQ(team.handicapSeries(), c.handicapSeries);
        EXPECT_EQ(team.seriesWithHandicap(), c.seriesWithHandicap);
        EXPECT_EQ(teamFigures(lg, 1).grandTotal(), teamFigures(before, 1).grandTotal())
            << "the season waits for the sheet to be confirmed";
        EXPECT_EQ(lg.sheet[0], before.sheet[0]) << "another team is not touched";
        EXPECT_EQ(lg.teamExtra[0], before.teamExtra[0]);
    }
}

TEST(ProcessTeamWeek, ABlindScoreCountsForTheTeamButNotForTheBowler) {
    League lg = smallLeague();
    WeekEntry week;
    const auto bowler = bowlerFigures(lg, 0, 1);
    setGames(lg, 0, 1, 150, -160, 170);
    // The starting figures are chosen so that a blind score wrongly credited would show: two games
    // count, giving 6 + 2 = 8 games and 900 + 150 + 170 = 1220 pins.
    bowler.handicapUsed() = 20;
    bowler.gamesBowled() = 6;
    bowler.grandTotal() = 900;
    bowler.series() = 480;  // as the score sheet totalled it
    // The score sheet counted the blind score at its absolute value for the team.
    teamFigures(lg, 0).seriesScratch() = 480;
    // Three games at the handicap of 20. The team's season total takes scratch and handicap
    // together: 1000 + 480 + 60 = 1540.
    teamFigures(lg, 0).handicapSeries() = 60;
    teamFigures(lg, 0).grandTotal() = 1000;

    process(lg, week, 0, 2);

    EXPECT_EQ(bowler.game(1), 150);
    // A negative game marks a blind score. It is set to 0 once the team has its value, and the
    // series drops from 480 to 320 with it.
    EXPECT_EQ(bowler.game(2), 0);
    EXPECT_EQ(bowler.game(3), 170);
    EXPECT_EQ(bowler.series(), 320);
    EXPECT_EQ(bowler.gamesBowled(), 8);
    EXPECT_EQ(bowler.grandTotal(), 1220);
    EXPECT_EQ(bowler.average(), 152);  // 1220 / 8 = 152.5, truncated
    EXPECT_EQ(bowler.handicap(), 38);  // (200 - 152) x 0.8 = 38.4
    // The handicap series is three times the handicap in use, 3 x 20, and the blind game does not
    // reduce it.
    EXPECT_EQ(bowler.handicapSeries(), 60);
    EXPECT_EQ(bowler.handicapUsed(), 20) << "this week's handicap waits for the refresh";
    EXPECT_EQ(bowler.averageMode(), 1);
    EXPECT_EQ(teamFigures(lg, 0).grandTotal(), 1540) << "the team keeps the blind 160";
}

TEST(ProcessTeamWeek, AbsentBowlersKeepTheirFiguresAndTheSeasonedOneGetsANewHandicap) {
    League lg = smallLeague();
    WeekEntry week;
    const auto newcomer = bowlerFigures(lg, 0, 1);
    // No games this week or before. The odd handicap figures are there to show that such a row is
    // left alone and not recalculated or cleared.
    newcomer.handicapUsed() = 25;
    newcomer.handicap() = 7;
    newcomer.handicapSeries() = 11;
    const auto newcomerBefore = lg.sheet[0][1];

    const auto regular = bowlerFigures(lg, 0, 2);
    regular.gamesBowled() = 9;
    regular.grandTotal() = 1377;  // 153
    regular.average() = 153;
    regular.handicapUsed() = 30;
    // Set to 0 so that the new value can only come from this computation, which works it from the
    // season average although no game was bowled.
    regular.handicap() = 0;
    regular.averageMode() = 1;

    process(lg, week, 0, 2);

    EXPECT_EQ(lg.sheet[0][1], newcomerBefore) << "a bowler who has never bowled keeps everything";
    EXPECT_EQ(regular.average(), 153);
    EXPECT_EQ(regular.gamesBowled(), 9);
    EXPECT_EQ(regular.grandTotal(), 1377);
    EXPECT_EQ(regular.handicap(), 37);  // 47 x 0.8 = 37.6
    // Three times the 30 in use this week, not the 37 just worked out for the next.
    EXPECT_EQ(regular.handicapSeries(), 90);
}

// The average-keeping period: a kept book average stands until the games reach the period, and is
// calculated in the very computation that reaches it.
TEST(ProcessTeamWeek, TheBookAverageStandsUntilThePeriodIsReached) {
    struct Case {
        const char* what;
        float periodGames;
        float gamesBefore;
        float pinsBefore;
        float modeAfter;
        float averageAfter;
        float handicapAfter;
    };
    // The week adds three games and 480 pins. With 6 games before, 9 reach the period and 1380 / 9
    // gives 153. With 3 before, 6 fall short, so the book average of 180 stands and its handicap
    // is 20 x 0.8 = 16. A period of 0 is reached at once.
    const Case cases[] = {
        {"no period: calculated after the first week", 0, 0, 0, 1, 160, 32},
        {"period reached this week", 9, 6, 900, 1, 153, 37},  // 1380 / 9 = 153.3
        {"period not yet reached", 9, 3, 450, 2, 180, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        League lg = LeagueBuilder().averagePeriod(c.periodGames).buildNamed();
        WeekEntry week;
        const auto bowler = bowlerFigures(lg, 0, 1);
        // Mode 2 marks a kept book average and mode 1 a calculated one. Starting from 2 lets the
        // change to 1 show in the cases that reach the period.
        bowler.averageMode() = 2;
        bowler.average() = 180;
        bowler.gamesBowled() = c.gamesBefore;
        bowler.grandTotal() = c.pinsBefore;
        setGames(lg, 0, 1, 160, 160, 160);

        process(lg, week, 0, 2);

        EXPECT_EQ(bowler.averageMode(), c.modeAfter);
        EXPECT_EQ(bowler.average(), c.averageAfter);
        EXPECT_EQ(bowler.handicap(), c.handicapAfter);
    }
}

TEST(ProcessTeamWeek, SubstitutesAreCreditedOnTheirOwnListEntries) {
    League lg = LeagueBuilder().averagePeriod(3).buildNamed();
    WeekEntry week;
    // Two substitutes bowl for team 1 in slots 3 and 4: list entries 4 and 2.
    lg.weekSubNumber[1] = 4;
    // The numbers are indexed by the row's place after the two regular bowlers: slot 3 looks at
    // index 1 and slot 4 at index 2. Each holds the position on the substitutes' list.
    lg.weekSubNumber[2] = 2;
    // The games are entered on the team's sheet. The computation copies them to the list entry,
    // with the blind score already turned into 0.
    setGames(lg, 1, 3, 140, -150, 160);
    setGames(lg, 1, 4, 0, 0, 0);
    const auto regular = subFigures(lg, 4);
    regular.gamesBowled() = 3;
    regular.grandTotal() = 450;
    regular.average() = 150;
    // The kept average must give way here, as 3 + 2 = 5 games pass the period of 3. The
    // recalculation gives (450 + 300) / 5 = 150 again, so the mode is what shows the change.
    regular.averageMode() = 2;
    const auto absent = subFigures(lg, 2);
    // Leftovers that tell the two treatments apart: the games are overwritten from the sheet even
    // when empty, while the series and the pins are left as they were.
    absent.series() = 99;
    absent.grandTotal() = 99;
    absent.game(1) = 123;  // last week's, cleared by the sheet's games

    process(lg, week, 1, 4);

    EXPECT_EQ(bowlerFigures(lg, 1, 3).game(2), 0);
    EXPECT_EQ(bowlerFigures(lg, 1, 3).series(), 300);
    EXPECT_EQ(regular.game(1), 140);
    EXPECT_EQ(regular.game(2), 0);
    EXPECT_EQ(regular.game(3), 160);
    EXPECT_EQ(regular.gamesBowled(), 5);
    EXPECT_EQ(regular.series(), 300);
    EXPECT_EQ(regular.grandTotal(), 750);
    EXPECT_EQ(regular.averageMode(), 1) << "5 games reach the period of 3";
    EXPECT_EQ(regular.average(), 150);
    // Worked from the new average: (200 - 150) x 0.8.
    EXPECT_EQ(regular.handicap(), 40);

    EXPECT_EQ(absent.game(1), 0);
    EXPECT_EQ(absent.gamesBowled(), 0);
    EXPECT_EQ(absent.series(), 99) << "nothing is added for a substitute without games";
    EXPECT_EQ(absent.grandTotal(), 99);

    EXPECT_EQ(week.weekHighHcpGameName, "") << "substitutes never enter the week's highs";
    EXPECT_EQ(week.weekHighHcpGame, 0);
}

TEST(ProcessTeamWeek, AKeptSubstituteAverageIsNotRecalculated) {
    League lg = LeagueBuilder().averagePeriod(9).buildNamed();
    WeekEntry week;
    lg.weekSubNumber[1] = 1;
    setGames(lg, 0, 3, 100, 100, 100);
    // The three games fall short of the period of 9, so the average of 190 stays and gives 10 x
    // 0.8 = 8. The pins are added to the season all the same, ready for the day the period is
    // reached.
    const auto sub = subFigures(lg, 1);
    sub.averageMode() = 2;
    sub.average() = 190;

    process(lg, week, 0, 3);

    EXPECT_EQ(sub.averageMode(), 2);
    EXPECT_EQ(sub.average(), 190);
    EXPECT_EQ(sub.handicap(), 8);
    EXPECT_EQ(sub.grandTotal(), 300);
}

TEST(WeekHighs, RiseOnlyAndTheEarlierBowlerKeepsATie) {
    League lg = smallLeague();
    WeekEntry week;
    WeekEntry& w = week;
    // Team 2 bowls first; its first bowler is new (no average, no handicap).
    setGames(lg, 1, 1, 180, 0, 0);
    const auto second = bowlerFigures(lg, 1, 2);
    setGames(lg, 1, 2, 170, 160, 150);
    // Chosen to make a tie: 170 + 10 equals the 180 of the bowler in the row above. With the
    // handicap in all three games the series is 480 + 30 = 510.
    second.handicapUsed() = 10;
    second.average() = 150.5F;  // a book average may have a half
    process(lg, week, 1, 2);

    EXPECT_EQ(w.weekHighHcpGame, 180);
    EXPECT_EQ(w.weekHighHcpGameName, "Bowler 2.1") << "170 + 10 ties 180: the earlier bowler keeps it";
    // Without an average the whole score counts as over average, so the newcomer's 180 is measured
    // against 0.
    EXPECT_EQ(w.weekOverAverage, 180);
    EXPECT_EQ(w.weekOverAverageName, "Bowler 2.1");
    EXPECT_EQ(w.weekHighHcpSeries, 510);
    EXPECT_EQ(w.weekHighHcpSeriesName, "Bowler 2.2");
    EXPECT_EQ(w.weekOverSeries, 180) << "480 - 451.5 = 28.5 is below the newcomer's 180";

    // The next team beats two records; a lower figure later never lowers one.
    setGames(lg, 0, 1, 200, 210, 190);
    // Set just before the computation because the highs measure against the average as it stood
    // before this week's games. The computation then replaces it.
    bowlerFigures(lg, 0, 1).average() = 150.5F;
    setGames(lg, 0, 2, 100, 100, 100);
    bowlerFigures(lg, 0, 2).average() = 100;
    process(lg, week, 0, 2);
    EXPECT_EQ(w.weekHighHcpGame, 210);
    EXPECT_EQ(w.weekHighHcpGameName, "Bowler 1.1");
    EXPECT_EQ(w.weekOverAverage, 180) << "210 - 150.5 = 59.5 does not beat 180";
    // 200 + 210 + 190 with no handicap beats the earlier 510. Over average it is 600 - 451.5 =
    // 148.5, which leaves the record of 180 standing.
    EXPECT_EQ(w.weekHighHcpSeries, 600);
    EXPECT_EQ(w.weekOverSeries, 180);

    // A later week of the same run: the highs are never reset.
    setGames(lg, 0, 1, 250, 0, 0);
    // The previous call recalculated this average, so it is set again. A low figure with a half
    // makes both records over average fall midway between two whole pins.
    bowlerFigures(lg, 0, 1).average() = 20.5F;
    process(lg, week, 0, 2);
    EXPECT_EQ(w.weekHighHcpGame, 250);
    EXPECT_EQ(w.weekOverAverage, 230) << "229.5 stored with halves to even";
    EXPECT_EQ(w.weekOverAverageName, "Bowler 1.1");
    // One game of 250 is below the 600 of the earlier series, so that record stays although the
    // single-game one rises.
    EXPECT_EQ(w.weekHighHcpSeries, 600);
    // Three times the average is taken off the series even though one game was bowled, which is
    // where 61.5 comes from. Going to the even neighbour turns 188.5 into 188, but 229.5 above
    // into 230.
    EXPECT_EQ(w.weekOverSeries, 188) << "250 - 61.5 = 188.5 stored as 188";
    EXPECT_EQ(w.weekOverSeriesName, "Bowler 1.1");
}

// One pair of lanes settled by closeWeek: team 2 on the odd lane against team 1.
TEST(CloseWeek, SettlesEachPairOfLanes) {
    // The won and bowled figures are what the close adds, counted as games: one for each game and,
    // where points are set, one more. The number of points does not scale it.
    struct Case {
        const char* what;
        float pointsPerGame;
        float pointsForSeries;
        std::array<float, 3> gamesA;  // with the team handicap already added in below
        std::array<float, 3> gamesB;
        float seriesA;
        float seriesB;
        float wonA;
        float wonB;
        float bowledA;
        float bowledB;
    };
    // A tie splits what is at stake, so four ties give 2 each. With points for the series, the
    // better series takes the fourth game: 2050 beats 1990 and makes it 2 to 2. With points for
    // games only, the team that won more games takes it, so the same scores end 3 to 1. A bye
    // without scores gives up all four and is not credited with bowling.
    const Case cases[] = {
        {"ties everywhere, 1 and 2 points", 1, 2, {700, 710, 720}, {700, 710, 720}, 2130, 2130, 2, 2, 4, 4},
        {"no points: three games at stake", 0, 0, {700, 690, 720}, {650, 710, 700}, 2110, 2060, 2, 1, 3, 3},
        {"series points only: to the better series",
         0,
         3,
         {700, 690, 600},
         {650, 680, 720},
         1990,
         2050,
         2,
         2,
         4,
         4},
        {"series points only, tied series",
         0,
         3,
         {700, 690, 600},
         {650, 680, 660},
         1990,
         1990,
         2.5,
         1.5,
         4,
         4},
        {"game points decide", 2, 0, {700, 690, 600}, {650, 680, 720}, 1990, 2050, 3, 1, 4, 4},
        {"half points on a tied game", 1, 1, {700, 700, 600}, {650, 700, 720}, 2000, 2070, 1.5, 2.5, 4, 4},
        {"a bye team with no scores", 1, 2, {700, 690, 720}, {0, 0, 0}, 2110, 0, 4, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        League lg = LeagueBuilder().points(c.pointsPerGame, c.pointsForSeries).buildNamed();
        WeekEntry week;
        // Index 0 is lane 1, the odd lane of the pair, and its opponent stands at index 1.
        lg.laneTeam[0] = 1;
        lg.laneTeam[1] = 0;
        const int a = 1;
        const int b = 0;
        for (int g = 0; g < 3; ++g) {
            // Team A bowls 30 pins a game below its figure and makes them up with its handicap.
            teamFigures(lg, a).game(g + 1) = c.gamesA[g] == 0 ? 0 : c.gamesA[g] - 30;
            // A game of 0 gets no handicap either, so that a team without scores stays at nothing.
            teamFigures(lg, a).gameHandicap(g + 1) = c.gamesA[g] == 0 ? 0 : 30;
            teamFigures(lg, b).game(g + 1) = c.gamesB[g];
        }
        // The series is set directly because the close takes it as the sheet left it, and here no
        // sheet was totalled.
        teamFigures(lg, a).seriesWithHandicap() = c.seriesA;
        teamFigures(lg, b).seriesWithHandicap() = c.seriesB;
        // Starting from 10 won and 40 bowled shows that the close adds to the season and does not
        // overwrite it.
        teamFigures(lg, a).gamesWon() = 10;
        teamFigures(lg, b).gamesWon() = 10;
        teamFigures(lg, a).gamesBowled() = 40;
        teamFigures(lg, b).gamesBowled() = 40;

        closeWeek(lg, week);

        EXPECT_EQ(teamFigures(lg, a).gamesWon(), 10 + c.wonA);
        EXPECT_EQ(teamFigures(lg, b).gamesWon(), 10 + c.wonB);
        EXPECT_EQ(teamFigures(lg, a).gamesBowled(), 40 + c.bowledA);
        EXPECT_EQ(teamFigures(lg, b).gamesBowled(), 40 + c.bowledB);
    }
}

TEST(CloseWeek, PairsFollowTheLanesAndTheWeekEndsSortedWithTheNewSubstitutes) {
    League lg = LeagueBuilder().teams(4, 2).buildNamed();
    WeekEntry week;
    // The index becomes a letter: 0 is A and 3 is D, which makes the order of the sorted names
    // easy to read.
    for (int t = 0; t <= 3; ++t) lg.teamName[t] = std::string(1, static_cast<char>('A' + t));
    // Lanes 1-2: D against A; lanes 3-4: B against C. The higher index wins every game.
    const int16 lanes[] = {3, 0, 1, 2};
    // The pairs come from the lane table and not from the team numbers. Paired by index, A would
    // meet B, and C rather than B would lose.
    for (int lane = 0; lane <= 3; ++lane) lg.laneTeam[lane] = lanes[lane];
    for (int t = 0; t <= 3; ++t) {
        // A margin of 10 pins per index decides every game by the index. The series and the season
        // pins rise by 30 in step, from 1800 for A to 1890 for D.
        for (single& game : teamFigures(lg, t).games()) game = static_cast<float>(600 + 10 * t);
        teamFigures(lg, t).seriesScratch() = static_cast<float>(1800 + 30 * t);
        teamFigures(lg, t).grandTotal() = static_cast<float>(1800 + 30 * t);
    }
    lg.subCount = 3;
    // Two substitutes were added while the week was entered. The close makes the working count the
    // list's count, which takes it from 3 to 5.
    week.workingSubCount = 5;
    // Already marked as sorted before the close. The names below must still be put in order, so an
    // old mark may not stop the sorting.
    lg.standingsSorted = 1;

    closeWeek(lg, week);

    EXPECT_EQ(teamFigures(lg, 3).gamesWon(), 3);
    EXPECT_EQ(teamFigures(lg, 0).gamesWon(), 0);
    EXPECT_EQ(teamFigures(lg, 2).gamesWon(), 3);
    EXPECT_EQ(teamFigures(lg, 1).gamesWon(), 0);
    EXPECT_EQ(lg.subCount, 5);
    EXPECT_EQ(lg.highName[7], "D") << "the season lists take the week";
    EXPECT_EQ(lg.highScore[7], 1890);
    EXPECT_EQ(lg.standingsSorted, 1);
    // D and C have both won 3 games, and the season pins decide between them, 1890 against 1860. A
    // is last with no games won and the fewest pins.
    EXPECT_EQ(lg.standingsName[0], "D");
    EXPECT_EQ(lg.standingsName[1], "C");
    EXPECT_EQ(lg.standingsName[3], "A");
}

TEST(RefreshBowler, KeepsWhatItCannotRecompute) {
    struct Case {
        const char* what;
        float mode;
        float games;
        float pins;
        float average;
        float handicapUsed;
        float averageAfter;
        float handicapAfter;
    };
    // An average of 0 means that there is none. Putting it through the rule would give 200 x 0.8 =
    // 160, so the typed 12 is kept instead. An average without games is not divided again but
    // still gives a handicap: (200 - 170) x 0.8 = 24. At 660 / 3 = 220, above the base, the result
    // is 0 and not negative.
    const Case cases[] = {
        {"calculated", 1, 9, 1350, 0, 12, 150, 40},
        {"kept book average", 2, 9, 1350, 180, 12, 180, 16},
        {"no games: the average stands", 1, 0, 0, 170, 12, 170, 24},
        {"no average: the typed handicap stands", 0, 0, 0, 0, 12, 0, 12},
        {"a negative handicap becomes 0", 0, 0, 0, 0, -5, 0, 0},
        {"above the base", 1, 3, 660, 0, 12, 220, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        League lg = smallLeague();
        WeekEntry week;
        const auto row = bowlerFigures(lg, 1, 2);
        row.averageMode() = c.mode;
        row.gamesBowled() = c.games;
        row.grandTotal() = c.pins;
        row.average() = c.average;
        row.handicapUsed() = c.handicapUsed;
        refreshBowler(lg, 1, 2);
        EXPECT_EQ(row.average(), c.averageAfter);
        // The refresh sets the handicap in use and the one for next week to the same value,
        // whereas the weekly computation changes only the latter.
        EXPECT_EQ(row.handicapUsed(), c.handicapAfter);
        EXPECT_EQ(row.handicap(), c.handicapAfter);

        // The case is repeated on a list entry, since regular bowlers and substitutes are
        // refreshed by separate functions that must follow one rule.
        const auto sub = subFigures(lg, 7);
        sub.averageMode() = c.mode;
        sub.gamesBowled() = c.games;
        sub.grandTotal() = c.pins;
        sub.average() = c.average;
        sub.handicapUsed() = c.handicapUsed;
        refreshSub(lg, 7);
        EXPECT_EQ(sub.average(), c.averageAfter);
        EXPECT_EQ(sub.handicapUsed(), c.handicapAfter);
        EXPECT_EQ(sub.handicap(), c.handicapAfter);
    }
}

// A whole week as the lane loop runs it: each sheet as the score sheet leaves it, processed in lane
// order, then the close.
TEST(AWeek, FromTheFirstLaneToTheClose) {
    League lg = LeagueBuilder().points(1, 1).buildNamed();
    WeekEntry week;
    lg.laneTeam[0] = 1;
    lg.laneTeam[1] = 0;
    struct Bowler {
        const char* name;
        std::array<float, 3> games;
        float handicap;
    };
    const Bowler bowlers[2][2] = {{{"Abel", {150, -160, 170}, 20}, {"Adams", {180, 190, 200}, 10}},
                                  {{"Baker", {200, 200, 200}, 0}, {"Brown", {100, 100, 100}, 50}}};
    // Fills in by hand what the totalling of a sheet would leave, with blind scores at their
    // absolute value for the series and the team.
    for (int t = 0; t <= 1; ++t) {
        float teamHandicap = 0;
        std::array<float, 3> teamGames{};
        for (int slot = 1; slot <= 2; ++slot) {
            const Bowler& b = bowlers[t][slot - 1];
            lg.bowlerName[t][slot] = b.name;
            const auto row = bowlerFigures(lg, t, slot);
            setGames(lg, t, slot, b.games[0], b.games[1], b.games[2]);
            row.handicapUsed() = b.handicap;
            row.series() = std::abs(b.games[0]) + std::abs(b.games[1]) + std::abs(b.games[2]);
            // Each bowler here has a score in all three games, blind or not, so one sum of
            // handicaps serves every game: 30 for the first team and 50 for the second.
            teamHandicap += b.handicap;
            for (int g = 0; g < 3; ++g) teamGames[g] += std::abs(b.games[g]);
        }
        const auto team = teamFigures(lg, t);
        team.game(1) = teamGames[0];
        team.game(2) = teamGames[1];
        team.game(3) = teamGames[2];
        team.seriesScratch() = teamGames[0] + teamGames[1] + teamGames[2];
        team.seriesWithHandicap() = team.seriesScratch() + 3 * teamHandicap;
        for (single& handicap : team.gameHandicaps()) handicap = teamHandicap;
        teamFigures(lg, t).handicapSeries() = 3 * teamHandicap;
    }

    // The lanes decide the order: the team of Baker and Brown is computed first, which settles the
    // ties for the week's highs below.
    for (int lane = 0; lane <= 1; ++lane) {
        week.currentLane = static_cast<int16>(lane);
        process(lg, week, lg.laneTeam[lane], 2);
    }
    closeWeek(lg, week);

    const auto abel = bowlerFigures(lg, 0, 1);
    EXPECT_EQ(abel.gamesBowled(), 2);
    // The blind game is not counted, so 150 + 170 = 320 pins over 2 games give 160, and 40 x 0.8 =
    // 32.
    EXPECT_EQ(abel.average(), 160);
    EXPECT_EQ(abel.handicap(), 32);
    // The scratch games 330, 350 and 370 make 1050, with 3 x 30 of handicap 1140. The opponents
    // have 900 + 150 = 1050.
    EXPECT_EQ(teamFigures(lg, 0).grandTotal(), 1140);
    EXPECT_EQ(teamFigures(lg, 1).grandTotal(), 1050);
    // With handicap the games end 360, 380 and 400 against 350 each time, and the series goes the
    // same way, so all four at stake fall to one team.
    EXPECT_EQ(teamFigures(lg, 0).gamesWon(), 4);
    EXPECT_EQ(teamFigures(lg, 1).gamesWon(), 0);
    EXPECT_EQ(teamFigures(lg, 0).gamesBowled(), 4);
    EXPECT_EQ(teamFigures(lg, 1).gamesBowled(), 4);
    EXPECT_EQ(lg.standingsName[0], "Team 1");

    // The lists see the blind score as nothing; handicap series come from this week's handicaps.
    EXPECT_EQ(lg.highName[19], "Baker");
    EXPECT_EQ(lg.highName[21], "Abel");
    EXPECT_EQ(lg.highScore[21], 320);
    // Adams' 570 + 30 ties Baker's 600 + 0. The season list joins the names of a tie, whereas the
    // week's high further down keeps the bowler who came first.
    EXPECT_EQ(lg.highName[22], "Adams+Baker");
    EXPECT_EQ(lg.highScore[22], 600);
    // Abel's 320 without the blind game, plus the full 3 x 20 of handicap.
    EXPECT_EQ(lg.highScore[24], 380);
    EXPECT_EQ(lg.highName[1], "Team 1");
    EXPECT_EQ(lg.highScore[1], 370);

    const WeekEntry& w = week;
    EXPECT_EQ(w.weekHighHcpGameName, "Adams");
    // Adams' 200 with his 10 pins of handicap beats Baker's 200 with none.
    EXPECT_EQ(w.weekHighHcpGame, 210);
    EXPECT_EQ(w.weekOverAverageName, "Baker") << "Adams' 200 ties it later";
    EXPECT_EQ(w.weekHighHcpSeriesName, "Baker");
    EXPECT_EQ(w.weekHighHcpSeries, 600);
    // Baker has no average yet, so the whole series of 600 counts as over average.
    EXPECT_EQ(w.weekOverSeries, 600);
}

}  // namespace
}  // namespace veltro
