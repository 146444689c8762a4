#pragma once
// Working state of the week's score entry, shared by the week set-up, the substitutes, the score sheet,
// the weekly computation and the reports. Not written to the data file.
#include <string>

#include "league/league.h"
#include "league/policies.h"

namespace veltro {

struct WeekEntry {
    int16 currentLane = 0;
    int16 currentTeam = 0;
    int16 firstSlotToClear = 1;
    single workingSubCount = 0;  // the sub list with this week's new subs; becomes subCount at the close
    int16 restartSubCount = 0;
    int16 restartWeekSubs = 0;
    int16 restartWorkingSubs = 0;
    int16 showOpponents = 0;
    int16 subSlot = 0;
    int16 lastSubSlot = 0;
    single chosenSub = 0;
    single subListFull = 0;
    int16 currentSlot = 0;
    int16 lastSlot = 0;

    // The week's individual highs: zero at start and never reset, so within a run they only rise.
    single weekHighHcpGame = 0;
    std::string weekHighHcpGameName;
    int16 weekOverAverage = 0;
    std::string weekOverAverageName;
    single weekHighHcpSeries = 0;
    std::string weekHighHcpSeriesName;
    int16 weekOverSeries = 0;
    std::string weekOverSeriesName;
    // The rows filled in from the league's policies and the bye games not earned.
    WeekMarks marks;
};

}  // namespace veltro
