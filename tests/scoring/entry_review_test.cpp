// A second reading of the week's entry: the set-up, the substitutes and the score sheet as the
// secretary meets them, driven through the program's keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// Title, newest data file, Input Scores, the date, and the four teams paired in number order.
constexpr const char* toFirstLane =
    "{Enter}{Enter}1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}3{Enter}4{Enter}Y";

// A team left without a name at set-up (a bye team, say) still has its bowlers listed in the
// normal colours under the count question.
TEST(EntryReview, BowlersUnderTheSubCountAreWhiteOnBlueEvenForAnUnnamedTeam) {
    League lg = test::sampleLeague();
    lg.teamName[0].clear();
    Scenario s;
    s.withLeagueFile("JAN05.LGD", lg);
    s.keys(toFirstLane).run();
    ASSERT_EQ(s.text(23, 22, 35), "How many subs? <ENTER> for no subs ") << s.dump();
    const char* names[] = {"Al Ames", "Bea Bell", "Cy Cole"};
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string name = names[slot - 1];
        const int column = static_cast<int>(std::nearbyint(40 - static_cast<double>(name.size()) / 2.0));
        SCOPED_TRACE(name);
        ASSERT_EQ(s.text(slot + 5, column, static_cast<int>(name.size())), name) << s.dump();
        EXPECT_EQ(s.cell(slot + 5, column).fg, 15);
        EXPECT_EQ(s.cell(slot + 5, column).bg, 1);
    }
}

}  // namespace
}  // namespace veltro
