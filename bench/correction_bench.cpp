// A correction of the first week of a 52-week season of the largest league's kind (4, 12 and 36 teams
// of 5) as --correct does it once the record is read: the season as it stands replayed, the season
// replayed again from that week with the correction and the list of what changes made, and the bytes
// of every week file worked out. Its floor is the two replays' weekly computations alone: the 52
// weeks' refresh, score sheets and close on the books, twice, with no week file and no list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "largest_league.h"
#include "record/replay.h"
#include "record/season_correction.h"
#include "results.h"
#include "typed_season.h"

namespace veltro::bench {
namespace {

constexpr int seasonWeeks = 52;

void correctFirstWeek(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    const Season season = typedSeason(teams, seasonWeeks);
    WeekEvent corrected;
    for (const SeasonEvent& e : season.events) {
        if (e.id == season.firstWeek) corrected = std::get<WeekEvent>(e.data);
    }
    // One game typed as 19 instead of 166.
    corrected.sheets[0].rows[0].games[1] = 166;
    std::vector<double> ours, floor;
    std::size_t changes = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const CorrectionReplay replay = replayCorrection(season.events, season.firstWeek, corrected);
        ours.push_back(secondsSince(t));
        if (replay.files.size() != seasonWeeks) state.SkipWithError("not every week file changed");
        changes = replay.changes.size();
        benchmark::DoNotOptimize(replay.files.data());

        t = Clock::now();
        for (int pass = 0; pass < 2; ++pass) {
            ReplayState st = booksAlone(season.events, season.afterSetup);
            benchmark::DoNotOptimize(st.league);
        }
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    state.counters["changes"] = static_cast<double>(changes);
    record({"Correct week 1 of 52, " + std::to_string(teams) +
                " teams: the season replayed as it stands and with the correction, its list and week files",
            "ms", median(ours) * 1e3, median(floor) * 1e3, medianRatio(ours, floor), 2,
            "the two replays' 52 weekly computations alone: refresh, sheets and close, no files, no list"});
}
BENCHMARK(correctFirstWeek)->Arg(4)->Arg(12)->Arg(36)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltro::bench
