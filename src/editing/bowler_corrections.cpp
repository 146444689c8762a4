#include "editing/bowler_corrections.h"

#include <cmath>

#include "editing/edit_screens.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "scoring/average_period.h"
#include "scoring/sub_list.h"
#include "scoring/week_setup.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// A bowler's or a sub's figure as typed: a whole number of pins, halves to even. Held in the figure's
// own width rather than 16 bits, so that a season's grand total above 32767 is kept to the pin.
single wholeFigure(double typed) {
    return static_cast<single>(std::nearbyint(typed));
}

// The figure behind each number (1 .. 8) of the player figure menu; 9, offered in a mixed league
// only, is the sex.
constexpr int averageNumber = 5;
constexpr int sexNumber = 9;
single& menuFigure(BowlerFigures f, int number) {
    switch (number) {
        case 1:
        case 2:
        case 3:
            return f.game(number);
        case 4:
            return f.series();
        case averageNumber:
            return f.average();
        case 6:
            return f.gamesBowled();
        case 7:
            return f.handicap();
        default:
            return f.grandTotal();
    }
}

// True for a figure, false for the name; a refused answer asks the question again.
bool nameOrFigure(App& app, const std::string& name) {
    Ui& ui = app.ui;
    for (;;) {
        askNameOrScore(app, name);
        editOrLeave(ui, 1);
        const double answer = valueOfText(ui.fieldText);
        const int rounded = toInt16(answer);
        if (answer != 0 && rounded <= 2) return rounded == 2;
        beep(ui);
    }
}

int askFigureNumber(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        showEscHint(ui);
        editOrLeave(ui, 1);
        const int number = typedNumber(ui);
        if (number >= 1 && number <= 8) return number;
        if (number == sexNumber && isMixed(app.league)) return number;
        beep(ui);
    }
}

// A place whose season figures are corrected down to no average and no games is a newcomer's: the
// handicap used this week was the leaver's, so it goes with the figures and the next score sheet asks
// hers rather than bowling her on his.
void forgetLeaversHandicap(BowlerFigures f, int number) {
    if (number >= averageNumber && f.average() == 0 && f.gamesBowled() == 0) f.handicapUsed() = 0;
}

void showOldScore(Ui& ui, single figure) {
    printAt(ui, 17, 32, "Old score " + plainNumber(figure));
    printAt(ui, 18, 32, "New score:");
}

void correctBowlerName(App& app, int t, int slot) {
    Ui& ui = app.ui;
    std::string& name = app.league.bowlerName[t][slot];
    for (;;) {
        cls(ui);
        showNewNameBox(app, name, "Enter New Name");
        editOrLeave(ui, 20);
        if (!ui.fieldText.empty()) {
            name = ui.fieldText;
            return;
        }
        beep(ui);
    }
}

void correctBowlerFigure(App& app, int t, int slot) {
    Ui& ui = app.ui;
    League& lg = app.league;
    cls(ui);
    showPlayerFieldMenu(app, "[ " + lg.bowlerName[t][slot] + " ]");
    ui.hintText = "Score To Correct";
    const int number = askFigureNumber(app);
    if (number == sexNumber) {
        askBowlerSex(app, t, slot);
        return;
    }
    if (number == averageNumber && keepsBookAverages(lg)) {
        askBowlerAverageMode(app, t, slot);
        forgetLeaversHandicap(bowlerFigures(lg, t, slot), number);
        return;
    }
    locate(ui, 23, 32);
    ui.hintText = "Enter new score";
    showEscHint(ui);
    ui.boxSpec = "216251955";
    drawBoxHere(ui);
    single& figure = menuFigure(bowlerFigures(lg, t, slot), number);
    for (;;) {
        setAlertColours(ui);
        showOldScore(ui, figure);
        setNormalColours(ui);
        editOrLeave(ui, 5);
        if (!ui.fieldText.empty()) {
            figure = wholeFigure(valueOfText(ui.fieldText));
            forgetLeaversHandicap(bowlerFigures(lg, t, slot), number);
            return;
        }
        beep(ui);
    }
}

void correctSubFigure(App& app, int s) {
    Ui& ui = app.ui;
    League& lg = app.league;
    cls(ui);
    showPlayerFieldMenu(app, "[ " + lg.subName[s] + " ]");
    ui.hintText = "Enter Choice";
    const int number = askFigureNumber(app);
    if (number == sexNumber) {
        app.week.chosenSub = static_cast<single>(s);
        askSubSex(app);
        return;
    }
    single& figure = menuFigure(subFigures(lg, s), number);
    for (;;) {
        ui.boxSpec = "216251955";
        drawBoxHere(ui);
        setNormalColours(ui);
        showOldScore(ui, figure);
        app.week.chosenSub = static_cast<single>(s);
        if (number == averageNumber && keepsBookAverages(lg)) {
            askSubAverageMode(app);
            forgetLeaversHandicap(subFigures(lg, s), number);
            return;
        }
        ui.fieldLength = 5;
        editField(ui);
        // The empty field is refused before Escape is looked at, so Escape on it only beeps.
        if (ui.fieldText.empty()) {
            beep(ui);
            continue;
        }
        if (ui.keyCode == "E") throw BackToEditMenu{};
        figure = wholeFigure(valueOfText(ui.fieldText));
        forgetLeaversHandicap(subFigures(lg, s), number);
        return;
    }
}

}  // namespace

void correctBowler(App& app) {
    League& lg = app.league;
    showTeamList(app, "[ Teams ]");
    const int t = askTeamOf(app, "Bowlers Team Number ");
    cls(app.ui);
    const int slot = chooseBowler(app, t);
    if (nameOrFigure(app, lg.bowlerName[t][slot])) {
        correctBowlerFigure(app, t, slot);
    } else {
        correctBowlerName(app, t, slot);
    }
}

void correctSub(App& app) {
    Ui& ui = app.ui;
    League& lg = app.league;
    cls(ui);
    app.week.subListFull = 1;
    showSubList(app, 1);
    const int s = askSubNumber(app, "Subs Number ");
    for (;;) {
        if (nameOrFigure(app, lg.subName[s])) {
            correctSubFigure(app, s);
            return;
        }
        showNewNameBox(app, lg.subName[s], "Enter New Name");
        editOrLeave(ui, 20);
        if (!ui.fieldText.empty()) {
            lg.subName[s] = ui.fieldText;
            return;
        }
        beep(ui);
    }
}

}  // namespace veltro
