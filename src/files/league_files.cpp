#include "files/league_files.h"

#include <functional>

#include "context/device.h"
#include "league/data_file.h"

namespace veltro {

bool writeLeagueFile(App& app, const std::string& name) {
    // Nothing is replaced without its backup: a backup skipped at the error recovery skips the save.
    if (!runDevice(app, place::backUpLeagueFile, [&] { app.files.backUpFile(name); })) return false;
    return runDevice(app, place::writeLeagueFile,
                     [&] { app.files.saveFile(name, leagueFileBytes(app.league)); });
}

bool readLeagueFile(App& app, const std::string& name) {
    std::string bytes;
    if (!runDevice(app, place::readLeagueFile, [&] { bytes = app.files.readFile(name); })) return false;
    return readLeagueBytes(app.league, bytes, [&app](int where, const std::function<void()>& step) {
        return runDevice(app, where, step);
    });
}

}  // namespace veltro
