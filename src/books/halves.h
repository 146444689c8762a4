#pragma once
// A season split into halves: the first half's final standings, kept when the second half begins,
// and the team standings started again. Averages and high games run over the whole season.
#include <cstddef>
#include <vector>

#include "books/standing_figures.h"
#include "league/league.h"

namespace veltro {

// Whether any team has bowled or won a game since the standings were last zeroed.
bool standingsBegun(const League& lg);

// The standings as they stand, best first, as the standing sheet prints them.
std::vector<TeamStanding> currentStandings(const League& lg);

// Where the second half begins among a season's weeks (each week's standings, in season order), given
// the first half's final standings as they were kept: the week after the last one whose standings are
// those (every team's games won, lost and pins), or, when none is (a correction between), the first
// week whose standings hold fewer games than the week before. weeks.size() when no week is in the
// second half.
std::size_t secondHalfBegins(const std::vector<std::vector<TeamStanding>>& weeks,
                             const std::vector<TeamStanding>& firstHalf);

}  // namespace veltro
