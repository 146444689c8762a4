#pragma once
// A season as the program would have recorded it, for the benchmarks that replay one: the largest
// league's set-up cut to `teams` teams, then each week's refresh, its sheets (every bowler's handicap
// as the sheet showed it) and its save.
#include <cstdint>
#include <vector>

#include "record/replay.h"
#include "record/season_events.h"

namespace veltro::bench {

struct Season {
    std::vector<SeasonEvent> events;
    std::int64_t firstWeek = 0;  // the id of the first week's event
    ReplayState afterSetup;
};

Season typedSeason(int teams, int weeks);

// The floor a replay is held against: the season's refreshes and weeks through the books alone from
// `st`, nothing else the record keeps (no saves, no checks, no files).
ReplayState booksAlone(const std::vector<SeasonEvent>& events, ReplayState st);

}  // namespace veltro::bench
