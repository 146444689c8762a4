/*
 * Runs the corrections menu as a loop: editScores draws the menu, takes one digit, calls the
 * matching correction through the choices table and draws the menu again. Escape inside a
 * correction arrives here as BackToEditMenu and ends that correction alone. The last choice
 * refreshes the league between two journal calls before returning, while Escape at the menu
 * returns at once.
 */
#include "editing/edit_menu.h"

#include <iterator>
#include <string_view>

#include "editing/bowler_corrections.h"
#include "editing/edit_screens.h"
#include "editing/swap_sub.h"
#include "editing/team_corrections.h"
#include "scoring/average_period.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

using Correction = void (*)(App&);

// The menu's choices by number, a row apart; the last returns to the main menu.
struct EditChoice {
    std::string_view label;
    Correction correction;
};
// An entry's position is its number less one. The entry without a correction must stay last,
// because returnChoice is the table's size.
constexpr EditChoice choices[] = {
    {"1....Change a team name or score", correctTeam},
    {"2....Change a bowler's name or score", correctBowler},
    {"3....Change a sub's name or score ", correctSub},
    {"4....Swap a sub for a regular bowler ", swapSub},
    {"5....Return to main menu", nullptr},
};
constexpr int returnChoice = static_cast<int>(std::size(choices));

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
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        printAt(ui, 9 + 2 * static_cast<int>(i), 23, choices[i].label);
    }
    ui.hintText = "Enter choice (1-5)";
    setNormalColours(ui);
}

}  // namespace

void editScores(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        drawEditMenu(app);
        Correction correction = nullptr;
        // A refused number beeps and is asked again on the same screen; the menu is redrawn after
        // a correction ends.
        while (correction == nullptr) {
            showEscHint(ui);
            ui.fieldLength = 1;
            editField(ui);
            if (ui.keyCode == "E") return;
            // Any choice marks the week as changed, even one that is then refused.
            app.run.saveState = SaveState::changed;
            app.run.recapPending = true;
            const int choice = typedNumber(ui);
            if (choice == returnChoice) {
                journalOf(app).refreshBegins(app);
                refreshAtWeekStart(app);
                journalOf(app).refreshEnded(app);
                return;
            }
            if (choice >= 1 && choice < returnChoice) correction = choices[choice - 1].correction;
            if (correction == nullptr) beep(ui);
        }
        try {
            // Nothing is rolled back on Escape: what a correction stored before throwing stays
            // stored.
            correction(app);
        } catch (const BackToEditMenu&) {
        }
    }
}

}  // namespace veltro
