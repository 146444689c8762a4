#include "frame/main_menu.h"

#include "context/jumps.h"
#include "files/data_file_menu.h"
#include "files/save_data.h"
#include "frame/commands.h"
#include "frame/error_recovery.h"
#include "reports/print_frame.h"
#include "scoring/average_period.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "screen/warning_screen.h"

namespace veltro {
namespace {

void drawMainMenu(Ui& ui) {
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
    drawMainMenu(ui);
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
