#pragma once
// The commands behind the main menu's choices. frame/ is the one place that knows them all.
#include "context/app.h"

namespace veltro {

using Command = void (*)(App&);

// The command for a main-menu choice ("1" .. "9", "Q"); nullptr for any other key, which the menu
// refuses.
Command commandFor(char choice);

// The league set-up that STARTUP runs in the data-file menu.
Command leagueSetup();

}  // namespace veltro
