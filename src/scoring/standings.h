#pragma once
// The standings order: a sorted copy of the team figures for the standing sheet. The teams themselves
// are never reordered, so team indexes and lanes stay where they are.
#include "context/app.h"

namespace veltro {

// Fills standingsName and standingsKey (season pins, games won, games bowled) best first, by games
// won and then season pins, and marks the order current (standingsSorted 1).
void orderStandings(League& lg);

// The "Sorting" box shown while the standings are ordered.
void showSortingBox(Ui& ui);

// Orders the standings with the "Sorting" box shown, leaving the screen cleared. Does nothing while
// standingsSorted is 1; callers set it to 0 whenever the figures change.
void sortStandings(App& app);

}  // namespace veltro
