/*
 * Collects the figures a league brings along when it starts in mid season. Each question goes
 * through askFigure, which leaves the typed text and the ending key in the shared Ui, and the
 * answers are then written into the league through the figure accessors.
 */
#include "setup/midseason_totals.h"

#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// Asks one figure in the field that follows its question in the Esc-hint box.
void askFigure(Ui& ui, const char* question, int length) {
    // The next question reuses the same field, so a caller must convert fieldText before asking
    // again.
    ui.fieldLength = static_cast<int16>(length);
    ui.hintText = question;
    showEscHint(ui);
    editField(ui);
}

}  // namespace

void askMidSeason(App& app, SetupState& st) {
    Ui& ui = app.ui;
    for (;;) {
        ui.boxSpec = "210151265";
        clearAndDrawBox(ui);
        setAlertColours(ui);
        printCentred(ui, "Would you like to start in mid season (y/n) ", 11);
        waitKey(ui);
        if (findPosition("YN", ui.menuKey) > 0) {
            st.midSeasonStart = ui.menuKey;
            return;
        }
        beep(ui);
    }
}

void enterTeamStartTotals(App& app, int t) {
    Ui& ui = app.ui;
    League& lg = app.league;
    askFigure(ui, "Enter total pins ", startFigureLength::pins);
    if (ui.keyCode != "N") return;
    const single pins = wholeFigure(ui.fieldText);
    askFigure(ui, "Enter games bowled ", startFigureLength::games);
    const single games = wholeFigure(ui.fieldText);
    askFigure(ui, "Enter games won ", startFigureLength::gamesWon);
    // Games won keep the halves of tied games, as every week's figures do.
    const single won = realFigure(ui.fieldText);
    // Stored only after all three answers are in, so a team never holds new pins beside old games
    // while the questions are still being asked.
    const TeamFigures team = teamFigures(lg, t);
    team.grandTotal() = pins;
    team.gamesBowled() = games;
    team.gamesWon() = won;
}

void enterPlayerStartTotals(App& app, bool forSub, int index, int slot) {
    Ui& ui = app.ui;
    League& lg = app.league;
    const BowlerFigures person = forSub ? subFigures(lg, index) : bowlerFigures(lg, index, slot);
    // These refer to the league's own figures, so each answer is stored at once. With 4500 typed
    // for the pins and the games left empty, the pins become 4500 and the games stay as they were.
    single& pins = person.grandTotal();
    single& games = person.gamesBowled();

    askFigure(ui, "Total Pins ", startFigureLength::pins);
    if (ui.keyCode != "N") return;
    if (!ui.fieldText.empty()) pins = startFigure(forSub, ui.fieldText);
    askFigure(ui, "Number of games ", startFigureLength::games);
    if (!ui.fieldText.empty()) games = startFigure(forSub, ui.fieldText);
}

}  // namespace veltro
