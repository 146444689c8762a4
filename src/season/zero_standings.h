#pragma once
// Main-menu choice 8: the team standings back to zero after a confirmation.
#include "context/app.h"

namespace veltro {

// Zeroes every team's season pins, games won and games bowled and rebuilds the standings order. The
// bowlers, the substitutes, the high-game lists and the run flags are left as they are.
void zeroTeamStandings(App& app);

}  // namespace veltro
