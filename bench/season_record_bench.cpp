// The data-file menu's season order for a season of 52 weeks of the largest league: from the season
// record, which knows every file as it stands (one query a file and a look at its size and time),
// against reading and parsing every file, as a folder without a record is ordered.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/data_file_menu.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "league/season_order.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "record/file_hash.h"
#include "record/record_store.h"
#include "record/season_recorder.h"

namespace {

using namespace veltro;

constexpr int weeks = 52;

struct Season {
    std::string dir;
    std::vector<std::string> names;
};

// 52 week files, written in the reverse of the season, each with its save in the record.
Season seasonWithRecord() {
    Season season;
    season.dir = (std::filesystem::temp_directory_path() / "veltro-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so dir then holds the real folder name. On failure the
    // empty Season goes back, and its empty names are what both benchmarks test for.
    if (mkdtemp(season.dir.data()) == nullptr) return {};
    FolderStore store(season.dir);
    SeasonDatabase db(seasonRecordIn(season.dir), SeasonDatabase::Mode::create);
    prepareRecord(db);
    for (int week = weeks; week >= 1; --week) {
        League lg = bench::largestLeague();
        // The day wraps: weeks 1 and 29 are both Jan 2. The games set below keep rising, from 3 to
        // 156 in week 52, so they still tell such weeks apart.
        lg.dateBowled = "Jan " + std::to_string(1 + week % 28) + " 2027";
        for (int t = 0; t <= lg.lastTeam; ++t) {
            for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
                bowlerFigures(lg, t, b).gamesBowled() = static_cast<single>(3 * week);
            }
        }
        // Adding 100 keeps three digits in each name, W101 to W152, so the names sort as the weeks
        // do.
        const std::string name = "W" + std::to_string(100 + week) + ".LGD";
        const std::string bytes = leagueFileBytes(lg);
        // The file must be on disk before its event is built, because the modified time is read
        // back from it. Hash, size and place come from these same bytes, so the record describes
        // exactly what was saved.
        store.saveFile(name, bytes);
        const SeasonPlace place = seasonPlaceOf(bytes);
        SeasonEvent save;
        save.kind = "save";
        save.made = "2027-01-01 20:00:00";
        save.weekFile = name;
        save.data = SaveEvent{name,
                              sha256Hex(bytes),
                              static_cast<std::int64_t>(bytes.size()),
                              fileFacts(std::filesystem::path(season.dir) / name)->modified,
                              place.gamesBowled,
                              place.dayBowled};
        writeEvent(db, save);
        season.names.push_back(name);
    }
    return season;
}

void seasonOrderOf52WeeksFromTheRecord(benchmark::State& state) {
    const Season season = seasonWithRecord();
    if (season.names.empty()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    // Opened once, outside the timed loop, so an iteration pays for the lookup and the sort but
    // not for opening the recorder.
    SeasonRecorder record(season.dir);
    for (auto _ : state) {
        const auto places = record.knownPlaces(season.names);
        if (!places) {
            // An error ends the run instead of timing a partial lookup; break, not return, so the
            // folder is still removed below.
            state.SkipWithError("the record does not know the files");
            break;
        }
        std::vector<std::string> ordered = inSeasonOrder(season.names, *places);
        benchmark::DoNotOptimize(ordered.data());
    }
    state.counters["files"] = static_cast<double>(season.names.size());
    std::filesystem::remove_all(season.dir);
}
BENCHMARK(seasonOrderOf52WeeksFromTheRecord)->Unit(benchmark::kMillisecond);

// Uses the same folder, record included, but orders through the store, so the two timings differ
// in where the places come from and not in the files.
void seasonOrderOf52WeeksReadingEveryFile(benchmark::State& state) {
    const Season season = seasonWithRecord();
    if (season.names.empty()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    FolderStore store(season.dir);
    for (auto _ : state) {
        // The names are const and start newest first, so each iteration sorts the same reversed
        // list and none gains from the one before.
        std::vector<std::string> ordered = inSeasonOrder(store, season.names);
        benchmark::DoNotOptimize(ordered.data());
    }
    state.counters["files"] = static_cast<double>(season.names.size());
    std::filesystem::remove_all(season.dir);
}
BENCHMARK(seasonOrderOf52WeeksReadingEveryFile)->Unit(benchmark::kMillisecond);

}  // namespace
