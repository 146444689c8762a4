#pragma once
// The runs without a screen, one table: for each action, what main sees to before the run starts
// (the league folder checked, the print queue's name checked, the folder's lock taken and the
// temporaries a killed run left cleared) and the function that does it, over the options the command
// line read. Each run opens the season record itself, through its one handle
// (record/season_record.h): for reading when it only reads, which never changes the record.
#include "context/options.h"
#include "exchange/screenless_run.h"
#include "frame/command_line.h"

namespace veltro {

struct ScreenlessRun {
    Action action;
    bool checksFolder = false;  // the league folder must be a folder the program can use
    bool checksQueue = false;   // a print queue named must have a name a queue can have
    bool takesLock = false;     // it writes into the folder: no other run may have it open
    RunOutcome (*run)(const Options& options) = nullptr;
};

// The entry of the action; none for the run with the screen and for help, version and bad usage.
const ScreenlessRun* screenlessRun(Action action);

}  // namespace veltro
