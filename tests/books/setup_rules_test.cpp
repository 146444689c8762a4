// The set-up's rules without the form: what each answer stores or why it is refused, the rules a
// league must keep before it is confirmed, and the starting figures as typed.
#include "books/setup_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "league/rules.h"
#include "support/league_builder.h"

namespace veltro {
namespace {

// A refused answer keeps the form on the same field and the league as it was; an accepted one is
// stored and names the next field. Scratch answered yes goes from field 5 straight to 8, past the
// handicap percentage.
TEST(StoreRulesAnswer, WhatEachAnswerStoresAndWhereTheFormGoesNext) {
    struct Case {
        int field;
        const char* text;
        int next;
        Refusal refused;
        std::function<bool(const League&)> holds;
    };
    // The range is tested before the parity: 37 teams are odd as well, yet refused as out of
    // range, while 5 are refused as odd. The teams are stored as the last index, so 36 becomes 35,
    // and a refusal leaves the builder's 1.
    const Case cases[] = {
        {5, "y", 8, Refusal::none,
         [](const League& lg) { return isScratch(lg) && lg.handicapPercent == 0 && lg.handicapBase == 0; }},
        {5, "x", 5, Refusal::notYesOrNo, [](const League& lg) { return isHandicapLeague(lg); }},
        {6, "90", 7, Refusal::none, [](const League& lg) { return lg.handicapPercent == 0.9; }},
        {8, "n", 9, Refusal::none, [](const League& lg) { return isNotMixed(lg); }},
        {12, "13", 12, Refusal::outOfRange, [](const League& lg) { return lg.averagePeriodGames == 0; }},
        {12, "0", 13, Refusal::none, [](const League& lg) { return keepsNoBookAverages(lg); }},
        {12, "12", 13, Refusal::none,
         [](const League& lg) { return keepsBookAverages(lg) && lg.averagePeriodGames == 12; }},
        {13, "36", 14, Refusal::none, [](const League& lg) { return lg.lastTeam == 35; }},
        {13, "37", 13, Refusal::outOfRange, [](const League& lg) { return lg.lastTeam == 1; }},
        {13, "0", 13, Refusal::outOfRange, [](const League& lg) { return lg.lastTeam == 1; }},
        {13, "5", 13, Refusal::oddTeams, [](const League& lg) { return lg.lastTeam == 1; }},
        {14, "5", rulesConfirmation, Refusal::none, [](const League& lg) { return lg.bowlersPerTeam == 5; }},
        {14, "6", 14, Refusal::outOfRange, [](const League& lg) { return lg.bowlersPerTeam == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " \"" << c.text << "\"");
        // A fresh league for each case, so that an answer stored by one cannot satisfy the check
        // of the next.
        League lg = test::LeagueBuilder().build();
        const RulesAnswer a = storeRulesAnswer(lg, c.field, c.text);
        EXPECT_EQ(a.next, c.next);
        EXPECT_EQ(a.refused, c.refused);
        EXPECT_TRUE(c.holds(lg));
    }
}

// Enter on what the percentage field shows keeps the fraction behind it; a new figure is a percentage.
TEST(StoreRulesAnswer, ThePercentageShownIsKeptAsTheFractionItShows) {
    League lg = test::LeagueBuilder().handicap(200, 1.0 / 3).build();
    // One third has no exact form as a typed percentage, so storing the shown text back must not
    // round it. Typing 33 is a new figure and replaces the third by 0.33.
    EXPECT_FALSE(storeRulesAnswer(lg, 6, shownPercent(lg.handicapPercent)).handicapShownAgain);
    EXPECT_EQ(lg.handicapPercent, 1.0 / 3);
    EXPECT_TRUE(storeRulesAnswer(lg, 6, "33").handicapShownAgain);
    EXPECT_EQ(lg.handicapPercent, 0.33);
}

TEST(FirstBrokenRule, TheFirstFieldWhoseRuleTheLeagueBreaks) {
    // Each change breaks one rule of a league that otherwise keeps them, and the number expected
    // is the form field to return to. 0 means that no rule is broken.
    struct Case {
        const char* what;
        std::function<void(League&)> change;
        int field;
    };
    const Case cases[] = {
        {"a league as the form leaves it", [](League&) {}, 0},
        {"scratch never answered", [](League& lg) { lg.scratchLeague = 0; }, 5},
        {"mixed never answered", [](League& lg) { lg.mixedLeague = 0; }, 8},
        {"a period too long", [](League& lg) { lg.averagePeriodGames = 13; }, 12},
        {"one team", [](League& lg) { lg.lastTeam = 0; }, 13},
        {"too many teams", [](League& lg) { lg.lastTeam = static_cast<int16>(maxTeams + 1); }, 13},
        {"no bowlers", [](League& lg) { lg.bowlersPerTeam = 0; }, 14},
        {"too many bowlers", [](League& lg) { lg.bowlersPerTeam = maxBowlersPerTeam + 1; }, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League lg = test::LeagueBuilder().build();
        c.change(lg);
        EXPECT_EQ(firstBrokenRule(lg), c.field);
    }
}

TEST(StartFigures, ABowlersAreWholeHalvesToEvenAndASubsAsTyped) {
    // A tie goes to the even neighbour: 2.5 falls to 2, 3.5 rises to 4, and 7.5 below becomes 8.
    EXPECT_EQ(wholeFigure("2.5"), 2);
    EXPECT_EQ(wholeFigure("3.5"), 4);
    EXPECT_EQ(wholeFigure("99999"), 99999) << "above 16 bits";
    EXPECT_EQ(wholeFigure("9e99"), 2147483647.0F) << "saturated";
    EXPECT_EQ(realFigure("2.5"), 2.5F);
    // True asks for a substitute's figure, kept with its half; false asks for a bowler's, made
    // whole.
    EXPECT_EQ(startFigure(true, "7.5"), 7.5F);
    EXPECT_EQ(startFigure(false, "7.5"), 8);

    League lg = test::LeagueBuilder().build();
    const SlotFigures bowler = bowlerFigures(lg, 0, 1);
    bowler.gamesBowled() = 9;
    // 450.5 lies midway between 450 and 451 and goes to the even 450. The empty second text is no
    // figure at all, so it must not be stored as 0 games.
    storeStartTotals(bowler, false, "450.5", "");
    EXPECT_EQ(bowler.grandTotal(), 450);
    EXPECT_EQ(bowler.gamesBowled(), 9) << "an empty figure leaves it as it was";
}

}  // namespace
}  // namespace veltro
