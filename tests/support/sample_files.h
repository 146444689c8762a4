#pragma once
// The sample league as the examples folder keeps it, copied into a test's folder for the runs that
// read week files from disk. The test target names the examples folder (VELTRO_EXAMPLES_DIR).
#include <filesystem>

namespace veltro::test {

// START.LGD and three weeks, the last bowled on Sep 18 2026.
inline void copySampleLeague(const std::filesystem::path& to) {
    const std::filesystem::path examples = VELTRO_EXAMPLES_DIR;
    for (const char* name : {"START.LGD", "SEP04.LGD", "SEP11.LGD", "SEP18.LGD"})
        std::filesystem::copy_file(examples / name, to / name);
}

}  // namespace veltro::test
