#pragma once
// The program's spine: start-up, the title screen, the main menu and its dispatch, the unsaved-work
// warnings and the end of the program.
#include <string_view>

#include "context/app.h"
#include "screen/warning_screen.h"

namespace veltro {

// The whole run, from discarding typed-ahead keys to the end; leaves only by throwing EndProgram.
[[noreturn]] void runProgram(App& app);
void startProgram(App& app);
void showTitleScreen(App& app);
// Draws the main menu, reads one choice and runs its command to the end.
void mainMenu(App& app);
void quitProgram(App& app);

}  // namespace veltro
