#pragma once
// The program context: the league, the state of the run, the screen toolkit's shared state and the
// platform services.
// Every routine is a free function taking App&; there are no globals.
#include <array>
#include <string>
#include <vector>

#include "context/options.h"
#include "context/season_journal.h"
#include "league/league.h"
#include "league/prize_fund.h"
#include "league/week_entry.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "printing/printer.h"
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

// Whether the books in memory are as on disk.
enum class SaveState {
    abandoned,  // Input Scores given up at the date: nothing new to lose, yet not known to be saved
    changed,    // changed since the last load or save
    saved,      // as loaded or saved
};

// How the rules form opens: empty for a new league, or filled for Change Handicaps, which leaves
// changeHandicaps behind so that Input Scores knows the rules were the only change.
enum class RulesMode { newLeague, changeHandicaps };

inline constexpr int maxFileEntry = 216;  // data-file menu entries 1 .. 216

// The state of this run of the program, never written to the data file.
struct RunState {
    SaveState saveState = SaveState::abandoned;  // until the start marks the books saved
    bool savedThisRun = false;                   // a save has completed since the start
    bool recapPending = false;                   // a week was begun and its recap sheet not printed
    RulesMode rulesMode = RulesMode::newLeague;
    bool saveReturns = false;  // a save returns to its caller rather than going to the main menu
    std::string saveFileName;
    // The data-file menu's entries: at least 1 .. 216, more when the folder holds more files.
    std::vector<std::string> fileList = std::vector<std::string>(maxFileEntry + 1);
    // The date bowled of the week the books were last loaded or saved with: a week begun and given up
    // has typed over dateBowled, and the next week's date is offered from this one.
    std::string lastWeekDate;
};

struct App {
    App(Terminal& terminal, Printer& printerPort, FileStore& dataFiles)
        : ui(terminal), printer(printerPort), files(dataFiles) {}

    Ui ui;
    Printer& printer;
    FileStore& files;
    PrintState print;
    League league;
    RunState run;
    WeekEntry week;
    PrizeFund prizeFund;
    Options options;
    // The data file the league in memory came from, or was last saved to ("" before any): shown on
    // the main menu, so that a secretary coming back to the window knows which week is open.
    std::string dataFileName;
    // The reading of dataFileName stopped part-way, so the figures in memory are not that file's.
    bool dataFileInPart = false;
    // Installed once at start for the rest of the run.
    ErrorRecovery recover = nullptr;
    // The season record of the league folder, when the run keeps one.
    SeasonJournal* journal = nullptr;
    // Run once "Ready Printer" is on the screen, while the program waits for its key: the program
    // readies its printing there, so that only a run that prints holds the printing libraries and a
    // secretary's first printout finds them ready. None when the tests run it.
    void (*whilePrinterAsked)() = nullptr;
};

// The run's season journal, or one that keeps nothing.
inline SeasonJournal& journalOf(const App& app) {
    static SeasonJournal none;
    return app.journal != nullptr ? *app.journal : none;
}

}  // namespace veltro
