// The data-file menu reads every data file to put the weeks in season order before it is drawn. This
// measures that for the most it ever lists: 37 files of the largest league (36 teams of 5 bowlers, 54
// substitutes), read from a folder on disk (the page cache, as on a second start), parsed and sorted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/data_file_menu.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "platform/files.h"

namespace {

using namespace veltro;

// The largest league as it stands after `week` weeks: the games bowled grow by a week's games.
League largestLeagueInWeek(int week) {
    League lg = bench::largestLeague();
    lg.dateBowled = "Jan " + std::to_string(1 + week % 28) + " 2027";
    for (int s = 1; s <= maxSubNumber; ++s) subFigures(lg, s).gamesBowled() = static_cast<single>(week);
    for (int t = 0; t <= lg.lastTeam; ++t) {
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            bowlerFigures(lg, t, b).gamesBowled() = static_cast<single>(3 * week);
        }
    }
    return lg;
}

void seasonOrderOf37LargestFiles(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "veltro-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    FolderStore store(dir);
    std::vector<std::string> names;
    std::size_t bytes = 0;
    // Written in the reverse of the season, so the sort has the whole way to go.
    for (int week = 37; week >= 1; --week) {
        const std::string name = "W" + std::to_string(100 + week) + ".LGD";
        const std::string file = leagueFileBytes(largestLeagueInWeek(week));
        store.saveFile(name, file);
        names.push_back(name);
        bytes += file.size();
    }
    if (inSeasonOrder(store, names).back() != "W137.LGD") {
        state.SkipWithError("the files are not put in season order");
        return;
    }
    for (auto _ : state) {
        std::vector<std::string> ordered = inSeasonOrder(store, names);
        benchmark::DoNotOptimize(ordered.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["files"] = static_cast<double>(names.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(seasonOrderOf37LargestFiles)->Unit(benchmark::kMillisecond);

}  // namespace
