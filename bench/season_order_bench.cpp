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
#include "league/data_file.h"
#include "platform/files.h"

namespace {

using namespace veltro;

League largestLeague(int week) {
    League lg;
    lg.leagueName = "Largest League";
    lg.dateBowled = "Jan " + std::to_string(1 + week % 28) + " 2027";
    lg.handicapPercent = 0.8;
    lg.handicapBase = 200;
    lg.lastTeam = 35;
    lg.bowlersPerTeam = 5;
    lg.subCount = 54;
    lg.pointsPerGame = 2;
    lg.pointsForSeries = 1;
    lg.averagePeriodOn = 1;
    lg.mixedLeague = 2;
    lg.scratchLeague = 1;
    lg.teamHandicapSupplied = "N";
    lg.pageEject = "Y";
    for (int i = 1; i <= highEntries; ++i) {
        lg.highName[i] = "High Bowler " + std::to_string(i);
        lg.highScore[i] = static_cast<int16>(200 + i);
    }
    for (int s = 1; s <= 54; ++s) {
        lg.subName[s] = "Substitute Number " + std::to_string(s);
        subFigures(lg, s).average() = 150.5F;
        subFigures(lg, s).gamesBowled() = static_cast<single>(week);
        subFigures(lg, s).grandTotal() = static_cast<single>(151 * week);
    }
    for (int t = 0; t <= 35; ++t) {
        lg.teamName[t] = "Team Number " + std::to_string(t);
        teamFigures(lg, t).grandTotal() = static_cast<single>(2250 * week + t);
        teamFigures(lg, t).gamesBowled() = static_cast<single>(4 * week);
        teamFigures(lg, t).gamesWon() = 2.5F * static_cast<single>(week);
        for (int b = 1; b <= 5; ++b) {
            lg.bowlerName[t][b] = "Bowler " + std::to_string(100 * t + b);
            bowlerFigures(lg, t, b).average() = static_cast<single>(140 + b);
            bowlerFigures(lg, t, b).gamesBowled() = static_cast<single>(3 * week);
            bowlerFigures(lg, t, b).grandTotal() = static_cast<single>(3 * week * (140 + b));
            bowlerFigures(lg, t, b).averageMode() = 1;
            bowlerFigures(lg, t, b).sex() = static_cast<single>(1 + b % 2);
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
        const std::string file = leagueFileBytes(largestLeague(week));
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
