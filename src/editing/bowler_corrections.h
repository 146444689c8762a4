#pragma once
// Edit menu choices 2 and 3: a regular bowler's or a sub's name, or one of their eight figures.
#include "context/app.h"

namespace veltro {

// Each writes the one value corrected (or asks the calculate-or-keep question for an average kept
// for a period); Escape at any step throws BackToEditMenu.
void correctBowler(App& app);
void correctSub(App& app);

}  // namespace veltro
