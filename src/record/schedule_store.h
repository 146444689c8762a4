#pragma once
// The lane schedule and the first half's final standings, kept in the season record beside its
// events: a schedule is not a change of the books, so it is stored as it stands, not replayed.
#include <filesystem>
#include <optional>
#include <vector>

#include "books/schedule.h"
#include "books/standing_figures.h"
#include "platform/season_database.h"
#include "record/season_folder.h"

namespace veltro {

// The tables, made in a new record and added to a record of version 1 or 2.
inline constexpr const char* scheduleSchema = R"sql(
CREATE TABLE IF NOT EXISTS schedule_weeks (
    week INTEGER PRIMARY KEY,
    date TEXT NOT NULL,
    position_round INTEGER NOT NULL,
    second_half INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS schedule_lanes (
    week INTEGER NOT NULL REFERENCES schedule_weeks (week) ON DELETE CASCADE,
    lane INTEGER NOT NULL,
    team INTEGER NOT NULL,
    PRIMARY KEY (week, lane)
);
CREATE TABLE IF NOT EXISTS schedule_holidays (date TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS first_half (
    place INTEGER PRIMARY KEY,
    team TEXT NOT NULL,
    won REAL NOT NULL,
    lost REAL NOT NULL,
    pins REAL NOT NULL,
    average INTEGER
);
)sql";

// The schedule in the folder's record; nothing when the folder has no record or no schedule.
std::optional<Schedule> readSchedule(const std::filesystem::path& folder);
// The same through the run's own handle on the folder's record.
std::optional<Schedule> readSchedule(const SeasonFolder& league);
// Stores the schedule, making the record when there is none: the weeks from its first on are
// replaced, the weeks before it (bowled already) are kept as they were, and so are the holidays
// before its first week.
void writeSchedule(const std::filesystem::path& folder, const Schedule& schedule);

// The first half's final standings, best first; nothing when the season has not been split.
std::optional<std::vector<TeamStanding>> readFirstHalf(const std::filesystem::path& folder);
std::optional<std::vector<TeamStanding>> readFirstHalf(const SeasonFolder& league);
void writeFirstHalf(const std::filesystem::path& folder, const std::vector<TeamStanding>& standings);
// The same within a transaction already open on the record.
void writeFirstHalf(SeasonDatabase& db, const std::vector<TeamStanding>& standings);

}  // namespace veltro
