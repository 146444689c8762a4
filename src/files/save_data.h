#pragma once
// Save Data (main-menu choice 3): the week is saved under a name made of a three-character month and
// a two-digit day, such as JAN05.LGD; and the save routine that the league set-up shares.
#include <string>
#include <string_view>

#include "context/app.h"

namespace veltro {

// The Save Data screen; ends at the main menu.
void saveDataCommand(App& app);

// Writes the league to run.saveFileName. A completed save marks the data as saved; until then the data
// counts as unsaved. With run.saveReturns it returns to its caller (the league set-up); otherwise it goes
// to the main menu. A league whose file could not be loaded again is not written: a screen says why, and
// the main menu follows.
void saveLeague(App& app);

// The day as two characters: "00" and the typed text, cut to the last two ("" gives 00, "5" gives 05).
std::string dayOfFileName(std::string_view typed);

}  // namespace veltro
