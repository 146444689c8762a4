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

namespace veltro::bench {
namespace {

constexpr int seasonWeeks = 52;

struct Season {
    std::vector<SeasonEvent> events;
    std::int64_t firstWeek = 0;
    ReplayState afterSetup;
};

// The season as the program would have recorded it: the set-up, then each week's refresh, its
// sheets (every bowler's handicap as the sheet showed it) and its save.
Season typedSeason(int teams) {
    Season season;
    ReplayState st;
    League league = largestLeague();
    league.lastTeam = static_cast<int16>(teams - 1);
    std::int64_t id = 0;
    const auto add = [&](std::string kind, EventData data, std::string file = "") {
        SeasonEvent e;
        e.id = ++id;
        e.kind = std::move(kind);
        e.made = "2027-01-01 20:00:00";
        e.weekFile = std::move(file);
        e.data = std::move(data);
        replayEvent(st, e);
        season.events.push_back(std::move(e));
    };
    add("setup", SetupEvent{league}, "START.LGD");
    season.afterSetup = st;
    for (int w = 1; w <= seasonWeeks; ++w) {
        const std::string file = "W" + std::to_string(100 + w) + ".LGD";
        add("refresh", RefreshEvent{}, file);
        WeekEvent week;
        week.dateBowled = "Week " + std::to_string(w);
        week.closed = true;
        week.workingSubCount = st.league.subCount;
        const League& lg = st.league;
        for (int t = 0; t <= lg.lastTeam; ++t) {
            // Each week a different pairing: team t meets t + 1 one week, t - 1 the next.
            week.lanes.push_back(static_cast<int16>(w % 2 == 0 ? t : (t + 1) % (lg.lastTeam + 1)));
        }
        for (std::size_t lane = 0; lane < week.lanes.size(); ++lane) {
            const int t = week.lanes[lane];
            TypedSheet sheet;
            sheet.lane = static_cast<int>(lane);
            sheet.team = t;
            sheet.lastSlot = lg.bowlersPerTeam;
            for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
                TypedRow row;
                row.slot = b;
                row.name = lg.bowlerName[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)];
                row.handicapUsed = bowlerFigures(lg, t, b).handicapUsed();
                row.average = bowlerFigures(lg, t, b).average();
                for (int g = 0; g < 3; ++g) {
                    row.games[static_cast<std::size_t>(g)] =
                        static_cast<single>(110 + (t * 31 + b * 17 + g * 23 + w * 13) % 150);
                }
                sheet.rows.push_back(std::move(row));
            }
            week.sheets.push_back(std::move(sheet));
        }
        add("week", std::move(week), file);
        if (w == 1) season.firstWeek = id;
        add("save", SaveEvent{file, "", 0, 0, 0, std::nullopt}, file);
    }
    return season;
}

void correctFirstWeek(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    const Season season = typedSeason(teams);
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
            ReplayState st = season.afterSetup;
            for (const SeasonEvent& e : season.events) {
                if (const auto* r = std::get_if<RefreshEvent>(&e.data)) replayRefresh(st, *r);
                if (const auto* w = std::get_if<WeekEvent>(&e.data)) replayWeek(st, *w);
            }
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
