#pragma once
// How evenly a lane schedule spreads the teams: each team's visits to each pair of lanes and its
// meetings with each opponent, counted from the weeks as they stand (a position round not yet paired
// is left out), with the spread of each and whether every team is within one visit of even.
#include <string>
#include <vector>

#include "books/schedule.h"

namespace veltro {

struct TeamBalance {
    int team = 0;
    std::vector<int> onPair;  // visits to each lane pair of the table, against an opponent
    int byes = 0;             // weeks against the bye (or a team without bowlers now)
    std::vector<int> met;     // meetings with each team of the table, in the table's order
    int pairSpread = 0;       // most visits to a pair less fewest
    int metSpread = 0;        // most meetings with an opponent less fewest
};

struct ScheduleBalance {
    int pairs = 0;                  // lane pairs 1-2, 3-4, ... that held a game
    std::vector<TeamBalance> rows;  // the teams with bowlers, in team order
    int weeksCounted = 0;
    int weeksUnpaired = 0;  // position rounds still to be paired
    int roundsCounted = 0;  // full round robins among the weeks counted
    // Every team within one visit of even on the pairs, over the season and over each full round
    // robin (the weeks counted, taken one round robin's length at a time from the first).
    bool withinOne = true;
};

ScheduleBalance scheduleBalance(const League& lg, const Schedule& schedule);

// The balance as the schedule sheet and --show-schedule --balance print it, after the weeks.
std::vector<std::string> balanceLines(const League& lg, const ScheduleBalance& balance);

}  // namespace veltro
