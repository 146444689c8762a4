/*
 * Trades a sub and a team's bowler through typed keys and checks both sides of the trade in
 * memory, on the screen and in the saved file. The keys are choice 4, then the team, the bowler
 * and the sub; nothing moves until the sub's number is accepted, so an Escape or a refused number
 * before that leaves both people in place. In a league with an average period two more questions
 * follow, first for the person now on the team and then for the one now on the list. Where a test
 * needs the next screen, it runs a new Scenario from the start with more keys.
 */
#include "editing/swap_sub.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/edit_flow.h"
#include "support/league_builder.h"

namespace veltro {
namespace {

using namespace test;

// Has to stay above nellForFlo, which is built from it: strings like these are initialised in the
// order they are defined in the file.
const std::string toSwap = std::string(toEditMenu) + "4{Enter}";
// Sub 2, Nell Nash, for team 2's third bowler, Flo Ford.
const std::string nellForFlo = toSwap + "2{Enter}3{Enter}2{Enter}";

TEST(SwapSub, TheSubTakesTheBowlersPlaceAndTheBowlerGoesOnTheList) {
    // This run stops after loading, so the swap is compared with the figures as the program holds
    // them, whatever loading does to them. The reference below points into this Scenario, which
    // must therefore live to the end of the test.
    Scenario loaded;
    runFrom(loaded, "{Enter}{Enter}");
    const League& before = loaded.league();

    Scenario s;
    runFrom(s, nellForFlo);
    ASSERT_EQ(s.beeps(), 0) << s.dump();
    const League& lg = s.league();
    EXPECT_EQ(lg.bowlerName[1][3], "Nell Nash");
    EXPECT_EQ(lg.subName[2], "Flo Ford");
    // The comparison is crossed: the slot must now hold what the list entry had, and the entry
    // what the slot had.
    EXPECT_EQ(weekAndSeason(bowlerFigures(lg, 1, 3)), weekAndSeason(subFigures(before, 2)));
    EXPECT_EQ(weekAndSeason(subFigures(lg, 2)), weekAndSeason(bowlerFigures(before, 1, 3)));
    EXPECT_EQ(bowlerFigures(lg, 1, 3).grandTotal(), 456);
    EXPECT_EQ(subFigures(lg, 2).grandTotal(), 1407);
    // The sex goes with the person, so the slot takes Nell's 2 and the list entry Flo's 1.
    EXPECT_EQ(bowlerFigures(lg, 1, 3).sex(), 2) << "she is still a woman on the team";
    EXPECT_EQ(subFigures(lg, 2).sex(), 1);
    // The sheets stay with the place and do not follow the person. Their index is one lower than
    // that of the names and figures: bowler 3 is [1][2] and sub 2 is [1].
    EXPECT_EQ(lg.sheet[1][2], before.sheet[1][2]);
    EXPECT_EQ(lg.subSheet[1], before.subSheet[1]);

    // The team's list, with the sub in the slot, stands until a key is pressed.
    EXPECT_EQ(s.text(13, 26, 15), " 3 .. Nell Nash");
    EXPECT_EQ(s.text(11, 26, 13), " 1 .. Di Dale");
    EXPECT_EQ(s.text(23, 33, 14), "Press Any Key ");
    Scenario then;
    runFrom(then, nellForFlo + "x");
    EXPECT_TRUE(atEditMenu(then)) << then.dump();
}

TEST(SwapSub, TheSaveCarriesBothPeopleWithTheirFigures) {
    Scenario s;
    runFrom(s, nellForFlo + "x" + leaveAndSave);
    const League saved = savedLeague(s);
    EXPECT_EQ(saved.bowlerName[1][3], "Nell Nash");
    EXPECT_EQ(bowlerFigures(saved, 1, 3).grandTotal(), 456);
    EXPECT_EQ(bowlerFigures(saved, 1, 3).gamesBowled(), 3);
    EXPECT_EQ(bowlerFigures(saved, 1, 3).sex(), 2);
    EXPECT_EQ(saved.subName[2], "Flo Ford");
    EXPECT_EQ(subFigures(saved, 2).grandTotal(), 1407);
    EXPECT_EQ(subFigures(saved, 2).gamesBowled(), 9);
    // The swap is one for one, so the list neither grows nor shrinks.
    EXPECT_EQ(saved.subCount, 2);
    // After the refresh, the team's new bowler carries her own handicap: 80 % of 200 - 152.
    EXPECT_EQ(bowlerFigures(s.league(), 1, 3).handicap(), 38);
}

TEST(SwapSub, NumbersThatNameNoTeamOrNoSubBeepAndSwapNothing) {
    Scenario team;
    // The three wrong team numbers are typed in one run: each beeps and the same question waits
    // for the next. The negative one beeps here too, unlike in the team correction.
    runFrom(team, toSwap + "0{Enter}5{Enter}-1{Enter}");
    EXPECT_EQ(team.beeps(), 3);
    EXPECT_EQ(team.text(23, 30, 20), "Bowlers team number ") << team.dump();

    // ".4" would round to the list's working entry 0.
    const char* refused[] = {"0", "3", "-1", ".4", ""};
    // With 2 subs on the list, 3 is the first number past its end. An empty answer is refused like
    // a 0.
    for (const char* typed : refused) {
        SCOPED_TRACE(typed);
        Scenario s;
        runFrom(s, toSwap + "2{Enter}3{Enter}" + typed + "{Enter}");
        EXPECT_EQ(s.beeps(), 1);
        EXPECT_EQ(s.text(23, 34, 12), "Subs number ") << s.dump();
        EXPECT_EQ(s.text(1, 30, 19), "[ S U B   L I S T ]");
        EXPECT_EQ(s.league().bowlerName[1][3], "Flo Ford");
        // Entry 0 must still be empty, which rules out that a refused answer was used as an index
        // after all.
        EXPECT_EQ(s.league().subName[0], "");
        EXPECT_EQ(s.league().subName[2], "Nell Nash");
    }
}

TEST(SwapSub, ALeagueWithAPeriodAsksBothPeopleCalculateOrKeep) {
    // Loading asks nothing in this league, so the question comes from the swap. This run stops at
    // the first one, about Nell in her new slot; the next answers it and stops at the second,
    // about Flo.
    Scenario bowler;
    runFrom(bowler, nellForFlo, bookAverageLeague());
    EXPECT_EQ(bowler.text(23, 26, 27), "Calculate/Keep average(C/K)") << bowler.dump();
    EXPECT_EQ(bowler.text(13, 36, 9), "Nell Nash");
    Scenario sub;
    runFrom(sub, nellForFlo + "C{Enter}", bookAverageLeague());
    EXPECT_EQ(sub.text(13, 36, 8), "Flo Ford") << sub.dump();

    Scenario s;
    // C sets mode 1 and works the average out, 456 / 3 = 152. K sets mode 2 and takes the average
    // typed after it, 170, in place of one worked out from Flo's 1407 pins.
    runFrom(s, nellForFlo + "C{Enter}K{Enter}170{Enter}", bookAverageLeague());
    const League& lg = s.league();
    EXPECT_EQ(bowlerFigures(lg, 1, 3).averageMode(), 1);
    EXPECT_EQ(bowlerFigures(lg, 1, 3).average(), 152);
    EXPECT_EQ(subFigures(lg, 2).averageMode(), 2);
    EXPECT_EQ(subFigures(lg, 2).average(), 170);
    EXPECT_EQ(s.text(13, 26, 15), " 3 .. Nell Nash") << s.dump();
}

// The swap moves a person's name and figures 0 to 8 (and the sex); what the slot and the list entry
// keep for themselves, the average mode, stays where it was.
TEST(SwapSub, TheAverageModesStayWithTheSlotAndTheEntry) {
    League lg = sampleLeague();
    // The two modes differ on purpose: had they moved with the people, the 1 and the 2 would have
    // changed places.
    bowlerFigures(lg, 1, 3).averageMode() = 1;
    subFigures(lg, 2).averageMode() = 2;
    Scenario s;
    runFrom(s, std::string(toEditMenu) + "4{Enter}2{Enter}3{Enter}2{Enter}", lg);
    ASSERT_EQ(s.league().bowlerName[1][3], "Nell Nash") << s.dump();
    EXPECT_EQ(bowlerFigures(s.league(), 1, 3).averageMode(), 1);
    EXPECT_EQ(subFigures(s.league(), 2).averageMode(), 2);
}

TEST(SwapSub, EscapeBeforeTheSubNumberSwapsNothing) {
    // The three scripts stop at the team, the bowler and the sub question in turn.
    const std::string steps[] = {toSwap + "{Esc}", toSwap + "2{Enter}{Esc}",
                                 toSwap + "2{Enter}3{Enter}{Esc}"};
    for (const auto& step : steps) {
        SCOPED_TRACE(step);
        Scenario s;
        runFrom(s, step);
        EXPECT_TRUE(atEditMenu(s)) << s.dump();
        EXPECT_EQ(s.league().bowlerName[1][3], "Flo Ford");
        EXPECT_EQ(s.league().subName[2], "Nell Nash");
    }
}

}  // namespace
}  // namespace veltro
