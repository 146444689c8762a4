#include "season/zero_standings.h"

#include "books/corrections.h"
#include "scoring/standings.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {

void zeroTeamStandings(App& app) {
    Ui& ui = app.ui;
    colour(ui, 15, 3);
    cls(ui);
    setNormalColours(ui);
    ui.promptText = "Zero games won (y/n)? ";
    ui.promptUsesField = 0;
    askPrompt(ui);
    if (ui.fieldText != "Y") return;

    showStandBy(ui);
    zeroStandings(app.league);
    sortStandings(app);
}

}  // namespace veltro
