#pragma once
// The program context: the league, the screen toolkit's shared state and the platform services.
// Every routine is a free function taking App&; there are no globals.
#include <string>
#include <vector>

#include "context/options.h"
#include "league/league.h"
#include "league/prize_fund.h"
#include "league/week_entry.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "screen/ui.h"

namespace veltro {

struct App;

// What the error recovery tells the failed operation to do; its other outcomes are jumps.
enum class Recovery { retry, skip };
using ErrorRecovery = Recovery (*)(App&, const DeviceFailure&);

// The printed line being built, the last printer status read, and what the last report's notice
// has still to say about where its copies went.
struct PrintState {
    std::string line;
    bool lineOpen = false;
    int16 printerStatus = 0;
    std::vector<std::string> notice;
};

struct App {
    App(Terminal& terminal, Printer& printerPort, FileStore& dataFiles)
        : ui(terminal), printer(printerPort), files(dataFiles) {}

    Ui ui;
    Printer& printer;
    FileStore& files;
    PrintState print;
    League league;
    WeekEntry week;
    PrizeFund prizeFund;
    Options options;
    // Installed once at start for the rest of the run.
    ErrorRecovery recover = nullptr;
};

}  // namespace veltro
