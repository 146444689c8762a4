// The policy screen, opened with P at the rules form's confirmation from Change Handicaps: what it
// shows, what it stores in the season record, the findings it shows, and Escape storing nothing.
#include <gtest/gtest.h>

#include <string>

#include "record/policy_store.h"
#include "setup/setup_keys.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

const std::string toPolicies = "{Enter}{Enter}9{Enter}" + test::repeat("{Enter}", 14) + "P";

TEST(PolicyScreen, StoresThePoliciesAndShowsTheFindings) {
    Scenario s;
    s.withLeagueFile();
    std::string findings;
    // Absentee at average less 10, the handicap and weeks as they are, a vacancy of 120 without
    // handicap, a bye earned at average less 10; a wrong value is refused with a beep.
    s.keys(toPolicies + "average-10{Enter}{Enter}{Enter}score-120{Enter}maybe{Enter}no{Enter}earn-10{Enter}");
    const std::size_t confirmKey = static_cast<std::size_t>(s.keysLeft());
    s.keys("Y").keys("Y");
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) == confirmKey) findings = s.row(14) + "\n" + s.row(15);
    };
    s.run();
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_TRUE(test::onMainMenu(s)) << s.dump();
    const LeaguePolicies p = policiesInFolder(s.folder());
    EXPECT_EQ(p.absentee, AbsenteeRule::averageLess);
    EXPECT_EQ(p.absenteeValue, 10);
    EXPECT_TRUE(p.absenteeHandicap);
    EXPECT_EQ(p.vacancyScore, 120);
    EXPECT_FALSE(p.vacancyHandicap);
    EXPECT_EQ(p.bye, ByeRule::earn);
    EXPECT_NE(findings.find("vacancy score 120 has no handicap in a handicap league"), std::string::npos)
        << findings;
}

// The rules form's question shows the first finding on its free row, and nothing there for rules
// that keep the limits.
TEST(PolicyScreen, TheRulesFormsQuestionShowsTheFindings) {
    Scenario s;
    s.withLeagueFile();
    std::string before;
    std::string after;
    s.keys(toPolicies);
    const std::size_t firstQuestion = static_cast<std::size_t>(s.keysLeft()) - 1;
    s.keys("{Enter}{Enter}{Enter}score-120{Enter}no{Enter}{Enter}Y");
    const std::size_t secondQuestion = static_cast<std::size_t>(s.keysLeft());
    s.keys("Y");
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) == firstQuestion) before = s.text(18, 7, 66);
        if (static_cast<std::size_t>(key) == secondQuestion) after = s.text(18, 7, 66);
    };
    s.run();
    EXPECT_TRUE(test::onMainMenu(s)) << s.dump();
    EXPECT_EQ(before, std::string(66, ' '));
    EXPECT_NE(after.find("vacancy score 120 has no handicap in a handicap league"), std::string::npos)
        << after;
}

TEST(PolicyScreen, EscapeStoresNothingAndTheFormAsksAgain) {
    Scenario s;
    s.withLeagueFile();
    s.keys(toPolicies + "score-150{Enter}{Esc}").run();
    EXPECT_TRUE(test::onRulesForm(s)) << s.dump();
    EXPECT_FALSE(anyPolicySet(policiesInFolder(s.folder())));
}

}  // namespace
}  // namespace veltro
