// System calls of one standing sheet of the largest league: the opens of PRINTER.TXT, counted by
// strace in a child process that prints the sheet and nothing else.
#include "syscall_bench.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "reports/standing_sheet.h"
#include "results.h"
#include "support/temp_folder.h"

namespace veltro::bench {

using test::TempFolder;

int printStandingSheetIn(const std::string& folder) {
    Program p(folder);
    p.app->league = weekReadyLeague();
    closeTheWeek(*p.app);
    p.term.script.assign(40, "\r");
    runCommand(*p.app, printStandingSheet);
    return 0;
}

namespace {

int countLines(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

void standingSheetOpens(benchmark::State& state) {
    int opens = 0;
    int lines = 0;
    for (auto _ : state) {
        TempFolder folder;
        const std::string log = (folder / "strace.log").string();
        const std::string command = "strace -f -qq -e trace=open,openat,creat -o '" + log + "' '" +
                                    VELTRO_BENCH_SELF + "' --print-standing-sheet '" +
                                    folder.path().string() + "'";
        if (std::system(command.c_str()) != 0) fail("strace could not run the standing sheet");
        const std::string calls = readWhole(log);
        opens = countLines(calls, "PRINTER.TXT");  // strace writes one call a line
        lines = countLines(readWhole(folder / "PRINTER.TXT"), "\r\n");
    }
    record({"Opens of PRINTER.TXT for one standing sheet (" + std::to_string(lines) + " lines)", "opens",
            static_cast<double>(opens), 1, static_cast<double>(opens), 1.0, "one open for the whole report"});
}

BENCHMARK(standingSheetOpens)->Iterations(1);

}  // namespace
}  // namespace veltro::bench
