// Whole set-ups typed the way a secretary does it, from STARTUP to the first data file, which is
// compared byte for byte with the file the old program would have written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/setup.h"
#include "setup/setup_keys.h"
#include "support/scenario.h"
#include "support/small_disk.h"

namespace veltro {
namespace {

using test::Scenario;
using test::toSetup;

// Lines ended by CR LF.
std::string fileOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// A new league's high-game list: 36 empty names, each with a score of 0.
std::vector<std::string> noHighGames() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 36; ++i) {
        lines.emplace_back("");
        lines.emplace_back(" 0 ");
    }
    return lines;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Rules, teams of three bowlers, and a refused answer before the page eject is taken.
const std::string fourTeamLeague =
    toSetup +
    "Metro Classic{Enter}Ann Baker{Enter}Carl Dunn{Enter}County Assn{Enter}"
    "n{Enter}80{Enter}200{Enter}n{Enter}2{Enter}1{Enter}n{Enter}{Enter}4{Enter}3{Enter}y"
    "n"
    "Pin Pals{Enter}Gutter Kings{Enter}Strike Force{Enter}Lucky Lanes{Enter}y"
    "Al Ames{Enter}Bea Bell{Enter}Cy Cole{Enter}y"
    "Di Dale{Enter}Ed Eton{Enter}Flo Ford{Enter}y"
    "Gus Gray{Enter}Hal Hunt{Enter}Ida Innes{Enter}y"
    "Jo Judd{Enter}Kit Kemp{Enter}Lou Lane{Enter}y"
    "xy";

TEST(SetupFlow, AHandicapLeagueOfFourTeamsFromTheStartOfTheSeason) {
    Scenario s;
    s.keys(fourTeamLeague).run();

    std::vector<std::string> lines = {"NY,Metro Classic,Ann Baker,Carl Dunn,County Assn,",
                                      " .8  200  3  3  0  102  101  1  1  0  1 "};
    append(lines, noHighGames());
    const std::vector<std::vector<std::string>> teams = {
        {"Pin Pals", "Al Ames", "Bea Bell", "Cy Cole"},
        {"Gutter Kings", "Di Dale", "Ed Eton", "Flo Ford"},
        {"Strike Force", "Gus Gray", "Hal Hunt", "Ida Innes"},
        {"Lucky Lanes", "Jo Judd", "Kit Kemp", "Lou Lane"}};
    for (const auto& team : teams) {
        append(lines, {team[0], " 0 ", " 0 ", " 0 "});
        for (std::size_t b = 1; b < team.size(); ++b)
            append(lines, {team[b], " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    }
    EXPECT_EQ(s.fileBytes("START.LGD"), fileOf(lines));
    EXPECT_EQ(s.beeps(), 1) << "the refused page-eject answer";

    // Back in the data-file menu, where the new league is the newest file.
    ASSERT_TRUE(test::onDataFileMenu(s)) << s.dump();
    EXPECT_EQ(s.text(4, 45, 9), "START.LGD");
    EXPECT_TRUE(test::editing(s, 4, 45));
    EXPECT_EQ(s.app().run.saveState, SaveState::saved);

    Scenario loaded;
    loaded.keys(fourTeamLeague + "{Enter}").run();
    ASSERT_TRUE(test::onMainMenu(loaded)) << loaded.dump();
    EXPECT_EQ(loaded.league().teamName[3], "Lucky Lanes");
    EXPECT_EQ(loaded.league().bowlerName[3][3], "Lou Lane");
    EXPECT_EQ(loaded.league().pageEject, "Y");
}

TEST(SetupFlow, AMidSeasonStartWithStartingFiguresAndThreeSubs) {
    Scenario s;
    s.keys(toSetup)
        // A scratch league skips the handicap fields; no association.
        .keys("Friday Five{Enter}Bo Best{Enter}Cy Cole{Enter}{Enter}y{Enter}y{Enter}0{Enter}0{Enter}y{Enter}")
        .keys("6{Enter}2{Enter}2{Enter}y")
        .keys("y")
        .keys("Aces{Enter}40321{Enter}36{Enter}21{Enter}Kings{Enter}39876{Enter}36{Enter}15{Enter}y")
        .keys("Al Ames{Enter}4410{Enter}27{Enter}Bea Bell{Enter}3915{Enter}27{Enter}y")
        .keys("Cy Cole{Enter}4000{Enter}25{Enter}Di Dale{Down}y")
        .keys("3{Enter}Max Moss{Enter}450.5{Enter}3{Enter}Nell Nash{Enter}{Enter}{Enter}Ott Orr{Down}")
        .keys("n")
        .run();

    std::vector<std::string> lines = {"YN,Friday Five,Bo Best,Cy Cole,,",
                                      " 0  0  1  2  3  100  100  2  2  6  2 "};
    append(lines, noHighGames());
    append(lines, {"Max Moss", " 0 ", " 3 ", " 450.5 ", " 0 ", " 0 "});
    append(lines, {"Nell Nash", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    append(lines, {"Ott Orr", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    append(lines, {"Aces", " 40321 ", " 36 ", " 21 "});
    append(lines, {"Al Ames", " 0 ", " 27 ", " 4410 ", " 0 ", " 0 "});
    append(lines, {"Bea Bell", " 0 ", " 27 ", " 3915 ", " 0 ", " 0 "});
    append(lines, {"Kings", " 39876 ", " 36 ", " 15 "});
    append(lines, {"Cy Cole", " 0 ", " 25 ", " 4000 ", " 0 ", " 0 "});
    append(lines, {"Di Dale", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    EXPECT_EQ(s.fileBytes("START.LGD"), fileOf(lines));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_TRUE(test::onDataFileMenu(s)) << s.dump();
}

TEST(SetupFlow, ARestartedSetUpWritesWhatWasTypedLast) {
    Scenario s;
    s.keys(toSetup + test::rulesFor(2, 1) + "n" + "Aces{Enter}Kings{Enter}y" + "Al{Esc}y{Enter}")
        .keys(test::rulesFor(2, 2) + "n" + "{Enter}Queens{Enter}y" + "{Enter}Bo{Enter}y" +
              "Cy{Enter}{Enter}y" + "n")
        .run();
    std::vector<std::string> lines = {"N,,,,,", " 0  0  1  2  0  100  100  1  1  0  1 "};
    append(lines, noHighGames());
    append(lines, {"Aces", " 0 ", " 0 ", " 0 "});
    append(lines, {"Al", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    append(lines, {"Bo", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    append(lines, {"Queens", " 0 ", " 0 ", " 0 "});
    append(lines, {"Cy", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    append(lines, {"", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "});
    // Empty fields after the restart keep Aces and Al, typed before it.
    EXPECT_EQ(s.fileBytes("START.LGD"), fileOf(lines));
}

// A new league whose START.LGD cannot be written: the failure's screen says why (the system's reason
// and the file on a line of their own where the screen has no message of its own), the main menu comes
// back, and Q warns that the set-up is not saved instead of ending at once.
TEST(SetupFlow, ASetUpThatCannotBeSavedIsNotLost) {
    if (const std::string why = test::SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string setUp =
        toSetup + test::rulesFor(2, 1) + "n" + "Aces{Enter}Kings{Enter}y" + "Al{Enter}y" + "Bo{Enter}y" + "n";
    struct Case {
        const char* fault;
        bool full;  // otherwise write-protected
        std::vector<std::string> shown;
        const char* key;  // the answer that goes on to the main menu
    };
    const Case cases[] = {
        {"full", true, {"Disk is full", "Replace disk and retry"}, "x"},
        {"write-protected",
         false,
         {"An unknown error has occured in line  122", "It is error number  70",
          "Read-only file system: season.sqlite", "Please make a note of this error"},
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Scenario s;
        test::SmallDisk disk(s.folder(), "16k");
        ASSERT_TRUE(disk.mounted());
        if (c.full) {
            ASSERT_LT(disk.fillLeaving(0), 100u);
        } else {
            ASSERT_TRUE(disk.writeProtect());
        }
        const int answerKey = static_cast<int>(test::parseKeys(setUp).size());
        std::string atFailure;
        s.terminal().beforeKey = [&](int key) {
            if (key == answerKey) atFailure = s.dump();
        };
        s.keys(setUp).keys(c.key).keys("Q{Enter}").run();
        for (const std::string& text : c.shown)
            EXPECT_NE(atFailure.find(text), std::string::npos) << atFailure;
        EXPECT_TRUE(s.fileBytes("START.LGD").empty());
        EXPECT_EQ(s.text(12, 14, 52), " Warning!!! Data was not been saved and will be lost") << s.dump();
        EXPECT_FALSE(s.ended());
    }
}

}  // namespace
}  // namespace veltro
