// A save of the largest league's week file in a folder that keeps a season record, against the same
// save in a folder without one (the week file alone: its old copy into backups/, a temporary file
// flushed, the rename, the folder flushed). Timed pair by pair in this process; the flushes (fsync,
// fdatasync) of one save counted by strace in a child process that saves twice, and a third time
// between two marks in the log.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "files/league_files.h"
#include "largest_league.h"
#include "record/season_recorder.h"
#include "results.h"
#include "support/temp_folder.h"
#include "syscall_bench.h"

namespace veltro::bench {

using test::TempFolder;

namespace {

// One program over a folder, with the season recorder the program installs when `recorded`.
struct Saver {
    Saver(const std::filesystem::path& folder, bool recorded) : p(folder) {
        p.app->league = largestLeague();
        if (recorded) {
            recorder = std::make_unique<SeasonRecorder>(folder.string());
            p.app->journal = recorder.get();
        }
    }
    ~Saver() { p.app->journal = nullptr; }
    void save() {
        if (!writeLeagueFile(*p.app, "JAN26.LGD")) fail("the save failed");
    }
    Program p;
    std::unique_ptr<SeasonRecorder> recorder;
};

}  // namespace

int saveThriceIn(const std::string& folder, bool recorded) {
    Saver s(folder, recorded);
    // The first save makes the week file, the second replaces it (and makes the day's copy of the
    // record): the third is a save as most are.
    s.save();
    s.save();
    // The log's mark: what follows is the third save alone.
    const int mark = ::open((std::filesystem::path(folder) / "THIRD-SAVE").c_str(), O_RDONLY);
    if (mark >= 0) ::close(mark);
    s.save();
    // And its end: what the run does when it ends (the record closed) is left out.
    const int end = ::open((std::filesystem::path(folder) / "THIRD-SAVE-ENDED").c_str(), O_RDONLY);
    if (end >= 0) ::close(end);
    return 0;
}

namespace {

int flushesOfOneSave(bool recorded) {
    TempFolder folder;
    const std::string log = (folder / "strace.log").string();
    const std::string command = "strace -f -qq -e trace=openat,fsync,fdatasync,msync,sync_file_range -o '" +
                                log + "' '" + VELTRO_BENCH_SELF + "' --save-thrice" +
                                (recorded ? "-recorded" : "") + " '" + folder.path().string() + "'";
    if (std::system(command.c_str()) != 0) fail("strace could not run the saves");
    const std::string calls = readWhole(log);
    const auto third = calls.find("THIRD-SAVE");
    const auto ended = calls.find("THIRD-SAVE-ENDED");
    if (third == std::string::npos || ended == std::string::npos) fail("the third save was not marked");
    int flushes = 0;
    for (const char* call : {"fsync(", "fdatasync(", "msync(", "sync_file_range("}) {
        for (auto at = calls.find(call, third); at != std::string::npos && at < ended;
             at = calls.find(call, at + 1))
            ++flushes;
    }
    return flushes;
}

void saveWithRecord(benchmark::State& state) {
    TempFolder recordedFolder;
    TempFolder plainFolder;
    Saver recorded(recordedFolder.path(), true);
    Saver plain(plainFolder.path(), false);
    recorded.save();
    plain.save();
    std::vector<double> ours, floor;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0;
        double f = 0;
        auto t = Clock::now();
        if (oursFirst) {
            recorded.save();
            o = secondsSince(t);
            t = Clock::now();
        }
        plain.save();
        f = secondsSince(t);
        if (!oursFirst) {
            t = Clock::now();
            recorded.save();
            o = secondsSince(t);
        }
        oursFirst = !oursFirst;
        ours.push_back(o);
        floor.push_back(f);
        state.SetIterationTime(o);
    }
    record({"Save the largest league with the season record", "µs", median(ours) * 1e6, median(floor) * 1e6,
            medianRatio(ours, floor), 2.0, "the same save without a record: the week file alone"});
    const int withRecord = flushesOfOneSave(true);
    const int alone = flushesOfOneSave(false);
    record({"Flushes the season record adds to one save", "flushes", static_cast<double>(withRecord - alone),
            static_cast<double>(alone), static_cast<double>(withRecord - alone) / alone, 1.0,
            "the week file's own flushes: its old copy and backups/, the file and its folder"});
}

BENCHMARK(saveWithRecord)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltro::bench
