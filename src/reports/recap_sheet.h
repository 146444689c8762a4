#pragma once
// The week's recap sheet: every team with its handicapped games, the bowlers and substitutes who bowled
// this week, and the week's individual highlights.
#include "books/week_figures.h"
#include "context/app.h"

namespace veltro {

// Main-menu command. Clears recapPending once the whole sheet has gone to the printer, and not before.
void printRecapSheet(App& app);

// The sheet's lines from the week's figures, after the readiness check: the heading, each team and its
// rows (a policy's score marked), the subs, the week's highs and the legend of the marks used. Printed
// the same from the menu and without a screen; the caller finishes the printout.
void printRecapLines(App& app, const WeekFigures& w);

}  // namespace veltro
