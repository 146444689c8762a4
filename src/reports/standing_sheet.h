#pragma once
// The weekly standing sheet: the league header, the team standings, the season's high games, every
// regular bowler laid out team beside team, and the substitutes.
#include "books/season_week.h"
#include "context/app.h"

namespace veltro {

// Main-menu command. Reads the league as the week left it and changes nothing in it.
void printStandingSheet(App& app);

// The sheet's lines from the week's figures, after the readiness check: the league header, the
// standings with their marks, the high games, the bowlers, the subs, the legend on a line of its own
// and, in a second half, the first half's standings and winner. Printed the same from the menu and
// without a screen; the caller finishes the printout.
void printStandingLines(App& app, const SeasonWeek& w);

}  // namespace veltro
