/*
 * Drives the main menu with scripted keys to print the weekly recap, then compares the printout
 * line by line with sheets written out here. The set helpers fill a league with hand-worked
 * figures, recapLeague builds a shared week from them, and recapPrintout is the sheet that week
 * must give. mainMenu returns after a finished sheet and throws GoToMainMenu after Escape; a
 * finished sheet clears run.recapPending, an abandoned one leaves it set.
 */
#include "reports/recap_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "context/jumps.h"
#include "frame/error_recovery.h"
#include "frame/main_menu.h"
#include "screen/boxes.h"
#include "support/faulty_printer.h"
#include "support/printout.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::cols;
using test::Lines;
using test::linesOf;
using test::Scenario;

// Defined ahead of recapPrintout, which copies rule and heading while it is being initialised:
// these objects are initialised in the order they stand, so moving them below it would copy
// strings not yet built.
const std::string rule(79, '=');
const std::string heading = cols({{1, "BOWLER"},
                                  {23, "HNDCP"},
                                  {30, "G1"},
                                  {35, "G2"},
                                  {40, "G3"},
                                  {45, "TOTAL"},
                                  {55, "GTOTAL"},
                                  {65, "GAMES"},
                                  {72, "AVERAGE"}});

// Games are scratch, and the handicap is what one game gets for the whole team: Pin Pals' 64 is 32
// for Al Smith plus 32 for Hal Ng.
struct Team {
    std::string name;
    single games[3];
    single handicapPerGame;
    single grandTotal;
    single gamesBowled;
};

// Derives the week's totals from the three games but takes the season figures as given, so a test
// can pair real games with an empty record. Pin Pals: scratch 305 + 320 + 355 = 980, handicap 3 *
// 64 = 192, series with handicap 1172.
void setTeam(League& lg, int t, const Team& team) {
    lg.teamName[t] = team.name;
    const auto row = teamFigures(lg, t);
    single scratch = 0;
    for (int g = 0; g < 3; ++g) {
        row.game(g + 1) = team.games[g];
        row.gameHandicap(g + 1) = team.handicapPerGame;
        scratch += team.games[g];
    }
    row.seriesScratch() = scratch;
    row.handicapSeries() = 3 * team.handicapPerGame;
    row.seriesWithHandicap() = scratch + 3 * team.handicapPerGame;
    row.grandTotal() = team.grandTotal;
    row.gamesBowled() = team.gamesBowled;
}

// The week's games (blinds already made 0) and the season figures after the week.
struct Bowler {
    std::string name;
    single handicapUsed;
    single games[3];
    single grandTotal;
    single gamesBowled;
    // Given by hand, not computed by setFigures, so it has to agree with the two fields above: Al
    // Smith's 2915 / 18 = 161.9 is entered as 161.
    single average;
    single handicap;  // next week's
};

void setFigures(BowlerFigures f, const Bowler& b) {
    f.handicapUsed() = b.handicapUsed;
    f.game(1) = b.games[0];
    f.game(2) = b.games[1];
    f.game(3) = b.games[2];
    f.series() = b.games[0] + b.games[1] + b.games[2];
    f.grandTotal() = b.grandTotal;
    f.gamesBowled() = b.gamesBowled;
    f.average() = b.average;
    f.handicap() = b.handicap;
}

void setBowler(League& lg, int t, int slot, const Bowler& b) {
    lg.bowlerName[t][slot] = b.name;
    setFigures(bowlerFigures(lg, t, slot), b);
}

// Subs are filled from 1, like bowler slots. One who bowled this week needs the same figures here
// and in the team's slot, as nothing copies one to the other.
void setSub(League& lg, int s, const Bowler& b) {
    lg.subName[s] = b.name;
    setFigures(subFigures(lg, s), b);
}

// Week 5 of a handicap league (80 % of 200) of four teams: Christopher Longname was absent and Hal Ng
// bowled in his place, the Bye team has never bowled, Cy Young's blind second game became 0. The week
// is saved, so only the recap is still due.
void recapLeague(App& app) {
    League& lg = app.league;
    WeekEntry& week = app.week;
    // Replaces the whole league, so it must come before the helpers below, whose names and figures
    // it would wipe.
    lg = test::LeagueBuilder()
             .name("Tuesday Men")
             .dateBowled("Jan 5 2027")
             .teams(4, 2)
             .points(1, 1)
             .pageEject()
             .build();
    app.run.saveState = SaveState::saved;
    app.run.recapPending = true;

    setTeam(lg, 0, {"Pin Pals", {305, 320, 355}, 64, 7412, 20});
    setBowler(lg, 0, 1, {"Al Smith", 32, {150, 170, 195}, 2915, 18, 161, 31});
    setBowler(lg, 0, 2, {"Christopher Longname", 0, {0, 0, 0}, 3160, 15, 210, 0});
    setBowler(lg, 0, 3, {"Hal Ng", 32, {155, 150, 160}, 945, 6, 157, 34});
    // The team has two regular slots, so its one sub sits in slot 3. His games count for the team:
    // 305 is Al Smith's 150 plus Hal Ng's 155.
    lg.weekSubCount[0] = 1;

    setTeam(lg, 1, {"Bye", {0, 0, 0}, 0, 0, 0});
    setBowler(lg, 1, 1, {"Vacant One", 0, {0, 0, 0}, 0, 0, 0, 0});
    setBowler(lg, 1, 2, {"Vacant Two", 0, {0, 0, 0}, 0, 0, 0, 0});

    // The team kept Cy Young's blind 175.
    setTeam(lg, 2, {"Splitters", {320, 330, 352}, 58, 7175, 20});
    setBowler(lg, 2, 1, {"Bo Diaz", 38, {140, 155, 162}, 2737, 18, 152, 38});
    setBowler(lg, 2, 2, {"Cy Young", 20, {180, 0, 190}, 2995, 17, 176, 19});

    setTeam(lg, 3, {"Alley Cats", {330, 355, 380}, 54, 7477, 20});
    setBowler(lg, 3, 1, {"Dee Ray", 8, {200, 210, 190}, 3435, 18, 190, 8});
    setBowler(lg, 3, 2, {"Ed Fox", 46, {130, 145, 190}, 2595, 18, 144, 44});

    lg.subCount = 2;
    setSub(lg, 1, {"Hal Ng", 32, {155, 150, 160}, 945, 6, 157, 34});
    // Has a season total but no games this week, so she must be missing from the SUBS part of the
    // sheet.
    setSub(lg, 2, {"Ida Park", 0, {0, 0, 0}, 480, 3, 160, 32});

    // The sheet prints these as stored, so they are worked out by hand from the games above: Ed
    // Fox's 190 + 46 = 236, Dee Ray's 600 + 3 * 8 = 624. Ed Fox came in with (2595 - 465) / 15 =
    // 142, which puts his best game 190 - 142 = 48 over and his series 465 - 426 = 39 over.
    week.weekHighHcpGame = 236;
    week.weekHighHcpGameName = "Ed Fox";
    week.weekHighHcpSeries = 624;
    week.weekHighHcpSeriesName = "Dee Ray";
    week.weekOverAverage = 48;
    week.weekOverAverageName = "Ed Fox";
    week.weekOverSeries = 39;
    week.weekOverSeriesName = "Ed Fox";
}

// Team games include handicap, bowlers' do not: 305 + 64 = 369 stands above Al Smith's 150.
// Averages lose their fraction, 7412 / 20 = 370.6 giving 370. Team games start one column further
// left and are one character wider, so both kinds end in the same column. Christopher Longname has
// no line, and Hal Ng stands only under SUBS.
const Lines recapPrintout = {
    heading,
    rule,
    cols({{1, "Pin Pals"},
          {29, " 369"},
          {34, " 384"},
          {39, " 419"},
          {45, "1172"},
          {55, " 7412"},
          {65, "20"},
          {74, " 370"}}),
    cols({{1, "Al Smith"},
          {25, " 32"},
          {30, "150"},
          {35, "170"},
          {40, "195"},
          {45, " 515"},
          {55, " 2915"},
          {65, "18"},
          {75, "161"}}),
    "",
    // Never bowled: no average, and the closing empty line only ends the team line.
    cols({{1, "Bye"}, {29, "   0"}, {34, "   0"}, {39, "   0"}, {45, "   0"}, {55, "    0"}, {65, " 0"}}),
    cols({{1, "Splitters"},
          {29, " 378"},
          {34, " 388"},
          {39, " 410"},
          {45, "1176"},
          {55, " 7175"},
          {65, "20"},
          {74, " 358"}}),
    cols({{1, "Bo Diaz"},
          {25, " 38"},
          {30, "140"},
          {35, "155"},
          {40, "162"},
          {45, " 457"},
          {55, " 2737"},
          {65, "18"},
          {75, "152"}}),
    cols({{1, "Cy Young"},
          {25, " 20"},
          {30, "180"},
          {35, "  0"},
          {40, "190"},
          {45, " 370"},
          {55, " 2995"},
          {65, "17"},
          {75, "176"}}),
    "",
    cols({{1, "Alley Cats"},
          {29, " 384"},
          {34, " 409"},
          {39, " 434"},
          {45, "1227"},
          {55, " 7477"},
          {65, "20"},
          {74, " 373"}}),
    cols({{1, "Dee Ray"},
          {25, "  8"},
          {30, "200"},
          {35, "210"},
          {40, "190"},
          {45, " 600"},
          {55, " 3435"},
          {65, "18"},
          {75, "190"}}),
    cols({{1, "Ed Fox"},
          {25, " 46"},
          {30, "130"},
          {35, "145"},
          {40, "190"},
          {45, " 465"},
          {55, " 2595"},
          {65, "18"},
          {75, "144"}}),
    "",
    rule,
    cols({{38, "SUBS"}}),
    // A sub's handicap column is next week's handicap, not the one used this week.
    cols({{1, "Hal Ng"},
          {25, " 34"},
          {30, "155"},
          {35, "150"},
          {40, "160"},
          {45, " 465"},
          {55, "  945"},
          {65, " 6"},
          {75, "157"}}),
    rule,
    cols({{34, "High bowlers"}}),
    "",
    cols({{1, "High Handicap game "}, {40, "Ed Fox"}, {70, "  236"}}),
    cols({{1, "High Handicap Series "}, {40, "Dee Ray"}, {70, "  624"}}),
    cols({{1, "Most Pins over average is "}, {40, "Ed Fox"}, {70, "   48"}}),
    cols({{1, "Most Pins over Series is "}, {40, "Ed Fox"}, {70, "   39"}}),
    "\f",
};

TEST(RecapSheet, AbsentBowlerSubByeTeamAndPageEject) {
    Scenario s;
    recapLeague(s.app());
    s.keys("5{Enter}x");
    mainMenu(s.app());
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(linesOf(s.printout()), recapPrintout);
    EXPECT_EQ(s.text(12, 34, 13), "   Printing  ");
    EXPECT_FALSE(s.app().run.recapPending);
    EXPECT_EQ(s.app().run.saveState, SaveState::saved) << "printing is no change to the data";
}

// After the team standings were zeroed the week's scores are still there but no team has games in its
// record: each team line runs on into its first bowler's name, whose figures follow on the next line.
TEST(RecapSheet, TeamLinesWithoutGamesRunOn) {
    Scenario s;
    League& lg = s.league();
    lg = test::LeagueBuilder().teams(2, 1).build();
    setTeam(lg, 0, {"Pin Pals", {150, 170, 195}, 32, 0, 0});
    setBowler(lg, 0, 1, {"Al Smith", 32, {150, 170, 195}, 2915, 18, 161, 31});
    setTeam(lg, 1, {"Splitters", {150, 150, 150}, 0, 0, 0});
    // No pins this week, so no line of his is due despite the 2280 on record, and the Splitters'
    // line has no name to run on into.
    setBowler(lg, 1, 1, {"Bo Diaz", 38, {0, 0, 0}, 2280, 15, 152, 38});
    s.keys("5{Enter}x");
    mainMenu(s.app());
    // Al Smith's name starts at column 67, right behind the two-character games figure at 65. The
    // highs are 0 because no week entry was filled in, and without a page eject the sheet ends
    // with an empty line instead of a form feed.
    const Lines expected = {
        heading,
        rule,
        cols({{1, "Pin Pals"},
              {29, " 182"},
              {34, " 202"},
              {39, " 227"},
              {45, " 611"},
              {55, "    0"},
              {65, " 0"},
              {67, "Al Smith"}}),
        cols({{25, " 32"},
              {30, "150"},
              {35, "170"},
              {40, "195"},
              {45, " 515"},
              {55, " 2915"},
              {65, "18"},
              {75, "161"}}),
        "",
        cols({{1, "Splitters"},
              {29, " 150"},
              {34, " 150"},
              {39, " 150"},
              {45, " 450"},
              {55, "    0"},
              {65, " 0"}}),
        rule,
        cols({{38, "SUBS"}}),
        rule,
        cols({{34, "High bowlers"}}),
        "",
        cols({{1, "High Handicap game "}, {70, "    0"}}),
        cols({{1, "High Handicap Series "}, {70, "    0"}}),
        cols({{1, "Most Pins over average is "}, {70, "    0"}}),
        cols({{1, "Most Pins over Series is "}, {70, "    0"}}),
        "",
    };
    EXPECT_EQ(linesOf(s.printout()), expected);
}

// Escape comes at the ready question, before a line is written, so not even an empty printer file
// may exist.
TEST(RecapSheet, EscapeAtReadyPrinterKeepsTheRecapWarning) {
    Scenario s;
    recapLeague(s.app());
    s.keys("5{Enter}{Esc}");
    EXPECT_THROW(mainMenu(s.app()), GoToMainMenu);
    EXPECT_TRUE(s.app().run.recapPending);
    EXPECT_FALSE(std::filesystem::exists(s.printerFile()));

    // Leaving is tried with the recap still due. The script holds no key to answer the warning, so
    // ScriptEnded shows that the program stopped there to read one.
    s.keys("Q{Enter}");
    EXPECT_THROW(mainMenu(s.app()), ScriptEnded) << "waits at the warning";
    const std::string w(recapWarning);
    EXPECT_EQ(s.text(12, centredColumn(w.size()), static_cast<int>(w.size())), w) << s.dump();
}

// The printer goes off while the sheet is printing. Retried, the sheet is whole, with no line lost or
// doubled; abandoned at the very last line, the recap still counts as not printed.
TEST(RecapSheet, APrintoutThatFailsPartWay) {
    const int last = static_cast<int>(recapPrintout.size());
    struct Case {
        const char* what;
        std::set<int> failAttempts;
        const char* keysAfterReady;  // "Printer not online", then the ready question again
        Lines printed;
        bool recapPending;
    };
    // One attempt is one line, and a failed attempt uses up a number. The sheet has 25 entries:
    // attempt 4 fails and 5 repeats that line, so the last line is attempt 26, which fails too and
    // gets through as 27. In the second case attempt 25 fails with 24 lines already out.
    const Case cases[] = {
        {"retried twice", {4, last + 1}, "rkrk", recapPrintout, false},
        {"abandoned at the last line",
         {last},
         "{Esc}",
         Lines(recapPrintout.begin(), recapPrintout.end() - 1),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        test::FaultyPrinter faulty(s.app().printer);
        faulty.failAttempts = c.failAttempts;
        App app(s.terminal(), faulty, s.app().files);
        app.recover = recoverFromError;
        // Fills the app that prints through the faulty printer; the league in s.app() plays no
        // part in this test.
        recapLeague(app);
        s.keys("5{Enter}x").keys(c.keysAfterReady);
        if (!c.recapPending) {
            mainMenu(app);
        } else {
            EXPECT_THROW(mainMenu(app), GoToMainMenu);
        }
        EXPECT_EQ(s.keysLeft(), 0);
        EXPECT_EQ(linesOf(s.printout()), c.printed);
        EXPECT_EQ(app.run.recapPending, c.recapPending);
    }
}

}  // namespace
}  // namespace veltro
