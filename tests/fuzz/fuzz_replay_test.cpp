// Replays every input of the fuzz targets' seed corpus and every input that ever made a target fail
// (kept in fuzz/regressions/), through the same checks the targets make, in the normal builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "checks.h"
#include "support/file_bytes.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsIn(const fs::path& folder) {
    std::vector<fs::path> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Notes about the cases sit beside them, and a hidden file keeps an empty folder in git.
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() != ".md" && name[0] != '.') {
            found.push_back(entry.path());
        }
    }
    return found;
}

struct Target {
    const char* name;
    std::string (*check)(std::string_view);
};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryKeptInputPassesItsCheck) {
    const fs::path root = VELTRO_FUZZ_DIR;
    const auto corpus = inputsIn(root / "corpus" / GetParam().name);
    // An empty corpus would make this test pass without replaying anything.
    ASSERT_FALSE(corpus.empty()) << "no seed corpus for " << GetParam().name;
    auto inputs = corpus;
    for (const auto& p : inputsIn(root / "regressions" / GetParam().name)) inputs.push_back(p);
    for (const auto& input : inputs) {
        EXPECT_EQ(GetParam().check(test::bytesOfFile(input)), "") << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values(Target{"data_file", fuzz::checkDataFileInput},
                                           Target{"field_editor", fuzz::checkFieldEditorInput},
                                           Target{"roster", fuzz::checkRosterInput}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace veltro
