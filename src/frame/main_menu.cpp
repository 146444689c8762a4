#include "frame/main_menu.h"

#include "context/jumps.h"
#include "files/data_file_menu.h"
#include "files/save_data.h"
#include "frame/commands.h"
#include "frame/error_recovery.h"
#include "platform/cp437.h"
#include "reports/print_frame.h"
#include "scoring/average_period.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "screen/warning_screen.h"

namespace veltro {
namespace {

// Rows 2 to 4, above the menu's box, are free: they say which league, folder and data file are open
// and whether the work since is saved, for a secretary coming back to the window.
constexpr int whereRow = 2;
constexpr int whereLabelColumn = 14;  // under the box's left edge
constexpr int whereValueColumn = 25;
constexpr std::size_t whereValueWidth = screenCols - 2 - whereValueColumn + 1;

// A long text keeps its end, the part that tells one folder from another.
std::string keepingTheEnd(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    return "..." + text.substr(text.size() - (width - 3));
}

void drawWhereabouts(App& app) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    const auto label = [&ui](int row, std::string_view text) {
        colour(ui, 0, 3);
        printAt(ui, row, whereLabelColumn, text);
        colour(ui, 15, 3);
    };
    label(whereRow, "League");
    printAt(ui, whereRow, whereValueColumn, lg.leagueName.substr(0, whereValueWidth));
    label(whereRow + 1, "Folder");
    printAt(ui, whereRow + 1, whereValueColumn,
            keepingTheEnd(utf8ToCp437(app.files.location()), whereValueWidth));
    label(whereRow + 2, "Data file");
    constexpr std::string_view saved = ", all changes saved";
    constexpr std::string_view unsaved = " changes not saved ";
    constexpr std::string_view inPart = " not read in full ";
    const std::string name = app.dataFileName.empty() ? "(none)" : app.dataFileName;
    printAt(ui, whereRow + 2, whereValueColumn, keepingTheEnd(name, whereValueWidth - saved.size()));
    if (app.run.saveState == SaveState::saved && !app.dataFileInPart) {
        print(ui, saved);
    } else {
        print(ui, " ");
        setAlertColours(ui);
        print(ui, app.dataFileInPart ? inPart : unsaved);
    }
    setNormalColours(ui);
}

void drawMainMenu(App& app) {
    Ui& ui = app.ui;
    ui.boxSpec = "20614216509";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printAt(ui, 7, 30, " V E L T R O  -  5 ");
    printAt(ui, 8, 30, " M A I N   M E N U ");
    setNormalColours(ui);
    printAt(ui, 11, 16, "1) Input Scores          5) Print Recap Sheet");
    printAt(ui, 13, 16, "2) Print Standing Sheet  6) Change High Game");
    printAt(ui, 15, 16, "3) Save Data             7) End Of Year Utils");
    printAt(ui, 17, 16, "4) Edit Scores           8) Zero Team Standings");
    printAt(ui, 19, 16, "9) Change Handicaps      Q) Quit");
    printCentred(ui, "[ Enter Choice : : ]", 21);
    drawWhereabouts(app);
}

// Shown after the title until a week is loaded. A failure while loading that resumes at the main menu
// goes on to the main menu with what was read; a refused file name can only mean the chosen file, so
// the menu comes back.
void dataFileMenuLoop(App& app) {
    for (;;) {
        try {
            dataFileMenu(app, leagueSetup(), refreshAtWeekStart);
            return;
        } catch (const GoToDataFileMenu&) {
        } catch (const GoToSaveData&) {
        } catch (const GoToMainMenu&) {
            return;
        }
    }
}

void mainLoop(App& app) {
    for (;;) {
        try {
            mainMenu(app);
        } catch (const GoToMainMenu&) {
        } catch (const GoToSaveData&) {
            // A refused file name brings the Save Data screen back, as often as it is refused.
            for (bool again = true; again;) {
                again = false;
                try {
                    saveDataCommand(app);
                } catch (const GoToMainMenu&) {
                } catch (const GoToSaveData&) {
                    again = true;
                }
            }
        }
    }
}

}  // namespace

void startProgram(App& app) {
    while (app.ui.term.pollKey()) {
    }
    showCursor(app.ui, 0, 0);
    app.recover = recoverFromError;
    app.run.saveState = SaveState::saved;
    app.run.savedThisRun = false;
    showTitleScreen(app);
    // Once the title is on the screen, so that nothing readied behind it holds it up.
    app.ui.term.onceShown = app.whileTitleShown;
    waitKey(app.ui);
}

void runProgram(App& app) {
    startProgram(app);
    dataFileMenuLoop(app);
    mainLoop(app);
    throw EndProgram{};
}

void mainMenu(App& app) {
    Ui& ui = app.ui;
    drawMainMenu(app);
    showPrintoutNotice(app, 23);
    for (;;) {
        readMenuChoice(ui);
        static constexpr std::string_view choices = "123456789Q";
        const int pos = findPosition(choices, ui.fieldText);
        Command command = pos > 0 ? commandFor(choices[static_cast<std::size_t>(pos - 1)]) : nullptr;
        if (command == nullptr) {
            beep(ui);
            continue;
        }
        command(app);
        return;
    }
}

void quitProgram(App& app) {
    if (app.run.saveState != SaveState::saved) {
        askContinue(app.ui, unsavedWarning);
        if (upperCase(app.ui.fieldText) == "Y") endProgram(app);
        return;
    }
    if (app.run.recapPending) {
        askContinue(app.ui, recapWarning);
        if (upperCase(app.ui.fieldText) == "Y") endProgram(app);
        return;
    }
    endProgram(app);
}

}  // namespace veltro
