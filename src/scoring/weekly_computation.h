#pragma once
// The arithmetic at the heart of the books: a confirmed score sheet folded into the season figures,
// the close of the week between the paired teams, and the average and handicap refresh.
//
// Real expressions are formed in long double and rounded only when stored; a whole part is a
// truncation toward zero. So with a base of 200, 70 % of a 10-pin difference is 6, not 7: the
// secretaries' hand-checked figures depend on the double just below 0.7.
#include "context/app.h"

namespace veltro {

// The handicap an average earns under the league's rule: the whole part of
// (handicapBase - average) x handicapPercent, and 0 when that is negative.
single handicapFromAverage(const League& lg, long double average);

// Folds the confirmed sheet of week.currentTeam into the season: blind scores dropped from the
// bowlers' own figures, the week's individual highs, every bowler's and substitute's pins, games,
// average and next week's handicap, and the team's season pins. Reads week.lastSlot.
// Returns to the lane loop, which goes on with startTeamEntry(week.currentLane + 1).
void processTeamWeek(App& app);

// Closes the week after the last lane: games bowled, the new substitutes joining the list, the season
// high-game lists, the games won of every pair of lanes with the fourth point, and the standings
// order. Returns to the lane loop, whose command then ends at the main menu.
void closeWeek(App& app);

// Next week's handicap from the season figures, for the week-start refresh.
void refreshBowler(App& app, int t, int slot);
void refreshSub(App& app, int s);

}  // namespace veltro
