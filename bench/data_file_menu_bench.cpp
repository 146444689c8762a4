// The data-file menu in a folder that keeps a season record, against the same week files in a folder
// without one: 4, 37 and 60 weeks of the largest league, the record's folder as its saves left it or
// copied with `cp -r` (which gives every file a new time). Both are the program's menu, pair by pair,
// each with the program's season recorder installed over its folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "context/jumps.h"
#include "files/data_file_menu.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "league/season_order.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "record/file_hash.h"
#include "record/record_store.h"
#include "record/season_recorder.h"
#include "results.h"
#include "support/temp_folder.h"

namespace veltro::bench {

using test::TempFolder;
namespace {

// `weeks` week files, written in the reverse of the season; with a record, each file's save in it.
void writeSeason(const std::filesystem::path& folder, int weeks, bool withRecord) {
    FolderStore store(folder);
    std::unique_ptr<SeasonDatabase> db;
    if (withRecord) {
        db = std::make_unique<SeasonDatabase>(seasonRecordIn(folder), SeasonDatabase::Mode::create);
        prepareRecord(*db);
    }
    for (int week = weeks; week >= 1; --week) {
        League lg = largestLeague();
        lg.dateBowled = "Jan " + std::to_string(1 + week % 28) + " 2027";
        for (int t = 0; t <= lg.lastTeam; ++t) {
            for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
                bowlerFigures(lg, t, b).gamesBowled() = static_cast<single>(3 * week);
            }
        }
        const std::string name = "W" + std::to_string(100 + week) + ".LGD";
        const std::string bytes = leagueFileBytes(lg);
        store.saveFile(name, bytes);
        if (!db) continue;
        const SeasonPlace place = seasonPlaceOf(bytes);
        SeasonEvent save;
        save.kind = "save";
        save.made = "2027-01-01 20:00:00";
        save.weekFile = name;
        save.data = SaveEvent{name,
                              sha256Hex(bytes),
                              static_cast<std::int64_t>(bytes.size()),
                              fileFacts(folder / name)->modified,
                              place.gamesBowled,
                              place.dayBowled};
        writeEvent(*db, save);
    }
}

// The menu drawn, up to its wait for a key, as the program runs it: its season recorder installed.
double menuSeconds(const std::filesystem::path& folder) {
    Program p(folder);
    SeasonRecorder recorder(folder.string());
    p.app->journal = &recorder;
    const auto t = Clock::now();
    try {
        dataFileMenu(*p.app, nullptr, nullptr);
        fail("the data-file menu did not wait for a key");
    } catch (const ScriptEnded&) {
    }
    const double seconds = secondsSince(t);
    if (p.app->run.fileList[2].empty()) fail("the data-file menu listed no files");
    p.app->journal = nullptr;
    return seconds;
}

void dataFileMenuWithRecord(benchmark::State& state) {
    const int weeks = static_cast<int>(state.range(0));
    const bool copied = state.range(1) != 0;
    TempFolder kept;
    TempFolder plain;
    writeSeason(kept.path(), weeks, true);
    writeSeason(plain.path(), weeks, false);
    TempFolder copies;
    std::filesystem::path recorded = kept.path();
    if (copied) {
        recorded = copies.path() / "league";
        const std::string cp = "cp -r '" + kept.path().string() + "' '" + recorded.string() + "'";
        if (std::system(cp.c_str()) != 0) fail("cp -r failed");
    }
    std::vector<double> ours, floor;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0;
        double f = 0;
        if (oursFirst) o = menuSeconds(recorded);
        f = menuSeconds(plain.path());
        if (!oursFirst) o = menuSeconds(recorded);
        oursFirst = !oursFirst;
        ours.push_back(o);
        floor.push_back(f);
        state.SetIterationTime(o);
    }
    record({"Data-file menu with " + std::to_string(weeks) + " week files and the season record" +
                (copied ? ", the folder copied with cp -r" : ""),
            "µs", median(ours) * 1e6, median(floor) * 1e6, medianRatio(ours, floor), 1.05,
            "the same week files in a folder without a record"});
}

}  // namespace

BENCHMARK(dataFileMenuWithRecord)
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({37, 0})
    ->Args({37, 1})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace veltro::bench
