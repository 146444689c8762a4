#pragma once
// The season record behind one handle: opened, checked and brought up to this program's version in
// one place. A run that only reads opens it read-only (SQLite refuses any write through the handle)
// and never changes it: an older record is read through a copy in memory brought up to date, and its
// file keeps the version it had.
#include <filesystem>
#include <memory>

#include "platform/season_database.h"

namespace veltro {

enum class RecordAccess { read, write };

// None when the folder has no record; a record made by a later version fails as its migration would.
std::unique_ptr<SeasonDatabase> openSeasonRecord(const std::filesystem::path& folder, RecordAccess access);

}  // namespace veltro
