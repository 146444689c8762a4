#include "editing/edit_menu.h"

#include "editing/bowler_corrections.h"
#include "editing/edit_screens.h"
#include "editing/swap_sub.h"
#include "editing/team_corrections.h"
#include "scoring/average_period.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

void drawEditMenu(App& app) {
    Ui& ui = app.ui;
    cls(ui);
    app.league.standingsSorted = 0;
    ui.boxSpec = "202300450";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "Modify scores", 3);
    ui.boxSpec = "208201862";
    drawBoxHere(ui);
    colour(ui, 15, 1);
    printAt(ui, 9, 23, "1....Change a team name or score");
    printAt(ui, 11, 23, "2....Change a bowler's name or score");
    printAt(ui, 13, 23, "3....Change a sub's name or score ");
    printAt(ui, 15, 23, "4....Swap a sub for a regular bowler ");
    printAt(ui, 17, 23, "5....Return to main menu");
    ui.hintText = "Enter choice (1-5)";
    setNormalColours(ui);
}

using Correction = void (*)(App&);

// The correction for a choice of the menu, or nullptr for 5 and for any number that is refused.
Correction correctionFor(int choice) {
    switch (choice) {
        case 1:
            return correctTeam;
        case 2:
            return correctBowler;
        case 3:
            return correctSub;
        case 4:
            return swapSub;
        default:
            return nullptr;
    }
}

}  // namespace

void editScores(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        drawEditMenu(app);
        Correction correction = nullptr;
        while (correction == nullptr) {
            showEscHint(ui);
            ui.fieldLength = 1;
            editField(ui);
            if (ui.keyCode == "E") return;
            // Any choice marks the week as changed, even one that is then refused.
            app.run.saveState = SaveState::changed;
            app.run.recapPending = true;
            const int choice = typedNumber(ui);
            if (choice == 5) {
                journalOf(app).refreshBegins(app);
                refreshAtWeekStart(app);
                journalOf(app).refreshEnded(app);
                return;
            }
            correction = correctionFor(choice);
            if (correction == nullptr) beep(ui);
        }
        try {
            correction(app);
        } catch (const BackToEditMenu&) {
        }
    }
}

}  // namespace veltro
