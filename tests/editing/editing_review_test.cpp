#include <gtest/gtest.h>

#include <string>

#include "editing/edit_flow.h"

namespace veltro {
namespace {

using namespace test;

// The swap moves a person's name and figures 0 to 8 (and the sex); what the slot and the list entry
// keep for themselves, the average mode, stays where it was.
TEST(SwapSubReview, FieldsBeyondTheFiguresStayWithTheSlotAndTheEntry) {
    League lg = sampleLeague();
    bowlerFigures(lg, 1, 3).averageMode() = 1;
    subFigures(lg, 2).averageMode() = 2;
    Scenario s;
    runFrom(s, std::string(toEditMenu) + "4{Enter}2{Enter}3{Enter}2{Enter}", lg);
    ASSERT_EQ(s.league().bowlerName[1][3], "Nell Nash") << s.dump();
    EXPECT_EQ(bowlerFigures(s.league(), 1, 3).averageMode(), 1);
    EXPECT_EQ(subFigures(s.league(), 2).averageMode(), 2);
}

// Any answer other than 0 or one that rounds above 2 is taken, and only a 2 goes to the figures: a
// minus sign widens the field, and -1 then corrects the name.
TEST(BowlerCorrectionReview, ANegativeAnswerToNameOrScoreCorrectsTheName) {
    Scenario s;
    runFrom(s, std::string(toEditMenu) + "2{Enter}2{Enter}1{Enter}-1{Enter}");
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(s.text(15, 26, 9), "New Name:") << s.dump();
    EXPECT_EQ(s.text(23, 33, 14), "Enter New Name");
}

}  // namespace
}  // namespace veltro
