#pragma once
// The substitutes who bowled for week.currentTeam this week: how many, and for each one a number from
// the substitute list or a new substitute added to it on the spot.
#include "context/app.h"

namespace veltro {

// Leaves weekSubCount[currentTeam] and weekSubNumber[1 ..] filled in for the score sheet. Escape at any
// of its questions starts it again with the counts put back as they were when the team's entry began
// (the restart copies), which drops the new substitutes of the abandoned attempt.
void askWeekSubs(App& app);

// The start of the team's entry (beginTeamEntry: the games of the team on week.currentLane cleared from
// week.firstSlotToClear, the restart copies taken), then the substitute step. The score sheet calls
// it again to enter the substitutes anew.
void clearTeamGames(App& app);

// A new entry at week.workingSubCount (already counted in) for slot week.subSlot: its name, and its
// sex and calculate-or-keep answers as the league needs them. False at Escape on the name.
bool addNewSub(App& app);

}  // namespace veltro
