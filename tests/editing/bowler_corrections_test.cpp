/*
 * Corrects names, figures and sexes of bowlers and subs by typing scripted keys from the edit
 * menu, then checks the screen, the beeps and the league's data. The key strings below are
 * prefixes that lead to a given prompt, and a test adds its own answers to one of them. A stored
 * correction returns to the edit menu, so several can be chained in one script by starting again
 * with 2 for bowlers or 3 for subs. Changes show at once in the scenario's league, but reach the
 * file that savedLeague reads only after leaveAndSave. Unless a test passes another league, a
 * scenario starts from the default sample.
 */
#include "editing/bowler_corrections.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "books/high_games.h"
#include "editing/edit_flow.h"
#include "league/rules.h"

namespace veltro {
namespace {

using namespace test;

// These strings are built at start-up from top to bottom, so a prefix must stand below the ones it
// is made from.
const std::string toBowlers = std::string(toEditMenu) + "2{Enter}";
// Team 2's first bowler, Di Dale: 9 games, 1351 pins, average 150.
const std::string toDiDale = toBowlers + "2{Enter}1{Enter}";
// At name or score, 2 opens the menu of figures, while 1 asks for a new name.
const std::string toDiDaleFigures = toDiDale + "2{Enter}";
// Subs need one number less than bowlers, as there is no team to choose first.
const std::string toSubs = std::string(toEditMenu) + "3{Enter}";
// Sub 1, Max Moss: 3 games, 453 pins, average 151.
const std::string toMaxMossFigures = toSubs + "1{Enter}2{Enter}";

// Bowler n stands on row 10 + n. With three bowlers the frame closes on row 3 + 11 = 14, just
// below Flo Ford on row 13.
TEST(BowlerCorrection, ListsTheTeamsBowlersAndAsksWhichOne) {
    Scenario s;
    runFrom(s, toBowlers + "2{Enter}");
    EXPECT_EQ(s.cell(10, 25).ch, 201) << s.dump();
    EXPECT_EQ(s.cell(14, 25).ch, 200) << "bowlersPerTeam + 11";
    EXPECT_EQ(s.text(11, 26, 13), " 1 .. Di Dale");
    EXPECT_EQ(s.text(13, 26, 14), " 3 .. Flo Ford");
    EXPECT_EQ(s.text(23, 34, 11), "Bowlers No.");
    // The prompt begins at column 34 and is 11 characters long, so the cursor waits right behind
    // it at 45.
    EXPECT_TRUE(cursorAt(s, 23, 45));
}

// Each wrong answer is tried at both prompts, followed by a number one past the end: 5 for the
// team, 4 for the bowler of a three-bowler team. That makes two beeps, with the same prompt still
// waiting.
TEST(BowlerCorrection, NumbersThatNameNoTeamOrNoBowlerBeep) {
    const char* refused[] = {"0", "-1", ""};
    for (const char* typed : refused) {
        SCOPED_TRACE(typed);
        const std::string key = std::string(typed) + "{Enter}";
        Scenario team;
        runFrom(team, toBowlers + key + "5{Enter}");
        EXPECT_EQ(team.beeps(), 2);
        EXPECT_EQ(team.text(23, 30, 20), "Bowlers Team Number ") << team.dump();
        EXPECT_TRUE(cursorAt(team, 23, 50));

        Scenario bowler;
        runFrom(bowler, toBowlers + "2{Enter}" + key + "4{Enter}");
        EXPECT_EQ(bowler.beeps(), 2);
        EXPECT_TRUE(cursorAt(bowler, 23, 45)) << bowler.dump();

        Scenario then;
        // A refused answer must leave nothing behind in the field: the valid number typed next is
        // taken by itself, and the path still ends at team 2's third bowler.
        runFrom(then, toBowlers + key + "2{Enter}" + key + "3{Enter}");
        EXPECT_EQ(then.text(7, 36, 8), "Flo Ford") << then.dump();
    }
}

TEST(BowlerCorrection, AnEmptyOrOutOfRangeAnswerToNameOrScoreBeeps) {
    Scenario s;
    // Three answers, three beeps: nothing typed, 0, and 3, which is past the two choices. The
    // cursor then waits at 53, behind the 27 characters of the prompt that begins at column 26.
    runFrom(s, toDiDale + "{Enter}0{Enter}3{Enter}");
    EXPECT_EQ(s.beeps(), 3);
    EXPECT_EQ(s.text(7, 36, 7), "Di Dale") << s.dump();
    EXPECT_TRUE(cursorAt(s, 23, 53));
}

// Any answer other than 0 or one that rounds above 2 is taken, and only a 2 goes to the figures: a
// minus sign widens the field, and -1 then corrects the name.
TEST(BowlerCorrection, ANegativeAnswerToNameOrScoreCorrectsTheName) {
    Scenario s;
    runFrom(s, std::string(toEditMenu) + "2{Enter}2{Enter}1{Enter}-1{Enter}");
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(s.text(15, 26, 9), "New Name:") << s.dump();
    EXPECT_EQ(s.text(23, 33, 14), "Enter New Name");
}

// An empty name keeps the bowler's prompt open, so the next text typed is the name. A sub's empty
// name goes back to name or score instead.
TEST(BowlerCorrection, AnEmptyNameIsAskedAgainAndOneLetterIsAccepted) {
    Scenario empty;
    runFrom(empty, toDiDale + "1{Enter}{Enter}");
    EXPECT_EQ(empty.beeps(), 1);
    EXPECT_EQ(empty.text(15, 26, 9), "New Name:") << empty.dump();
    EXPECT_EQ(empty.text(23, 33, 14), "Enter New Name");

    Scenario saved;
    runFrom(saved, toDiDale + "1{Enter}{Enter}Q{Enter}" + leaveAndSave);
    // Teams are stored from 0 and bowlers from 1, so the team typed as 2 is index 1 and its bowler
    // 1 stays 1.
    EXPECT_EQ(saved.league().bowlerName[1][1], "Q");
    EXPECT_EQ(savedLeague(saved).bowlerName[1][1], "Q");
    // The neighbour in the same team shows that just the chosen place was written.
    EXPECT_EQ(savedLeague(saved).bowlerName[1][2], "Ed Eton");
}

TEST(BowlerCorrection, ShowsTheFigureMenuAndTheOldFigure) {
    Scenario menu;
    runFrom(menu, toDiDaleFigures);
    EXPECT_EQ(menu.text(3, 34, 11), "[ Di Dale ]") << menu.dump();
    const std::string lines[] = {"1....Game 1",  "2....Game 2",       "3....Game 3",   "4....Series",
                                 "5....Average", "6....No. of games", "7....Handicap", "8....Grand total"};
    // Item i + 1 stands on row 5 + i, which leaves row 13 for the ninth, the sex.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(menu.text(5 + i, 30, static_cast<int>(lines[i].size())), lines[i]);
    EXPECT_EQ(menu.text(23, 32, 16), "Score To Correct");

    Scenario old;
    runFrom(old, toDiDaleFigures + "8{Enter}");
    EXPECT_EQ(old.text(17, 32, 16), "Old score  1351 ") << old.dump();
    EXPECT_EQ(old.cell(17, 32).bg, 4);
    EXPECT_EQ(old.text(18, 32, 10), "New score:");
    EXPECT_EQ(old.text(23, 32, 15), "Enter new score");
    // "New score:" takes the ten columns from 32, so typing starts at 42.
    EXPECT_TRUE(cursorAt(old, 18, 42));

    // 9 is the sex, and only in a mixed league.
    Scenario empty;
    // Two of the three beeps come from the menu, for 0 and for 9 in a league that is not mixed.
    // The third comes from the empty new score after 8 is chosen.
    runFrom(empty, toDiDaleFigures + "0{Enter}9{Enter}8{Enter}{Enter}",
            sampleLeague(sampleRules().mixed(false)));
    EXPECT_EQ(empty.beeps(), 3);
    EXPECT_TRUE(cursorAt(empty, 18, 42)) << empty.dump();
}

// Figures are whole pins, halves to even; a total past the 16-bit range is kept to the pin.
TEST(BowlerCorrection, FiguresAreStoredAsWholePins) {
    struct Case {
        int number;
        const char* typed;
        single stored;
    };
    // The two halves show the rule: 187.5 goes up to 188 and 186.5 down to 186, both even. A minus
    // is kept too, so no lower limit holds the game at 0.
    const Case cases[] = {
        {1, "187.6", 188}, {1, "187.5", 188}, {1, "186.5", 186},   {1, "-142", -142},
        {5, "170", 170},   {7, "31.5", 32},   {8, "40000", 40000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Scenario s;
        runFrom(s, toDiDaleFigures + std::to_string(c.number) + "{Enter}" + c.typed + "{Enter}");
        const ConstSlotFigures f = bowlerFigures(s.league(), 1, 1);
        // Listed in the order of the figure menu, so that the number typed, less one, finds the
        // figure it should have changed: 8 finds the grand total at index 7.
        const single menu[] = {f.game(1),   f.game(2),       f.game(3),    f.series(),
                               f.average(), f.gamesBowled(), f.handicap(), f.grandTotal()};
        EXPECT_EQ(menu[c.number - 1], c.stored);
        // The league has no average period, so in the case for item 5 the typed 170 goes straight
        // into the average and the mode stays 1.
        EXPECT_EQ(bowlerFigures(s.league(), 1, 1).averageMode(), 1) << "no question without a period";
        EXPECT_TRUE(atEditMenu(s)) << s.dump();
    }
}

// The question comes between choosing item 5 and typing the figure. A script without the K or C
// would have its number taken as the answer to that question.
TEST(BowlerCorrection, TheAverageOfALeagueWithAPeriodIsAskedCalculateOrKeep) {
    Scenario asked;
    runFrom(asked, toDiDaleFigures + "5{Enter}", bookAverageLeague());
    EXPECT_EQ(asked.text(23, 26, 27), "Calculate/Keep average(C/K)") << asked.dump();
    EXPECT_EQ(asked.text(13, 36, 7), "Di Dale");

    Scenario kept;
    runFrom(kept, toDiDaleFigures + "5{Enter}K{Enter}165{Enter}", bookAverageLeague());
    EXPECT_EQ(bowlerFigures(kept.league(), 1, 1).average(), 165);
    // K is stored as mode 2 beside the average, where a league without a period has 1.
    EXPECT_EQ(bowlerFigures(kept.league(), 1, 1).averageMode(), 2);
    EXPECT_TRUE(atEditMenu(kept)) << kept.dump();
}

// A new bowler takes Di Dale's place: the name, then the four season figures zeroed one by one, in
// any order. Saved, the next week's sheet asks her handicap instead of bowling her on Di's 40.
const std::string diDaleAgain = "2{Enter}2{Enter}1{Enter}2{Enter}";
// Every correction ends at the edit menu, so the walk back to Di Dale is repeated before each
// figure. Items 7, 5, 8 and 6 are the handicap, average, grand total and games; the week's games
// and series are not touched here.
const std::string newcomer = toDiDale + "1{Enter}Nan New{Enter}" + diDaleAgain + "7{Enter}0{Enter}" +
                             diDaleAgain + "5{Enter}0{Enter}" + diDaleAgain + "8{Enter}0{Enter}" +
                             diDaleAgain + "6{Enter}0{Enter}";
// Saved, then Input Scores past the recap warning: Gutter Kings against Pin Pals on lanes 1 and 2.
const std::string toGutterKingsSheet =
    std::string(leaveAndSave) +
    "1{Enter}y{Enter}Jan 12{Enter}{Enter}2{Enter}1{Enter}3{Enter}4{Enter}Y{Enter}";

TEST(BowlerCorrection, ANewcomerInALeaversPlaceIsAskedHerHandicap) {
    Scenario s;
    runFrom(s, newcomer + toGutterKingsSheet);
    // No beep means that no key of the long script was refused, so the checks below look at the
    // sheet it was meant to reach.
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(s.text(7, 7, 7), "Nan New") << s.dump();
    // Column 30 is the handicap field and column 38 the first game. Where the cursor waits tells
    // whether the handicap was asked.
    EXPECT_TRUE(cursorAt(s, 7, 30)) << "the sheet waits in her handicap field";
    const League saved = savedLeague(s);
    EXPECT_EQ(saved.bowlerName[1][1], "Nan New");
    // Looked up in the running league, which has moved on to the new week's sheet, while the saved
    // file is the one from before it.
    EXPECT_EQ(test::weekAndSeason(bowlerFigures(s.league(), 1, 1)), (std::array<single, 9>{}));

    // Her handicap as typed is the one the sheet totals with.
    Scenario typed;
    runFrom(typed, newcomer + toGutterKingsSheet + "35{Enter}150{Enter}160{Enter}170{Enter}");
    EXPECT_EQ(bowlerFigures(typed.league(), 1, 1).handicapUsed(), 35);
    // Nan's handicap and three games use up the four answers, so the cursor has moved to the next
    // row, straight to the game column.
    EXPECT_TRUE(cursorAt(typed, 8, 38)) << "Ed Eton's known handicap is not asked";

    // A name put right keeps the bowler's figures, and the handicap he bowls on.
    Scenario renamed;
    // Only the name is corrected, with none of the figures zeroed. The sheet therefore skips the
    // handicap field and uses the 40 already there.
    runFrom(renamed, toDiDale + "1{Enter}Di Dales{Enter}" + toGutterKingsSheet);
    EXPECT_EQ(renamed.text(7, 7, 8), "Di Dales") << renamed.dump();
    EXPECT_EQ(bowlerFigures(renamed.league(), 1, 1).handicapUsed(), 40);
    EXPECT_TRUE(cursorAt(renamed, 7, 38));
}

// A sub's entry taken over by a new sub: zeroed, it has no handicap to bowl on either.
TEST(SubCorrection, ANewcomerOnALeaversEntryHasNoHandicapYet) {
    // Starts from the edit menu, where the name correction and each stored figure end.
    const std::string maxAgain = "3{Enter}1{Enter}2{Enter}";
    Scenario s;
    // The same four season figures as for the bowler, here in the order 5, 6, 7, 8.
    runFrom(s, toSubs + "1{Enter}1{Enter}Oli Orr{Enter}" + maxAgain + "5{Enter}0{Enter}" + maxAgain +
                   "6{Enter}0{Enter}" + maxAgain + "7{Enter}0{Enter}" + maxAgain + "8{Enter}0{Enter}" +
                   leaveAndSave);
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(s.league().subName[1], "Oli Orr") << s.dump();
    EXPECT_EQ(test::weekAndSeason(subFigures(s.league(), 1)), (std::array<single, 9>{}));
    // The next entry in the list is checked so that zeroing one sub is seen not to reach another.
    EXPECT_EQ(subFigures(s.league(), 2).handicapUsed(), 38) << "Nell Nash keeps hers";
}

// In a mixed league the figure menu offers the sex on its free row, asked as the load asks it.
TEST(PlayerCorrection, TheSexOfABowlerOrASubInAMixedLeague) {
    Scenario menu;
    runFrom(menu, toDiDaleFigures);
    EXPECT_EQ(menu.text(13, 30, 8), "9....Sex") << menu.dump();
    Scenario unmixed;
    runFrom(unmixed, toDiDaleFigures, sampleLeague(sampleRules().mixed(false)));
    // Without a mixed league the row stays blank, which matches the beep that 9 gets there.
    EXPECT_EQ(unmixed.text(13, 30, 8), std::string(8, ' ')) << unmixed.dump();

    Scenario asked;
    runFrom(asked, toDiDaleFigures + "9{Enter}");
    EXPECT_EQ(asked.text(13, 36, 7), "Di Dale") << asked.dump();
    EXPECT_EQ(asked.text(23, 30, 19), "Male or Female(M-F)");

    // Di becomes a woman and Max Moss too; the saved file carries both.
    Scenario changed;
    // The x is refused and the question stays, so the f behind it answers it; a small letter
    // counts as well as a capital. From the edit menu, 3, 1, 2 and 9 then lead to the same
    // question for Max Moss.
    runFrom(changed, toDiDaleFigures + "9{Enter}x{Enter}f{Enter}3{Enter}1{Enter}2{Enter}9{Enter}F{Enter}" +
                         leaveAndSave);
    EXPECT_EQ(changed.beeps(), 1) << "x is no answer";
    const League saved = savedLeague(changed);
    EXPECT_EQ(bowlerFigures(saved, 1, 1).sex(), sexCode::female);
    EXPECT_EQ(subFigures(saved, 1).sex(), sexCode::female);
    // She was a woman before the corrections, so this guards against a change spilling over to the
    // next bowler.
    EXPECT_EQ(bowlerFigures(saved, 1, 2).sex(), sexCode::female) << "Ed Eton as he was";
    EXPECT_EQ(bowlerFigures(saved, 1, 1).grandTotal(), 1351);

    // Escape leaves the sex as it was.
    Scenario left;
    // Di is still a man afterwards, which also fixes the starting point for the change tested
    // above.
    runFrom(left, toDiDaleFigures + "9{Enter}{Esc}");
    EXPECT_TRUE(atEditMenu(left)) << left.dump();
    EXPECT_EQ(bowlerFigures(left.league(), 1, 1).sex(), sexCode::male);
}

// Two teams of one in a mixed league: Al Ames is a woman, and Di Dale was given as a man. Put right,
// her week's games go to the women's lists and to none of the men's.
TEST(PlayerCorrection, ACorrectedSexSendsTheGamesToTheRightLists) {
    // With one bowler to a team, Di Dale is still team 2's bowler 1, so the usual prefix reaches
    // her. Al Ames then bowls three games of 200 and Di three of 210.
    Scenario s;
    runFrom(s,
            toDiDaleFigures + "9{Enter}F{Enter}" + leaveAndSave +
                "1{Enter}y{Enter}Jan 12{Enter}{Enter}1{Enter}2{Enter}Y" +
                "{Enter}200{Enter}200{Enter}200{Enter}Y" + "{Enter}210{Enter}210{Enter}210{Enter}Y" +
                "3{Enter}JAN{Enter}12{Enter}",
            sampleLeague(sampleRules().teams(2, 1)));
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    // The file is named from the month and day typed last, JAN and 12, so the new week is read
    // from there and not from the file saved after the correction.
    const League saved = savedLeague(s, "JAN12.LGD");
    EXPECT_EQ(saved.highName[highGroup::womenScratchGame], "Di Dale");
    EXPECT_EQ(saved.highScore[highGroup::womenScratchGame], 210);
    // Di's three games of 210 take one place on the list, not three, so Al's 200 comes second.
    EXPECT_EQ(saved.highName[highGroup::womenScratchGame + 1], "Al Ames");
    // The loop relies on the men's entries lying before the women's: it runs from the first men's
    // scratch game up to, but not into, the women's.
    for (int i = highGroup::menScratchGame; i < highGroup::womenScratchGame; ++i) {
        EXPECT_NE(saved.highName[i], "Di Dale") << "none of the men's lists, entry " << i;
    }
}

TEST(SubCorrection, ListsTheSubsAndAsksWhichOne) {
    Scenario s;
    // Four answers that name no sub: 0, 3 when there are two subs, -1 and nothing. Each beeps and
    // leaves the prompt waiting.
    runFrom(s, toSubs + "0{Enter}3{Enter}-1{Enter}{Enter}");
    EXPECT_EQ(s.beeps(), 4);
    EXPECT_EQ(s.text(1, 30, 19), "[ S U B   L I S T ]") << s.dump();
    // Subs are listed across the screen, so the second stands on the same row, 24 columns to the
    // right.
    EXPECT_EQ(s.text(2, 5, 11), " 1 Max Moss");
    EXPECT_EQ(s.text(2, 29, 12), " 2 Nell Nash");
    EXPECT_EQ(s.text(23, 34, 12), "Subs Number ");
    EXPECT_TRUE(cursorAt(s, 23, 46));
    EXPECT_EQ(s.app().week.subListFull, 1);

    Scenario chosen;
    runFrom(chosen, toSubs + "2{Enter}{Enter}");
    EXPECT_EQ(chosen.beeps(), 1) << "an empty answer to name or score beeps";
    EXPECT_EQ(chosen.text(7, 36, 9), "Nell Nash") << chosen.dump();
}

// After the beep the sub is still chosen, but the question is name or score again. That is why the
// second script types another 1 before the M; without it, the M would answer the wrong question.
TEST(SubCorrection, AnEmptyNameGoesBackToNameOrScore) {
    Scenario empty;
    runFrom(empty, toSubs + "1{Enter}1{Enter}{Enter}");
    EXPECT_EQ(empty.beeps(), 1);
    EXPECT_EQ(empty.text(23, 26, 27), "<1) Name Or <2> Score (1-2)") << empty.dump();
    EXPECT_EQ(empty.text(7, 36, 8), "Max Moss");

    Scenario saved;
    runFrom(saved, toSubs + "1{Enter}1{Enter}{Enter}1{Enter}M{Enter}" + leaveAndSave);
    EXPECT_EQ(saved.league().subName[1], "M");
    EXPECT_EQ(savedLeague(saved).subName[1], "M");
}

TEST(SubCorrection, AFigureIsStoredAsWholePins) {
    Scenario old;
    runFrom(old, toMaxMossFigures + "8{Enter}");
    EXPECT_EQ(old.text(3, 34, 12), "[ Max Moss ]") << old.dump();
    EXPECT_EQ(old.text(17, 32, 15), "Old score  453 ");
    // The old figure stands on background 1 here and on 4 for a bowler. The bottom line differs
    // too, still reading "Enter Choice" where a bowler's correction reads "Enter new score".
    EXPECT_EQ(old.cell(17, 32).bg, 1);
    EXPECT_EQ(old.text(23, 34, 12), "Enter Choice");
    EXPECT_TRUE(cursorAt(old, 18, 42));

    Scenario typed;
    // Halves go to even for subs as well: 1000.5 is stored as 1000, not 1001.
    runFrom(typed, toMaxMossFigures + "8{Enter}1000.5{Enter}");
    EXPECT_EQ(subFigures(typed.league(), 1).grandTotal(), 1000);
    EXPECT_EQ(subFigures(typed.league(), 2).grandTotal(), 456);
    EXPECT_TRUE(atEditMenu(typed)) << typed.dump();
}

// The empty field is refused before Escape is looked at; Escape leaves once something is typed.
TEST(SubCorrection, EscapeOnAnEmptyNewFigureBeeps) {
    Scenario s;
    runFrom(s, toMaxMossFigures + "8{Enter}{Esc}");
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_TRUE(cursorAt(s, 18, 42)) << s.dump();
    Scenario left;
    // The first Escape meets the empty field and beeps. With the 9 typed, the second one leaves,
    // and the 9 is dropped: the grand total is still 453.
    runFrom(left, toMaxMossFigures + "8{Enter}{Esc}9{Esc}");
    EXPECT_TRUE(atEditMenu(left)) << left.dump();
    EXPECT_EQ(subFigures(left.league(), 1).grandTotal(), 453);
}

TEST(SubCorrection, TheAverageOfALeagueWithAPeriodIsAskedCalculateOrKeep) {
    Scenario s;
    runFrom(s, toMaxMossFigures + "5{Enter}K{Enter}170{Enter}", bookAverageLeague());
    EXPECT_EQ(subFigures(s.league(), 1).average(), 170);
    EXPECT_EQ(subFigures(s.league(), 1).averageMode(), 2);
    // The other sub keeps the average of 152, so the answer applied to the chosen entry alone.
    EXPECT_EQ(subFigures(s.league(), 2).average(), 152);
    EXPECT_TRUE(atEditMenu(s)) << s.dump();
}

// However deep the prompt, one Escape goes straight to the edit menu, not back by one question.
// The keys typed on the way there must have changed nothing.
TEST(PlayerCorrection, EscapeAtEachStepGoesBackToTheMenuUnchanged) {
    const std::string steps[] = {
        toBowlers + "{Esc}",        toBowlers + "2{Enter}{Esc}", toDiDale + "{Esc}",
        toDiDale + "1{Enter}{Esc}", toDiDaleFigures + "{Esc}",   toDiDaleFigures + "8{Enter}{Esc}",
        toSubs + "{Esc}",           toSubs + "1{Enter}{Esc}",    toSubs + "1{Enter}1{Enter}{Esc}",
        toMaxMossFigures + "{Esc}",
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step);
        Scenario s;
        runFrom(s, step);
        EXPECT_TRUE(atEditMenu(s)) << s.dump();
        // The bowler and the sub are both checked after each step, whichever of the two the step
        // had chosen.
        EXPECT_EQ(s.league().bowlerName[1][1], "Di Dale");
        EXPECT_EQ(bowlerFigures(s.league(), 1, 1).grandTotal(), 1351);
        EXPECT_EQ(s.league().subName[1], "Max Moss");
    }
}

}  // namespace
}  // namespace veltro
