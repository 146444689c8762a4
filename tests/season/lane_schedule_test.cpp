// The lane schedule made from End Of Year Utils: its fields asked in turn, a refused value asked
// again, the schedule kept with the season record and its sheet printed.
#include <gtest/gtest.h>

#include <string>

#include "record/schedule_store.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

// Four teams of two, set up and not yet bowled.
League newLeague() {
    return LeagueBuilder().name("Screen Four").teams(4, 2).buildNamed();
}

constexpr const char* toUtilities = "{Enter}{Enter}7{Enter}";

TEST(LaneScheduleScreen, TheChoiceStandsOnAFreeRowAndTheOthersWhereTheyWere) {
    Scenario s;
    s.withLeagueFile("START.LGD", newLeague());
    s.keys(toUtilities).run();
    EXPECT_EQ(s.text(12, 27, 22), "1) Prize Money Program") << s.dump();
    EXPECT_EQ(s.text(15, 27, 28), "2) Print Final Average Sheet");
    EXPECT_EQ(s.text(16, 27, 16), "3) Lane Schedule");
    EXPECT_EQ(s.text(18, 27, 28), "Q) Quit, Return To Main Menu");
}

TEST(LaneScheduleScreen, MadeKeptAndPrinted) {
    Scenario s;
    s.withLeagueFile("START.LGD", newLeague());
    // "x" is no number of weeks: a beep and the field again. The holidays are two, the position
    // week one, and the second half begins with week 4.
    s.keys(toUtilities)
        .keys("3{Enter}x{Enter}5{Enter}2027-01-05{Enter}2027-01-19 2027-02-02{Enter}5{Enter}4{Enter}");
    s.keys("{Enter}Q{Enter}").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_EQ(s.beeps(), 1);

    const auto kept = readSchedule(s.folder());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->weeks.size(), 5U);
    EXPECT_EQ(isoDay(kept->weeks[1].day), "2027-01-12");
    EXPECT_EQ(isoDay(kept->weeks[2].day), "2027-01-26");
    EXPECT_EQ(isoDay(kept->weeks[3].day), "2027-02-09");
    EXPECT_TRUE(kept->weeks[3].secondHalfBegins);
    EXPECT_TRUE(kept->weeks[4].positionRound);
    EXPECT_EQ(kept->holidays.size(), 2U);

    const std::string printed = s.printout();
    EXPECT_NE(printed.find("Screen Four\r\nLane Schedule\r\n\r\n1 2027-01-05  1-2 Team "), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("5 2027-02-16  position round"), std::string::npos) << printed;
    EXPECT_NE(printed.find("The second half begins with week 4\r\n"), std::string::npos) << printed;
}

TEST(LaneScheduleScreen, EscapeMakesNothingAndAScheduleThatCannotBeIsSaidSo) {
    Scenario s;
    s.withLeagueFile("START.LGD", newLeague());
    s.keys(toUtilities).keys("3{Enter}5{Enter}{Esc}Q{Enter}").run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_FALSE(readSchedule(s.folder()));

    Scenario bad;
    bad.withLeagueFile("START.LGD", newLeague());
    bad.keys(toUtilities).keys("3{Enter}5{Enter}2027-01-05{Enter}{Enter}9{Enter}{Enter}").run();
    EXPECT_NE(bad.dump().find("Position week 9 is not one of the weeks scheduled (1 to 5)"),
              std::string::npos)
        << bad.dump();
    EXPECT_FALSE(readSchedule(bad.folder()));
}

}  // namespace
}  // namespace veltro
