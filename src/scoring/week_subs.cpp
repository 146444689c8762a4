#include "scoring/week_subs.h"

#include <algorithm>

#include "books/sheet_entry.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "scoring/average_period.h"
#include "scoring/sub_list.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

void putBackRestartCopies(App& app) {
    League& lg = app.league;
    const WeekEntry& w = app.week;
    lg.subCount = w.restartSubCount;
    lg.weekSubCount[w.currentTeam] = w.restartWeekSubs;
    app.week.workingSubCount = w.restartWorkingSubs;
}

// False when the step is to start again.
bool askSubCount(App& app) {
    League& lg = app.league;
    WeekEntry& w = app.week;
    Ui& ui = app.ui;
    const int t = w.currentTeam;
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);

    cls(ui);
    ui.boxSpec = "20325" + twoDigits(bowlers + 6) + "5505";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, lg.teamName[t], 4);
    ui.keyCode.clear();
    putBackRestartCopies(app);
    // An unnamed team prints nothing above, which would leave the names in the title's red.
    setNormalColours(ui);
    for (int slot = 1; slot <= bowlers; ++slot) printCentred(ui, lg.bowlerName[t][slot], slot + 5);

    ui.boxSpec = "222182460";
    drawBoxHere(ui);
    setAlertColours(ui);
    printCentred(ui, "How many subs? <ENTER> for no subs ", 23);
    ui.fieldLength = 2;
    editField(ui);
    lg.weekSubCount[t] = static_cast<single>(valueOfText(ui.fieldText));
    if (ui.keyCode == "E") return false;
    if (lg.weekSubCount[t] == 0) {
        w.lastSubSlot = 0;
        return true;
    }
    // A team has at most as many substitutes as it has bowlers, and never fewer than none.
    if (lg.weekSubCount[t] > lg.bowlersPerTeam || lg.weekSubCount[t] < 0) {
        beep(ui);
        return false;
    }
    if (lg.subCount != 0) {
        w.subListFull = 0;
        lg.subName[0] = "New Sub ";
    }
    w.lastSubSlot = toInt16(lg.weekSubCount[t]);
    return true;
}

// 0 asks for a new substitute; anything else must name an entry 1 .. subCount of the list, or the slot
// would be filled from the working entry or from past the end of the list.
bool namesAnEntry(const League& lg, double number) {
    if (number == 0) return true;
    return number > 0 && number <= lg.subCount && toInt16(number) >= 1;
}

// False when the step is to start again.
bool chooseSubs(App& app) {
    League& lg = app.league;
    WeekEntry& w = app.week;
    Ui& ui = app.ui;
    for (w.subSlot = 1; w.subSlot <= w.lastSubSlot;) {
        if (lg.subCount != 0) {
            if (lg.subCount == maxSubNumber) w.subListFull = 1;
            showSubList(app, toInt16(w.subListFull));
            w.chosenSub = 0;
            ui.boxSpec = "222282456";
            drawBoxHere(ui);
            locate(ui, 23, 30);
            setAlertColours(ui);
            print(ui, "Input sub" + plainNumber(w.subSlot) + "'s number:");
            setNormalColours(ui);
            ui.fieldLength = 2;
            editField(ui);
            if (ui.keyCode == "E") {
                beep(ui);
                return false;
            }
            const double number = valueOfText(ui.fieldText);
            if (!namesAnEntry(lg, number)) {
                beep(ui);
                continue;
            }
            w.chosenSub = static_cast<single>(number);
            if (w.chosenSub != 0) {
                lg.weekSubNumber[w.subSlot] = w.chosenSub;
                ++w.subSlot;
                continue;
            }
        }
        if (w.workingSubCount >= maxSubNumber) {
            beep(ui);
            // With nothing on the list to choose instead, asking the slot again would never read a key.
            if (lg.subCount == 0) return false;
            continue;
        }
        cls(ui);
        w.workingSubCount += 1;
        if (!addNewSub(app)) return false;
        ++w.subSlot;
    }
    return true;
}

}  // namespace

void askWeekSubs(App& app) {
    while (!askSubCount(app) || !chooseSubs(app)) {
    }
}

bool addNewSub(App& app) {
    League& lg = app.league;
    WeekEntry& w = app.week;
    Ui& ui = app.ui;
    ui.boxSpec = "222202460";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "Press ESC to restart this function", 23);
    ui.boxSpec = "209101170";
    drawBoxHere(ui);
    locate(ui, 10, 20);
    setAlertColours(ui);
    print(ui, "Input new subs name:");
    setNormalColours(ui);
    ui.fieldLength = 20;
    editField(ui);
    newLine(ui);

    const int s = nameNewSub(lg, w, ui.fieldText);
    if (ui.keyCode == "E") return false;

    seatNewSub(lg, w, s);
    if (isMixed(lg)) askSubSex(app);
    if (keepsBookAverages(lg)) askSubAverageMode(app);
    giveNewSubHandicap(lg, s);
    return true;
}

void clearTeamGames(App& app) {
    beginTeamEntry(app.league, app.week);
    askWeekSubs(app);
}

}  // namespace veltro
