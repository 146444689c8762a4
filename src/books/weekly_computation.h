#pragma once
// The arithmetic at the heart of the books: the score sheet's totals, a confirmed score sheet folded
// into the season figures, the close of the week between the paired teams, and the average and
// handicap refresh. Nothing here draws or prints: the screens show what these leave in the league.
//
// Real expressions are formed in long double and rounded only when stored; a whole part is a
// truncation toward zero. So with a base of 200, 70 % of a 10-pin difference is 6, not 7: the
// secretaries' hand-checked figures depend on the double just below 0.7.
#include <array>
#include <string>

#include "league/league.h"
#include "league/week_entry.h"

namespace veltro {

// The handicap an average earns under the league's rule: the whole part of
// (handicapBase - average) x handicapPercent, and 0 when that is negative.
single handicapFromAverage(const League& lg, long double average);

// The week's entry, step by step as Input Scores takes it, after the refresh (refreshForWeek in
// books/average_period.h) and the pairing of the lanes (laneTeam): beginWeek; for each lane
// beginTeamEntry, the substitutes of the week (weekSubCount, weekSubNumber; a new one through
// nameNewSub, seatNewSub and giveNewSubHandicap), seatWeekSubs, storeTeamPoints where the team
// handicap is typed, the games typed into the rows (dropAbsentHandicap after a row's third game),
// clearTeamHandicap and totalSheet, then processTeamWeek once the sheet is confirmed; closeWeek after
// the last lane.

// Last week's games of every substitute on the list cleared, so that only this week's are credited,
// and the working count of the list at least the list: the week's new substitutes go past it, never
// over a listed one.
void beginWeek(League& lg, WeekEntry& week);

// The entry of the team on week.currentLane: it becomes week.currentTeam, its games are cleared from
// week.firstSlotToClear up to the substitute rows it had last time (which still hold that week's
// games), and the restart copies of the sub counts are taken.
void beginTeamEntry(League& lg, WeekEntry& week);

// The rows of week.currentTeam's sheet: week.lastSlot is the regular bowlers and the team's
// substitutes of the week, and each substitute's row takes the name, handicap and average of its
// entry on the list.
void seatWeekSubs(League& lg, WeekEntry& week);

// A new substitute named at entry week.workingSubCount of the list (already counted in); an entry past
// the list loses what an abandoned attempt answered for another name there. Returns the entry.
int nameNewSub(League& lg, const WeekEntry& week, const std::string& name);
// New substitute s bowls in the week's sub slot week.subSlot and is the one asked about (chosenSub).
void seatNewSub(League& lg, WeekEntry& week, int s);
// A new substitute's handicap before any game: only a kept book average gives one.
void giveNewSubHandicap(League& lg, int s);

// The team points of each game typed for team t (a league with the team handicap typed): the team
// handicap of every game and of the series.
void storeTeamPoints(League& lg, int t, double points);

// The team handicap of team t's games set to nothing before its sheet is totalled, unless the league
// has the team handicap typed.
void clearTeamHandicap(League& lg, int t);

// An absent bowler without a blind score brings no handicap to the team: a row of three zero games
// loses its handicap. True when it did.
bool dropAbsentHandicap(SlotFigures row);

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
