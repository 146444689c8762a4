#pragma once
// The standings order: a sorted copy of the team figures for the standing sheet. The teams themselves
// are never reordered, so team indexes and lanes stay where they are.
#include "league/league.h"

namespace veltro {

// Fills standingsName and standingsKey (season pins, games won, games bowled) best first, by games
// won and then season pins, and marks the order current (standingsSorted 1).
void orderStandings(League& lg);

}  // namespace veltro
