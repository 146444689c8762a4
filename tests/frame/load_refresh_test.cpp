// Loading a week from the data-file menu brings every average and handicap up to date before the main
// menu, and asks for the answers the file does not hold.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}

TEST(LoadRefresh, HandicapsAreRecomputedFromTheLoadedAverages) {
    Scenario s;
    s.withLeagueFile().keys("{Enter}{Enter}").run();
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    const League& lg = s.league();
    // Base 200 at 80 %: an average of 143 gives 45 (whole part of 45.6), 170 gives 24.
    EXPECT_EQ(bowlerFigures(lg, 0, 1).handicap(), 45.0F);
    EXPECT_EQ(bowlerFigures(lg, 0, 1).handicapUsed(), 45.0F);
    EXPECT_EQ(bowlerFigures(lg, 3, 3).handicap(), 24.0F);
    EXPECT_EQ(bowlerFigures(lg, 3, 3).handicapUsed(), 24.0F);
    // A sub with 151: 39.2 gives 39.
    EXPECT_EQ(subFigures(lg, 1).handicap(), 39.0F);
    EXPECT_EQ(subFigures(lg, 1).handicapUsed(), 39.0F);
}

TEST(LoadRefresh, AMissingSexIsAskedAndEscapeThereGoesBackToTheDataFileMenu) {
    League lg = test::sampleLeague();
    bowlerFigures(lg, 2, 2).sex() = 0;

    Scenario asked;
    asked.withLeagueFile("JAN05.LGD", lg).keys("{Enter}{Enter}m{Enter}").run();
    EXPECT_TRUE(onMainMenu(asked)) << asked.dump();
    EXPECT_EQ(bowlerFigures(asked.league(), 2, 2).sex(), 1.0F);

    Scenario escaped;
    escaped.withLeagueFile("JAN05.LGD", lg).keys("{Enter}{Enter}{Esc}").run();
    EXPECT_FALSE(onMainMenu(escaped));
    EXPECT_NE(escaped.row(2).find("[ F I L E S  M E N U ]"), std::string::npos) << escaped.dump();
}

}  // namespace
}  // namespace veltro
