#pragma once
// The program context: the league, the screen toolkit's shared state and the platform services.
// Every routine is a free function taking App&; there are no globals.
#include "league/league.h"
#include "league/week_entry.h"
#include "platform/device_failure.h"
#include "screen/ui.h"

namespace veltro {

struct App;

// What the error recovery tells the failed operation to do; its other outcomes are jumps.
enum class Recovery { retry, skip };
using ErrorRecovery = Recovery (*)(App&, const DeviceFailure&);

struct App {
    explicit App(Terminal& terminal) : ui(terminal) {}

    Ui ui;
    League league;
    WeekEntry week;
    // Installed once at start for the rest of the run.
    ErrorRecovery recover = nullptr;
};

}  // namespace veltro
