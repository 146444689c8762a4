#pragma once
// The season's lane schedule: a round robin by the circle method over the teams that have bowlers,
// each week's pairings spread over the lane pairs so that every team visits them evenly (within one
// over the season and over each full round robin, where the season allows it), weeks paired
// by the standings (position rounds), the holidays skipped, and the week that begins the second half.
// Nothing here reads a clock or a file: dates are day numbers (days since 1970-01-01), as
// dayOfDate reads them from a typed date.
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"

namespace veltro {

struct ScheduledWeek {
    int number = 0;  // the week of the season, from 1
    int day = 0;
    bool positionRound = false;  // paired by the standings after the week before, when it comes
    bool secondHalfBegins = false;
    // The team on each lane, as the lane screen takes them: lanes 1 and 2 bowl against each other, and
    // so on. Empty for a position round, whose pairs are known only when the week before is closed.
    std::vector<int16> lanes;
};

struct Schedule {
    std::vector<ScheduledWeek> weeks;
    std::vector<int> holidays;  // day numbers
};

struct ScheduleRequest {
    int weeks = 0;
    int firstDay = 0;
    std::vector<int> holidays;
    std::vector<int> positionWeeks;  // week numbers
    int secondHalfWeek = 0;          // 0: the season is not split
    int firstWeek = 1;               // the number of the first week scheduled: weeks already bowled + 1
    // The weeks of the season before firstWeek as they were bowled (or are kept), whose lane pairs and
    // meetings the weeks scheduled even out; a position round whose pairs are not known has no lanes.
    std::vector<ScheduledWeek> before;
};

// A team without a bowler's name is the bye: its opponent bowls alone that week.
bool isByeTeam(const League& lg, int t);

// The schedule, or a sentence saying why there is none (fewer than two teams with bowlers, a
// position week outside the weeks).
struct MadeSchedule {
    Schedule schedule;
    std::string problem;
};
MadeSchedule makeSchedule(const League& lg, const ScheduleRequest& request);

// The teams best first, as the standing sheet orders them (games won, then season pins).
std::vector<int> standingsOrder(const League& lg);

// The lanes of a position round from the league's standings: first against second on lanes 1 and 2,
// third against fourth on 3 and 4, and so on; a team left over meets the bye.
std::vector<int16> positionLanes(const League& lg);

// The weeks bowled keep the pairs they were bowled on: bowled[n - 1] holds the lanes of week n as the
// week was typed (empty where they are not known), laid over the scheduled week of that number, so a
// position round bowled shows its pairs and a week paired by hand shows them as they were.
void keepBowledLanes(std::vector<ScheduledWeek>& weeks, const std::vector<std::vector<int16>>& bowled);
// The lanes a week's books were typed with: the team on each lane, as a scheduled week holds them.
std::vector<int16> lanesBowled(const League& week);

// The week's lanes: as scheduled, or for a position round from the standings as they now stand.
std::vector<int16> lanesOfWeek(const League& lg, const ScheduledWeek& week);

// The week to be bowled after a week bowled on lastDay: the first scheduled after it; with no day
// known (a season not begun, or a date typed in a form not read), the first week of the schedule.
const ScheduledWeek* weekAfter(const Schedule& schedule, std::optional<int> lastDay);
// The scheduled week bowled on `day`, if any.
const ScheduledWeek* weekOn(const Schedule& schedule, int day);

// Seven days after lastDay, and seven more for each holiday met on the way.
int dayAfter(const Schedule& schedule, int lastDay);

// "2027-01-19".
std::string isoDay(int day);
// "JAN" and "19": the Save Data screen's month and day of the day.
std::string monthOfDay(int day);
std::string dayOfMonth(int day);

// One line of the printed schedule: "3 2027-01-19  1-2 Aces v Kings  3-4 Queens v Jacks".
std::string scheduleLine(const League& lg, const ScheduledWeek& week);

}  // namespace veltro
