#pragma once
// What the benchmarks share: one program's services over a folder, the largest league at the points
// of the week they need, and reading a file whole.
#include <filesystem>
#include <memory>
#include <string>

#include "context/app.h"
#include "context/jumps.h"
#include "platform/files.h"
#include "platform/virtual_terminal.h"
#include "printing/printer.h"

namespace veltro::bench {

[[noreturn]] void fail(const std::string& why);
std::string readWhole(const std::filesystem::path& p);

// One program's worth of services over a folder, the printer as the program has it (PRINTER.TXT and a
// PDF of each printout), with no error recovery: any failure ends the run.
struct Program {
    explicit Program(const std::filesystem::path& folder)
        : printer(folder), files(folder), app(std::make_unique<App>(term, printer, files)) {}
    VirtualTerminal term;
    PrinterDevice printer;
    FolderStore files;
    std::unique_ptr<App> app;
};

// Runs a command until it ends or waits for a key that the script does not hold.
template <class Command>
void runCommand(App& app, Command command) {
    try {
        command(app);
    } catch (const GoToMainMenu&) {
    } catch (const ScriptEnded&) {
    }
}

// The largest league loaded and refreshed, with every score sheet of the week typed in.
League weekReadyLeague();
// Folds every team's sheet into the season and closes the week, as the lane loop does.
void closeTheWeek(App& app);

}  // namespace veltro::bench
