// The curses backend through a pseudo-terminal, pair by pair against the minimal curses program
// (floor_curses) showing the very same screens: the bytes and the CPU time of one typed character,
// one menu move and one full redraw, and the time from exec to the first full title screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "pty_program.h"
#include "results.h"
#include "screens.h"
#include "support/scenario.h"
#include "temp_folder.h"

namespace veltro::bench {
namespace {

// A folder of four weeks of the largest league, newest last, and the screens of the program there.
struct Stage {
    Stage() {
        const std::string bytes = leagueFileBytes(largestLeague());
        const char* names[] = {"JAN05.LGD", "JAN12.LGD", "JAN19.LGD", "JAN26.LGD"};
        for (int i = 0; i < 4; ++i) league.write(names[i], bytes, 3600 - 60 * i);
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

void recordKeyCase(const std::string& what, const Tally& ours, const Tally& floor) {
    record({what + ": bytes sent to the terminal", "bytes/key", static_cast<double>(ours.bytes) / ours.keys,
            static_cast<double>(floor.bytes) / floor.keys,
            static_cast<double>(ours.bytes) / static_cast<double>(floor.bytes), 1.0,
            "minimal curses program, same screens"});
    record({what + ": CPU", "µs/key", median(ours.cpu) / 1000, median(floor.cpu) / 1000,
            medianRatio(ours.cpu, floor.cpu), 1.5, "minimal curses program, same screens"});
}

// Keys alternate between the two screens: the program is brought to the first with `reach`, and the
// floor is given both.
void keyCase(benchmark::State& state, const std::string& what, const std::string& reach,
             const std::vector<std::string>& alternate) {
    Stage stage;
    const SavedScreen first = stage.after(reach);
    const SavedScreen second = stage.after(reach + alternate[0]);
    if (!sameScreen(stage.after(reach + alternate[0] + alternate[1]), first))
        fail(what + ": the second key does not bring the first screen back");
    const std::string screens = stage.screensFile("keys.screens", {first, second});

    PtyProgram ours(stage.program(), stage.league.path().string());
    ours.settle();
    for (const auto& k : test::parseKeys(reach)) {
        ours.send(k);
        ours.settle();
    }
    PtyProgram floor(stage.floorWith(screens), stage.scratch.path().string());
    floor.settle();

    // What a terminal sends for each key in the program's keypad mode.
    const auto typed = [](const std::string& scriptKey) -> std::string {
        if (scriptKey == "{Up}") return "\x1bOA";
        if (scriptKey == "{Down}") return "\x1bOB";
        if (scriptKey == "{Bksp}") return "\x7f";
        return scriptKey;
    };
    Tally o, f;
    for (auto _ : state) {
        for (const auto& k : alternate) {
            o.press(ours, [&] { ours.send(typed(k)); });
            f.press(floor, [&] { floor.send(typed(k)); });
        }
    }
    recordKeyCase(what, o, f);
}

void typedCharacter(benchmark::State& state) {
    // At the main menu's choice field: a digit typed, then rubbed out.
    keyCase(state, "One typed character", "{Enter}{Enter}", {"1", "{Bksp}"});
}

void menuMove(benchmark::State& state) {
    // In the data-file menu: the selection up one row and back.
    keyCase(state, "One menu move", "{Enter}", {"{Up}", "{Down}"});
}

void fullRedraw(benchmark::State& state) {
    Stage stage;
    const SavedScreen mainMenu = stage.after("{Enter}{Enter}");
    const std::string screens = stage.screensFile("redraw.screens", {mainMenu});
    PtyProgram ours(stage.program(), stage.league.path().string());
    ours.settle();
    for (const char* k : {"\r", "\r"}) {
        ours.send(k);
        ours.settle();
    }
    PtyProgram floor(stage.floorWith(screens), stage.scratch.path().string());
    floor.settle();
    // A window one row taller and back again: each size change draws the whole screen.
    Tally o, f;
    for (auto _ : state) {
        for (int rows : {26, 25}) {
            o.press(ours, [&] { ours.resize(rows, 80); });
            f.press(floor, [&] { floor.resize(rows, 80); });
        }
    }
    recordKeyCase("A full redraw (window resized)", o, f);
}

void execToTitle(benchmark::State& state) {
    Stage stage;
    const std::string screens = stage.screensFile("title.screens", {stage.after("")});
    std::vector<double> ours, floor;
    for (auto _ : state) {
        {
            PtyProgram p(stage.program(), stage.league.path().string());
            p.settle();
            ours.push_back(std::chrono::duration<double>(p.lastOutput() - p.started()).count());
        }
        {
            PtyProgram p(stage.floorWith(screens), stage.scratch.path().string());
            p.settle();
            floor.push_back(std::chrono::duration<double>(p.lastOutput() - p.started()).count());
        }
        state.SetIterationTime(ours.back());
    }
    record({"Exec to the first full title screen", "ms", median(ours) * 1e3, median(floor) * 1e3,
            medianRatio(ours, floor), 1.1, "minimal curses program drawing the same title"});
}

BENCHMARK(typedCharacter)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(menuMove)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(fullRedraw)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(execToTitle)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltro::bench
