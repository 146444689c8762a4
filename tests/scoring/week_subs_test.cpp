/*
 * Runs a team's substitute step on scripted keys, then checks the screen, the league and the
 * week's working state. subsLeague sets up the league, and enterSubs makes the one call that asks
 * the count and then a number or a name for each slot. When the keys run out, ScriptEnded is
 * thrown at the question being asked, so a test that expects the throw inspects a screen frozen
 * there, while a test with a full set of answers inspects what was stored. Two counts must be kept
 * apart: subCount is the list as it stands, and workingSubCount also includes new subs not yet on
 * it.
 */
#include "scoring/week_subs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/virtual_terminal.h"
#include "scoring/sub_list.h"
#include "support/league_builder.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

// The small league (two bowlers a team) with three substitutes on its list, entering lane 1 (team 1).
void subsLeague(Scenario& s, int subs = 3, LeagueBuilder rules = LeagueBuilder()) {
    League& lg = s.league();
    lg = rules.subs(subs).buildNamed();
    // The letter wraps after 26 entries, so entries 1, 27 and 53 are all "Sub A". In a long list
    // the number tells them apart, not the name.
    for (int n = 1; n <= subs; ++n)
        lg.subName[n] = "Sub " + std::string(1, static_cast<char>('A' + (n - 1) % 26));
    // Equal counts mean that no new sub is pending, so the first one added takes entry subCount +
    // 1, which is 4 for the usual three. A test that wants the list filled up by new subs must
    // raise workingSubCount after calling subsLeague, because it is reset here.
    s.app().week.workingSubCount = lg.subCount;
    // Lanes count from 0 while slots count from 1: the tests read this team's count in
    // weekSubCount[0] and its first substitute in weekSubNumber[1].
    s.app().week.currentLane = 0;
    s.app().week.firstSlotToClear = 1;
}

// The team's substitute step as the lane loop starts it.
void enterSubs(Scenario& s) {
    clearTeamGames(s.app());
}

// Each row is searched by itself, so a text that runs over the end of a row is not found.
bool screenShows(const Scenario& s, const std::string& text) {
    for (int r = 1; r <= screenRows; ++r) {
        if (s.row(r).find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(WeekSubs, AsksTheCountUnderTheTeamAndItsBowlers) {
    Scenario s;
    subsLeague(s);
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    // These are the double-line corner, tee and corner of code page 437. The frame runs from row 3
    // to row 8 with a divider on row 5, which leaves rows 6 and 7 for the two bowlers; with 2
    // bowlers the bottom is 2 + 6 = 8.
    EXPECT_EQ(s.cell(3, 25).ch, 201);
    EXPECT_EQ(s.cell(5, 25).ch, 204);
    EXPECT_EQ(s.cell(8, 25).ch, 200) << "bowlersPerTeam + 6";
    EXPECT_EQ(s.text(4, 37, 6), "Team 1");
    EXPECT_EQ(s.cell(4, 37).bg, 4);
    EXPECT_EQ(s.text(6, 35, 10), "Bowler 1.1");
    EXPECT_EQ(s.text(7, 35, 10), "Bowler 1.2");
    EXPECT_EQ(s.cell(7, 35).bg, 1);
    EXPECT_EQ(s.text(23, 22, 35), "How many subs? <ENTER> for no subs ");
    // The question starts at column 22 and is 35 characters long, so the cursor waits for the
    // answer at 22 + 35 = 57.
    EXPECT_EQ(s.app().ui.term.screen.col, 57);
}

// Title, newest data file, Input Scores, the date, and the four teams paired in number order.
constexpr const char* toFirstLane =
    "{Enter}{Enter}1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}3{Enter}4{Enter}Y";

// A team left without a name at set-up (a bye team, say) still has its bowlers listed in the
// normal colours under the count question.
TEST(WeekSubs, BowlersUnderTheCountAreWhiteOnBlueEvenForAnUnnamedTeam) {
    League lg = test::sampleLeague();
    lg.teamName[0].clear();
    Scenario s;
    s.withLeagueFile("JAN05.LGD", lg);
    // This test goes through the whole program from the title screen instead of calling enterSubs,
    // so the keys must lead to lane 1, where they run out at the count question.
    s.keys(toFirstLane).run();
    ASSERT_EQ(s.text(23, 22, 35), "How many subs? <ENTER> for no subs ") << s.dump();
    const char* names[] = {"Al Ames", "Bea Bell", "Cy Cole"};
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string name = names[slot - 1];
        // nearbyint rounds a half to the even number in the default rounding mode. "Al Ames" has 7
        // characters, so 40 - 3.5 = 36.5 becomes 36, the same column as for the 8 characters of
        // "Bea Bell".
        const int column = static_cast<int>(std::nearbyint(40 - static_cast<double>(name.size()) / 2.0));
        SCOPED_TRACE(name);
        ASSERT_EQ(s.text(slot + 5, column, static_cast<int>(name.size())), name) << s.dump();
        EXPECT_EQ(s.cell(slot + 5, column).fg, 15);
        EXPECT_EQ(s.cell(slot + 5, column).bg, 1);
    }
}

TEST(WeekSubs, CountsOutsideNoneToTheTeamsBowlersStartTheStepAgain) {
    struct Case {
        const char* keys;
        int beeps;
    };
    // With two bowlers a team, 0 to 2 is accepted. 3 and -1 beep and the count is asked again,
    // which is why a second Enter follows to end the step with no subs. Escape also asks again,
    // but without a beep.
    const Case cases[] = {
        {"{Enter}", 0}, {"0{Enter}", 0}, {"3{Enter}{Enter}", 1}, {"-1{Enter}{Enter}", 1}, {"{Esc}{Enter}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        subsLeague(s);
        s.keys(c.keys);
        enterSubs(s);
        EXPECT_EQ(s.league().weekSubCount[0], 0);
        EXPECT_EQ(s.beeps(), c.beeps);
        EXPECT_EQ(s.keysLeft(), 0);
    }
}

TEST(WeekSubs, ShowsTheListWithNewSubFirstAndAsksEachSlot) {
    Scenario s;
    subsLeague(s);
    s.keys("2{Enter}");
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    EXPECT_EQ(s.text(1, 30, 19), "[ S U B   L I S T ]");
    // Entry n stands on row 2 + n / 3 at column 5 + 24 * (n % 3). Entry 0, the new sub, therefore
    // pushes Sub C, entry 3, to the start of row 3.
    EXPECT_EQ(s.text(2, 5, 11), " 0 New Sub ");
    EXPECT_EQ(s.text(2, 29, 8), " 1 Sub A");
    EXPECT_EQ(s.text(2, 53, 8), " 2 Sub B");
    EXPECT_EQ(s.text(3, 5, 8), " 3 Sub C");
    EXPECT_EQ(s.text(23, 30, 22), "Input sub 1 's number:");
    EXPECT_EQ(s.cell(23, 30).bg, 4);
    EXPECT_EQ(s.cell(22, 28).ch, 201);

    Scenario t;
    subsLeague(t);
    t.keys("2{Enter}3{Enter}3{Enter}");  // the same substitute twice: nothing prevents it
    enterSubs(t);
    EXPECT_EQ(t.league().weekSubCount[0], 2);
    EXPECT_EQ(t.league().weekSubNumber[1], 3);
    EXPECT_EQ(t.league().weekSubNumber[2], 3);
    EXPECT_EQ(t.app().week.lastSubSlot, 2);
    EXPECT_EQ(t.app().week.workingSubCount, 3) << "no new substitute";
    EXPECT_EQ(t.beeps(), 0);
}

// Only 1 .. subCount name a substitute (0 asks for a new one); anything else would fill the slot
// from the working entry or from past the end of the list.
TEST(WeekSubs, ANumberThatNamesNoSubstituteIsAskedAgain) {
    // 4 is just past the three on the list and -1 is below it. .3 shows that a fraction is refused
    // too, and is not cut down to 0, which would open the questions for a new sub.
    for (const char* refused : {"4", "-1", ".3", "99"}) {
        SCOPED_TRACE(refused);
        Scenario s;
        subsLeague(s);
        s.keys(std::string("1{Enter}") + refused + "{Enter}2{Enter}");
        enterSubs(s);
        EXPECT_EQ(s.beeps(), 1);
        EXPECT_EQ(s.league().weekSubNumber[1], 2);
        EXPECT_EQ(s.keysLeft(), 0);
    }
}

TEST(WeekSubs, EscapeAtASubNumberStartsAgainWithTheCountsAsTheTeamBegan) {
    Scenario s;
    subsLeague(s);
    s.league().weekSubCount[0] = 1;  // last week's
    // The count 2 is accepted and slot 1 is filled before Escape arrives at slot 2, so there is
    // something to undo: the count must go back to 1, not stay at 2 or drop to 0.
    s.keys("2{Enter}1{Enter}{Esc}");
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    // Escape beeps here, at a number, although it is silent at the count question.
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.league().weekSubCount[0], 1);
    EXPECT_EQ(s.text(23, 22, 35), "How many subs? <ENTER> for no subs ");
}

TEST(WeekSubs, ANewSubIsAddedPastTheListWithItsQuestions) {
    Scenario s;
    subsLeague(s);
    s.keys("1{Enter}0{Enter}");
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    EXPECT_EQ(s.text(23, 23, 34), "Press ESC to restart this function");
    EXPECT_EQ(s.cell(22, 20).ch, 201);
    EXPECT_EQ(s.cell(9, 10).ch, 201);
    EXPECT_EQ(s.text(10, 20, 20), "Input new subs name:");
    EXPECT_EQ(s.cell(10, 20).bg, 4);
    EXPECT_EQ(s.app().ui.term.screen.col, 40);

    struct Case {
        const char* what;
        bool mixed;
        bool period;
        const char* answers;
        float sex;
        float mode;
        float average;
        float handicapUsed;
    };
    // Sex is stored as 1 for m and 2 for f, the average mode as 1 for calculated and 2 for kept,
    // and a question that is not asked leaves 0. A kept average of 150 earns a handicap of 40,
    // while 210 gives 0 and not a negative figure. A calculated average starts from 0 with no
    // handicap.
    const Case cases[] = {
        {"neither question", false, false, "", 0, 0, 0, 0},
        {"mixed: the sex", true, false, "f{Enter}", 2, 0, 0, 0},
        {"a kept average", false, true, "k{Enter}150{Enter}", 0, 2, 150, 40},
        {"a kept average above the base", false, true, "k{Enter}210{Enter}", 0, 2, 210, 0},
        {"a calculated average", true, true, "m{Enter}c{Enter}", 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario t;
        LeagueBuilder rules;
        if (c.mixed) rules.mixed();
        // A period of 9 brings up the question whether the average is kept or calculated; with 0
        // it is left out, and the mode stays 0.
        rules.averagePeriod(c.period ? 9 : 0);
        subsLeague(t, 3, rules);
        League& lg = t.league();
        t.keys("1{Enter}0{Enter}Zed Zane{Enter}").keys(c.answers);
        enterSubs(t);
        EXPECT_EQ(lg.subName[4], "Zed Zane");
        EXPECT_EQ(lg.subCount, 3) << "the list grows only when the week is closed";
        EXPECT_EQ(t.app().week.workingSubCount, 4);
        EXPECT_EQ(lg.weekSubNumber[1], 4);
        EXPECT_EQ(t.app().week.chosenSub, 4);
        EXPECT_EQ(subFigures(lg, 4).sex(), c.sex);
        EXPECT_EQ(subFigures(lg, 4).averageMode(), c.mode);
        EXPECT_EQ(subFigures(lg, 4).average(), c.average);
        EXPECT_EQ(subFigures(lg, 4).handicapUsed(), c.handicapUsed);
        EXPECT_EQ(t.keysLeft(), 0);
    }
}

TEST(WeekSubs, WithAnEmptyListEverySlotIsANewSub) {
    Scenario s;
    // With nothing on the list to choose from, the number question is skipped and each slot goes
    // straight to the name. After "Ann" the script ends at the second slot's name.
    subsLeague(s, 0);
    s.keys("2{Enter}Ann{Enter}");
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    EXPECT_FALSE(screenShows(s, "S U B")) << s.dump();
    EXPECT_EQ(s.text(10, 20, 20), "Input new subs name:");

    Scenario t;
    subsLeague(t, 0);
    t.keys("2{Enter}Ann{Enter}Bob{Enter}");
    enterSubs(t);
    EXPECT_EQ(t.league().subName[1], "Ann");
    EXPECT_EQ(t.league().subName[2], "Bob");
    EXPECT_EQ(t.league().weekSubNumber[2], 2);
    EXPECT_EQ(t.app().week.workingSubCount, 2);
}

TEST(WeekSubs, EscapeAtANewNameDropsTheTeamsNewSubsAgain) {
    Scenario s;
    subsLeague(s);
    // Ann is complete in entry 4 when Escape interrupts the typing of Bob. The whole team starts
    // again, so Ann is given up along with the unfinished entry.
    s.keys("2{Enter}0{Enter}Ann{Enter}0{Enter}Bob{Esc}");
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    EXPECT_EQ(s.app().week.workingSubCount, 3) << "both new subs are dropped";
    EXPECT_EQ(s.league().subCount, 3);
    EXPECT_EQ(s.league().weekSubCount[0], 0);
    EXPECT_EQ(s.text(23, 22, 35), "How many subs? <ENTER> for no subs ");

    // Added again, the next one takes the first free entry.
    s.keys("1{Enter}0{Enter}Cy{Enter}");
    // The earlier call ended by throwing, so this one begins at the count question with the state
    // that Escape left behind. Cy overwrites Ann in entry 4.
    enterSubs(s);
    EXPECT_EQ(s.league().subName[4], "Cy");
    EXPECT_EQ(s.app().week.workingSubCount, 4);
}

// An abandoned new sub may have left its answers in the entry; the next new sub starts afresh.
TEST(WeekSubs, ANewSubDoesNotInheritAnAbandonedOnesFigures) {
    Scenario s;
    subsLeague(s, 3, LeagueBuilder().averagePeriod(9));
    League& lg = s.league();
    // Ann's kept average of 150 is already stored in entry 4 when Escape at slot 2 drops her. Bob
    // then gets the same entry and chooses a calculated average, so a figure that was not cleared
    // would show up as his.
    s.keys("2{Enter}0{Enter}Ann{Enter}k{Enter}150{Enter}{Esc}");
    s.keys("1{Enter}0{Enter}Bob{Enter}c{Enter}");
    enterSubs(s);
    EXPECT_EQ(lg.subName[4], "Bob");
    EXPECT_EQ(subFigures(lg, 4).averageMode(), 1);
    EXPECT_EQ(subFigures(lg, 4).average(), 0);
    EXPECT_EQ(subFigures(lg, 4).handicapUsed(), 0) << "Ann's handicap of 40 would have been used";
}

TEST(WeekSubs, ThisWeeksNewSubsAreNotListedForTheNextTeam) {
    Scenario s;
    subsLeague(s);
    s.keys("1{Enter}0{Enter}Zed{Enter}");
    enterSubs(s);
    // Moving to the second team leaves workingSubCount at 4 and subCount at 3; the list on the
    // screen follows subCount, so Zed is missing from it.
    s.app().week.currentLane = 1;
    s.keys("1{Enter}");
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    EXPECT_EQ(s.text(23, 30, 22), "Input sub 1 's number:");
    EXPECT_FALSE(screenShows(s, "Zed"));
    s.keys("4{Enter}{Esc}");
    EXPECT_THROW(enterSubs(s), ScriptEnded);
    EXPECT_EQ(s.beeps(), 1) << "entry 4 is not on the list yet";
}

TEST(WeekSubs, AFullListOffersNoNewSub) {
    // Room on the list, but this week's new subs have filled it: a new sub beeps and the slot is
    // asked again.
    Scenario s;
    // Entry 54 is the last, so 53 on the list would leave room for one more. Setting
    // workingSubCount to 54 uses up that room without lengthening the list.
    subsLeague(s, 53);
    s.app().week.workingSubCount = 54;
    s.keys("1{Enter}0{Enter}53{Enter}");
    enterSubs(s);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.league().weekSubNumber[1], 53);
    EXPECT_EQ(s.app().week.workingSubCount, 54);

    // A full list is shown from entry 1.
    Scenario f;
    subsLeague(f, 54);
    f.keys("1{Enter}");
    EXPECT_THROW(enterSubs(f), ScriptEnded);
    EXPECT_EQ(f.text(2, 5, 8), " 1 Sub A");
    EXPECT_FALSE(screenShows(f, "New Sub"));
    EXPECT_EQ(f.app().week.subListFull, 1);
    EXPECT_EQ(f.cell(20, 4).ch, 200);

    // No list to choose from and no room for a new sub: back to the count, where 0 subs can be given.
    Scenario e;
    subsLeague(e, 0);
    e.app().week.workingSubCount = 54;
    // The first Enter belongs to the count 1, which is refused with a beep because no slot could
    // be filled. The second answers the repeated count question with no subs; if the slot were
    // asked again instead, the step could not end.
    e.keys("1{Enter}{Enter}");
    enterSubs(e);
    EXPECT_EQ(e.beeps(), 1);
    EXPECT_EQ(e.league().weekSubCount[0], 0);
    EXPECT_EQ(e.keysLeft(), 0);
}

TEST(SubList, ThreeToARowFromTheFirstEntryAsked) {
    struct Case {
        int subs;
        int first;
        int bottom;
        int lastRow;  // of the entries
    };
    // Entries start on row 2, three to a row: 10 from entry 1 fill rows 2 to 5 and the border is
    // on row 6. A list from entry 0 has one blank row above the border: 0 to 10 also end on row 5,
    // but the border is on row 7.
    const Case cases[] = {{10, 1, 6, 5}, {0, 1, 2, 1},    {36, 1, 14, 13},
                          {10, 0, 7, 5}, {54, 1, 20, 19}, {2, 0, 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.subs << " subs from " << c.first);
        Scenario s;
        subsLeague(s, c.subs);
        // The list is drawn by a direct call here, so the test itself gives entry 0 its name.
        s.league().subName[0] = "New Sub ";
        showSubList(s.app(), c.first);
        EXPECT_EQ(s.cell(1, 4).ch, 201);
        EXPECT_EQ(s.cell(1, 76).ch, 187);
        EXPECT_EQ(s.cell(c.bottom, 4).ch, 200);
        EXPECT_EQ(s.text(1, 30, 19), "[ S U B   L I S T ]");
        int entryRows = 0;
        // Numbers are two wide from column 5, so column 6 holds the last digit on a row with
        // entries and a blank on the spare row.
        for (int r = 2; r < c.bottom; ++r) entryRows += s.text(r, 6, 1) != " ";
        EXPECT_EQ(entryRows, c.lastRow - 1);
        // With no subs, row 2 is the bottom border and has no number to read.
        if (c.subs > 0) {
            EXPECT_EQ(s.text(2, 5, 2), c.first == 0 ? " 0" : " 1");
        }
    }
    Scenario s;
    subsLeague(s, 10);
    showSubList(s.app(), 1);
    // Entry 10 is alone on the fourth row, and the place beside it must stay blank.
    EXPECT_EQ(s.text(5, 5, 8), "10 Sub J");
    EXPECT_EQ(s.text(5, 29, 10), std::string(10, ' '));
    EXPECT_EQ(s.text(4, 53, 8), " 9 Sub I");
}

}  // namespace
}  // namespace veltro
