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
        EXPECT_EQ(saved.folderNames(), (std::vector<std::string>{"JAN05.LGD", "MAR05.LGD"}));
    }
}

}  // namespace
}  // namespace veltro
