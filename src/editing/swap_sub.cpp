#include "editing/swap_sub.h"

#include <utility>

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

    std::swap(lg.subName[s], lg.bowlerName[t][slot]);
    const BowlerFigures bowler = bowlerFigures(lg, t, slot);
    const BowlerFigures sub = subFigures(lg, s);
    std::swap(bowler.handicapUsed(), sub.handicapUsed());
    for (int g = 1; g <= 3; ++g) std::swap(bowler.game(g), sub.game(g));
    std::swap(bowler.series(), sub.series());
    std::swap(bowler.average(), sub.average());
    std::swap(bowler.gamesBowled(), sub.gamesBowled());
    std::swap(bowler.handicap(), sub.handicap());
    std::swap(bowler.grandTotal(), sub.grandTotal());
    // The sex belongs to the person: it is never asked again, and the high-game lists go by it.
    std::swap(bowler.sex(), sub.sex());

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
