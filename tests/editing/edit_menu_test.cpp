/*
 * Runs the program through scripted keys and checks what the edit menu draws, what it marks as
 * changed, and how its two ways out differ. Each test starts a Scenario of its own, sends
 * toEditMenu to get from the title to the menu, and reads the screen, the run state or the league
 * as they stand when the keys run out. Choice 5 works out averages and handicaps again on the way
 * to the main menu, while Escape skips that step; the last two tests type the same correction to
 * show the difference.
 */
#include "editing/edit_menu.h"

#include <gtest/gtest.h>

#include "editing/edit_flow.h"

namespace veltro {
namespace {

using namespace test;

TEST(EditMenu, ShowsTheFiveChoicesAndMarksTheStandingsForSorting) {
    Scenario s;
    s.withLeagueFile();
    // Sorted standings just before the menu opens.
    s.terminal().beforeKey = [&s](int key) {
        // Set this late, after the flag's starting value no longer matters, so the 0 expected at
        // the end has to come from a step that follows.
        if (key == 3) s.league().standingsSorted = 1;
    };
    s.keys(toEditMenu).run();
    ASSERT_TRUE(atEditMenu(s)) << s.dump();
    EXPECT_EQ(s.cell(3, 34).bg, 4);
    EXPECT_EQ(s.cell(2, 30).ch, 201);
    EXPECT_EQ(s.cell(8, 20).ch, 201);
    EXPECT_EQ(s.cell(18, 61).ch, 188);
    EXPECT_EQ(s.text(9, 23, 32), "1....Change a team name or score");
    EXPECT_EQ(s.text(11, 23, 36), "2....Change a bowler's name or score");
    EXPECT_EQ(s.text(13, 23, 33), "3....Change a sub's name or score");
    EXPECT_EQ(s.text(15, 23, 36), "4....Swap a sub for a regular bowler");
    EXPECT_EQ(s.text(17, 23, 24), "5....Return to main menu");
    EXPECT_EQ(s.cell(17, 23).bg, 1);
    // The prompt's 18 characters start at column 31 and end at 48, so the answer is typed at 49.
    EXPECT_TRUE(cursorAt(s, 23, 49));
    EXPECT_EQ(s.league().standingsSorted, 0);
}

TEST(EditMenu, AnyChoiceMarksTheWeekChangedButEscapeDoesNot) {
    struct Case {
        const char* keys;
        SaveState saveState;
        bool recapPending;
        int beeps;
        bool stillInMenu;
    };
    // The week is marked before the answer is checked: 7, 0 and an empty answer beep once and stay
    // in the menu, yet count as a change. In the last case the Escape leaves the team list and not
    // the menu, so the menu is back on the screen.
    const Case cases[] = {
        {"{Esc}", SaveState::saved, false, 0, false},    {"5{Enter}", SaveState::changed, true, 0, false},
        {"7{Enter}", SaveState::changed, true, 1, true}, {"0{Enter}", SaveState::changed, true, 1, true},
        {"{Enter}", SaveState::changed, true, 1, true},  {"1{Enter}{Esc}", SaveState::changed, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        s.withLeagueFile().keys(toEditMenu).keys(c.keys).run();
        EXPECT_EQ(s.app().run.saveState, c.saveState);
        EXPECT_EQ(s.app().run.recapPending, c.recapPending);
        EXPECT_EQ(s.beeps(), c.beeps);
        EXPECT_EQ(atEditMenu(s), c.stillInMenu) << s.dump();
        if (!c.stillInMenu) {
            EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << s.dump();
        }
    }
}

// A bowler's grand total typed again, then choice 5: the refresh works out his average and handicap
// from it, the league's rules stay as they were, and the save carries the corrected season.
TEST(EditMenu, LeavingWithChoiceFiveRefreshesAveragesAndTheSaveKeepsThem) {
    Scenario s;
    s.withLeagueFile()
        .keys(toEditMenu)
        .keys("2{Enter}2{Enter}1{Enter}2{Enter}8{Enter}1500{Enter}")
        .keys(leaveAndSave)
        .run();
    ASSERT_EQ(s.beeps(), 0) << s.dump();
    const League& lg = s.league();
    // Teams are counted from 0 here and bowlers from 1, so (1, 1) is Di Dale, reached by typing
    // team 2 and bowler 1.
    EXPECT_EQ(bowlerFigures(lg, 1, 1).grandTotal(), 1500);
    EXPECT_EQ(bowlerFigures(lg, 1, 1).average(), 166) << "the whole part of 1500 / 9";
    EXPECT_EQ(bowlerFigures(lg, 1, 1).handicap(), 27) << "80 % of 200 - 166";
    EXPECT_EQ(bowlerFigures(lg, 1, 1).handicapUsed(), 27);
    EXPECT_EQ(lg.pointsPerGame, 2);
    EXPECT_EQ(lg.pointsForSeries, 1);
    EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << s.dump();

    const League saved = savedLeague(s);
    EXPECT_EQ(bowlerFigures(saved, 1, 1).grandTotal(), 1500);
    EXPECT_EQ(bowlerFigures(saved, 1, 1).average(), 166);
    // The second bowler was not corrected, so her or his total must come through the save as it
    // was.
    EXPECT_EQ(bowlerFigures(saved, 1, 2).grandTotal(), bowlerFigures(lg, 1, 2).grandTotal());
    EXPECT_EQ(saved.pointsPerGame, 2);
}

// Escape leaves without the refresh: the corrected total stands beside the average it came with.
TEST(EditMenu, EscapeLeavesWithoutTheRefresh) {
    Scenario s;
    s.withLeagueFile()
        .keys(toEditMenu)
        .keys("2{Enter}2{Enter}1{Enter}2{Enter}8{Enter}1500{Enter}{Esc}")
        .run();
    EXPECT_EQ(bowlerFigures(s.league(), 1, 1).grandTotal(), 1500);
    // A refresh would have made this 166, as in the test above; 150 is the average from before the
    // correction.
    EXPECT_EQ(bowlerFigures(s.league(), 1, 1).average(), 150);
    EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << s.dump();
}

}  // namespace
}  // namespace veltro
