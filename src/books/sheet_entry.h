#pragma once
// The week's entry, step by step as Input Scores takes it, so that a week runs the same with no
// screen. After the refresh (refreshForWeek, books/average_period.h) and the pairing of the lanes
// (laneTeam): beginWeek; for each lane beginTeamEntry, the substitutes of the week (weekSubCount,
// weekSubNumber; a new one through nameNewSub, seatNewSub and giveNewSubHandicap), seatWeekSubs,
// storeTeamPoints where the team handicap is typed, the games typed into the rows (dropAbsentHandicap
// after a row's third game), clearTeamHandicap and totalSheet, then processTeamWeek once the sheet is
// confirmed; closeWeek after the last lane (books/weekly_computation.h).
#include <string>

#include "league/league.h"
#include "league/week_entry.h"

namespace veltro {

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

}  // namespace veltro
