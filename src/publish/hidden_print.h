#pragma once
// A report of the main menu printed on a terminal nobody sees: the one key each report waits for (the
// "Ready Printer" question, the turn of a long sheet's page) is given, and what stops it part-way is
// said in plain words.
#include <string>

#include "context/app.h"
#include "platform/virtual_terminal.h"

namespace veltro {

// Runs report(app) with app's terminal `terminal`; "" when the report ended, or why it did not.
std::string printHidden(App& app, VirtualTerminal& terminal, void (*report)(App&));

}  // namespace veltro
