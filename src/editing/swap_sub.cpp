#include "editing/swap_sub.h"

#include <utility>

#include "editing/edit_screens.h"
#include "league/numbers.h"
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

    std::swap(lg.subName[s], lg.bowlerName[t][slot]);
    for (int f = field::handicapUsed; f <= field::grandTotal; ++f)
        std::swap(lg.sheet[t][slot][f], lg.subSheet[s][f]);
    // The sex belongs to the person: it is never asked again, and the high-game lists go by it.
    std::swap(lg.sheet[t][slot][field::sex], lg.subSheet[s][subField::sex]);

    if (lg.averagePeriodOn == 2) {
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
