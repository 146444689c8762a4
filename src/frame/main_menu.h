#pragma once
// The program's spine: start-up, the title screen, the main menu and its dispatch, the unsaved-work
// warnings and the end of the program.
#include <string_view>

#include "league/app.h"

namespace veltro {

// The whole run, from discarding typed-ahead keys to the end; leaves only by throwing EndProgram.
[[noreturn]] void runProgram(App& app);
void startProgram(App& app);
void showTitleScreen(App& app);
// Draws the main menu, reads one choice and runs its command to the end.
void mainMenu(App& app);
// The warning screen; leaves the answer in fieldText.
void askContinue(App& app, std::string_view warning);
void quitProgram(App& app);

inline constexpr std::string_view unsavedWarning = " Warning!!! Data was not been saved and will be lost";
inline constexpr std::string_view recapWarning = " Warning!!! Print Recap Sheet or it will be lost";

}  // namespace veltro
