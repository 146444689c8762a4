// The sample league in examples/ is what the program itself writes when a secretary sets up an
// eight-team handicap league and enters its first three weeks: this test types all of it through the
// keys and compares every data file with the one in examples/. Run it with VELTRO_WRITE_EXAMPLES set to
// a folder to write the files there instead (after a deliberate change to the program's output).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/example_names.h"
#include "support/file_bytes.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

constexpr int teams = test::exampleTeams;
constexpr int bowlersPerTeam = test::exampleBowlersPerTeam;
constexpr int handicapBase = 210;

const auto& teamNames = test::exampleTeamNames;
const auto& bowlerNames = test::exampleBowlerNames;

// Last season's averages, from which the secretary types each bowler's first handicap.
int skill(int t, int b) {
    return 128 + (t * 37 + b * 23) % 70;
}

int handicapFor(int average) {
    const int h = (handicapBase - average) * 8 / 10;
    return h < 0 ? 0 : h;
}

// Scores vary around a bowler's average the same way on every run.
int score(int t, int b, int week, int game) {
    unsigned x = static_cast<unsigned>(t * 7919 + b * 104729 + week * 1299709 + game * 15485863);
    x ^= x >> 13;
    x *= 0x5bd1e995U;
    x ^= x >> 15;
    return skill(t, b) - 35 + static_cast<int>(x % 71);
}

std::string n(int v) {
    return std::to_string(v);
}

std::string setUp() {
    std::string k = "{Enter}{Enter}";  // the title, then STARTUP
    k += "Friday Night Classic{Enter}Ann Baker{Enter}Carl Dunn{Enter}Valley Bowling Assn{Enter}";
    k += "n{Enter}80{Enter}" + n(handicapBase) + "{Enter}n{Enter}1{Enter}1{Enter}n{Enter}0{Enter}";
    k += n(teams) + "{Enter}" + n(bowlersPerTeam) + "{Enter}y";
    k += "n";  // not a mid-season start
    for (const char* team : teamNames) k += std::string(team) + "{Enter}";
    k += "y";
    for (const auto& team : bowlerNames) {
        for (const char* name : team) k += std::string(name) + "{Enter}";
        k += "y";
    }
    k += "y";  // page eject
    return k;
}

struct Sub {
    int team;
    int slot;            // the absent regular bowler the sub stands in for
    std::string choice;  // a list number, "0" for a new sub, "" for a new sub when the list is empty
    std::string name;
    int handicap;  // typed on the sheet when the sub is new
};

// The regular bowlers who have bowled a game so far: the others have no average yet, so the sheet asks
// their handicap.
using Bowled = std::set<std::pair<int, int>>;

// One lane's sheet: how many subs, the subs, then every row's handicap (where none is known yet) and
// three games, and the confirmation.
std::string sheetKeys(Bowled& bowled, int t, int week, const std::vector<Sub>& subs, int blindSlot) {
    std::string k;
    std::vector<const Sub*> mine;
    for (const auto& s : subs)
        if (s.team == t) mine.push_back(&s);
    if (mine.empty()) {
        k += "{Enter}";
    } else {
        k += n(static_cast<int>(mine.size())) + "{Enter}";
        for (const Sub* s : mine) {
            if (!s->choice.empty()) k += s->choice + "{Enter}";
            if (s->choice.empty() || s->choice == "0") k += s->name + "{Enter}";
        }
    }
    const auto games = [&](int b, bool absent, bool blind) {
        std::string g;
        for (int game = 1; game <= 3; ++game) {
            if (blind)
                g += "-" + n(skill(t, b) - 10) + "{Enter}";
            else if (absent)
                g += "{Enter}";  // an empty game field stores 0
            else
                g += n(score(t, b, week, game)) + "{Enter}";
        }
        return g;
    };
    for (int b = 1; b <= bowlersPerTeam; ++b) {
        bool absent = false;
        for (const Sub* s : mine) absent = absent || s->slot == b;
        if (bowled.count({t, b}) == 0) k += n(handicapFor(skill(t, b))) + "{Enter}";
        k += games(b, absent, b == blindSlot);
        if (!absent && b != blindSlot) bowled.insert({t, b});
    }
    for (const Sub* s : mine) {
        if (s->choice.empty() || s->choice == "0") k += n(s->handicap) + "{Enter}";
        k += games(s->slot, false, false);
    }
    return k + "Y";
}

std::string week(Bowled& bowled, int number, const std::string& date, const std::vector<int>& lanes,
                 const std::vector<Sub>& subs, int blindTeam, int blindSlot, const std::string& month,
                 const std::string& day) {
    std::string k = "1{Enter}" + date + "{Enter}y{Enter}";
    for (int team : lanes) k += n(team + 1) + "{Enter}";
    k += "Y";
    for (int team : lanes) k += sheetKeys(bowled, team, number, subs, team == blindTeam ? blindSlot : 0);
    k += "2{Enter}x";  // the standing sheet
    k += "5{Enter}x";  // the recap sheet
    k += "3{Enter}" + month + "{Enter}" + day + "{Enter}";
    return k;
}

std::string season() {
    std::string k = setUp() + "{Enter}";  // START.LGD is the newest file: load it
    Bowled bowled;
    k += week(bowled, 1, "Sep 4 2026", {0, 1, 2, 3, 4, 5, 6, 7}, {{2, 3, "", "Nora Nash", 30}}, -1, 0, "SEP",
              "04");
    k += week(bowled, 2, "Sep 11 2026", {0, 2, 1, 3, 4, 6, 5, 7},
              {{4, 2, "1", "", 0}, {4, 4, "0", "Otto Olsen", 22}}, 6, 3, "SEP", "11");
    k += week(bowled, 3, "Sep 18 2026", {0, 3, 1, 2, 4, 7, 5, 6}, {{6, 1, "2", "", 0}}, 7, 2, "SEP", "18");
    return k + "Q{Enter}";
}

const char* const files[] = {"START.LGD", "SEP04.LGD", "SEP11.LGD", "SEP18.LGD"};

TEST(SampleLeague, ExamplesAreWhatTheProgramWritesForThisSeason) {
    Scenario s;
    s.keys(season()).run();
    ASSERT_TRUE(s.ended()) << "the season's keys should end at Quit\n" << s.dump();
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.beeps(), 0) << "no key of the season is refused";

    if (const char* out = std::getenv("VELTRO_WRITE_EXAMPLES")) {
        for (const char* f : files)
            std::ofstream(std::filesystem::path(out) / f, std::ios::binary) << s.fileBytes(f);
        GTEST_SKIP() << "examples written to " << out;
    }
    for (const char* f : files) {
        const auto example = std::filesystem::path(VELTRO_EXAMPLES_DIR) / f;
        ASSERT_TRUE(std::filesystem::exists(example)) << example;
        EXPECT_EQ(s.fileBytes(f), test::bytesOfFile(example)) << f;
    }

    // The season is what a secretary would check by hand: eight teams, three weeks of games won.
    const League& lg = s.league();
    EXPECT_EQ(lg.subCount, 2.0F);
    EXPECT_EQ(lg.subName[1], "Nora Nash");
    EXPECT_EQ(lg.subName[2], "Otto Olsen");
    float won = 0;
    for (int t = 0; t < teams; ++t) {
        won += teamFigures(lg, t).gamesWon();
        EXPECT_EQ(teamFigures(lg, t).gamesBowled(), 12.0F) << t;
    }
    EXPECT_EQ(won, 3 * 4 * 4.0F) << "four games a pair a week, each won once";
}

}  // namespace
}  // namespace veltro
