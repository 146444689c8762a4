#pragma once
// The data-file menu after the title screen: STARTUP and the league's data files in two columns, the
// week furthest into the season selected; Enter loads the selected week, Escape ends the program.
#include <string>
#include <vector>

#include "context/app.h"
#include "league/season_order.h"

namespace veltro {

// The data files in the order of the season they hold: each file is read, and sorted by earlierInSeason
// (files the reader cannot make sense of first); `names` come oldest modification first, which stays
// the order of files that tie.
std::vector<std::string> inSeasonOrder(FileStore& files, std::vector<std::string> names);

// Fills fileList (entry 1 is left to the menu, entries 2 onwards are the names found, in season order)
// and returns how many names were found; the list grows to hold them all.
int scanDataFiles(App& app);

// The league set-up that STARTUP runs.
using SetupRoutine = void (*)(App&);

// What runs after a file is loaded: the refresh of every average and handicap, with the questions for
// missing answers (it may throw GoToDataFileMenu).
using LoadedRoutine = void (*)(App&);

// Returns once a file is loaded (the main menu comes next). Throws GoToDataFileMenu to be shown again
// (after the set-up, or when the chosen file could not be loaded) and ends the program at Escape. More
// than 37 files are shown 19 rows at a time in the box of 37, the selection kept in view.
void dataFileMenu(App& app, SetupRoutine setup, LoadedRoutine afterLoad);

// The selection after an arrow key ('U', 'D', 'L', 'R') among `entries` entries: the rows wrap, and a
// lone STARTUP stays selected.
int moveSelection(int sel, int entries, char key);

}  // namespace veltro
