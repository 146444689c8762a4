#pragma once
// Input Scores (main-menu choice 1): the unsaved-work checks, the date bowled, the lane pairing and
// its confirmation, and the lane loop that takes each team in lane order through its substitutes,
// its score sheet and its computation, up to the close of the week.
#include <string_view>

#include "context/app.h"

namespace veltro {

// The whole command; returns to the main menu in every case.
void inputScores(App& app);

// The teams in two columns under a title; with week.showOpponents 1 the pairs in lane order instead
// (lanes 1 and 2 on the first row). Resets showOpponents to 0.
void showTeamList(App& app, std::string_view title);

// The entry of the team on `lane`, from the clearing of its games to its confirmed and processed
// sheet; past the last lane it closes the week instead and returns false.
bool startTeamEntry(App& app, int lane);

}  // namespace veltro
