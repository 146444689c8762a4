/*
 * Corrects one team value: correctTeam asks which team, then whether its name or a figure, and
 * hands over to correctName or correctFigure. Each question repeats until its answer is accepted,
 * and the league is written only at the very end, so Escape at an earlier step leaves the team as
 * it was.
 */
#include "editing/team_corrections.h"

#include "editing/edit_screens.h"
#include "league/numbers.h"
#include "scoring/week_setup.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// The prompt is drawn inside the loop, so a refused number brings the whole box back before the
// next try.
int askTeam(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        ui.boxSpec = "221242458";
        drawBoxHere(ui);
        setAlertColours(ui);
        printCentred(ui, "[ Press ESC to abort ]", 22);
        printCentred(ui, "Team which needs correcting ", 23);
        editOrLeave(ui, 2);
        const int t = typedTeam(app);
        if (t >= 0) return t;
        // A minus sign is taken as a slip of the finger: asked again without a beep.
        if (typedNumber(ui) >= 0) beep(ui);
    }
}

void correctName(App& app, int t) {
    Ui& ui = app.ui;
    for (;;) {
        showNewNameBox(app, app.league.teamName[t], "Team Name");
        // The label is nine characters long and starts at column 26, so the name is typed from
        // column 35, straight after it.
        locate(ui, 15, 35);
        editOrLeave(ui, 20);
        // A name needs at least two characters; an empty field or a single letter beeps and the
        // box is shown again with the old name.
        if (ui.fieldText.size() >= 2) {
            app.league.teamName[t] = ui.fieldText;
            return;
        }
        beep(ui);
    }
}

// The figure behind each number (1 .. 8) of the team figure menu.
single& teamFigure(League& lg, int t, int number) {
    const TeamFigures team = teamFigures(lg, t);
    switch (number) {
        case 1:
            return team.grandTotal();
        case 2:
            return team.seriesScratch();
        case 3:
            return team.seriesWithHandicap();
        case 4:
        case 5:
        case 6:
            // Choices 4, 5 and 6 are games 1, 2 and 3, so a typed 5 reaches game 2.
            return team.game(number - 3);
        case 7:
            return team.gamesWon();
        // Stands for 8: correctFigure lets only 1 to 8 through, and any other number passed here
        // would land on games bowled.
        default:
            return team.gamesBowled();
    }
}

void askFigure(App& app, int t, int number) {
    Ui& ui = app.ui;
    // A reference into the league itself, so the assignment below is the store and no copying back
    // is needed.
    single& figure = teamFigure(app.league, t, number);
    for (;;) {
        ui.boxSpec = "216251955";
        drawBoxHere(ui);
        if (number == 8) {
            ui.hintText = "Enter new score ";
            showEscHint(ui);
            setNormalColours(ui);
            printAt(ui, 17, 32, "Games Bowled " + plainNumber(figure));
            printAt(ui, 18, 32, "New Games Bowled:");
        } else {
            showEscHint(ui);
            setAlertColours(ui);
            printAt(ui, 17, 32, "Old score " + plainNumber(figure));
            printAt(ui, 18, 32, "New score:");
            setNormalColours(ui);
        }
        editOrLeave(ui, 5);
        // Tests the text and not its value, so a figure can be set to 0 by typing it, while an
        // empty field keeps the old figure and asks again.
        if (!ui.fieldText.empty()) {
            // Team figures keep their fractions: games won go by halves.
            figure = static_cast<single>(valueOfText(ui.fieldText));
            return;
        }
        beep(ui);
    }
}

void correctFigure(App& app, int t) {
    Ui& ui = app.ui;
    cls(ui);
    showTeamFieldMenu(app, "[ " + app.league.teamName[t] + " ]");
    for (;;) {
        showEscHint(ui);
        setNormalColours(ui);
        editOrLeave(ui, 1);
        const int number = typedNumber(ui);
        if (number >= 1 && number <= 8) {
            askFigure(app, t, number);
            return;
        }
        beep(ui);
    }
}

}  // namespace

void correctTeam(App& app) {
    Ui& ui = app.ui;
    showTeamList(app, "[ Edit Teams ]");
    const int t = askTeam(app);
    askNameOrScore(app, app.league.teamName[t]);
    for (;;) {
        editOrLeave(ui, 1);
        switch (findPosition("12", ui.fieldText)) {
            case 1:
                correctName(app, t);
                return;
            case 2:
                correctFigure(app, t);
                return;
            default:
                beep(ui);
                // The question is not redrawn after a refusal, so the cursor has to be put back on
                // the answer field by hand.
                locate(ui, 23, 53);
        }
    }
}

}  // namespace veltro
