#pragma once
// The set-up of a new league, run from STARTUP in the data-file menu: the rules form, the mid-season
// question, the team names, the bowlers, the sub list of a mid-season start and the page-eject
// question, ending with START.LGD written. "Re-Run Startup" and "Redo from start" begin it again from
// an empty rules form; what was stored before stays in the league.
#include "context/app.h"

namespace veltro {

// Returns once START.LGD is written (the data-file menu comes next). Escape in the rules form throws
// GoToDataFileMenu.
void setUpLeague(App& app);

}  // namespace veltro
