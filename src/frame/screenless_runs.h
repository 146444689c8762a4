#pragma once
// The runs without a screen, one table: for each action, what main sees to before the run starts
// (the league folder checked, the print queue's name checked, the folder's lock taken and the
// temporaries a killed run left cleared), how the run may use the season record, and the function that
// does it, over the options the command line read and the league folder as one value (its week files
// read once, its record behind the one handle, opened for reading or writing as the entry says).
#include "context/options.h"
#include "exchange/screenless_run.h"
#include "frame/command_line.h"
#include "record/season_folder.h"

namespace veltro {

struct ScreenlessRun {
    Action action;
    bool checksFolder = false;  // the league folder must be a folder the program can use
    bool checksQueue = false;   // a print queue named must have a name a queue can have
    bool takesLock = false;     // it writes into the folder: no other run may have it open
    // Reading never changes the record (an older one is read as it is); writing migrates it.
    RecordAccess record = RecordAccess::read;
    RunOutcome (*run)(const Options& options, const SeasonFolder& league) = nullptr;
    // The folder the run is over, when it is not the league folder (an export's, a season's that ended).
    std::filesystem::path (*folderOf)(const Options& options) = nullptr;
    // True when these options make a run that writes only read (a dry run of the mailing): it then
    // takes no lock, whose file it would make, and opens the record for reading.
    bool (*onlyReads)(const Options& options) = nullptr;

    bool locks(const Options& options) const { return takesLock && !(onlyReads && onlyReads(options)); }
};

// The entry of the action; none for the run with the screen and for help, version and bad usage.
const ScreenlessRun* screenlessRun(Action action);

// The league folder of the entry's run, for the record's access its entry names (reading, when the
// options make the run only read).
SeasonFolder seasonFolderOf(const ScreenlessRun& entry, const Options& options);

}  // namespace veltro
