// The league's own work at its largest, each case timed pair by pair against a floor that does only
// the unavoidable part of the same job with plain system calls or plain arithmetic.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "books/weekly_computation.h"
#include "context/jumps.h"
#include "files/data_file_menu.h"
#include "files/league_files.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "platform/files.h"
#include "platform/virtual_terminal.h"
#include "printing/printer.h"
#include "reports/recap_sheet.h"
#include "reports/standing_sheet.h"
#include "results.h"
#include "scoring/average_period.h"
#include "support/temp_folder.h"

namespace veltro::bench {

using test::TempFolder;
namespace {

// A save with the guarantee the program gives (a temporary file flushed, then renamed over the
// target, the folder flushed), written by hand.
void plainSafeSave(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    // The temporary file lies in the target's own folder because rename replaces a file in one
    // step only within a single file system.
    const auto temp = folder / ".plain-save.tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The checks run left to right and stop at the first failure, so the rename is reached only
    // after the bytes are written, flushed and closed. A short write counts as a failure too.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), (folder / name).c_str()) != 0) {
        fail("the plain save failed");
    }
    // The rename is an entry in the folder, so the folder needs a flush of its own for the new
    // name to survive a crash.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

void loadAndRefresh(benchmark::State& state) {
    TempFolder folder;
    folder.write("JAN26.LGD", leagueFileBytes(largestLeague()));
    std::vector<double> ours, floor;
    for (auto _ : state) {
        // A new program for each pass, built before the clock starts, so that no pass begins with
        // a league already loaded.
        Program p(folder.path());
        auto t = Clock::now();
        if (!readLeagueFile(*p.app, "JAN26.LGD")) fail("the largest league does not load");
        refreshAtWeekStart(*p.app);
        // A question would be answered from the script or end the run, and the time would then
        // cover more than loading and refreshing.
        if (p.term.keysRead != 0) fail("the refresh asked a question");
        ours.push_back(secondsSince(t));
        t = Clock::now();
        benchmark::DoNotOptimize(readWhole(folder / "JAN26.LGD"));
        floor.push_back(secondsSince(t));
        // The library is given the program's time alone; the floor's goes only into the table that
        // record feeds.
        state.SetIterationTime(ours.back());
    }
    record({"Load the largest league and refresh its averages", "µs", median(ours) * 1e6, median(floor) * 1e6,
            medianRatio(ours, floor), 0, "read the file's bytes"});
}

void save(benchmark::State& state) {
    TempFolder folder;
    Program p(folder.path());
    p.app->league = largestLeague();
    // Worked out once and outside the clock, so the floor pays for writing the bytes but not for
    // making them.
    const std::string bytes = leagueFileBytes(p.app->league);
    std::vector<double> ours, floor;
    for (auto _ : state) {
        auto t = Clock::now();
        if (!writeLeagueFile(*p.app, "JAN26.LGD")) fail("the save failed");
        ours.push_back(secondsSince(t));
        t = Clock::now();
        // A second name keeps the two saves apart: from the second pass on, each replaces its own
        // earlier file.
        plainSafeSave(folder.path(), "PLAIN.LGD", bytes);
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    record({"Save the largest league", "µs", median(ours) * 1e6, median(floor) * 1e6,
            medianRatio(ours, floor), 0, "temporary file, fsync, rename, fsync of the folder, by hand"});
}

void dataFileMenu37(benchmark::State& state) {
    TempFolder folder;
    const std::string bytes = leagueFileBytes(largestLeague());
    for (int i = 0; i < 37; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "W%02d.LGD", i + 1);
        // The last argument differs for each file, from 3600 for W01.LGD down to 1440 for W37.LGD.
        folder.write(name, bytes, 3600 - i * 60);
    }
    std::vector<double> ours, floor;
    for (auto _ : state) {
        Program p(folder.path());
        auto t = Clock::now();
        try {
            // The script holds no keys, so the menu draws itself and then throws ScriptEnded at
            // its first wait for one. That exception is the expected end of the timed span; a
            // normal return means the menu never waited.
            dataFileMenu(*p.app, nullptr, nullptr);
            fail("the data-file menu did not wait for a key");
        } catch (const ScriptEnded&) {
        }
        ours.push_back(secondsSince(t));
        t = Clock::now();
        DIR* dir = ::opendir(folder.path().c_str());
        int heads = 0;
        while (const dirent* e = ::readdir(dir)) {
            // Passes over "." and ".." as well as hidden files, which would otherwise upset the
            // count of 37.
            if (e->d_name[0] == '.') continue;
            char head[4096];
            // Opened relative to the folder's descriptor, which spares the floor from building a
            // path for each file.
            const int fd = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(::read(fd, head, sizeof head));
            ::close(fd);
            ++heads;
        }
        ::closedir(dir);
        if (heads != 37) fail("the folder does not hold 37 files");
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    record({"Data-file menu shown with 37 files of the largest league", "µs", median(ours) * 1e6,
            median(floor) * 1e6, medianRatio(ours, floor), 0, "list the folder and read 4 KiB of each file"});
}

void weekComputation(benchmark::State& state) {
    const League ready = weekReadyLeague();
    TempFolder folder;
    Program p(folder.path());
    League plain = ready;
    std::vector<double> ours, floor;
    for (auto _ : state) {
        // Closing a week adds to the season figures, so both sides start each pass from the same
        // untouched copy. The copying stays outside the clock.
        p.app->league = ready;
        p.app->week = WeekEntry{};
        plain = ready;
        auto t = Clock::now();
        closeTheWeek(*p.app);
        ours.push_back(secondsSince(t));
        t = Clock::now();
        // The same pins added into the same season figures, and the teams ordered by their totals.
        std::array<single, maxTeamIndex + 1> totals{};
        for (int team = 0; team <= plain.lastTeam; ++team) {
            for (int b = 1; b <= plain.bowlersPerTeam; ++b) {
                const auto row = bowlerFigures(plain, team, b);
                row.series() = row.game(1) + row.game(2) + row.game(3);
                row.grandTotal() += row.series();
                row.gamesBowled() += 3;
                // The three games are added first, so a bowler with none before this week is
                // divided by 3 and not by zero.
                row.average() = row.grandTotal() / row.gamesBowled();
                totals[team] += row.series();
            }
        }
        std::sort(totals.begin(), totals.end());
        // Nothing reads these results afterwards; without these two calls the compiler could drop
        // the floor's work and the time would mean nothing.
        benchmark::DoNotOptimize(totals);
        benchmark::DoNotOptimize(plain);
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    record({"A full week's computation of the largest league", "µs", median(ours) * 1e6, median(floor) * 1e6,
            medianRatio(ours, floor), 0, "the week's pins added into the season figures, teams sorted"});
}

// Times one printing command on a league whose week is closed once, before the loop. Each pass
// restores that closed league and week, because the command works on the program's own state. The
// text of the first printout becomes what the floor writes, so both sides put out the same lines.
template <class Command>
void sheet(benchmark::State& state, const char* what, Command command) {
    TempFolder folder;
    Program p(folder.path());
    p.app->league = weekReadyLeague();
    closeTheWeek(*p.app);
    const League closed = p.app->league;
    const WeekEntry week = p.app->week;
    const auto printerFile = folder / "PRINTER.TXT";
    std::string printout;
    std::vector<double> ours, floor;
    for (auto _ : state) {
        p.app->league = closed;
        p.app->week = week;
        // Assigned afresh for each pass, since the previous one has used up some of the keys.
        p.term.script.assign(40, "\r");  // "Ready Printer, press any key", and any further prompts
        // Removed so that the printout read back below holds one sheet and not several in a row.
        std::filesystem::remove(printerFile);
        auto t = Clock::now();
        // runCommand swallows the jump to the main menu and the end of the script, so a sheet that
        // stopped early would return here as if finished. The checks on size and PDF below catch
        // that.
        runCommand(*p.app, command);
        ours.push_back(secondsSince(t));
        if (printout.empty()) printout = readWhole(printerFile);
        if (printout.size() < 1000) fail(std::string(what) + " printed almost nothing");
        // Timed with its PDF, or the case would time less than the program does.
        if (const auto& notice = p.app->print.notice; notice.empty() || !notice[0].starts_with("PDF: ")) {
            fail(std::string(what) + " made no PDF" + (notice.empty() ? "" : ": " + notice[0]));
        }
        // Removed again so that the floor also has to create its file.
        std::filesystem::remove(printerFile);
        t = Clock::now();
        const int fd = ::open(printerFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, printout.data(), printout.size()));
        ::close(fd);
        floor.push_back(secondsSince(t));
        state.SetIterationTime(ours.back());
    }
    // A goal of 0 means that none is set, and the table shows a dash for it.
    record({what, "µs", median(ours) * 1e6, median(floor) * 1e6, medianRatio(ours, floor), 0,
            "the same lines appended to PRINTER.TXT in one write, no PDF"});
}

void standingSheet(benchmark::State& state) {
    sheet(state, "Standing sheet of the largest league (PRINTER.TXT and its PDF)", printStandingSheet);
}
void recapSheet(benchmark::State& state) {
    sheet(state, "Recap sheet of the largest league (PRINTER.TXT and its PDF)", printRecapSheet);
}

// With UseManualTime the library goes by the times handed to SetIterationTime, so the set-up and
// the floor inside each loop do not count towards its figures.
BENCHMARK(loadAndRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(save)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(dataFileMenu37)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(weekComputation)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(standingSheet)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(recapSheet)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltro::bench
