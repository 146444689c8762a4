/*
 * Carries one week's score entry through the league and the week record, both changed in place.
 * Opening a team sets the current team, which seating the substitutes then relies on. Counts and
 * numbers kept as singles are converted and clamped before they index a table.
 */
#include "books/sheet_entry.h"

#include <algorithm>

#include "books/weekly_computation.h"
#include "league/numbers.h"
#include "league/rules.h"

namespace veltro {

void beginWeek(League& lg, WeekEntry& week) {
    const int subs = std::clamp<int>(toInt16(lg.subCount), 0, maxSubNumber);
    for (int s = 1; s <= subs; ++s) {
        for (single& game : subFigures(lg, s).games()) game = 0;
    }
    week.workingSubCount = std::max(week.workingSubCount, lg.subCount);
    week.marks = {};
}

void beginTeamEntry(League& lg, WeekEntry& w) {
    w.currentTeam = lg.laneTeam[std::clamp<int>(w.currentLane, 0, maxTeamIndex)];
    const int t = w.currentTeam;
    // With 5 regulars and 2 substitutes last time, clearing runs up to row 7. It must come before
    // the new count is stored, or old games could stay in the higher rows.
    const int last = std::min(lg.bowlersPerTeam + toInt16(lg.weekSubCount[t]), maxSlot);
    for (int slot = std::max<int>(w.firstSlotToClear, 1); slot <= last; ++slot) {
        for (single& game : bowlerFigures(lg, t, slot).games()) game = 0;
        w.marks.row[t][slot] = RowMark::none;
    }
    w.restartSubCount = toInt16(lg.subCount);
    w.restartWeekSubs = toInt16(lg.weekSubCount[t]);
    w.restartWorkingSubs = toInt16(w.workingSubCount);
}

void seatWeekSubs(League& lg, WeekEntry& w) {
    const int t = w.currentTeam;
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    w.lastSlot = static_cast<int16>(std::clamp(bowlers + toInt16(lg.weekSubCount[t]), 0, maxSlot));
    for (int slot = bowlers + 1; slot <= w.lastSlot; ++slot) {
        // The week's list counts from 1: on a team of five, row 6 takes entry 1. A negative number
        // falls to 0.
        const int s = std::clamp<int>(toInt16(lg.weekSubNumber[slot - bowlers]), 0, maxSubNumber);
        const SlotFigures row = bowlerFigures(lg, t, slot);
        lg.bowlerName[t][slot] = lg.subName[s];
        row.handicapUsed() = subFigures(lg, s).handicapUsed();
        row.average() = subFigures(lg, s).average();
    }
}

int nameNewSub(League& lg, const WeekEntry& week, const std::string& name) {
    const int s = std::clamp<int>(toInt16(week.workingSubCount), 1, maxSubNumber);
    if (static_cast<single>(s) > lg.subCount) lg.subSheet[s] = {};
    lg.subName[s] = name;
    return s;
}

void seatNewSub(League& lg, WeekEntry& week, int s) {
    week.chosenSub = static_cast<single>(s);
    lg.weekSubNumber[week.subSlot] = static_cast<single>(s);
}

void giveNewSubHandicap(League& lg, int s) {
    const BowlerFigures sub = subFigures(lg, s);
    // Without a kept average the handicap stays as it was; it is not zeroed.
    if (keepsItsAverage(sub)) sub.handicapUsed() = handicapFromAverage(lg, sub.average());
}

void storeTeamPoints(League& lg, int t, double points) {
    const TeamFigures team = teamFigures(lg, t);
    for (single& handicap : team.gameHandicaps()) handicap = static_cast<single>(points);
    // Points of 20 give a series of 60, summed in long double.
    team.handicapSeries() = toSingle(static_cast<long double>(team.gameHandicap(1)) + team.gameHandicap(2) +
                                     team.gameHandicap(3));
}

void clearTeamHandicap(League& lg, int t) {
    // Typed points are stored before this step, so clearing here would wipe them.
    if (isTeamHandicapSupplied(lg)) return;
    const TeamFigures team = teamFigures(lg, t);
    for (single& handicap : team.gameHandicaps()) handicap = 0;
    team.handicapSeries() = 0;
}

bool dropAbsentHandicap(SlotFigures row) {
    // One nonzero game is enough to keep the handicap: 0, 0, 150 keeps it. Called before the third
    // game, this would take it from a bowler still to score.
    if (row.game(1) != 0 || row.game(2) != 0 || row.game(3) != 0) return false;
    row.handicapUsed() = 0;
    return true;
}

}  // namespace veltro
