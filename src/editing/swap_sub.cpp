/*
 * Asks for a team, one of its bowlers and a sub, exchanges the two, and shows the team's new list
 * until a key is pressed.
 */
#include "editing/swap_sub.h"

#include "books/corrections.h"
#include "editing/edit_screens.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "scoring/average_period.h"
#include "scoring/sub_list.h"
#include "scoring/week_setup.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {

void swapSub(App& app) {
    Ui& ui = app.ui;
    League& lg = app.league;
    showTeamList(app, "[ Teams ]");
    const int t = askTeamOf(app, "Bowlers team number ");
    const int slot = chooseBowler(app, t);
    app.week.subListFull = 1;
    showSubList(app, 1);
    const int s = askSubNumber(app, "Subs number ");
    app.week.chosenSub = static_cast<single>(valueOfText(ui.fieldText));

    swapSubAndBowler(lg, t, slot, s);

    // Asked after the exchange, so that each question concerns the person who now holds the slot
    // or the sub entry.
    if (keepsBookAverages(lg)) {
        askBowlerAverageMode(app, t, slot);
        askSubAverageMode(app);
    }
    cls(ui);
    showBowlerList(app, t);
    ui.hintText = "Press Any Key ";
    showEscHint(ui);
    waitKey(ui);
}

}  // namespace veltro
