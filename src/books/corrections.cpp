/*
 * Changes season figures in place in the league record. The swap exchanges a person's name and
 * figures one by one between a team slot and the substitute list, through accessors that refer
 * straight into the league; its indexes are used as given, so the caller must pass valid ones.
 */
#include "books/corrections.h"

#include <algorithm>
#include <utility>

namespace veltro {

void swapSubAndBowler(League& lg, int t, int slot, int s) {
    std::swap(lg.subName[s], lg.bowlerName[t][slot]);
    const BowlerFigures bowler = bowlerFigures(lg, t, slot);
    const BowlerFigures sub = subFigures(lg, s);
    std::swap(bowler.handicapUsed(), sub.handicapUsed());
    for (int g = 1; g <= 3; ++g) std::swap(bowler.game(g), sub.game(g));
    std::swap(bowler.series(), sub.series());
    std::swap(bowler.average(), sub.average());
    std::swap(bowler.gamesBowled(), sub.gamesBowled());
    std::swap(bowler.handicap(), sub.handicap());
    std::swap(bowler.grandTotal(), sub.grandTotal());
    // The sex is never asked again, and the high-game lists go by it.
    std::swap(bowler.sex(), sub.sex());
}

void zeroStandings(League& lg) {
    // Keeps a stored team number outside the table from running the loop past its end.
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    for (int t = 0; t <= lastTeam; ++t) {
        teamFigures(lg, t).grandTotal() = 0;
        teamFigures(lg, t).gamesWon() = 0;
        teamFigures(lg, t).gamesBowled() = 0;
    }
    lg.standingsSorted = 0;
}

}  // namespace veltro
