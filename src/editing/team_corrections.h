#pragma once
// Edit menu choice 1: a team's name, or one of its eight figures, typed again.
#include "context/app.h"

namespace veltro {

// Writes the one value corrected; Escape at any step throws BackToEditMenu.
void correctTeam(App& app);

}  // namespace veltro
