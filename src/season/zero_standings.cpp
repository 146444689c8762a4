#include "season/zero_standings.h"

#include <algorithm>

#include "scoring/standings.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {

void zeroTeamStandings(App& app) {
    League& lg = app.league;
    Ui& ui = app.ui;
    colour(ui, 15, 3);
    cls(ui);
    setNormalColours(ui);
    ui.promptText = "Zero games won (y/n)? ";
    ui.promptUsesField = 0;
    askPrompt(ui);
    if (ui.fieldText != "Y") return;

    showStandBy(ui);
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    for (int t = 0; t <= lastTeam; ++t) {
        teamFigures(lg, t).grandTotal() = 0;
        teamFigures(lg, t).gamesWon() = 0;
        teamFigures(lg, t).gamesBowled() = 0;
    }
    lg.standingsSorted = 0;
    sortStandings(app);
}

}  // namespace veltro
