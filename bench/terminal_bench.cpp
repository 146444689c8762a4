// The curses backend through a pseudo-terminal, pair by pair against the minimal curses program
// (floor_curses, in C) showing the very same screens: the bytes and the CPU time of one typed character,
// a menu move (with few files and with many) and one full redraw, and the time from exec to the first
// full title screen. Each case is then run again under callgrind, which counts the instructions of
// the same keys or the same start: those counts, unlike the times, hold still from run to run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "pty_program.h"
#include "results.h"
#include "screens.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace veltro::bench {

using test::TempFolder;
namespace {

using Counting = PtyProgram::Counting;

// A folder of weeks of the largest league (four unless told), newest last, and the screens of the
// program there.
struct Stage {
    explicit Stage(int files = 4) {
        const std::string bytes = leagueFileBytes(largestLeague());
        for (int i = 0; i < files; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "W%02d.LGD", i + 1);
            league.write(name, bytes, 3600 - 60 * i);
        }
    }
    // The program's screen after these keys, as the virtual terminal shows it.
    SavedScreen after(std::string_view keys) const {
        test::Scenario s(league.path());
        s.keys(keys).run();
        if (s.keysLeft() != 0 || s.ended()) fail("the keys did not reach the screen wanted");
        return saved(s.terminal().screen);
    }
    std::string screensFile(const std::string& name, const std::vector<SavedScreen>& screens) const {
        const std::string path = (scratch / name).string();
        if (!writeScreens(path, screens)) fail("cannot write " + path);
        return path;
    }
    // VELTRO_BENCH_PROGRAM names another build of the program, to measure a change before and after.
    std::vector<std::string> program() const {
        const char* other = std::getenv("VELTRO_BENCH_PROGRAM");
        return {other != nullptr ? other : VELTRO_PROGRAM};
    }
    std::vector<std::string> floorWith(const std::string& screens) const { return {VELTRO_FLOOR, screens}; }

    TempFolder league;
    TempFolder scratch;
};

bool sameScreen(const SavedScreen& a, const SavedScreen& b) {
    return a.cells == b.cells && a.row == b.row && a.col == b.col && a.cursorVisible == b.cursorVisible;
}

// One program's share of the measurements.
struct Tally {
    std::vector<double> cpu;  // ns per key
    std::size_t bytes = 0;
    int keys = 0;

    template <class Press>
    void press(PtyProgram& p, Press&& pressKey) {
        const long long before = p.cpuNanoseconds();
        pressKey();
        bytes += p.settle();
        cpu.push_back(static_cast<double>(p.cpuNanoseconds() - before));
        ++keys;
    }
};

// Instructions per key, counted under callgrind: after a round unmeasured (the first sight of a key
// sets up what the next ones reuse), three blocks of `rounds` rounds, the median block.
double instructionsPerKey(PtyProgram& p, int rounds, const std::function<int()>& round) {
    round();
    p.instructions();
    std::vector<double> blocks;
    for (int b = 0; b < 3; ++b) {
        int keys = 0;
        for (int r = 0; r < rounds; ++r) keys += round();
        blocks.push_back(static_cast<double>(p.instructions()) / keys);
    }
    return median(blocks);
}

struct Counts {
    double ours = 0;
    double floor = 0;
};

void recordKeyCase(const std::string& what, const Tally& ours, const Tally& floor, const Counts& counted,
                   double goal = 1.5) {
    record({what + ": bytes sent to the terminal", "bytes/key", static_cast<double>(ours.bytes) / ours.keys,
            static_cast<double>(floor.bytes) / floor.keys,
            static_cast<double>(ours.bytes) / static_cast<double>(floor.bytes), 1.0,
            "minimal C curses program, the same screens from a file: no league, no fields"});
    record({what + ": CPU", "µs/key", median(ours.cpu) / 1000, median(floor.cpu) / 1000,
            medianRatio(ours.cpu, floor.cpu), goal,
            "minimal C curses program, the same screens from a file: no league, no fields", counted.ours,
            counted.floor});
}

// What a terminal sends for each key in the program's keypad mode.
std::string typed(const std::string& scriptKey) {
    if (scriptKey == "{Up}") return "\x1bOA";
    if (scriptKey == "{Down}") return "\x1bOB";
    if (scriptKey == "{Bksp}") return "\x7f";
    return scriptKey;
}

// The program at the screen `reach` brings it to, and the floor at its first screen.
struct Pair {
    Pair(const Stage& stage, const std::string& reach, const std::string& screens, Counting counting)
        : ours(stage.program(), stage.league.path().string(), 25, 80, counting),
          floor(stage.floorWith(screens), stage.scratch.path().string(), 25, 80, counting) {
        ours.settle();
        for (const auto& k : test::parseKeys(reach)) {
            ours.send(k);
            ours.settle();
        }
        floor.settle();
    }
    PtyProgram ours;
    PtyProgram floor;
};

// Keys alternate between the two screens: the program is brought to the first with `reach`, and the
// floor is given both.
void keyCase(benchmark::State& state, const std::string& what, int files, const std::string& reach,
             const std::vector<std::string>& alternate) {
    Stage stage(files);
    const SavedScreen first = stage.after(reach);
    const SavedScreen second = stage.after(reach + alternate[0]);
    if (sameScreen(first, second)) fail(what + ": the key does not change the screen");
    if (!sameScreen(stage.after(reach + alternate[0] + alternate[1]), first))
        fail(what + ": the second key does not bring the first screen back");
    const std::string screens = stage.screensFile("keys.screens", {first, second});

    Tally o, f;
    {
        Pair timed(stage, reach, screens, Counting::none);
        for (auto _ : state) {
            for (const auto& k : alternate) {
                o.press(timed.ours, [&] { timed.ours.send(typed(k)); });
                f.press(timed.floor, [&] { timed.floor.send(typed(k)); });
            }
        }
    }
    Pair counted(stage, reach, screens, Counting::instructions);
    const auto round = [&](PtyProgram& p) {
        return [&p, &alternate] {
            for (const auto& k : alternate) {
                p.send(typed(k));
                p.settle();
            }
            return static_cast<int>(alternate.size());
        };
    };
    const Counts counts{instructionsPerKey(counted.ours, 10, round(counted.ours)),
                        instructionsPerKey(counted.floor, 10, round(counted.floor))};
    recordKeyCase(what, o, f, counts);
}

void typedCharacter(benchmark::State& state) {
    // At the main menu's choice field: a digit typed, then rubbed out.
    keyCase(state, "One typed character", 4, "{Enter}{Enter}", {"1", "{Bksp}"});
}

// In the data-file menu: the selection up one row and back. The box is as tall as the list, so the
// fewer the files, the more empty rows below it.
void menuMove(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    keyCase(state, "One menu move (" + std::to_string(files) + " data file" + (files == 1 ? "" : "s") + ")",
            files, "{Enter}", {"{Up}", "{Down}"});
}

void fullRedraw(benchmark::State& state) {
    Stage stage;
    const SavedScreen mainMenu = stage.after("{Enter}{Enter}");
    const std::string screens = stage.screensFile("redraw.screens", {mainMenu});
    // A window one row taller and back again: each size change draws the whole screen.
    const auto resized = [](PtyProgram& p, int rows) {
        p.resize(rows, 80);
        p.settle();
    };
    Tally o, f;
    {
        Pair timed(stage, "{Enter}{Enter}", screens, Counting::none);
        for (auto _ : state) {
            for (int rows : {26, 25}) {
                o.press(timed.ours, [&] { timed.ours.resize(rows, 80); });
                f.press(timed.floor, [&] { timed.floor.resize(rows, 80); });
            }
        }
    }
    Pair counted(stage, "{Enter}{Enter}", screens, Counting::instructions);
    const auto round = [&](PtyProgram& p) {
        return [&p, &resized] {
            resized(p, 26);
            resized(p, 25);
            return 2;
        };
    };
    const Counts counts{instructionsPerKey(counted.ours, 5, round(counted.ours)),
                        instructionsPerKey(counted.floor, 5, round(counted.floor))};
    recordKeyCase("A full redraw (window resized)", o, f, counts);
}

// The instructions from exec to the title: the median of three starts.
double instructionsToTitle(const std::vector<std::string>& argv, const std::string& folder) {
    std::vector<double> starts;
    for (int i = 0; i < 3; ++i) {
        PtyProgram p(argv, folder, 25, 80, Counting::instructions);
        p.settle();
        starts.push_back(static_cast<double>(p.instructions()));
    }
    return median(starts);
}

// One start to the title: the time from exec to its last byte, and the CPU time the process had
// used by then (which leaves out any wait for a CPU on a busy machine).
struct Start {
    double seconds = 0;
    double cpuSeconds = 0;
};
Start startToTitle(const std::vector<std::string>& argv, const std::string& folder) {
    PtyProgram p(argv, folder);
    p.settle();
    return {std::chrono::duration<double>(p.lastOutput() - p.started()).count(),
            static_cast<double>(p.cpuNanoseconds()) / 1e9};
}

void execToTitle(benchmark::State& state) {
    Stage stage;
    const std::string screens = stage.screensFile("title.screens", {stage.after("")});
    std::vector<double> ours, floor, oursCpu, floorCpu;
    bool oursFirst = true;
    for (auto _ : state) {
        // Each pair in turn starts with the other, so neither always follows the same one.
        Start o, f;
        if (oursFirst) o = startToTitle(stage.program(), stage.league.path().string());
        f = startToTitle(stage.floorWith(screens), stage.scratch.path().string());
        if (!oursFirst) o = startToTitle(stage.program(), stage.league.path().string());
        oursFirst = !oursFirst;
        ours.push_back(o.seconds);
        floor.push_back(f.seconds);
        oursCpu.push_back(o.cpuSeconds);
        floorCpu.push_back(f.cpuSeconds);
        state.SetIterationTime(o.seconds);
    }
    const double oursCount = instructionsToTitle(stage.program(), stage.league.path().string());
    const double floorCount = instructionsToTitle(stage.floorWith(screens), stage.scratch.path().string());
    Result r{"Exec to the first full title screen",
             "ms",
             median(ours) * 1e3,
             median(floor) * 1e3,
             medianRatio(ours, floor),
             1.1,
             "minimal C curses program drawing the same title from a file: no C++ runtime, no folder lock",
             oursCount,
             floorCount};
    r.timeJudged = true;
    record(r);
    // Shown beside it; the goal is on the time the secretary waits.
    record({"Exec to the first full title screen: CPU", "ms", median(oursCpu) * 1e3, median(floorCpu) * 1e3,
            medianRatio(oursCpu, floorCpu), 0,
            "minimal C curses program drawing the same title from a file: no C++ runtime, no folder lock"});
}

// The resident memory of each at its title, from one start each pair in turn: what every session
// holds from the title on.
void residentAtTitle(benchmark::State& state) {
    Stage stage;
    const std::string screens = stage.screensFile("title.screens", {stage.after("")});
    const auto resident = [](const std::vector<std::string>& argv, const std::string& folder) {
        PtyProgram p(argv, folder);
        p.settle();
        // Anything readied behind the title counts once it is done.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (p.threads() > 1 && Clock::now() < deadline) usleep(1000);
        return static_cast<double>(p.residentKiB());
    };
    std::vector<double> ours, floor;
    for (auto _ : state) {
        ours.push_back(resident(stage.program(), stage.league.path().string()));
        floor.push_back(resident(stage.floorWith(screens), stage.scratch.path().string()));
    }
    record({"Resident memory at the title", "MB", median(ours) / 1024, median(floor) / 1024,
            medianRatio(ours, floor), 2.0,
            "minimal C curses program drawing the same title from a file: no C++ runtime, no league"});
}

// The program at the standing sheet's "Ready Printer" with the largest league loaded.
struct AtReadyPrinter {
    AtReadyPrinter(const Stage& stage, Counting counting)
        : p(stage.program(), stage.league.path().string(), 25, 80, counting) {
        p.settle();
        for (const char* k : {"\r", "\r", "2", "\r"}) {
            p.send(k);
            p.settle();
        }
    }
    // As a person reads the question: until what the program readies behind it is ready.
    void read() {
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (p.threads() > 1) {
            if (Clock::now() > deadline) fail("the program's preparation behind the question never ended");
            usleep(1000);
        }
    }
    // The sheet printed ("press any key" answered), back at "Ready Printer"; the seconds it took.
    double print() {
        p.send("\r");
        const auto sent = Clock::now();
        p.settle();
        const double seconds = std::chrono::duration<double>(p.lastOutput() - sent).count();
        for (const char* k : {"2", "\r"}) {
            p.send(k);
            p.settle();
        }
        return seconds;
    }
    PtyProgram p;
};

// The first standing sheet of a run against the second, each answered as a person would (after
// reading the question) or at once.
void firstPrint(benchmark::State& state) {
    const bool asTyped = state.range(0) != 0;
    Stage stage(1);
    std::vector<double> first, later;
    for (auto _ : state) {
        AtReadyPrinter run(stage, Counting::none);
        if (asTyped) run.read();
        first.push_back(run.print());
        if (asTyped) run.read();
        later.push_back(run.print());
        state.SetIterationTime(first.back());
    }
    // Answered at once, the first sheet waits for whatever another thread readies: every thread counts.
    AtReadyPrinter counted(stage, Counting::instructions);
    if (asTyped) counted.read();
    counted.p.instructions(!asTyped);
    counted.print();
    if (asTyped) counted.read();
    const double firstCount = static_cast<double>(counted.p.instructions(!asTyped));
    counted.print();
    const double laterCount = static_cast<double>(counted.p.instructions(!asTyped));
    Result r{asTyped ? "The first standing sheet of a run, against a later one, as a person answers"
                     : "The first standing sheet of a run, against a later one, keys sent at once",
             "ms",
             median(first) * 1e3,
             median(later) * 1e3,
             medianRatio(first, later),
             1.2,
             "the same sheet printed again in the same run, the printing module and its fonts then ready",
             firstCount,
             laterCount};
    r.timeJudged = true;
    record(r);
}

BENCHMARK(typedCharacter)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(menuMove)->Arg(2)->Arg(4)->Arg(37)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(fullRedraw)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(residentAtTitle)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(firstPrint)->Arg(1)->Arg(0)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(execToTitle)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltro::bench
