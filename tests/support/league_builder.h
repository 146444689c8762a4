#pragma once
// Leagues for tests, built in one place, and the figures of a bowler as one value to compare.
#include <array>

#include "league/league.h"

namespace veltro::test {

// The figures a regular bowler's slot and a substitute's entry both keep (all but sex and average
// mode), in the order they are stored, to compare two records as a whole.
inline std::array<single, 9> weekAndSeason(ConstBowlerFigures f) {
    return {f.handicapUsed(), f.game(1),       f.game(2),    f.game(3),     f.series(),
            f.average(),      f.gamesBowled(), f.handicap(), f.grandTotal()};
}

}  // namespace veltro::test
