#pragma once
// The score sheet of week.currentTeam: a row per regular bowler and per substitute of the week with its
// handicap (asked only where none is known), three games and series, and the team's totals without and
// with the team handicap. Arrows move over the grid, Escape totals, and the sheet is confirmed or gone
// over again, with or without a new substitute step. A blind score is typed as a negative number.
#include "context/app.h"

namespace veltro {

// Draws and runs the sheet until the secretary confirms it; the caller then folds it into the season
// (processTeamWeek). Sets week.lastSlot.
void enterScoreSheet(App& app);

// The same sheet over rows that already hold their games (a saved week corrected): they are shown
// and totalled first, then gone over from the first row, Enter keeping what a field shows.
void goOverScoreSheet(App& app);

// Rows 22-25 back to the cyan backdrop under the sheet, and the blind-score reminder on row 1.
void showBlindHint(App& app);

}  // namespace veltro
