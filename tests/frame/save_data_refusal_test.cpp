// The program's spine driven through its keys: what the secretary sees after a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}

bool onSaveData(const Scenario& s) {
    return s.text(10, 29, 22) == "[ Press ESC to abort ]";
}

// Every refused month brings the Save Data screen back, however often it happens, and the week is
// then saved under the month typed last.
TEST(ErrorRecoveryFlow, EveryRefusedFileNameGoesBackToSaveData) {
    const std::string load = "{Enter}{Enter}";
    for (int refusals = 1; refusals <= 3; ++refusals) {
        SCOPED_TRACE(refusals);
        Scenario s;
        s.withLeagueFile().keys(load).keys("3{Enter}");
        for (int i = 0; i < refusals; ++i) s.keys("[AN{Enter}5{Enter}x");
        s.run();
        EXPECT_TRUE(onSaveData(s)) << s.dump();
        EXPECT_FALSE(onMainMenu(s));

        Scenario saved;
        saved.withLeagueFile().keys(load).keys("3{Enter}");
        for (int i = 0; i < refusals; ++i) saved.keys("J]N{Enter}5{Enter}x");
        saved.keys("MAR{Enter}5{Enter}").run();
        EXPECT_TRUE(onMainMenu(saved)) << saved.dump();
        EXPECT_EQ(saved.folderNames(), (std::vector<std::string>{"JAN05.LGD", "MAR05.LGD", "season.sqlite"}));
    }
}

// A load that failed part-way ("2" at its error screen) leaves no teams in memory. Save Data then
// writes nothing, not even over last week's good file of that name; it says why, and the data still
// counts as unsaved. The main menu does not pass the half-read file off as the one open and saved.
TEST(ErrorRecoveryFlow, SaveDataWritesNoLeagueThatCouldNotBeLoaded) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD");
    const std::string good = s.fileBytes("JAN05.LGD");
    s.writeFile("FEB02.LGD", good.substr(0, good.find("\r\n") + 2));  // only its first line
    // The half file is listed first and not selected: Left from the newest entry reaches it.
    const std::string toRefusal =
        "{Enter}{Left}{Enter}2"
        "3{Enter}JAN{Enter}05{Enter}";
    const auto keyAtRefusal = static_cast<int>(test::parseKeys(toRefusal).size());
    const auto keyAtMainMenu = static_cast<int>(test::parseKeys("{Enter}{Left}{Enter}2").size());
    std::string refusal;
    std::string whereabouts;
    s.terminal().beforeKey = [&](int key) {
        if (key == keyAtRefusal) refusal = s.dump();
        if (key == keyAtMainMenu) whereabouts = s.text(4, 14, 39);
    };
    s.keys(toRefusal).keys("x").keys("Q{Enter}").run();
    EXPECT_EQ(whereabouts, "Data file  FEB02.LGD  not read in full ");
    EXPECT_NE(refusal.find("This league cannot be saved"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("It has fewer than 2 teams"), std::string::npos);
    EXPECT_EQ(s.fileBytes("JAN05.LGD"), good);
    EXPECT_EQ(s.folderNames(), (std::vector<std::string>{"FEB02.LGD", "JAN05.LGD"}));
    EXPECT_EQ(s.text(12, 14, 52), " Warning!!! Data was not been saved and will be lost") << s.dump();
}

}  // namespace
}  // namespace veltro
