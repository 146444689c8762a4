#include "books/standings.h"

#include <algorithm>
#include <utility>

namespace veltro {
namespace {

// Games won outweigh any difference of pins below 100000. Formed in long double: as a single, the
// key of a team past 168 games won could no longer tell one pin from the next.
long double orderKey(const std::array<single, 3>& key) {
    return static_cast<long double>(key[1]) * 100000 + key[0];
}

}  // namespace

void orderStandings(League& lg) {
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    for (int p = 0; p <= lastTeam; ++p) {
        lg.standingsName[p] = lg.teamName[p];
        lg.standingsKey[p] = {teamFigures(lg, p).grandTotal(), teamFigures(lg, p).gamesWon(),
                              teamFigures(lg, p).gamesBowled()};
    }

    // An exchange sort with a strict comparison. It is not stable: a tie is settled by where the
    // exchanges carry the teams (A and B level, C ahead of both, ends C, B, A).
    for (int b = 0; b < lastTeam; ++b) {
        for (int c = b + 1; c <= lastTeam; ++c) {
            if (orderKey(lg.standingsKey[b]) < orderKey(lg.standingsKey[c])) {
                std::swap(lg.standingsName[b], lg.standingsName[c]);
                std::swap(lg.standingsKey[b], lg.standingsKey[c]);
            }
        }
    }

    lg.standingsSorted = 1;
}

}  // namespace veltro
