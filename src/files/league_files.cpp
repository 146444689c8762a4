#include "files/league_files.h"

#include <functional>
#include <optional>

#include "context/device.h"
#include "league/data_file.h"
#include "platform/signals.h"

namespace veltro {

bool writeLeagueFile(App& app, const std::string& name) {
    const std::string bytes = leagueFileBytes(app.league);
    // A signal from outside waits for the end of the save, the season record begun from the week files
    // included, so that the typed week is never lost to it.
    std::optional<SaveUnderWay> underWay(std::in_place);
    // Nothing is replaced without its backup: a backup skipped at the error recovery skips the save.
    std::string kept;
    if (!runDevice(app, place::backUpLeagueFile, [&] { kept = app.files.backUpFile(name); })) return false;
    // The season record and the file are one step: the record's part waits for the file, and a save
    // whose record cannot be written is not made.
    SeasonJournal& journal = journalOf(app);
    bool written = false;
    try {
        if (runDevice(app, place::seasonRecord, [&] { journal.saveBegins(app, name, bytes, kept); })) {
            written = runDevice(app, place::writeLeagueFile, [&] { app.files.saveFile(name, bytes); });
        }
    } catch (...) {
        // A jump from the recovery, or a signal once the file is in place: the record looks at the file.
        try {
            journal.saveEnded(app, name, false);
        } catch (...) {
        }
        throw;
    }
    runDevice(app, place::seasonRecord, [&] { journal.saveEnded(app, name, written); });
    underWay.reset();
    endIfSignalled();
    return written;
}

bool readLeagueFile(App& app, const std::string& name) {
    std::string bytes;
    if (!runDevice(app, place::readLeagueFile, [&] { bytes = app.files.readFile(name); })) return false;
    const bool stored = readLeagueBytes(
        app.league, bytes,
        [&app](int where, const std::function<void()>& step) { return runDevice(app, where, step); });
    if (stored) journalOf(app).fileLoaded(app, name, bytes);
    return stored;
}

}  // namespace veltro
