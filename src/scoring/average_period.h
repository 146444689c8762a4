#pragma once
// The two per-person settings that decide how scores are used: the sex of each bowler and substitute
// in a mixed league, and, in a league with an average-keeping period, whether the average is
// calculated from the games or kept at a book average until the period is over. Also the refresh
// that brings every average and handicap up to date before a new week.
#include <string>

#include "books/average_period.h"
#include "context/app.h"

namespace veltro {

// Runs after every load from the data-file menu, when Input Scores starts after a save, and when the
// edit menu is left: every average and handicap from the season figures, and the sex and
// calculate-or-keep questions still open. Escape at a sex question while nothing has changed since
// the load (SaveState::saved) throws GoToDataFileMenu, abandoning the refresh; the answers already
// given stay in memory. The books' refreshForWeek, with the questions asked on the screen.
void refreshAtWeekStart(App& app);

// "Male or Female(M-F)": sexAnswer 1 or 2, or 0 for no answer (Escape while there is unsaved work).
// Escape while nothing has changed since the load throws GoToDataFileMenu.
int16 askSex(App& app, const std::string& name);

// "Calculate/Keep average(C/K)", then for K the book average (1 .. 300) at "AVERAGE "; no answer at
// Escape.
AverageModeAnswer askAverageMode(App& app, const std::string& name);

// The questions for a regular bowler, or for the substitute week.chosenSub; an answer is stored at
// once, and no answer leaves the person as they were, to be asked again at the next refresh.
void askBowlerSex(App& app, int t, int slot);
void askSubSex(App& app);
void askBowlerAverageMode(App& app, int t, int slot);
void askSubAverageMode(App& app);

}  // namespace veltro
