#pragma once
// The substitutes who bowled for week.currentTeam this week: how many, and for each one a number from
// the substitute list or a new substitute added to it on the spot.
#include "context/app.h"

namespace veltro {

// Leaves weekSubCount[currentTeam] and weekSubNumber[1 ..] filled in for the score sheet. Escape at any
// of its questions starts it again with the counts put back as they were when the team's entry began
// (the restart copies), which drops the new substitutes of the abandoned attempt.
void askWeekSubs(App& app);

// A new entry at week.workingSubCount (already counted in) for slot week.subSlot: its name, and its
// sex and calculate-or-keep answers as the league needs them. False at Escape on the name.
bool addNewSub(App& app);

}  // namespace veltro
