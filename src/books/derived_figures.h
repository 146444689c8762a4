#pragma once
// The figures worked out from a record wherever they are shown or compared: a team's game with its
// team handicap, a season average and a person's pins of the week. Formed in long double, as every
// figure of the books is, and rounded only where they are stored or printed.
#include "league/league.h"
#include "league/numbers.h"

namespace veltro {

// Team game n (1 .. 3) with the team handicap of that game.
inline long double teamGameWithHandicap(ConstTeamFigures team, int n) {
    return static_cast<long double>(team.game(n)) + team.gameHandicap(n);
}

// The whole part of the pins over the games; the caller sees that there are games.
inline long double seasonAverage(long double pins, long double games) {
    return wholePart(pins / games);
}

// The three games of the week added up as they stand (a blind score negative).
inline long double weekPins(ConstBowlerFigures f) {
    return static_cast<long double>(f.game(1)) + f.game(2) + f.game(3);
}

}  // namespace veltro
