/*
 * Lays out the standing sheet line by line at fixed print columns, from figures that are already
 * worked out. The menu command takes the week from sheetWeek, then runs the readiness check, the
 * lines and the finish inside printReport. The printing functions share the printer's open line:
 * text is placed on it from left to right until endLine closes it. An odd count of subs leaves
 * that line open, so whatever prints next has to look at lineOpen first.
 */
#include "reports/standing_sheet.h"

#include <optional>
#include <string>
#include <vector>

#include "books/standing_figures.h"
#include "context/device.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "reports/print_frame.h"
#include "reports/sheet_week.h"
#include "screen/ui.h"

namespace veltro {
namespace {

// Serves both the current standings and the first half's, so it reads nothing but f.standings; a
// first-half caller fills in no other figure.
void printStandings(App& app, const StandingFigures& f) {
    printTextAt(app, 7, "Team Name");
    printTextAt(app, 44, "Won");
    printTextAt(app, 49, "Lost");
    printTextAt(app, 60, "Total");
    printTextAt(app, 70, "Average");
    endLine(app);
    printRule(app, 79);
    for (const TeamStanding& row : f.standings) {
        printTextAt(app, 1, row.team);
        printTextAt(app, 45, plainNumber(row.won));
        // The mark is printed straight after the won figure, without a column of its own.
        if (row.unearned) printText(app, "u");
        printTextAt(app, 51, plainNumber(row.lost));
        printPictureAt(app, 58, "######", row.totalPins);
        if (row.average) {
            printPictureAt(app, 71, "####", *row.average);
        } else {
            printText(app, " ");
        }
        endLine(app);
    }
    endLine(app);
}

// One row of the four-column block: scratch game, handicap game, scratch series, handicap series.
void printHandicapHighRow(App& app, const HighGroup& group, std::size_t place) {
    // A name is cut to 13 characters to stay clear of its score: the first list's name fills
    // columns 1 to 13 and its score picture starts at 15.
    static constexpr int nameAt[] = {1, 20, 40, 60};
    static constexpr int scoreAt[] = {15, 35, 55, 75};
    for (std::size_t c = 0; c < group.lists.size() && c < 4; ++c) {
        const HighEntry& e = group.lists[c].places[place];
        printTextAt(app, nameAt[c], e.name.substr(0, 13));
        printPictureAt(app, scoreAt[c], "####", e.score);
    }
    endLine(app);
}

// A scratch league has no handicap results: only the scratch game and the scratch series.
void printScratchHighRow(App& app, const HighGroup& group, std::size_t place) {
    // With two lists instead of four, each name has 25 columns before its score and is printed
    // uncut.
    static constexpr int nameAt[] = {6, 46};
    static constexpr int scoreAt[] = {31, 71};
    for (std::size_t c = 0; c < group.lists.size() && c < 2; ++c) {
        const HighEntry& e = group.lists[c].places[place];
        printTextAt(app, nameAt[c], e.name);
        printPictureAt(app, scoreAt[c], "####", e.score);
    }
    endLine(app);
}

void printHighGames(App& app, const StandingFigures& f) {
    if (f.handicapLeague) {
        // The headings are fixed strings, so they must be changed together with the column tables
        // of the two row functions.
        printLine(app, "High Scratch  Game High Handicap  Game High Scratch Series High Handicap Series");
    } else {
        printLine(app, "     High       Scratch       Game           High      Scratch      Series");
    }
    printRule(app, 79);
    // Teams, then bowlers (men in a mixed league), then women in a mixed league only.
    for (const HighGroup& group : f.highGames) {
        // Three places are read from each printed list without a size check, so every list must
        // hold at least three entries.
        for (std::size_t place = 0; place < 3; ++place) {
            if (f.handicapLeague) {
                printHandicapHighRow(app, group, place);
            } else {
                printScratchHighRow(app, group, place);
            }
        }
        endLine(app);
    }
}

struct HalfColumns {
    int name, handicap, grandTotal, gamesBowled, average;
};
constexpr HalfColumns leftHalf{1, 21, 24, 30, 34};
// Not the left half moved by one fixed distance: name, handicap and average lie 40 columns further
// right, total and games 41.
constexpr HalfColumns rightHalf{41, 61, 65, 71, 74};

void printBowlerHalf(App& app, const StandingFigures& f, const HalfColumns& at, const PlayerFigures& p) {
    printTextAt(app, at.name, p.name);
    if (f.handicapLeague) printPictureAt(app, at.handicap, "###", p.handicap);
    printPictureAt(app, at.grandTotal, "#####", p.totalPins);
    printPictureAt(app, at.gamesBowled, "##", p.games);
    printPictureAt(app, at.average, "###", p.average);
}

// The column a name centred on `centre` starts at; a half column goes to the even one.
int centredOn(int centre, const std::string& name) {
    // For centre 20, a name of 7 characters gives 16.5 and one of 9 gives 15.5; both start at
    // column 16.
    return toInt16(centre - static_cast<long double>(name.size()) / 2);
}

void printBowlers(App& app, const StandingFigures& f) {
    printTextAt(app, 1, "Bowler's Name");
    printTextAt(app, 19, "Hdcp");
    printTextAt(app, 25, "Tpins");
    printTextAt(app, 31, "Gms");
    printTextAt(app, 35, "Ave");
    printTextAt(app, 40, "Bowler's Name");
    printTextAt(app, 59, "Hdcp");
    printTextAt(app, 65, "Tpins");
    printTextAt(app, 71, "Gms");
    printTextAt(app, 75, "Ave");
    endLine(app);
    printRule(app, 79);
    // The first half of the teams goes left and the second half right: with eight teams, team 0
    // stands beside team 4.
    const std::size_t half = f.teams.size() / 2;
    for (std::size_t left = 0; left < half; ++left) {
        const TeamBowlers& l = f.teams[left];
        const TeamBowlers& r = f.teams[left + half];
        printTextAt(app, centredOn(20, l.team), l.team);
        printTextAt(app, centredOn(60, r.team), r.team);
        endLine(app);
        // The first endLine closes the line of team names, the second leaves a blank line under
        // it.
        endLine(app);
        // The left team's count drives both halves, so the right team must list at least as many
        // bowlers.
        for (std::size_t b = 0; b < l.bowlers.size(); ++b) {
            printBowlerHalf(app, f, leftHalf, l.bowlers[b]);
            printBowlerHalf(app, f, rightHalf, r.bowlers[b]);
            endLine(app);
        }
    }
}

void printSubs(App& app, const StandingFigures& f) {
    if (!f.subsListed) return;
    // 35 + 8 + 36 characters make 79, the width of the rules.
    printLine(app, std::string(35, '=') + "[ SUBS ]" + std::string(36, '='));
    // Two subs a line; an odd last sub's line is ended by the finishing line.
    for (std::size_t i = 0; i < f.subs.size(); i += 2) {
        printBowlerHalf(app, f, leftHalf, f.subs[i]);
        if (i + 1 >= f.subs.size()) break;
        printBowlerHalf(app, f, rightHalf, f.subs[i + 1]);
        endLine(app);
    }
}

// Below the sheet of a split season: the first half's final standings and its winner.
void printFirstHalf(App& app, const std::vector<TeamStanding>& firstHalf) {
    // Without a legend, an odd last sub's line is still open here and would run into the blank
    // line.
    if (app.print.lineOpen) endLine(app);
    endLine(app);
    printLine(app, std::string(31, '=') + "[ FIRST HALF ]" + std::string(34, '='));
    StandingFigures f;
    f.standings = firstHalf;
    printStandings(app, f);
    // The winner is simply the first row, so the standings must arrive in final order and not be
    // empty.
    printLine(app, "First Half Winner: " + firstHalf.front().team);
}

}  // namespace

void printStandingLines(App& app, const SeasonWeek& w) {
    printLeagueHeader(app);
    printStandings(app, w.standing);
    printHighGames(app, w.standing);
    printBowlers(app, w.standing);
    printSubs(app, w.standing);
    // An empty legend leaves out the rule as well.
    if (const std::string legend = standingLegend(w.standing); !legend.empty()) {
        // An odd last sub's line is still open: the legend starts a line of its own.
        if (app.print.lineOpen) endLine(app);
        printRule(app, 79);
        printLine(app, legend);
    }
    if (w.firstHalf) printFirstHalf(app, *w.firstHalf);
}

void printStandingSheet(App& app) {
    cls(app.ui);
    // The week is read once, before printing starts, so all parts of the sheet come from the same
    // figures.
    const SeasonWeek w = sheetWeek(app);
    printReport(app, "standing sheet", [&] {
        checkPrinterReady(app);
        printStandingLines(app, w);
        finishPrintout(app);
    });
    cls(app.ui);
}

}  // namespace veltro
