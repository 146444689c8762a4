// `make bench`: runs every benchmark, then writes the table of ratios, with this machine's core count,
// into docs/performance.md between its two table markers (the text around them is kept). With
// --benchmark_filter only the chosen cases run and the document is left alone, as it is when nothing
// was measured (--benchmark_list_tests).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "results.h"
#include "syscall_bench.h"

namespace {

using veltro::bench::Result;

// writeDocument finds the table by searching for these two strings literally, so they must match
// the document's markers character for character.
constexpr const char* tableStart = "<!-- table written by make bench: start -->";
constexpr const char* tableEnd = "<!-- table written by make bench: end -->";

// Takes the first processor's entry, so a machine with several is described by that one alone.
std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        // rfind at position 0 is a prefix test, and the 2 skips the colon and the space after it.
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    }
    return "unknown processor";
}

std::string figure(double v) {
    char buf[32];
    // Keeps about three digits: 166.4 gives "166", 16.64 "16.6" and 1.664 "1.66". The format is
    // chosen before rounding, so 99.96 prints as "100.0".
    std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f", v);
    return buf;
}

// An instruction count, in thousands or millions.
std::string count(double v) {
    // Zero or less stands for a case without a count and shows as a dash. Otherwise 2500000 gives
    // "2.50 M" and 850 gives "0.85 k".
    if (v <= 0) return "—";
    return v >= 1e6 ? figure(v / 1e6) + " M" : figure(v / 1e3) + " k";
}

// Reads whatever the benchmarks have recorded so far, so it has to be called after they ran. The
// date is the UTC day.
std::string table() {
    std::ostringstream out;
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    out << "Measured " << date << " on " << std::thread::hardware_concurrency() << " cores (" << cpuModel()
        << "). Each ratio is the program's figure over the floor's, measured pair by pair. Where "
           "instructions are counted, the goal is judged on their ratio.\n\n";
    out << "| Case | Program | Floor | Ratio | Instructions | Floor's | Ratio | Goal | Floor is |\n";
    out << "| --- | ---: | ---: | ---: | ---: | ---: | ---: | --- | --- |\n";
    for (const Result& r : veltro::bench::results()) {
        std::string goal = "—";
        // A goal of zero or less means the case has none, and the dash stays.
        if (r.goal > 0) goal = "≤ " + figure(r.goal) + (r.met() ? " met" : " **not met**");
        // Three places: the counts hold still to far less than a hundredth.
        char counted[32] = "—";
        if (r.counted()) std::snprintf(counted, sizeof counted, "%.3fx", r.instructionRatio());
        out << "| " << r.what << " | " << figure(r.ours) << " " << r.unit << " | " << figure(r.floor) << " "
            << r.unit << " | " << figure(r.ratio) << "x | " << count(r.oursInstructions) << " | "
            << count(r.floorInstructions) << " | " << counted << " | " << goal << " | " << r.floorIs
            << " |\n";
    }
    return out.str();
}

bool writeDocument(const std::string& path) {
    std::string text;
    {
        // The inner scope closes the file before the same path is opened for writing. A file that
        // can't be opened leaves the text empty, which leads to a new document below.
        std::ifstream in(path);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const auto start = text.find(tableStart);
    const auto end = text.find(tableEnd);
    const std::string block = std::string(tableStart) + "\n" + table() + tableEnd;
    // Without both markers in the right order there is no place for the table, and the whole text
    // becomes a heading and the table.
    if (start == std::string::npos || end == std::string::npos || end < start) {
        text = "# Performance\n\n" + block + "\n";
    } else {
        // The replaced span includes both markers, and the block brings them back, so the next run
        // finds them again.
        text.replace(start, end + std::strlen(tableEnd) - start, block);
    }
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // These switches do one job in this process and return before the benchmark library sees the
    // arguments.
    if (argc == 3 && std::strcmp(argv[1], "--print-standing-sheet") == 0) {
        return veltro::bench::printStandingSheetIn(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--save-thrice") == 0)
        return veltro::bench::saveThriceIn(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "--save-thrice-recorded") == 0) {
        return veltro::bench::saveThriceIn(argv[2], true);
    }
    // Looked for before Initialize, which removes the flags it recognises from argv. The 18 is the
    // length of the flag's name, so any value after it matches too.
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The table is printed even when the document is left alone.
    std::fputs(table().c_str(), stdout);
    if (!filtered && !veltro::bench::results().empty()) {
        if (!writeDocument(VELTRO_DOC)) {
            std::fprintf(stderr, "cannot write %s\n", VELTRO_DOC);
            return 1;
        }
        std::printf("written to %s\n", VELTRO_DOC);
    }
    return 0;
}
