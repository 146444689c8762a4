#pragma once
// Next week's pairings for the page of a week: the first week of the lane schedule after the week
// that was bowled, as long as no other week file was bowled between them; a position round paired
// by the standings as they stand after that week, as Input Scores pairs it.
#include <filesystem>
#include <optional>
#include <vector>

#include "books/schedule.h"
#include "league/league.h"
#include "record/season_folder.h"
#include "record/week_files.h"

namespace veltro {

// The schedule of the folder's season record; none when it has no record, no schedule, or one that
// cannot be read (the page is then shown without the pairings).
std::optional<Schedule> scheduleOfFolder(const SeasonFolder& league);

// The week after the one the league holds; daysBowled: the days of the folder's week files. None
// when the league's date is not one a day can be read from, or the schedule has no week after it.
std::optional<ScheduledWeek> nextScheduledWeek(const Schedule& schedule, const League& week,
                                               const std::vector<int>& daysBowled);

// The days bowled of the folder's week files (a file that cannot be read has none).
std::vector<int> daysBowledIn(const WeekFiles& files);

}  // namespace veltro
