// A what-if of a 52-week season of the largest league: the season replayed as it stands and again at
// 90 % of the handicap with an absentee policy, and the comparison of the two, as --what-if makes it
// once the record is read; against the floor of the 52 weekly computations alone (each week's
// refresh, score sheets and close on the books, with no week file and no comparison).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "largest_league.h"
#include "record/replay.h"
#include "results.h"
#include "typed_season.h"
#include "whatif/rule_set.h"
#include "whatif/what_if_run.h"
#include "whatif/what_if_text.h"

namespace veltro::bench {
namespace {

constexpr int seasonWeeks = 52;

struct RecordedSeason {
    std::vector<SeasonEvent> events;
    ReplayState afterSetup;
};

// The set-up, then each week's refresh, sheets and save; every seventh bowler of a week absent, on
// blind scores of his average less 10, so that the absentee policy has rows to act on.
RecordedSeason recordedSeason() {
    RecordedSeason season;
    ReplayState st;
    std::int64_t id = 0;
    const auto note = [&](const char* kind, EventData data, const std::string& file) {
        SeasonEvent e;
        e.id = ++id;
        e.kind = kind;
        e.weekFile = file;
        e.data = std::move(data);
        replayEvent(st, e);
        season.events.push_back(std::move(e));
    };
    note("setup", SetupEvent{largestLeague()}, "START.LGD");
    season.afterSetup = st;
    for (int w = 1; w <= seasonWeeks; ++w) {
        const std::string file = "X" + std::to_string(100 + w) + ".LGD";
        note("refresh", RefreshEvent{}, file);
        const League& lg = st.league;
        WeekEvent week;
        week.dateBowled = "Week " + std::to_string(w);
        week.closed = true;
        week.workingSubCount = lg.subCount;
        const int teams = lg.lastTeam + 1;
        for (int lane = 0; lane < teams; ++lane) week.lanes.push_back(static_cast<int16>((lane + w) % teams));
        for (int lane = 0; lane < teams; ++lane) {
            const int t = week.lanes[static_cast<std::size_t>(lane)];
            TypedSheet sheet{lane, t, 0, lg.bowlersPerTeam, {}, {}, std::nullopt};
            for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
                const ConstSlotFigures f = bowlerFigures(lg, t, b);
                TypedRow row{b,
                             0,
                             lg.bowlerName[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)],
                             f.handicapUsed(),
                             f.average(),
                             {},
                             RowMark::none};
                const bool absent = (t * 5 + b + w) % 7 == 0;
                for (std::size_t g = 0; g < 3; ++g) {
                    row.games[g] =
                        absent ? -static_cast<single>(static_cast<int>(f.average()) - 10)
                               : static_cast<single>(
                                     105 + (t * 29 + b * 13 + static_cast<int>(g) * 41 + w * 7) % 155);
                }
                sheet.rows.push_back(std::move(row));
            }
            week.sheets.push_back(std::move(sheet));
        }
        note("week", std::move(week), file);
        note("save", SaveEvent{file, "", 0, 0, 0, std::nullopt}, file);
    }
    return season;
}

void whatIfSeason(benchmark::State& state) {
    const RecordedSeason season = recordedSeason();
    RuleSet set;
    set.name = "90 %";
    set.given = {{"handicap", "90"}, {"absentee", "percent-90"}};
    if (!readRuleSet(set).empty()) state.SkipWithError("the rule set is refused");
    std::vector<double> ours, floor;
    std::size_t changes = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const std::vector<WhatIfColumn> columns = whatIfColumns(season.events, {}, {set}, 0);
        const WhatIfComparison comparison = compareColumns(columns);
        const std::string text = whatIfText(comparison, columns, "from the first week");
        ours.push_back(secondsSince(t));
        changes = comparison.weeks.size();
        benchmark::DoNotOptimize(text.data());

        t = Clock::now();
        ReplayState st = booksAlone(season.events, season.afterSetup);
        benchmark::DoNotOptimize(st.league);
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    if (changes == 0) state.SkipWithError("the rule set changed nothing");
    state.counters["changes"] = static_cast<double>(changes);
    record({"What if: 52 weeks of the largest league at 90 % and an absentee policy, beside its own", "ms",
            median(ours) * 1e3, median(floor) * 1e3, medianRatio(ours, floor), 3,
            "the 52 weekly computations alone: refresh, sheets and close"});
}
BENCHMARK(whatIfSeason)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltro::bench
