#pragma once
// The commands behind the main menu's choices. frame/ is the one place that knows them all.
#include <span>
#include <string_view>

#include "context/app.h"

namespace veltro {

using Command = void (*)(App&);

// A main-menu choice: the key that picks it, its words on the menu and the command it runs.
struct MenuChoice {
    char key;
    std::string_view label;
    Command command;
};

// The main menu's choices as the menu shows them, row by row, the left one before the right one.
std::span<const MenuChoice> mainMenuChoices();

// The command for a main-menu choice ("1" .. "9", "Q", "C"); nullptr for any other key, which the menu
// refuses.
Command commandFor(char choice);

// The league set-up that STARTUP runs in the data-file menu.
Command leagueSetup();

}  // namespace veltro
