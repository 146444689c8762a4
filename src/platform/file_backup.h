#pragma once
// A copy of a data file kept in the league folder's backups/ folder before the file is replaced, so
// that replacing it never loses what it held.
#include <filesystem>
#include <string>
#include <string_view>

namespace veltro {

// Copies the league folder's file `name` into backups/ (made when missing) under the first free name
// of the form STEM-1.EXT, STEM-2.EXT, ... and returns that name as "backups/STEM-n.EXT". Earlier
// backups are never replaced. Failures are DeviceFailure, as for any data file.
std::string backUpDataFile(const std::filesystem::path& leagueFolder, std::string_view name);

}  // namespace veltro
