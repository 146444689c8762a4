// Random seasons, each typed right and typed with mistakes put right weeks later: the corrected season
// is the season typed right, whatever rules the league plays by. VELTRO_SEASONS sets how many seasons
// the shards share (make season-check SEEDS=N); VELTRO_SEASON_SEED replays one season.
#include "support/random_season.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/season_database.h"
#include "support/run_program.h"

namespace veltro {
namespace {

constexpr int shards = 10;

int seasonsInAll() {
    const char* n = std::getenv("VELTRO_SEASONS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 500;
}

// A folder for one season, in memory where the machine has /dev/shm: a season saves every week, and
// a thousand seasons' flushes to a disk would take minutes.
class SeasonFolder {
public:
    SeasonFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string name = (base / "veltro-season-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder for a season");
        path_ = name;
    }
    ~SeasonFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SeasonFolder(const SeasonFolder&) = delete;
    SeasonFolder& operator=(const SeasonFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string checkSeason(std::uint32_t seed) {
    test::SeasonShape shape = test::randomSeason(seed);
    // VELTRO_SEASON_MISTAKE=N keeps the season's N-th mistake alone (from 1), to tell which one fails.
    if (const char* only = std::getenv("VELTRO_SEASON_MISTAKE")) {
        const auto n = static_cast<std::size_t>(std::atoi(only));
        if (n >= 1 && n <= shape.mistakes.size()) shape.mistakes = {shape.mistakes[n - 1]};
    }
    SeasonFolder right;
    SeasonFolder corrected;
    std::string said = test::typeSeason(shape, right.path(), false);
    if (said.empty()) said = test::typeSeason(shape, corrected.path(), true);
    if (said.empty()) said = test::seasonDifferences(right.path(), corrected.path());
    if (said.empty()) return "";
    // VELTRO_SEASON_KEEP=FOLDER keeps both seasons of a failing seed there, to be looked at.
    if (const char* keep = std::getenv("VELTRO_SEASON_KEEP")) {
        const std::filesystem::path to = std::filesystem::path(keep) / std::to_string(seed);
        std::filesystem::create_directories(to);
        std::filesystem::copy(right.path(), to / "right", std::filesystem::copy_options::recursive);
        std::filesystem::copy(corrected.path(), to / "corrected", std::filesystem::copy_options::recursive);
    }
    return shape.describe() + "\n(replay it: VELTRO_SEASON_SEED=" + std::to_string(seed) +
           " build/release/tests/veltro_tests --gtest_filter='RandomSeason*')\n" + said;
}

class RandomSeason : public testing::TestWithParam<int> {};

TEST_P(RandomSeason, TheCorrectedSeasonIsTheSeasonTypedRight) {
    if (const char* one = std::getenv("VELTRO_SEASON_SEED")) {
        if (GetParam() != 0) GTEST_SKIP() << "one season replayed, by the first shard";
        const std::string said = checkSeason(static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10)));
        EXPECT_TRUE(said.empty()) << said;
        return;
    }
    const int all = seasonsInAll();
    int failed = 0;
    for (int seed = GetParam(); seed < all && failed < 3; seed += shards) {
        const std::string said = checkSeason(static_cast<std::uint32_t>(seed));
        if (!said.empty()) {
            ++failed;
            ADD_FAILURE() << said;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSeason, testing::Range(0, shards));

// Every named place of the standing sheet as printed, "name|games|pins|average|handicap" (the handicap
// empty in a scratch league), from the bowlers' header to the end of the sub list.
std::vector<std::string> printedPlaces(const std::string& sheet) {
    std::vector<std::string> out;
    std::istringstream in(sheet);
    bool inBowlers = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Bowler's Name") != std::string::npos) {
            inBowlers = true;
            continue;
        }
        if (line.find("[ FIRST HALF ]") != std::string::npos) break;
        if (!inBowlers) continue;
        // The two halves of the line: the name's columns, then handicap, pins, games and average.
        for (const auto& [name, figures] : {std::pair{0, 20}, std::pair{40, 60}}) {
            if (line.size() <= static_cast<std::size_t>(figures)) continue;
            std::string who =
                line.substr(static_cast<std::size_t>(name), static_cast<std::size_t>(figures - name));
            who.erase(who.find_last_not_of(' ') + 1);
            std::istringstream numbers(line.substr(static_cast<std::size_t>(figures), 20));
            std::vector<std::string> n;
            for (std::string word; numbers >> word;) n.push_back(word);
            const bool numeric = std::all_of(n.begin(), n.end(), [](const std::string& w) {
                return w.find_first_not_of("-0123456789") == std::string::npos;
            });
            if (who.empty() || !numeric || n.size() < 3 || n.size() > 4) continue;
            const bool handicap = n.size() == 4;
            const std::size_t at = handicap ? 1 : 0;
            out.push_back(who + "|" + n[at + 1] + "|" + n[at] + "|" + n[at + 2] + "|" +
                          (handicap ? n[0] : ""));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> recordedPlaces(const std::filesystem::path& folder, std::string& latest) {
    SeasonDatabase db(folder / "season.sqlite", SeasonDatabase::Mode::readOnly);
    Statement file(db, "SELECT file FROM week_files ORDER BY event DESC LIMIT 1");
    if (file.step()) latest = file.text(0);
    std::vector<std::string> out;
    Statement s(db, "SELECT name, games, pins, average, handicap FROM season_bowlers");
    while (s.step()) {
        std::string name = s.text(0);
        name.erase(name.find_last_not_of(' ') + 1);
        out.push_back(name + "|" + std::to_string(s.integer(1)) + "|" + std::to_string(s.integer(2)) + "|" +
                      std::to_string(s.integer(3)) + "|" + (s.isNull(4) ? "" : std::to_string(s.integer(4))));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// season_bowlers gives the figures the latest standing sheet prints, place by place: a total changed
// through Edit Scores, a newcomer in a leaver's place (the leaver gone, the newcomer from nothing) and
// weeks corrected after later weeks were saved.
TEST(RandomSeasonRecord, TheSeasonPerBowlerIsTheLatestStandingSheet) {
    int seasons = 0;
    for (std::uint32_t seed = 0; seed < 200 && seasons < 3; ++seed) {
        const test::SeasonShape shape = test::randomSeason(seed);
        const auto has = [&](test::HandChange::Kind kind) {
            return std::any_of(shape.before.begin(), shape.before.end(),
                               [&](const test::HandChange& c) { return c.kind == kind; });
        };
        if (!has(test::HandChange::pins) || !has(test::HandChange::newcomer) || shape.mistakes.empty())
            continue;
        ++seasons;
        SeasonFolder folder;
        const std::string said = test::typeSeason(shape, folder.path(), true);
        ASSERT_EQ(said, "") << shape.describe();
        std::string latest;
        const std::vector<std::string> recorded = recordedPlaces(folder.path(), latest);
        ASSERT_FALSE(latest.empty());
        const test::ProgramRun run = test::runVeltro({"--print=standing", (folder.path() / latest).string()});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        std::ifstream in(folder.path() / "PRINTER.TXT", std::ios::binary);
        const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<std::string> printed = printedPlaces(sheet);
        ASSERT_FALSE(printed.empty()) << sheet;
        EXPECT_EQ(recorded, printed) << shape.describe() << "\n" << sheet;
    }
    EXPECT_EQ(seasons, 3);
}

// A handful of the same seasons with their mistakes typed through the real program's keys and put
// right through "C) Correct a Week": the season typed right, typed without a screen, is what they give.
// Each season typed right without a screen, then through the keys with its mistakes put right; the
// two folders compared.
void expectKeyedSeasonsTypedRight(test::SeasonShape (*shapeOf)(std::uint32_t),
                                  std::initializer_list<std::uint32_t> seeds) {
    for (std::uint32_t seed : seeds) {
        const test::SeasonShape shape = shapeOf(seed);
        SeasonFolder right;
        SeasonFolder keyed;
        std::string said = test::typeSeason(shape, right.path(), false);
        if (said.empty()) said = test::typeSeasonThroughTheKeys(shape, keyed.path());
        if (said.empty()) said = test::seasonDifferences(right.path(), keyed.path());
        EXPECT_TRUE(said.empty()) << shape.describe() << "\n" << said;
    }
}

TEST(RandomSeasonThroughTheKeys, CorrectAWeekGivesTheSeasonTypedRight) {
    expectKeyedSeasonsTypedRight(test::plainSeason, {1U, 2U, 3U, 4U, 5U});
}

// With the policies' marks typed as A and V on the sheets, the week limit in play, subs picked, a bye
// team, standings zeroed between weeks, and mistakes of every kind put right through the screen and
// through --correct.
TEST(RandomSeasonThroughTheKeys, MarksAndZeroedStandingsGiveTheSeasonTypedRight) {
    expectKeyedSeasonsTypedRight(test::keyedSeason, {6U, 7U, 8U, 9U, 10U, 11U, 12U, 13U, 14U, 15U});
}

}  // namespace
}  // namespace veltro
