#pragma once
// A season split into halves: the first half's final standings, kept when the second half begins,
// and the team standings started again. Averages and high games run over the whole season.
#include <vector>

#include "books/standing_figures.h"
#include "league/league.h"

namespace veltro {

// Whether any team has bowled or won a game since the standings were last zeroed.
bool standingsBegun(const League& lg);

// The standings as they stand, best first, as the standing sheet prints them.
std::vector<TeamStanding> currentStandings(const League& lg);

}  // namespace veltro
