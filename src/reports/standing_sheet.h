#pragma once
// The weekly standing sheet: the league header, the team standings, the season's high games, every
// regular bowler laid out team beside team, and the substitutes.
#include "context/app.h"

namespace veltro {

// Main-menu command. Reads the league as the week left it and changes nothing in it.
void printStandingSheet(App& app);

}  // namespace veltro
