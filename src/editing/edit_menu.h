#pragma once
// Main-menu choice 4, Edit Scores: the menu of corrections to what was typed wrongly.
#include "context/app.h"

namespace veltro {

// Each correction writes one stored value and comes back to this menu; choice 5 refreshes every
// average and handicap and returns to the main menu, Escape returns without the refresh.
void editScores(App& app);

}  // namespace veltro
