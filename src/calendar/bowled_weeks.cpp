/*
 * Lists the lanes of each week after the start file, in the season record's order, so position 0
 * is week 1.
 */
#include "calendar/bowled_weeks.h"

#include "books/schedule.h"
#include "books/setup_rules.h"
#include "league/text.h"
#include "record/recorded_weeks.h"

namespace veltro {

std::vector<std::vector<int16>> bowledLanes(const std::filesystem::path& folder) {
    std::vector<std::vector<int16>> lanes;
    const RecordedSeason season = recordedSeason(folder);
    for (const RecordedWeek& w : season.weeks) {
        if (upperCase(w.file) == startFileName) continue;
        // Unknown lanes still take a place, or later weeks would shift.
        lanes.push_back(w.week ? lanesBowled(*w.week) : std::vector<int16>{});
    }
    return lanes;
}

}  // namespace veltro
