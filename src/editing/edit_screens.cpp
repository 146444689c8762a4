/*
 * Draws the screens the corrections share and reads the answers typed on them. The show functions
 * only draw, and so does askNameOrScore; the other ask functions and chooseBowler loop until the
 * answer is in range and return it. Input goes through editOrLeave, which leaves the text in the
 * Ui for typedNumber and typedTeam to read, so they must be called before another field is edited.
 */
#include "editing/edit_screens.h"

#include <algorithm>

#include "league/numbers.h"
#include "league/rules.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// The parameter's type accepts an array of exactly eight lines, which fill rows 5 to 12.
void showFieldMenu(App& app, const std::string& title, const char* const (&lines)[8]) {
    Ui& ui = app.ui;
    ui.boxSpec = "203251455";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, title, 3);
    setNormalColours(ui);
    for (int i = 0; i < 8; ++i) printAt(ui, 5 + i, 30, lines[i]);
    ui.hintText = "Enter Choice 1-8 ";
}

}  // namespace

void askNameOrScore(App& app, const std::string& name) {
    Ui& ui = app.ui;
    ui.hintText = "<1) Name Or <2> Score (1-2)";
    ui.boxSpec = "206250855";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, name, 7);
    ui.boxSpec = "210251355";
    drawBoxHere(ui);
    printAt(ui, 11, 33, "1...Change name");
    printAt(ui, 12, 33, "2...Change score");
    showEscHint(ui);
    setNormalColours(ui);
}

void showNewNameBox(App& app, const std::string& name, const std::string& hint) {
    Ui& ui = app.ui;
    ui.boxSpec = "209251155";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, name, 10);
    ui.hintText = hint;
    showEscHint(ui);
    ui.boxSpec = "214241656";
    drawBoxHere(ui);
    printAt(ui, 15, 26, "New Name:");
}

void showTeamFieldMenu(App& app, const std::string& title) {
    static constexpr const char* lines[8] = {
        "1....Grand total", "2....Series scratch", "3....Series handicap", "4....Game 1",
        "5....Game 2",      "6....Game 3",         "7....Games won",       "8....Games bowled",
    };
    showFieldMenu(app, title, lines);
}

void showPlayerFieldMenu(App& app, const std::string& title) {
    static constexpr const char* lines[8] = {
        "1....Game 1",  "2....Game 2",       "3....Game 3",   "4....Series",
        "5....Average", "6....No. of games", "7....Handicap", "8....Grand total",
    };
    showFieldMenu(app, title, lines);
    // A mixed league's games go to the men's or the women's lists, so the sex can be put right too,
    // on the free row under the figures.
    if (isMixed(app.league)) printAt(app.ui, 13, 30, "9....Sex");
}

void showBowlerList(App& app, int t) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    // Held to 0 .. maxSlot so that the loop below never reads a name outside the team's slots.
    // With 5 bowlers the names take rows 11 to 15 and the box text gets 16, one row past the last
    // name.
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    ui.boxSpec = "21025" + twoDigits(bowlers + 11) + "55";
    clearAndDrawBox(ui);
    for (int b = 1; b <= bowlers; ++b) {
        printAt(ui, 10 + b, 26, plainNumber(static_cast<int16>(b)) + ".. " + lg.bowlerName[t][b]);
    }
}

int chooseBowler(App& app, int t) {
    Ui& ui = app.ui;
    showBowlerList(app, t);
    for (;;) {
        ui.hintText = "Bowlers No.";
        showEscHint(ui);
        setNormalColours(ui);
        editOrLeave(ui, 2);
        const int slot = typedNumber(ui);
        if (slot >= 1 && slot <= app.league.bowlersPerTeam) return slot;
        beep(ui);
    }
}

int askTeamOf(App& app, const char* hint) {
    Ui& ui = app.ui;
    for (;;) {
        ui.hintText = hint;
        showEscHint(ui);
        editOrLeave(ui, 2);
        const int t = typedTeam(app);
        if (t >= 0) return t;
        beep(ui);
    }
}

int askSubNumber(App& app, const char* hint) {
    Ui& ui = app.ui;
    for (;;) {
        ui.hintText = hint;
        showEscHint(ui);
        setNormalColours(ui);
        editOrLeave(ui, 2);
        // A fraction that rounds to 0 would name the list's working entry, which no sub owns.
        const int s = typedNumber(ui);
        // Both limits apply, the fixed size of the list and the number of subs the league has now,
        // so an unfilled entry is refused.
        if (s >= 1 && s <= maxSubNumber && static_cast<single>(s) <= app.league.subCount) return s;
        beep(ui);
    }
}

void editOrLeave(Ui& ui, int16 length) {
    // The throw saves the callers from testing for Escape after each field, but it also skips the
    // rest of their work, so a correction should store its value after the last question.
    ui.fieldLength = length;
    editField(ui);
    if (ui.keyCode == "E") throw BackToEditMenu{};
}

int typedNumber(const Ui& ui) {
    return toInt16(valueOfText(ui.fieldText));
}

int typedTeam(const App& app) {
    const int n = typedNumber(app.ui);
    // Teams are typed from 1 and stored from 0: a 3 gives index 2, and a 0 or a number past the
    // limit gives -1. Callers must test for -1 before using it as an index.
    return n >= 1 && n <= std::min<int>(numberOfTeams(app.league), maxTeamIndex) ? n - 1 : -1;
}

}  // namespace veltro
