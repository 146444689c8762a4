// The runs without a screen that read the season record for one week: a one-week --export, --explain
// and --print, run as the secretary runs them (the built program, one process each), at week 52 of a
// season of the largest league against the same run at week 4. What they read of the season should
// not grow with it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "record/file_hash.h"
#include "record/record_store.h"
#include "record/replay.h"
#include "results.h"
#include "support/temp_folder.h"
#include "typed_season.h"

namespace veltro::bench {

using test::TempFolder;
namespace {

// A league folder `weeks` weeks into the season: each week's file as its save wrote it, and the
// record of every event.
void writeRecordedSeason(const std::filesystem::path& folder, int weeks) {
    Season season = typedSeason(12, weeks);
    SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::create);
    prepareRecord(db);
    FolderStore store(folder);
    ReplayState st;
    Transaction t(db);
    for (SeasonEvent& e : season.events) {
        replayEvent(st, e);
        if (auto* save = std::get_if<SaveEvent>(&e.data)) {
            const std::string bytes = leagueFileBytes(st.league);
            store.saveFile(save->file, bytes);
            save->sha256 = sha256Hex(bytes);
            save->size = static_cast<std::int64_t>(bytes.size());
            save->modified = fileFacts(folder / save->file)->modified;
        }
        e.id = 0;
        writeEvent(db, e);
    }
    t.commit();
}

struct Run {
    double seconds = 0;
    double residentMB = 0;
};

// One run of the program with these arguments in `folder`, its output thrown away, timed and its
// peak memory read by peak_memory.
Run runProgram(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    std::string command =
        "cd '" + folder.string() + "' && '" + VELTRO_PEAK_MEMORY + "' '" + VELTRO_PROGRAM + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    std::FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) fail("cannot start " + command);
    double seconds = 0;
    long kib = 0;
    const int got = std::fscanf(out, "%lf %ld", &seconds, &kib);
    if (::pclose(out) != 0 || got != 2) fail("the run " + args[0] + " failed");
    return {seconds, static_cast<double>(kib) / 1024};
}

void recordRun(benchmark::State& state, const std::string& what, const std::vector<std::string>& at4,
               const std::vector<std::string>& at52) {
    TempFolder early;
    TempFolder late;
    writeRecordedSeason(early.path(), 4);
    writeRecordedSeason(late.path(), 52);
    std::vector<double> ours, floor, oursMB, floorMB;
    bool lateFirst = true;
    for (auto _ : state) {
        Run o, f;
        if (lateFirst) o = runProgram(at52, late.path());
        f = runProgram(at4, early.path());
        if (!lateFirst) o = runProgram(at52, late.path());
        lateFirst = !lateFirst;
        ours.push_back(o.seconds);
        floor.push_back(f.seconds);
        oursMB.push_back(o.residentMB);
        floorMB.push_back(f.residentMB);
        state.SetIterationTime(o.seconds);
    }
    record({what + " at week 52, against week 4", "ms", median(ours) * 1e3, median(floor) * 1e3,
            medianRatio(ours, floor), 1.5, "the same run at week 4 of the same league"});
    record({what + " at week 52, against week 4: peak memory", "MB", median(oursMB), median(floorMB),
            median(oursMB) / median(floorMB), 1.5, "the same run at week 4 of the same league"});
}

void exportOneWeek(benchmark::State& state) {
    recordRun(state, "A one-week --export", {"--export=csv", "W104.LGD"}, {"--export=csv", "W152.LGD"});
}
void explainOneFigure(benchmark::State& state) {
    std::string name = cp437ToUtf8(largestLeague().bowlerName[0][1]);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    recordRun(state, "--explain of a bowler's average", {"--explain", "W104.LGD", name, "average"},
              {"--explain", "W152.LGD", name, "average"});
}
void printOneSheet(benchmark::State& state) {
    recordRun(state, "--print of a standing sheet", {"--print=standing", "W104.LGD"},
              {"--print=standing", "W152.LGD"});
}

}  // namespace

BENCHMARK(exportOneWeek)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(explainOneFigure)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(printOneSheet)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace veltro::bench
