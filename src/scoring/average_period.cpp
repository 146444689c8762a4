#include "scoring/average_period.h"

#include <algorithm>

#include "context/jumps.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "scoring/weekly_computation.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

bool isSexKnown(single sex) {
    return sex == sexCode::male || sex == sexCode::female;
}

void showQuestionBox(Ui& ui, const std::string& name) {
    ui.boxSpec = "212281452";
    clearAndDrawBox(ui);
    printCentred(ui, name, 13);
}

void askOneKey(Ui& ui, const char* hint, int16 length) {
    ui.hintText = hint;
    showEscHint(ui);
    ui.fieldLength = length;
    editField(ui);
}

// The substitute the questions act on, or -1 when chosenSub names no entry of the list.
int chosenSubEntry(const App& app) {
    const int s = toInt16(app.week.chosenSub);
    return s >= 0 && s <= maxSubNumber ? s : -1;
}

}  // namespace

int16 askSex(App& app, const std::string& name) {
    Ui& ui = app.ui;
    for (;;) {
        cls(ui);
        showQuestionBox(ui, name);
        askOneKey(ui, "Male or Female(M-F)", 1);
        if (ui.keyCode == "E") {
            // Right after a load nothing is lost by going back to choose another file.
            if (app.run.saveState == SaveState::saved) throw GoToDataFileMenu{};
            return 0;
        }
        const std::string answer = upperCase(ui.fieldText);
        if (answer == "M") return sexCode::male;
        if (answer == "F") return sexCode::female;
        beep(ui);
    }
}

AverageModeAnswer askAverageMode(App& app, const std::string& name) {
    Ui& ui = app.ui;
    for (;;) {
        showQuestionBox(ui, name);
        askOneKey(ui, "Calculate/Keep average(C/K)", 1);
        if (ui.keyCode == "E") return {};
        const std::string answer = upperCase(ui.fieldText);
        if (answer == "C") return {averageModeCode::calculate, 0};
        if (answer == "K") break;
        beep(ui);
    }
    for (;;) {
        askOneKey(ui, "AVERAGE ", bookAverageLength);
        if (ui.keyCode == "E") return {};
        const auto bookAverage = static_cast<single>(valueOfText(ui.fieldText));
        if (!isBookAverage(bookAverage)) {
            beep(ui);
            continue;
        }
        return {averageModeCode::keep, bookAverage};
    }
}

void askBowlerSex(App& app, int t, int slot) {
    const int16 answer = askSex(app, app.league.bowlerName[t][slot]);
    if (answer != 0) bowlerFigures(app.league, t, slot).sex() = answer;
}

void askSubSex(App& app) {
    const int s = chosenSubEntry(app);
    if (s < 0) return;
    const int16 answer = askSex(app, app.league.subName[s]);
    if (answer != 0) subFigures(app.league, s).sex() = answer;
}

void askBowlerAverageMode(App& app, int t, int slot) {
    const AverageModeAnswer a = askAverageMode(app, app.league.bowlerName[t][slot]);
    const SlotFigures row = bowlerFigures(app.league, t, slot);
    if (a.modeAnswer == averageModeCode::keep) row.average() = a.bookAverage;
    if (a.modeAnswer != 0) row.averageMode() = a.modeAnswer;
}

void askSubAverageMode(App& app) {
    const int s = chosenSubEntry(app);
    if (s < 0) return;
    const AverageModeAnswer a = askAverageMode(app, app.league.subName[s]);
    const BowlerFigures sub = subFigures(app.league, s);
    if (a.modeAnswer == averageModeCode::keep) sub.average() = a.bookAverage;
    if (a.modeAnswer != 0) sub.averageMode() = a.modeAnswer;
}

namespace {

// The refresh; with `ask` false the open questions are left open, as if each was left with Escape.
void refreshEveryone(App& app, bool ask) {
    League& lg = app.league;
    lg.standingsSorted = 0;
    app.week.workingSubCount = lg.subCount;
    const bool mixed = !isNotMixed(lg);
    const bool period = !keepsNoBookAverages(lg);

    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) {
            const SlotFigures row = bowlerFigures(lg, t, slot);
            if (ask && mixed && !isSexKnown(row.sex())) askBowlerSex(app, t, slot);
            if (period) {
                if (row.gamesBowled() >= lg.averagePeriodGames) {
                    row.averageMode() = averageModeCode::calculate;
                } else if (ask && row.averageMode() == averageModeCode::notAsked) {
                    askBowlerAverageMode(app, t, slot);
                }
            }
            refreshBowler(lg, t, slot);
        }
    }

    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        app.week.chosenSub = static_cast<single>(s);
        const BowlerFigures sub = subFigures(lg, s);
        if (ask && mixed && !isSexKnown(sub.sex())) askSubSex(app);
        if (period) {
            if (sub.gamesBowled() >= lg.averagePeriodGames) sub.averageMode() = averageModeCode::calculate;
            if (ask && sub.averageMode() == averageModeCode::notAsked) askSubAverageMode(app);
        }
        refreshSub(lg, s);
    }
}

}  // namespace

void refreshAtWeekStart(App& app) {
    refreshEveryone(app, true);
}

void refreshWithoutQuestions(App& app) {
    refreshEveryone(app, false);
}

}  // namespace veltro
