#pragma once
// The largest league the program keeps: 36 teams of 5 bowlers, 54 substitutes and all 36 high games,
// every name at its full length and every figure a few months into the season.
#include "league/league.h"

namespace veltro::bench {

League largestLeague();

// The week's scores of every bowler, as the score sheets leave them before the week is folded in.
void enterWeekScores(League& lg);

}  // namespace veltro::bench
