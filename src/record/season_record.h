#pragma once
// The season record behind one handle: opened, checked and brought up to this program's version in
// one place. A run that only reads opens it read-only (SQLite refuses any write through the handle)
// and never changes it: an older record is read through a copy in memory brought up to date, and its
// file keeps the version it had. A record that is a symbolic link is read through it, never written.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/season_database.h"

namespace veltro {

enum class RecordAccess { read, write };

// None when the folder has no record; a record made by a later version fails as its migration would
// (LaterRecordVersion).
std::unique_ptr<SeasonDatabase> openSeasonRecord(const std::filesystem::path& folder, RecordAccess access);

// For writing, brought up to this version: a record that must be there (a missing one fails as
// opening it does), or one made when missing (the policies and the schedule, kept before any save).
enum class WhenMissing { fail, make };
std::unique_ptr<SeasonDatabase> writableSeasonRecord(const std::filesystem::path& folder,
                                                     WhenMissing missing);

// The version the folder's record has, read without changing it; none when the folder has no record.
// 0 is a record begun by a save cut short before it had its tables.
std::optional<int> seasonRecordVersionIn(const std::filesystem::path& folder);

}  // namespace veltro
