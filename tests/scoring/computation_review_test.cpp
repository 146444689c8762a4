// A mixed league with a book-average period, from the load to the saved week, through the keys: the
// questions of the refresh, the book average giving the handicap, the period running out in the
// week's computation, and the men's and women's lists taking each bowler by sex.
#include <gtest/gtest.h>

#include <string>

#include "league/data_file.h"
#include "scoring/high_games.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

struct Person {
    const char* name;
    float sex;
    float mode;
    float average;
    float gamesBowled;
    float grandTotal;
};

// Two teams of two, base 200 at 80 %, no points, mixed, averages kept for 6 games.
// Al has no sex and no mode yet; Bea keeps 170; Cy is calculated; Di has no sex and has bowled the
// whole period without being asked.
League mixedPeriodPair() {
    League lg;
    lg.leagueName = "Mixed Pair";
    lg.leaguePresident = "Pat Pine";
    lg.leagueSecretary = "Sid Sloan";
    lg.association = "Valley Bowling Assn";
    lg.dateBowled = "Jan 5";
    lg.handicapPercent = 0.8;
    lg.handicapBase = 200;
    lg.lastTeam = 1;
    lg.bowlersPerTeam = 2;
    lg.averagePeriodOn = 2;
    lg.mixedLeague = 2;
    lg.averagePeriodGames = 6;
    lg.scratchLeague = 1;
    lg.teamHandicapSupplied = "N";
    lg.pageEject = "N";
    const Person people[2][2] = {{{"Al", 0, 0, 150, 3, 450}, {"Bea", 2, 2, 170, 3, 420}},
                                 {{"Cy", 1, 1, 150, 9, 1350}, {"Di", 0, 0, 160, 6, 960}}};
    const char* teams[] = {"Aces", "Bees"};
    for (int t = 0; t <= 1; ++t) {
        lg.teamName[t] = teams[t];
        for (int slot = 1; slot <= 2; ++slot) {
            const Person& p = people[t][slot - 1];
            lg.bowlerName[t][slot] = p.name;
            const auto row = bowlerFigures(lg, t, slot);
            row.sex() = p.sex;
            row.averageMode() = p.mode;
            row.average() = p.average;
            row.gamesBowled() = p.gamesBowled;
            row.grandTotal() = p.grandTotal;
        }
    }
    return lg;
}

TEST(AMixedLeagueWithABookAveragePeriod, FromTheLoadToTheSavedWeek) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", mixedPeriodPair());
    // The refresh asks Al's sex and average, then Di's sex; Di's period is over, so no average question.
    s.keys("{Enter}{Enter}").keys("m{Enter}").keys("K{Enter}180{Enter}").keys("F{Enter}");
    const std::size_t weekStarts = static_cast<std::size_t>(s.keysLeft());
    League afterRefresh;
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) == weekStarts) afterRefresh = s.league();
    };
    s.keys("1{Enter}Jan 12{Enter}{Enter}1{Enter}2{Enter}Y");
    s.keys("{Enter}200{Enter}200{Enter}200{Enter}150{Enter}160{Enter}170{Enter}Y");
    s.keys("{Enter}210{Enter}190{Enter}180{Enter}190{Enter}150{Enter}140{Enter}Y");
    s.keys("3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_EQ(s.beeps(), 0);

    // After the refresh: this week's handicaps, the book averages among them.
    struct Refreshed {
        int t, slot;
        float sex, mode, average, handicapUsed;
    };
    const Refreshed refreshed[] = {
        {0, 1, 1, 2, 180, 16}, {0, 2, 2, 2, 170, 24}, {1, 1, 1, 1, 150, 40}, {1, 2, 2, 1, 160, 32}};
    for (const auto& r : refreshed) {
        SCOPED_TRACE(afterRefresh.bowlerName[r.t][r.slot]);
        const auto row = bowlerFigures(afterRefresh, r.t, r.slot);
        EXPECT_EQ(row.sex(), r.sex);
        EXPECT_EQ(row.averageMode(), r.mode);
        EXPECT_EQ(row.average(), r.average);
        EXPECT_EQ(row.handicapUsed(), r.handicapUsed);
    }

    const League saved = [&] {
        League lg;
        readLeagueBytes(lg, s.fileBytes("JAN12.LGD"));
        return lg;
    }();
    // Six games end the period for Al and Bea: their averages are calculated in the same week.
    struct Season {
        int t, slot;
        float mode, average, gamesBowled, grandTotal;
    };
    const Season season[] = {{0, 1, 1, 175, 6, 1050},
                             {0, 2, 1, 150, 6, 900},
                             {1, 1, 1, 160, 12, 1930},  // 160.8 truncated
                             {1, 2, 1, 160, 9, 1440}};
    for (const auto& f : season) {
        SCOPED_TRACE(saved.bowlerName[f.t][f.slot]);
        const auto row = bowlerFigures(saved, f.t, f.slot);
        EXPECT_EQ(row.averageMode(), f.mode);
        EXPECT_EQ(row.average(), f.average);
        EXPECT_EQ(row.gamesBowled(), f.gamesBowled);
        EXPECT_EQ(row.grandTotal(), f.grandTotal);
    }
    EXPECT_EQ(bowlerFigures(saved, 0, 1).sex(), 1);
    EXPECT_EQ(bowlerFigures(saved, 1, 2).sex(), 2);

    // Handicap games: Aces 390, 400, 410 against Bees 472, 412, 392.
    EXPECT_EQ(teamFigures(saved, 0).gamesWon(), 1);
    EXPECT_EQ(teamFigures(saved, 1).gamesWon(), 2);
    EXPECT_EQ(teamFigures(saved, 0).gamesBowled(), 3);
    EXPECT_EQ(teamFigures(saved, 0).grandTotal(), 1080 + 120);
    EXPECT_EQ(teamFigures(saved, 1).grandTotal(), 1060 + 216);

    // The men are Al and Cy, the women Bea and Di; a bowler already first is not listed again.
    struct Entry {
        int i;
        const char* name;
        int score;
    };
    const Entry entries[] = {
        {highGroup::menScratchGame, "Cy", 210},        {highGroup::menScratchGame + 1, "Al", 200},
        {highGroup::menScratchGame + 2, "", 0},        {highGroup::menHandicapGame, "Cy", 250},
        {highGroup::menHandicapGame + 1, "Al", 216},   {highGroup::menHandicapSeries, "Cy", 700},
        {highGroup::menHandicapSeries + 1, "Al", 648}, {highGroup::womenScratchGame, "Di", 190},
        {highGroup::womenScratchGame + 1, "Bea", 170}, {highGroup::womenScratchGame + 2, "", 0},
        {highGroup::womenHandicapSeries, "Di", 576},   {highGroup::womenHandicapSeries + 1, "Bea", 552},
        {highGroup::teamHandicapGame, "Bees", 472},    {highGroup::teamHandicapGame + 1, "Aces", 410},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(saved.highName[e.i], e.name) << e.i;
        EXPECT_EQ(saved.highScore[e.i], e.score) << e.i;
    }

    // The week's highs, from the handicaps and averages the sheets were typed with.
    const WeekEntry& w = s.app().week;
    EXPECT_EQ(w.weekHighHcpGameName, "Cy");
    EXPECT_EQ(w.weekHighHcpGame, 250);
    EXPECT_EQ(w.weekOverAverageName, "Cy");
    EXPECT_EQ(w.weekOverAverage, 60);
    EXPECT_EQ(w.weekOverSeriesName, "Cy");
    EXPECT_EQ(w.weekOverSeries, 130) << "Al's 600 less his kept 3 x 180 is only 60";
}

}  // namespace
}  // namespace veltro
