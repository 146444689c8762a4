#pragma once
// The corrections that move figures rather than retype them: a substitute swapped onto a team, and
// the team standings zeroed for a new part of the season.
#include "league/league.h"

namespace veltro {

// Sub s and team t's bowler in `slot` change places: the name and every week and season figure, the
// sex with them (it belongs to the person); the average modes stay with the places.
void swapSubAndBowler(League& lg, int t, int slot, int s);

// Every team's season pins, games won and games bowled back to zero; the order is out of date. The
// bowlers, the substitutes and the high-game lists are left as they are.
void zeroStandings(League& lg);

}  // namespace veltro
