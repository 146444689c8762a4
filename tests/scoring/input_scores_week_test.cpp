// Whole weeks as a secretary types them: a league file loaded from the data-file menu, main-menu
// choice 1 and the week through the keys, then Save Data and the saved file read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "books/high_games.h"
#include "frame/main_menu.h"
#include "league/data_file.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

struct Bowler {
    const char* name;
    float gamesBowled;
    float grandTotal;
};

// Four teams of two, base 200 at 80 %, a point a game and a point for the series, not mixed, no
// average-keeping period. Every average is whole, so the handicaps after loading are plain to see:
// Ann 150 (40), Art 160 (32), Ben 170 (24), Bo new (none), Cy 180 (16), Cal 140 (48), Di 190 (8),
// Dot 130 (56); substitutes Sam 155 (36) and Sue 165 (28).
LeagueBuilder thursdayRules() {
    return LeagueBuilder()
        .name("Thursday Four")
        .officers("Pat Pine", "Sid Sloan", "Valley Bowling Assn")
        .dateBowled("Jan 5")
        .teams(4, 2)
        .subs(2)
        .points(1, 1);
}

// Its figures stand for four teams and two subs whatever the rules let the file carry.
League thursdayFour(const LeagueBuilder& rules = thursdayRules()) {
    League lg = rules.build();
    const char* teams[] = {"Aces", "Bees", "Cats", "Dogs"};
    const Bowler bowlers[4][2] = {{{"Ann Able", 9, 1350}, {"Art Adams", 9, 1440}},
                                  {{"Ben Bell", 9, 1530}, {"Bo Brown", 0, 0}},
                                  {{"Cy Cole", 9, 1620}, {"Cal Cross", 9, 1260}},
                                  {{"Di Dale", 9, 1710}, {"Dot Dunn", 9, 1170}}};
    const float won[] = {6, 7, 5, 6};
    for (int t = 0; t <= 3; ++t) {
        lg.teamName[t] = teams[t];
        teamFigures(lg, t).grandTotal() = static_cast<float>(5000 + 100 * t);
        teamFigures(lg, t).gamesWon() = won[t];
        teamFigures(lg, t).gamesBowled() = 12;
        for (int b = 1; b <= 2; ++b) {
            const Bowler& p = bowlers[t][b - 1];
            lg.bowlerName[t][b] = p.name;
            bowlerFigures(lg, t, b).gamesBowled() = p.gamesBowled;
            bowlerFigures(lg, t, b).grandTotal() = p.grandTotal;
            bowlerFigures(lg, t, b).average() = p.gamesBowled == 0 ? 0 : p.grandTotal / p.gamesBowled;
            bowlerFigures(lg, t, b).averageMode() = p.gamesBowled == 0 ? 0 : 1;
        }
    }
    const Bowler subs[] = {{"Sam Sub", 3, 465}, {"Sue Sub", 3, 495}};
    for (int s = 1; s <= 2; ++s) {
        lg.subName[s] = subs[s - 1].name;
        subFigures(lg, s).gamesBowled() = subs[s - 1].gamesBowled;
        subFigures(lg, s).grandTotal() = subs[s - 1].grandTotal;
        subFigures(lg, s).average() = subs[s - 1].grandTotal / subs[s - 1].gamesBowled;
        subFigures(lg, s).averageMode() = 1;
    }
    return lg;
}

constexpr const char* toMainMenu = "{Enter}{Enter}";  // the title, then the newest file in the menu

bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}

League savedLeague(const Scenario& s, const std::string& name) {
    League lg;
    readLeagueBytes(lg, s.fileBytes(name));
    return lg;
}

TEST(AWholeWeek, TypedLaneByLaneAndSaved) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", thursdayFour());
    s.keys(toMainMenu).keys("1{Enter}").keys("Jan 12{Enter}y{Enter}");
    // Aces twice: Escape starts the pairing over. Cats twice: Enter asks lane 3 again.
    s.keys("1{Enter}1{Enter}{Esc}");
    s.keys("1{Enter}3{Enter}3{Enter}{Enter}2{Enter}4{Enter}Y");
    // Lane 1, Aces: Sam Sub bowls; Art is absent (a row of zeros).
    s.keys("1{Enter}1{Enter}");
    s.keys("150{Enter}160{Enter}170{Enter}{Enter}{Enter}{Enter}180{Enter}170{Enter}160{Enter}Y");
    // Lane 2, Cats: Cy's third game is typed and left with Right, so it is not stored; Cal has a
    // blind score of 130 a game.
    s.keys("{Enter}200{Enter}190{Enter}250{Right}-130{Enter}-130{Enter}-130{Enter}Y");
    // Lane 3, Bees with a new substitute, Ned New. Up from Bo's handicap edits Ben's known one.
    s.keys("1{Enter}0{Enter}Ned New{Enter}");
    s.keys("{Down}{Left}{Up}26{Enter}170{Enter}180{Enter}190{Enter}");
    s.keys("30{Enter}160{Enter}150{Enter}140{Enter}20{Enter}150{Enter}150{Enter}150{Enter}Y");
    // Lane 4, Dogs.
    s.keys("{Enter}270{Enter}280{Enter}200{Enter}222{Enter}230{Enter}200{Enter}Y");
    // The week as it stands when the main menu is back, just before Save Data.
    const std::size_t saveKey = static_cast<std::size_t>(s.keysLeft());
    auto atClose = std::make_unique<League>();
    RunState runAtClose;
    bool onMenuAtClose = false;
    int beepsAtClose = -1;
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) != saveKey) return;
        *atClose = s.league();
        runAtClose = s.app().run;
        onMenuAtClose = onMainMenu(s);
        beepsAtClose = s.beeps();
    };
    s.keys("3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_TRUE(onMenuAtClose) << s.dump();
    EXPECT_EQ(beepsAtClose, 2) << "one beep for each team given twice";

    const League& lg = *atClose;
    EXPECT_EQ(runAtClose.saveState, SaveState::changed);
    EXPECT_TRUE(runAtClose.recapPending);
    EXPECT_EQ(lg.dateBowled, "Jan 12");
    const int16 lanes[] = {0, 2, 1, 3};
    for (int lane = 0; lane <= 3; ++lane) EXPECT_EQ(lg.laneTeam[lane], lanes[lane]) << lane;

    // The sheets as the score sheet totalled them.
    struct Team {
        float seriesScratch;
        float teamHandicapSeries;
        float seriesWithHandicap;
        float grandTotal;
        float gamesWon;
    };
    const Team teams[] = {
        {990, 228, 1218, 5000 + 228 + 990, 6 + 4},       // Aces beat Cats in every game and the series
        {1440, 228, 1668, 5100 + 228 + 1440, 7 + 2.5F},  // Bees: a tie, a loss, a win, the series
        {780, 176, 956, 5200 + 176 + 780, 5},            // Cal's blind games count, with his handicap
        {1402, 192, 1594, 5300 + 192 + 1402, 6 + 1.5F},
    };
    for (int t = 0; t <= 3; ++t) {
        SCOPED_TRACE(lg.teamName[t]);
        EXPECT_EQ(teamFigures(lg, t).seriesScratch(), teams[t].seriesScratch);
        EXPECT_EQ(teamFigures(lg, t).handicapSeries(), teams[t].teamHandicapSeries);
        EXPECT_EQ(teamFigures(lg, t).seriesWithHandicap(), teams[t].seriesWithHandicap);
        EXPECT_EQ(teamFigures(lg, t).grandTotal(), teams[t].grandTotal);
        EXPECT_EQ(teamFigures(lg, t).gamesWon(), teams[t].gamesWon);
        EXPECT_EQ(teamFigures(lg, t).gamesBowled(), 16);
    }
    EXPECT_EQ(teamFigures(lg, 2).game(3), 130) << "Cy's 250 was never stored";
    EXPECT_EQ(teamFigures(lg, 2).gameHandicap(3), 48);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).handicapUsed(), 0) << "Art was absent";
    EXPECT_EQ(bowlerFigures(lg, 1, 1).handicapUsed(), 26) << "Ben's handicap as typed";
    EXPECT_EQ(lg.standingsSorted, 1);
    const char* order[] = {"Aces", "Bees", "Dogs", "Cats"};
    for (int p = 0; p <= 3; ++p) EXPECT_EQ(lg.standingsName[p], order[p]) << p;
    EXPECT_EQ(lg.subCount, 3) << "Ned joins the list at the close";

    // Saved as JAN12.LGD, the file carries the season.
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.app().run.saveState, SaveState::saved);
    const League saved = savedLeague(s, "JAN12.LGD");
    EXPECT_EQ(saved.dateBowled, "Jan 12");
    for (int t = 0; t <= 3; ++t) {
        SCOPED_TRACE(saved.teamName[t]);
        EXPECT_EQ(teamFigures(saved, t).grandTotal(), teams[t].grandTotal);
        EXPECT_EQ(teamFigures(saved, t).gamesWon(), teams[t].gamesWon);
        EXPECT_EQ(teamFigures(saved, t).gamesBowled(), 16);
    }
    struct Figures {
        int t;
        int slot;  // 0: a substitute, numbered by t
        float average;
        float gamesBowled;
        float grandTotal;
    };
    const Figures figures[] = {
        {0, 1, 152, 12, 1830},                       // 1830 / 12 = 152.5
        {0, 2, 160, 9, 1440},                        // absent
        {1, 1, 172, 12, 2070}, {1, 2, 150, 3, 450},  // the new bowler's first week
        {2, 1, 182, 11, 2010},                       // two games: the third was left with Right
        {2, 2, 140, 9, 1260},                        // blind scores count nothing for the bowler
        {3, 1, 205, 12, 2460}, {3, 2, 151, 12, 1822}, {1, 0, 162, 6, 975},  // Sam Sub
        {2, 0, 165, 3, 495},                                                // Sue Sub did not bowl
        {3, 0, 150, 3, 450},                                                // Ned New
    };
    for (const auto& f : figures) {
        const ConstBowlerFigures person =
            f.slot == 0 ? subFigures(saved, f.t) : bowlerFigures(saved, f.t, f.slot);
        SCOPED_TRACE(f.slot == 0 ? saved.subName[f.t] : saved.bowlerName[f.t][f.slot]);
        EXPECT_EQ(person.average(), f.average);
        EXPECT_EQ(person.gamesBowled(), f.gamesBowled);
        EXPECT_EQ(person.grandTotal(), f.grandTotal);
    }
    EXPECT_EQ(saved.subCount, 3);
    EXPECT_EQ(saved.subName[3], "Ned New");
    // The season lists: team scratch series, then the men's (no sex given: everyone's) scratch series.
    EXPECT_EQ(saved.highName[7], "Bees");
    EXPECT_EQ(saved.highScore[7], 1440);
    EXPECT_EQ(saved.highName[8], "Dogs");
    EXPECT_EQ(saved.highName[9], "Aces");
    EXPECT_EQ(saved.highName[19], "Di Dale");
    EXPECT_EQ(saved.highScore[19], 750);
    EXPECT_EQ(saved.highName[20], "Dot Dunn");
    EXPECT_EQ(saved.highName[21], "Ben Bell");
    EXPECT_EQ(s.fileBytes("JAN05.LGD"), leagueFileBytes(thursdayFour())) << "last week's file is untouched";
}

// Two teams of two in a scratch league whose fourth game goes to the better series: the series with
// handicap, here the scratch series.
League scratchPair() {
    return thursdayFour(thursdayRules().name("Scratch Pair").scratch().teams(2, 2).points(0, 3).subs(0));
}

TEST(AWholeWeek, ScratchLeagueGivesTheSeriesPointToTheBetterScratchSeries) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", scratchPair());
    s.keys(toMainMenu).keys("1{Enter}").keys("Jan 12{Enter}{Enter}1{Enter}2{Enter}Y");
    // Aces: Ann's third game is put right from Art's first with Left.
    s.keys("{Enter}200{Enter}100{Enter}100{Enter}{Left}150{Enter}100{Enter}100{Enter}100{Enter}Y");
    // Bees: 250, 250 and 240.
    s.keys("{Enter}150{Enter}150{Enter}150{Enter}100{Enter}100{Enter}90{Enter}Y");
    s.keys("3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    EXPECT_EQ(s.keysLeft(), 0);

    const League& lg = s.league();
    EXPECT_EQ(bowlerFigures(lg, 0, 1).game(3), 150);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).game(1), 100);
    for (int t : {0, 1}) {
        EXPECT_EQ(teamFigures(lg, t).seriesWithHandicap(), teamFigures(lg, t).seriesScratch()) << t;
    }
    EXPECT_EQ(teamFigures(lg, 0).seriesScratch(), 750);
    EXPECT_EQ(teamFigures(lg, 1).seriesScratch(), 740);
    // Games 300-250, 200-250, 250-240, and the better series: 3 to 1.
    const League saved = savedLeague(s, "JAN12.LGD");
    EXPECT_EQ(teamFigures(saved, 0).gamesWon(), 6 + 3);
    EXPECT_EQ(teamFigures(saved, 1).gamesWon(), 7 + 1);
    EXPECT_EQ(teamFigures(saved, 0).grandTotal(), 5000 + 750);
}

// Two teams of three at 85 % of 200, each bowler's average a whole number of pins from a product that
// the double nearest 0.85 would have put a hair below its pin: Aces 180, 160, 140 (17, 34, 51), Bees
// 190, 170, 120 (8, 25, 68).
League handicapPair() {
    League lg = thursdayRules().name("Pin Pair").teams(2, 3).subs(0).handicap(200, 0.85).build();
    const char* names[2][3] = {{"Ann", "Art", "Abe"}, {"Ben", "Bo", "Bud"}};
    const float averages[2][3] = {{180, 160, 140}, {190, 170, 120}};
    for (int t = 0; t <= 1; ++t) {
        lg.teamName[t] = t == 0 ? "Aces" : "Bees";
        for (int b = 1; b <= 3; ++b) {
            lg.bowlerName[t][b] = names[t][b - 1];
            bowlerFigures(lg, t, b).gamesBowled() = 9;
            bowlerFigures(lg, t, b).grandTotal() = 9 * averages[t][b - 1];
            bowlerFigures(lg, t, b).averageMode() = 1;
        }
    }
    return lg;
}

TEST(AWholeWeek, HandicapsToThePinOnTheSheetAndInTheSavedFile) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", handicapPair());
    s.keys(toMainMenu).keys("1{Enter}Jan 12{Enter}{Enter}1{Enter}2{Enter}Y");
    // Every bowler bowls 150 a game for the Aces and 140 for the Bees; no handicap is asked.
    const std::string aces = "150{Enter}150{Enter}150{Enter}";
    s.keys("{Enter}" + aces + aces + aces);
    const auto acesConfirmed = static_cast<std::size_t>(s.keysLeft());
    std::vector<std::string> acesSheet;
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) != acesConfirmed) return;
        for (int r = 1; r <= screenRows; ++r) acesSheet.push_back(s.row(r));
    };
    const std::string bees = "140{Enter}140{Enter}140{Enter}";
    s.keys("Y{Enter}" + bees + bees + bees + "Y");
    s.keys("3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.beeps(), 0);

    // The Aces' sheet before it is confirmed: each bowler's handicap, and 17 + 34 + 51 a game.
    ASSERT_EQ(acesSheet.size(), static_cast<std::size_t>(screenRows));
    const auto at = [&](int r, int c, int n) { return acesSheet[r - 1].substr(c - 1, n); };
    EXPECT_EQ(at(7, 29, 4), "  17");
    EXPECT_EQ(at(8, 29, 4), "  34");
    EXPECT_EQ(at(9, 29, 4), "  51");
    EXPECT_EQ(at(11, 29, 4), " 102") << "the team handicap of game 1";
    EXPECT_EQ(at(12, 37, 4), " 102");
    EXPECT_EQ(at(12, 65, 4), " 306");
    EXPECT_EQ(at(13, 37, 4), " 552");
    EXPECT_EQ(at(13, 65, 4), "1656");

    // The team's season pins carry its handicap pins; the percentage is written as it was read.
    const League saved = savedLeague(s, "JAN12.LGD");
    EXPECT_EQ(teamFigures(saved, 0).grandTotal(), 1350 + 306);
    EXPECT_EQ(teamFigures(saved, 1).grandTotal(), 1260 + 3 * (8 + 25 + 68));
    const std::string bytes = s.fileBytes("JAN12.LGD");
    const std::size_t secondLine = bytes.find('\n') + 1;
    EXPECT_EQ(bytes.substr(secondLine, 9), " .85  200");
}

// The warnings as a secretary meets them: none after the load, the unsaved-data warning after a week
// was begun, the recap warning once it is saved.
TEST(AWholeWeek, InputScoresWarnsAsTheRunGoesOn) {
    const std::string load = std::string(toMainMenu);
    const std::string begunThenLeft = load + "1{Enter}{Esc}";  // Escape at the date: the week is begun
    const std::string saved = begunThenLeft + "3{Enter}JAN{Enter}12{Enter}";
    struct Case {
        std::string keys;
        std::string_view warning;  // empty: the date is asked at once
    };
    const Case cases[] = {
        {load + "1{Enter}", ""},
        {begunThenLeft + "1{Enter}", unsavedWarning},
        {saved + "1{Enter}", recapWarning},
        {begunThenLeft + "1{Enter}y{Enter}{Enter}{Esc}1{Enter}", recapWarning},  // abandoned at the question
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        s.withLeagueFile("JAN05.LGD", thursdayFour());
        s.keys(c.keys).run();
        if (c.warning.empty()) {
            EXPECT_EQ(s.text(10, 27, 12), "Date Bowled:") << s.dump();
        } else {
            EXPECT_NE(s.row(12).find(c.warning), std::string::npos) << s.dump();
            EXPECT_EQ(s.text(13, 28, 23), "Continue anyway (y/n)  ");
        }
    }

    // Any answer but y leaves everything as it was.
    Scenario no;
    no.withLeagueFile("JAN05.LGD", thursdayFour());
    no.keys(begunThenLeft + "1{Enter}n{Enter}").run();
    EXPECT_TRUE(onMainMenu(no));
    EXPECT_EQ(no.app().run.saveState, SaveState::changed);
}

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
    League lg = LeagueBuilder()
                    .name("Mixed Pair")
                    .officers("Pat Pine", "Sid Sloan", "Valley Bowling Assn")
                    .dateBowled("Jan 5")
                    .mixed()
                    .averagePeriod(6)
                    .build();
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

// A mixed league with a book-average period, from the load to the saved week: the questions of the
// refresh, the book average giving the handicap, the period running out in the week's computation,
// and the men's and women's lists taking each bowler by sex.
TEST(AWholeWeek, MixedWithABookAveragePeriodFromTheLoadToTheSavedWeek) {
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

    const League saved = savedLeague(s, "JAN12.LGD");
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
