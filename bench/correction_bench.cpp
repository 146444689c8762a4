// A correction of the first week of a 52-week season of the largest league: the season replayed
// from that week through the latest with every later week following, and the list of what changes
// made, before any file is written (the season as it stands is replayed once, when the correction
// is begun, and the week files' bytes are worked out when they are written); against the floor of
// the 52 weekly computations alone (each week's refresh, score sheets and close on the books, with
// no week file and no list).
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
Season typedSeason() {
    Season season;
    ReplayState st;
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
    add("setup", SetupEvent{largestLeague()}, "START.LGD");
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
    const Season season = typedSeason();
    WeekEvent corrected;
    for (const SeasonEvent& e : season.events) {
        if (e.id == season.firstWeek) corrected = std::get<WeekEvent>(e.data);
    }
    // One game typed as 19 instead of 166.
    corrected.sheets[0].rows[0].games[1] = 166;
    // The season as it stands is replayed once, when the correction is begun.
    const SeasonBaseline baseline = seasonBaseline(season.events);
    std::vector<double> ours, floor;
    std::size_t changes = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const CorrectionReplay replay =
            replayCorrection(season.events, baseline, season.firstWeek, corrected);
        ours.push_back(secondsSince(t));
        changes = replay.changes.size();
        benchmark::DoNotOptimize(replay.files.data());

        t = Clock::now();
        ReplayState st = season.afterSetup;
        for (const SeasonEvent& e : season.events) {
            if (const auto* r = std::get_if<RefreshEvent>(&e.data)) replayRefresh(st, *r);
            if (const auto* w = std::get_if<WeekEvent>(&e.data)) replayWeek(st, *w);
        }
        benchmark::DoNotOptimize(st.league);
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    state.counters["changes"] = static_cast<double>(changes);

    record({"Correct week 1 of 52 of the largest league: replay and what-changed list", "ms",
            median(ours) * 1e3, median(floor) * 1e3, medianRatio(ours, floor), 2,
            "the 52 weekly computations alone: refresh, sheets and close"});
}
BENCHMARK(correctFirstWeek)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole of it as --correct does it once the record is read: the season as it stands replayed,
// the correction replayed with its list, and the bytes of every week file worked out; no goal.
void correctFirstWeekWhole(benchmark::State& state) {
    const Season season = typedSeason();
    WeekEvent corrected;
    for (const SeasonEvent& e : season.events) {
        if (e.id == season.firstWeek) corrected = std::get<WeekEvent>(e.data);
    }
    corrected.sheets[0].rows[0].games[1] = 166;
    std::vector<double> ours, floor;
    for (auto _ : state) {
        auto t = Clock::now();
        const CorrectionReplay replay = replayCorrection(season.events, season.firstWeek, corrected);
        ours.push_back(secondsSince(t));
        if (replay.files.size() != seasonWeeks) state.SkipWithError("not every week file changed");
        t = Clock::now();
        ReplayState st = season.afterSetup;
        for (const SeasonEvent& e : season.events) {
            if (const auto* r = std::get_if<RefreshEvent>(&e.data)) replayRefresh(st, *r);
            if (const auto* w = std::get_if<WeekEvent>(&e.data)) replayWeek(st, *w);
        }
        benchmark::DoNotOptimize(st.league);
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    record({"The same with the season as it stands replayed first and every week file's bytes", "ms",
            median(ours) * 1e3, median(floor) * 1e3, medianRatio(ours, floor), 0,
            "the 52 weekly computations alone: refresh, sheets and close"});
}
BENCHMARK(correctFirstWeekWhole)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltro::bench
