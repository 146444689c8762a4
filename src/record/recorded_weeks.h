#pragma once
// The weeks of a season as its record holds them: each week file the record wrote, with the books as
// that save left them and, where the week was typed through the program, the week itself (the games,
// the lanes, the highs), which no week file keeps. Read without changing the record.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/season_order.h"
#include "league/week_entry.h"
#include "record/season_folder.h"

namespace veltro {

struct RecordedWeek {
    std::string file;   // the week file, "JAN12.LGD"
    SeasonPlace place;  // its place in the season
    std::string bytes;  // the week file's bytes as the record wrote (or took) them
    League league;      // the books as the save left them
    // The books as the week's computation left them, and that week's entry; none when the save had no
    // week typed behind it (a file taken from the folder as it stood, or loaded and saved again).
    std::optional<League> week;
    WeekEntry entry;
};

struct RecordedSeason {
    bool kept = false;                // the folder has a season record this program reads
    std::string problem;              // why the record could not be read, when there is one
    std::vector<RecordedWeek> weeks;  // season order, each week file once, as it was last written
};

RecordedSeason recordedSeason(const std::filesystem::path& folder);
// The same through the run's own handle on the folder's record.
RecordedSeason recordedSeason(const SeasonFolder& league);

// The week of one week file, looked up by its name as the folder lists it (case ignored); none when
// the record does not know the file.
const RecordedWeek* findWeek(const RecordedSeason& season, const std::string& file);

}  // namespace veltro
