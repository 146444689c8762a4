#include "scoring/score_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "books/policies.h"
#include "books/sheet_entry.h"
#include "books/weekly_computation.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "league/text.h"
#include "scoring/week_subs.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// Where the walk over the grid stands.
enum class Spot { rowStart, handicap, game1, game2, game3, totals };

// The sheet's own working state.
struct Sheet {
    int16 retotalPass = 0;  // 1: the next pass only shows the stored values and totals
    int16 subsReentry = 0;  // 1: the substitutes were entered again; a row of zeros keeps its handicap
    std::string enteredText;
};

constexpr int handicapColumn = 30;
constexpr int seriesColumn = 65;
constexpr std::array<int, 3> gameColumns = {38, 46, 54};
constexpr int highestScore = 300;

int rowOf(int slot) {
    return slot + 6;
}

int gameIndex(Spot spot) {
    return spot == Spot::game1 ? 0 : spot == Spot::game2 ? 1 : 2;
}

std::string picture4(long double v) {
    return formatPicture("####", v);
}

SlotFigures currentRow(App& app) {
    return bowlerFigures(app.league, app.week.currentTeam, app.week.currentSlot);
}

// The figure the field at `spot` edits.
single& figureAt(App& app, Spot spot) {
    const SlotFigures row = currentRow(app);
    return spot == Spot::handicap ? row.handicapUsed() : row.game(gameIndex(spot) + 1);
}

// A figure's picture stands one column left of its field, and the blank after it wipes the fourth
// character of a signed number typed into the three-character field (a blind score, or a refused
// negative handicap), so that the field shows only the value used.
void printStored(App& app, Spot spot) {
    const single value = figureAt(app, spot);
    const int column = spot == Spot::handicap ? handicapColumn : gameColumns[gameIndex(spot)];
    printAt(app.ui, rowOf(app.week.currentSlot), column - 1, picture4(value) + " ");
}

// The field's edit (none in a pass that only shows), then its stored value shown again when a key
// other than an ordinary one ended it.
void editSpot(App& app, Sheet& sheet, Spot spot) {
    Ui& ui = app.ui;
    if (sheet.retotalPass != 1) {
        int column = spot == Spot::handicap ? handicapColumn : gameColumns[gameIndex(spot)];
        ui.fieldLength = 3;
        if (spot != Spot::handicap && figureAt(app, spot) < 0) {
            --column;
            ui.fieldLength = 4;
        }
        locate(ui, rowOf(app.week.currentSlot), column);
        editField(ui);
        sheet.enteredText = ui.fieldText;
    }
    if (!ui.keyCode.empty()) printStored(app, spot);
}

// Nobody bowls above 300 pins, nor a blind score of more; a handicap is never negative. False when the
// entry is refused and the same field is to be edited again.
bool storeSpot(App& app, const Sheet& sheet, Spot spot) {
    const double value = valueOfText(sheet.enteredText);
    const bool refused =
        spot == Spot::handicap ? value > highestScore || value < 0 : std::fabs(value) > highestScore;
    if (refused) {
        beep(app.ui);
        return false;
    }
    if (!sheet.enteredText.empty()) {
        figureAt(app, spot) = static_cast<single>(value);
        // A game typed by hand is no longer the policy's.
        if (spot != Spot::handicap) clearMark(app.week.marks, app.week.currentTeam, app.week.currentSlot);
    }
    printStored(app, spot);
    return true;
}

// The free row under the totals says what the keys of the policies do, and then what a mark gave; it
// stays empty for a league that has none.
int markRow(const App& app) {
    return app.week.lastSlot + 11;
}
void showMarkHint(App& app, const LeaguePolicies& p) {
    if (!anyPolicySet(p)) return;
    printCentred(app.ui, "A in a game: bowler absent  -  V: place vacant", markRow(app));
}

// "A" or "V" typed in a game field of a league with a policy: the row marked absent or vacant.
std::optional<RowMark> askedMark(App& app, const Sheet& sheet, Spot spot) {
    if (spot == Spot::handicap) return std::nullopt;
    const std::string key = upperCase(trimBlanks(sheet.enteredText));
    if (key != "A" && key != "V") return std::nullopt;
    if (!anyPolicySet(journalOf(app).policies())) return std::nullopt;
    return key == "A" ? RowMark::absent : RowMark::vacant;
}

// The row filled in from the policy, all three games, and the free row saying what was given. False
// when the policies give this row nothing (or it is a substitute's, who is there to bowl).
bool markCurrentRow(App& app, RowMark asked) {
    League& lg = app.league;
    WeekEntry& w = app.week;
    const int t = w.currentTeam;
    const int slot = w.currentSlot;
    if (slot > lg.bowlersPerTeam) {
        beep(app.ui);
        return false;
    }
    const LeaguePolicies p = journalOf(app).policies();
    const int weeks = asked == RowMark::absent ? journalOf(app).absentWeeks(t, lg.bowlerName[t][slot]) : 0;
    const RowMark given = markEntry(lg, w.marks, p, t, slot, asked, weeks);
    if (given == RowMark::none) {
        beep(app.ui);
        // An absentee's score worked from an average needs one: the free row says so.
        const bool fromAverage =
            p.absentee == AbsenteeRule::averageLess || p.absentee == AbsenteeRule::percentOfAverage;
        if (asked == RowMark::absent && fromAverage && currentRow(app).average() == 0) {
            printAt(app.ui, markRow(app), 7, std::string(66, ' '));
            printCentred(app.ui, "no average yet: type the blind score", markRow(app));
        }
        return false;
    }
    for (Spot g : {Spot::handicap, Spot::game1, Spot::game2, Spot::game3}) {
        if (g != Spot::handicap || !isScratch(lg)) printStored(app, g);
    }
    const SlotFigures row = currentRow(app);
    const std::string said = trimBlanks(lg.bowlerName[t][slot]) +
                             (given == RowMark::absent ? " absent" : " vacant") + ": " +
                             std::to_string(static_cast<int>(-row.game(1))) + " a game";
    printAt(app.ui, markRow(app), 7, std::string(66, ' '));
    printCentred(app.ui, said, markRow(app));
    return true;
}

// An absent bowler without a blind score brings no handicap to the team.
// After the substitutes were entered again a row of zeros keeps its handicap.
void zeroCheck(App& app, const Sheet& sheet) {
    if (sheet.subsReentry != 0) return;
    if (dropAbsentHandicap(currentRow(app)) && !isScratch(app.league)) printStored(app, Spot::handicap);
}

Spot nextRowStart(App& app) {
    ++app.week.currentSlot;
    return Spot::rowStart;
}

Spot following(Spot spot) {
    switch (spot) {
        case Spot::handicap:
            return Spot::game1;
        case Spot::game1:
            return Spot::game2;
        case Spot::game2:
            return Spot::game3;
        default:
            return Spot::rowStart;
    }
}

// Where the key code that ended the field at `spot` leads; an ordinary key stores the field first.
Spot move(App& app, Sheet& sheet, Spot spot) {
    WeekEntry& w = app.week;
    const std::string& key = app.ui.keyCode;
    if (key == "U") {
        if (w.currentSlot > 1) --w.currentSlot;
        return spot;
    }
    if (key == "D") {
        if (w.currentSlot < w.lastSlot) ++w.currentSlot;
        return spot;
    }
    if (key == "L") {
        switch (spot) {
            case Spot::game1:
                if (!isScratch(app.league)) return Spot::handicap;
                if (w.currentSlot > 1) --w.currentSlot;
                return Spot::game3;
            case Spot::game2:
                return Spot::game1;
            case Spot::game3:
                return Spot::game2;
            default:
                return Spot::handicap;
        }
    }
    if (key == "E") return Spot::totals;
    if (key == "R") return spot == Spot::game3 ? nextRowStart(app) : following(spot);

    if (const std::optional<RowMark> mark = askedMark(app, sheet, spot)) {
        if (!markCurrentRow(app, *mark)) return spot;
        return nextRowStart(app);
    }
    if (!storeSpot(app, sheet, spot)) return spot;
    if (spot != Spot::game3) return following(spot);
    zeroCheck(app, sheet);
    return nextRowStart(app);
}

Spot atRowStart(App& app, Sheet& sheet) {
    sheet.enteredText.clear();
    if (app.week.currentSlot > app.week.lastSlot) return Spot::totals;
    if (isScratch(app.league)) return Spot::game1;
    const SlotFigures row = currentRow(app);
    // A known handicap is not asked: the key that left the previous field moves on as if from here.
    if (row.handicapUsed() > 0 || row.average() > 0) return move(app, sheet, Spot::handicap);
    return Spot::handicap;
}

void walkGrid(App& app, Sheet& sheet) {
    app.week.currentSlot = 1;
    Spot spot = Spot::rowStart;
    while (spot != Spot::totals) {
        if (spot == Spot::rowStart) {
            spot = atRowStart(app, sheet);
            continue;
        }
        editSpot(app, sheet, spot);
        spot = move(app, sheet, spot);
    }
}

// The sheet's totals, computed and then shown: each row's series, and the rows of the team's games.
void totals(App& app) {
    League& lg = app.league;
    const WeekEntry& w = app.week;
    Ui& ui = app.ui;
    const int t = w.currentTeam;
    const SheetTotals sums = totalSheet(lg, t, w.lastSlot);
    const ConstTeamFigures team = teamFigures(lg, t);
    const bool supplied = isTeamHandicapSupplied(lg);

    for (int slot = 1; slot <= w.lastSlot; ++slot) {
        printAt(ui, rowOf(slot), seriesColumn, picture4(bowlerFigures(lg, t, slot).series()));
    }

    // The team handicap of each game also stands in the handicap column of the three total rows, where
    // the bowlers' handicaps made it.
    const bool handicapColumnShown = !supplied && !isScratch(lg);
    const bool handicapRowsShown = supplied || !isScratch(lg);
    const int scratchRow = w.lastSlot + 8;
    for (int g = 0; g < 3; ++g) printAt(ui, scratchRow, gameColumns[g] - 1, picture4(sums.scratch[g]));
    printAt(ui, scratchRow, seriesColumn, picture4(team.seriesScratch()));
    if (handicapColumnShown) printAt(ui, scratchRow, handicapColumn - 1, picture4(team.gameHandicap(1)));

    const int handicapRow = w.lastSlot + 9;
    if (handicapRowsShown) {
        for (int g = 0; g < 3; ++g) {
            printAt(ui, handicapRow, gameColumns[g] - 1, picture4(team.gameHandicap(g + 1)));
        }
        printAt(ui, handicapRow, seriesColumn, picture4(team.handicapSeries()));
    }
    if (handicapColumnShown) printAt(ui, handicapRow, handicapColumn - 1, picture4(team.gameHandicap(2)));

    const int withHandicapRow = w.lastSlot + 10;
    if (handicapRowsShown) {
        for (int g = 0; g < 3; ++g)
            printAt(ui, withHandicapRow, gameColumns[g] - 1, picture4(sums.withHandicap[g]));
        printAt(ui, withHandicapRow, seriesColumn, picture4(team.seriesWithHandicap()));
    }
    if (handicapColumnShown) {
        printAt(ui, withHandicapRow, handicapColumn - 1, picture4(team.gameHandicap(3)));
    }
}

void askTeamPoints(App& app) {
    League& lg = app.league;
    Ui& ui = app.ui;
    ui.boxSpec = "118252055";
    drawBoxHere(ui);
    printAt(ui, 19, 28, "Team Points per game ");
    double points = 0;
    for (;;) {
        locate(ui, 19, 50);
        ui.fieldLength = 3;
        editField(ui);
        points = valueOfText(ui.fieldText);
        if (points >= 0) break;
        beep(ui);
    }
    storeTeamPoints(lg, app.week.currentTeam, points);
    for (int r = 18; r <= 20; ++r) printAt(ui, r, 25, std::string(30, ' '));
}

// The sheet of the rows seatWeekSubs has set.
void drawSheet(App& app) {
    const League& lg = app.league;
    const WeekEntry& w = app.week;
    Ui& ui = app.ui;
    const int t = w.currentTeam;
    cls(ui);
    ui.keyCode.clear();

    ui.boxSpec = "20305217606" + std::to_string(w.lastSlot + 7);
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, lg.teamName[t], 2);
    showBlindHint(app);
    showMarkHint(app, journalOf(app).policies());
    printAt(ui, 4, 15, "              Handi    1st     2nd     3rd        total");
    printAt(ui, 5, 15, "               cap.   game    game    game         pins");

    for (int slot = 1; slot <= w.lastSlot; ++slot) {
        printAt(ui, rowOf(slot), 7, lg.bowlerName[t][slot]);
        setNormalColours(ui);
        if (!isScratch(lg)) printAt(ui, rowOf(slot), handicapColumn, "___");
        for (int column : gameColumns) printAt(ui, rowOf(slot), column, "___");
    }
    if (isTeamHandicapSupplied(lg)) askTeamPoints(app);
}

void entryPass(App& app, Sheet& sheet, bool showTotalHint) {
    Ui& ui = app.ui;
    if (showTotalHint && sheet.retotalPass == 1) {
        ui.boxSpec = "222252455";
        drawBoxHere(ui);
        setAlertColours(ui);
        printAt(ui, 23, 30, " Press ESC to total ");
    }
    // A pass that reads no keys cannot obey an arrow left by the team points field: it would walk the
    // same fields for ever. It goes on as after Enter.
    if (sheet.retotalPass == 1 && (ui.keyCode == "U" || ui.keyCode == "D" || ui.keyCode == "L")) {
        ui.keyCode.clear();
    }
    setNormalColours(ui);
    clearTeamHandicap(app.league, app.week.currentTeam);
    walkGrid(app, sheet);
    totals(app);
}

bool confirmed(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        ui.promptText = "Is this correct (y/n)? ";
        ui.promptUsesField = 0;
        askPrompt(ui);
        if (ui.fieldText == "Y") return true;
        if (ui.fieldText == "N") return false;
        beep(ui);
    }
}

// 1 to enter the substitutes and scores again, 2 the scores only. Either way the next pass only shows
// and totals; the pass of choice 2 totals at once, on the Escape code.
int askGoOver(App& app, Sheet& sheet) {
    Ui& ui = app.ui;
    for (;;) {
        ui.boxSpec = "222142466";
        drawBoxHere(ui);
        sheet.retotalPass = 1;
        setAlertColours(ui);
        printAt(ui, 23, 21, "1.Subs & Scores - 2. Scores only (1/2):");
        ui.fieldLength = 1;
        editField(ui);
        setNormalColours(ui);
        showBlindHint(app);
        ui.promptUsesField = 0;
        const int choice = findPosition("12", ui.fieldText);
        if (choice != 0) {
            ui.keyCode = "E";
            return choice;
        }
        beep(ui);
    }
}

}  // namespace

void showBlindHint(App& app) {
    Ui& ui = app.ui;
    colour(ui, 0, 3);
    printAt(ui, 22, 12, std::string(54, chars::upperHalf));
    for (int r = 23; r <= 25; ++r) printAt(ui, r, 12, std::string(54, ' '));
    colour(ui, 0, 3);
    printCentred(ui, "Blind scores must be a negative number, example -160 ", 1);
}

namespace {

void runSheet(App& app, Sheet& sheet) {
    bool showTotalHint = true;
    for (;;) {
        entryPass(app, sheet, showTotalHint);
        showTotalHint = false;
        if (sheet.retotalPass == 1) {
            // The values are on the screen again; now they can be edited, from the first row.
            sheet.retotalPass = 0;
            app.ui.keyCode.clear();
            continue;
        }
        if (confirmed(app)) return;
        showTotalHint = true;
        if (askGoOver(app, sheet) == 1) {
            app.week.firstSlotToClear = static_cast<int16>(app.league.bowlersPerTeam + 1);
            sheet.subsReentry = 1;
            clearTeamGames(app);
            seatWeekSubs(app.league, app.week);
            drawSheet(app);
        }
    }
}

}  // namespace

void enterScoreSheet(App& app) {
    Sheet sheet;
    seatWeekSubs(app.league, app.week);
    drawSheet(app);
    runSheet(app, sheet);
}

void goOverScoreSheet(App& app) {
    Sheet sheet;
    seatWeekSubs(app.league, app.week);
    drawSheet(app);
    // A first pass that only shows the figures the rows hold, and totals them.
    sheet.retotalPass = 1;
    app.ui.keyCode.clear();
    runSheet(app, sheet);
}

}  // namespace veltro
