#pragma once
// The arithmetic at the heart of the books: the score sheet's totals, a confirmed score sheet folded
// into the season figures, the close of the week between the paired teams, and the average and
// handicap refresh. Nothing here draws or prints: the screens show what these leave in the league.
//
// Real expressions are formed in long double and rounded only when stored; a whole part is a
// truncation toward zero. A handicap is worked on the percentage as the secretary typed it, not on the
// double nearest it, so with a base of 200, 70 % of a 10-pin difference is 7, as it is by hand.
#include <array>

#include "league/league.h"
#include "league/week_entry.h"

namespace veltro {

// The handicap an average earns under the league's rule: the whole part of
// (handicapBase - average) x handicapPercent, the percentage taken to the decimal typed, and 0 when
// that is negative.
single handicapFromAverage(const League& lg, long double average);

// The games the score sheet totals without and with the team handicap, whole pins each.
struct SheetTotals {
    std::array<int16, 3> scratch{};
    std::array<int16, 3> withHandicap{};
};

// Totals team t's score sheet of rows 1 .. lastSlot: each row's series (a blind score counts its pins),
// the team handicap of each game from the handicaps of the rows that have a score in it (unless the
// league has the team handicap typed), and the team's games, series and handicap series. The team
// handicap of the games is added to as it stands, so the caller zeroes it before a sheet is totalled.
SheetTotals totalSheet(League& lg, int t, int lastSlot);

// Folds the confirmed sheet of week.currentTeam into the season: blind scores dropped from the
// bowlers' own figures, the week's individual highs, every bowler's and substitute's pins, games,
// average and next week's handicap, and the team's season pins. Reads week.lastSlot.
void processTeamWeek(League& lg, WeekEntry& week);

// Closes the week after the last lane: games bowled, the new substitutes (week.workingSubCount)
// joining the list, the season high-game lists, the games won of every pair of lanes with the fourth
// point, and the standings order.
void closeWeek(League& lg, const WeekEntry& week);

// Next week's handicap from the season figures, for the week-start refresh.
void refreshBowler(League& lg, int t, int slot);
void refreshSub(League& lg, int s);

}  // namespace veltro
