/*
 * Asks a person's sex or average mode in a box on the screen and hands the answer to the books to
 * store. The two general questions only return an answer; the bowler and substitute versions look
 * up the name and store the result. The week-start refresh passes the same two questions to the
 * books as callbacks. The edited text and the ending key travel through the shared Ui.
 */
#include "scoring/average_period.h"

#include "books/weekly_computation.h"
#include "context/jumps.h"
#include "league/numbers.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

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
    // Entry 0 is accepted, and the upper limit is the highest substitute number, not the current
    // count.
    return s >= 0 && s <= maxSubNumber ? s : -1;
}

}  // namespace

int16 askSex(App& app, const std::string& name) {
    Ui& ui = app.ui;
    for (;;) {
        cls(ui);
        showQuestionBox(ui, name);
        askOneKey(ui, "Male or Female(M-F)", 1);
        // Escape is tested before the text, so a letter already typed does not count as an answer.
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
        // Leaves only the first loop: a refused average such as 301 repeats the number question
        // without asking C or K again.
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
    // The question is answered before storeSex runs, so an Escape that throws stores nothing.
    storeSex(bowlerFigures(app.league, t, slot), askSex(app, app.league.bowlerName[t][slot]));
}

void askSubSex(App& app) {
    const int s = chosenSubEntry(app);
    if (s < 0) return;
    storeSex(subFigures(app.league, s), askSex(app, app.league.subName[s]));
}

void askBowlerAverageMode(App& app, int t, int slot) {
    storeAverageMode(bowlerFigures(app.league, t, slot), askAverageMode(app, app.league.bowlerName[t][slot]));
}

void askSubAverageMode(App& app) {
    const int s = chosenSubEntry(app);
    if (s < 0) return;
    storeAverageMode(subFigures(app.league, s), askAverageMode(app, app.league.subName[s]));
}

void refreshAtWeekStart(App& app) {
    // The callbacks hold app by reference and serve only during this call.
    const PeriodQuestions ask{[&app](const std::string& name) { return askSex(app, name); },
                              [&app](const std::string& name) { return askAverageMode(app, name); }};
    refreshForWeek(app.league, app.week, ask);
}

}  // namespace veltro
