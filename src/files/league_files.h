#pragma once
// Reading and writing a league data file on the disk, through the device recovery: a failed step goes
// to the error recovery, which retries it, skips it, or jumps elsewhere.
#include <string>

#include "context/app.h"

namespace veltro {

// Writes the league under this name, replacing any file of that name after keeping a copy of it in the
// backups folder; false when the failed backup or write was skipped at the error recovery, in which case
// nothing was written.
bool writeLeagueFile(App& app, const std::string& name);
// Loads the named file; false when nothing of it was stored (it could not be read, or was refused).
bool readLeagueFile(App& app, const std::string& name);

}  // namespace veltro
