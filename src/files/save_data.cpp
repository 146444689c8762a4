#include "files/save_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "books/schedule.h"
#include "context/jumps.h"
#include "context/schedule_offers.h"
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

namespace {

// A scheduled league is offered the name the date bowled gives: JAN19.LGD for 2027-01-19; never the
// name of a week file already there: the secretary types that one, if it is meant.
std::optional<int> offeredDay(App& app) {
    if (!keptSchedule(app)) return std::nullopt;
    const std::optional<int> day = dayOfTyped(app.league.dateBowled);
    if (!day) return std::nullopt;
    const std::string name = upperCase(monthOfDay(*day) + dayOfMonth(*day)) + ".LGD";
    std::vector<std::string> there;
    runDevice(app, place::listDataFiles, [&] { there = app.files.listDataFiles(); });
    if (std::any_of(there.begin(), there.end(), [&](const std::string& n) { return upperCase(n) == name; }))
        return std::nullopt;
    return day;
}

}  // namespace

std::string dayOfFileName(std::string_view typed) {
    const std::string day = "00" + std::string(typed);
    return day.substr(day.size() - 2);
}

void saveDataCommand(App& app) {
    Ui& ui = app.ui;
    const std::optional<int> offered = offeredDay(app);
    for (;;) {
        ui.boxSpec = "208201660";
        clearAndDrawBox(ui);
        setAlertColours(ui);
        printCentred(ui, "[ Press ESC to abort ]", 10);
        setAlertColours(ui);
        printCentred(ui, "Enter a three character Month  ", 12);
        ui.fieldLength = 3;
        if (offered) offerInField(ui, monthOfDay(*offered));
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
        if (offered) offerInField(ui, dayOfMonth(*offered));
        editField(ui);
        if (ui.keyCode == "E") return;
        // In upper case, as DOS kept every name: "jan" and "JAN" are one week's file, not two.
        app.run.saveFileName = upperCase(month + dayOfFileName(ui.fieldText)) + ".LGD";
        saveLeague(app);
        return;
    }
}

void saveLeague(App& app) {
    showStandBy(app.ui);
    // Until the file is written the data counts as unsaved: a failed save (skipped, or gone to the main
    // menu) leaves the unsaved-data warning in force, for a new league's set-up too.
    app.run.saveState = SaveState::changed;
    // A league left incomplete by a load that failed part-way would be written as a file that cannot
    // be loaded, perhaps over last week's good one.
    if (const std::string why = unloadableBecause(app.league); !why.empty()) {
        app.ui.centreText = "This league cannot be saved";
        showErrorBox(app.ui);
        printCentred(app.ui, why, 14);
        waitKey(app.ui);
        throw GoToMainMenu{};
    }
    if (writeLeagueFile(app, app.run.saveFileName)) {
        app.run.saveState = SaveState::saved;
        app.run.savedThisRun = true;
        app.run.lastWeekDate = app.league.dateBowled;
        app.dataFileName = app.run.saveFileName;
        app.dataFileInPart = false;
    }
    if (app.run.saveReturns) return;
    throw GoToMainMenu{};
}

}  // namespace veltro
