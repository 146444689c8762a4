#include "season/high_games_edit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "league/numbers.h"
#include "league/rules.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// Only the men's or the mixed lists reach past entry 24.
int lastEntry(const League& lg) {
    return isNotMixed(lg) ? 24 : highEntries;
}

// A name and its trail of dots fill 21 columns; an empty entry has no dots.
std::string dottedName(const std::string& name) {
    if (name.empty()) return name;
    const std::size_t fill = name.size() < 21 ? 21 - name.size() : 0;
    return name + std::string(fill, '.');
}

void showList(App& app) {
    const League& lg = app.league;
    Ui& ui = app.ui;
    cls(ui);
    ui.boxSpec = "202042176";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "[ Change High Games Options ]", 2);
    setNormalColours(ui);
    for (int k = 1; k <= 18; ++k) {
        const int row = k + 2;
        printAt(ui, row, 6, formatPicture("###", k));
        printAt(ui, row, 11, dottedName(lg.highName[k]));
        printAt(ui, row, 33, formatPicture("####", lg.highScore[k]));
        if (k > 6 && isNotMixed(lg)) continue;
        const int right = k + 18;
        printAt(ui, row, 44, formatPicture("###", right));
        printAt(ui, row, 48, dottedName(lg.highName[right]));
        printAt(ui, row, 70, formatPicture("###", lg.highScore[right]));
    }
}

// The entry to change, or 0 for Escape. The list stays on the screen while a wrong number is retyped.
int askEntry(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        ui.hintText = "Number to change ";
        showEscHint(ui);
        ui.fieldLength = 2;
        editField(ui);
        if (ui.keyCode == "E") return 0;
        const int16 choice = toInt16(static_cast<long double>(valueOfText(ui.fieldText)));
        if (choice >= 1 && choice <= lastEntry(app.league)) return choice;
        beep(ui);
    }
}

// The old value in the upper box, the new one typed in the lower.
void drawChangeScreen(Ui& ui, const std::string& hint, const std::string& current) {
    cls(ui);
    ui.boxSpec = "210281252";
    clearAndDrawBox(ui);
    ui.hintText = hint;
    showEscHint(ui);
    printCentred(ui, current, 11);
    ui.boxSpec = "214281652";
    drawBoxHere(ui);
}

// False when the entry's change was abandoned.
bool askName(App& app, int entry) {
    Ui& ui = app.ui;
    drawChangeScreen(ui, "<ENTER> To Keep Old Name", app.league.highName[entry]);
    setAlertColours(ui);
    printCentred(ui, " [ New Name ]", 14);
    colour(ui, 15, 4);
    locate(ui, 15, 30);
    ui.fieldLength = 20;
    editField(ui);
    if (ui.keyCode == "E") return false;
    if (!ui.fieldText.empty()) app.league.highName[entry] = ui.fieldText;
    return true;
}

// A score beyond what an entry can hold is a slip of the finger: it is refused and asked again,
// rather than stored as some other figure.
void askScore(App& app, int entry) {
    Ui& ui = app.ui;
    for (;;) {
        std::string current = plainNumber(app.league.highScore[entry]);
        if (!current.empty() && current.back() == ' ') current.pop_back();
        drawChangeScreen(ui, "<ENTER> To Keep Old Score", current);
        printAt(ui, 15, 30, "New Score ");
        locate(ui, 15, 44);
        ui.fieldLength = 5;
        editField(ui);
        if (ui.keyCode == "E" || ui.fieldText.empty()) return;
        const long double typed = std::nearbyint(static_cast<long double>(valueOfText(ui.fieldText)));
        if (typed < std::numeric_limits<int16>::min() || typed > std::numeric_limits<int16>::max()) {
            beep(ui);
            continue;
        }
        app.league.highScore[entry] = toInt16(typed);
        return;
    }
}

}  // namespace

void changeHighGames(App& app) {
    for (;;) {
        app.run.saveState = SaveState::changed;
        showList(app);
        const int entry = askEntry(app);
        if (entry == 0) return;
        if (askName(app, entry)) askScore(app, entry);
    }
}

}  // namespace veltro
