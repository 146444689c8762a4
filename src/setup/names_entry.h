#pragma once
// After the rules: the team names two to a row, the bowlers of each team, the sub list of a mid-season
// start, and the page-eject question, which ends by writing START.LGD. Escape in a name offers to run
// the whole set-up again (RestartSetup); everything typed so far stays in the league.
#include "context/app.h"
#include "setup/midseason_totals.h"

namespace veltro {

void enterTeamNames(App& app, const SetupState& st);
void enterBowlerNames(App& app, const SetupState& st);
// Only in a mid-season start: the count, then each sub's name and starting figures.
void enterSubList(App& app);
// Sets pageEject and writes the new league to START.LGD; returns once it is written.
void askPageEject(App& app);

// "Re-Run Startup (Y/N)", answered in a one-character field; true for Y. The caller sets
// promptBackdrop for the screen it stands on.
bool askReRunStartup(Ui& ui);

}  // namespace veltro
