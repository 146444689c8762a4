#include "books/halves.h"

#include <algorithm>
#include <memory>

#include "books/standings.h"

namespace veltro {

bool standingsBegun(const League& lg) {
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex - 1);
    for (int t = 0; t <= lastTeam; ++t) {
        if (teamFigures(lg, t).gamesBowled() != 0 || teamFigures(lg, t).gamesWon() != 0) return true;
    }
    return false;
}

std::vector<TeamStanding> currentStandings(const League& lg) {
    // The order is worked on a copy: the league's own order stays as it was until the sheet asks.
    auto sorted = std::make_unique<League>(lg);
    orderStandings(*sorted);
    return standingFigures(*sorted).standings;
}

}  // namespace veltro
