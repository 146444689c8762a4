#include "files/save_data.h"

#include <algorithm>

#include "context/jumps.h"
#include "files/league_files.h"
#include "league/data_file.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// Letters of either case pass, and so do the six characters between "Z" and "a".
bool isMonthCharacter(char c) {
    return c >= 'A' && c <= 'z';
}

}  // namespace

std::string dayOfFileName(std::string_view typed) {
    const std::string day = "00" + std::string(typed);
    return day.substr(day.size() - 2);
}

void saveDataCommand(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        ui.boxSpec = "208201660";
        clearAndDrawBox(ui);
        setAlertColours(ui);
        printCentred(ui, "[ Press ESC to abort ]", 10);
        setAlertColours(ui);
        printCentred(ui, "Enter a three character Month  ", 12);
        ui.fieldLength = 3;
        editField(ui);
        if (ui.keyCode == "E") return;
        app.run.saveFileName = ui.fieldText;
        if (app.run.saveFileName.size() < 3) {
            beep(ui);
            return;
        }
        if (!std::all_of(app.run.saveFileName.begin(), app.run.saveFileName.begin() + 3, isMonthCharacter)) {
            beep(ui);
            continue;
        }
        const std::string month = app.run.saveFileName.substr(0, 3);

        setAlertColours(ui);
        printCentred(ui, "Date Bowled: ", 13);
        ui.fieldLength = 2;
        editField(ui);
        if (ui.keyCode == "E") return;
        app.run.saveFileName = month + dayOfFileName(ui.fieldText) + ".LGD";
        saveLeague(app);
        return;
    }
}

void saveLeague(App& app) {
    showStandBy(app.ui);
    // A write skipped at the error recovery saved nothing, so the data stays marked as unsaved.
    if (writeLeagueFile(app, app.run.saveFileName)) {
        app.run.saveState = SaveState::saved;
        app.run.savedThisRun = true;
    }
    if (app.run.saveReturns) return;
    throw GoToMainMenu{};
}

}  // namespace veltro
