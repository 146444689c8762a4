#pragma once
// A record begun from a folder of week files that the program kept no record for: the files in season
// order, the first readable one as the baseline, each later one as a derived week whose pins and games
// per bowler are the difference from the file before. The files themselves are only read.
#include <filesystem>
#include <string>
#include <vector>

#include "league/league.h"
#include "record/season_events.h"
#include "record/week_files.h"

namespace veltro {

std::vector<SeasonEvent> eventsFromFiles(const WeekFiles& files, const std::filesystem::path& folder);

// The pins and games each bowler and substitute added between two week files of one season: a bowler
// whose slot held someone else before is left out (the files cannot tell his week), a substitute new
// to the list starts from nothing.
std::vector<DerivedGames> derivedGames(const League& before, const League& after);

// A time as the record writes it, "2027-01-12 21:04:09" in local time; now when none is given.
std::string recordTime(std::int64_t nanoseconds = 0);

}  // namespace veltro
