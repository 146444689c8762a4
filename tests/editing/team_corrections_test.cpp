/*
 * Takes the edit menu's first choice from the team list to a stored correction: a team number,
 * then name or score, then either a new name or one of eight figures and its new value. A
 * completed correction goes back to the edit menu, and so does an Escape at each step tried here.
 * A refused answer leaves the same question open, so several tests run one script that ends at the
 * refusal and a longer one that goes on with a good answer. Which wrong answers beep depends on
 * the question.
 */
#include "editing/team_corrections.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/edit_flow.h"

namespace veltro {
namespace {

using namespace test;

const std::string toTeams = std::string(toEditMenu) + "1{Enter}";
// Team 2, Gutter Kings, and its figures.
const std::string toTeamFigures = toTeams + "2{Enter}2{Enter}";

TEST(TeamCorrection, ListsTheTeamsAndAsksWhichOne) {
    Scenario s;
    s.withLeagueFile().keys(toTeams).run();
    EXPECT_EQ(s.text(2, 33, 14), "[ Edit Teams ]") << s.dump();
    EXPECT_EQ(s.text(3, 15, 11), " 1 Pin Pals");
    // The numbers run across and not down: team 2 is to the right of team 1, and team 4 is below
    // team 2 on the next row.
    EXPECT_EQ(s.text(3, 46, 15), " 2 Gutter Kings");
    EXPECT_EQ(s.text(4, 46, 14), " 4 Lucky Lanes");
    EXPECT_EQ(s.cell(21, 24).ch, 201);
    EXPECT_EQ(s.text(22, 29, 22), "[ Press ESC to abort ]");
    EXPECT_EQ(s.cell(22, 29).bg, 4);
    EXPECT_EQ(s.text(23, 26, 28), "Team which needs correcting ");
    EXPECT_EQ(s.cell(23, 26).bg, 1);
    // The prompt is 28 characters long with its closing blank, so 26 + 28 puts the answer at
    // column 54.
    EXPECT_TRUE(cursorAt(s, 23, 54));
}

TEST(TeamCorrection, ANumberThatNamesNoTeamIsAskedAgain) {
    struct Case {
        const char* typed;
        int beeps;
    };
    // A negative number is asked again without a beep.
    const Case cases[] = {{"0", 1}, {"5", 1}, {"", 1}, {"-1", 0}, {"-3", 0}};
    // The first run checks the beep and that the cursor is back at the start of the field. The
    // second adds a 4 and must reach Lucky Lanes, so the refused text may not be left in front of
    // the new answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string refused = toTeams + c.typed + "{Enter}";
        Scenario asked;
        runFrom(asked, refused);
        EXPECT_EQ(asked.beeps(), c.beeps);
        EXPECT_TRUE(cursorAt(asked, 23, 54)) << asked.dump();
        Scenario then;
        runFrom(then, refused + "4{Enter}");
        EXPECT_EQ(then.text(7, 34, 11), "Lucky Lanes") << then.dump();
    }
}

TEST(TeamCorrection, AsksNameOrScoreUnderTheTeamsName) {
    Scenario s;
    s.withLeagueFile().keys(toTeams).keys("2{Enter}").run();
    EXPECT_EQ(s.text(7, 34, 12), "Gutter Kings") << s.dump();
    EXPECT_EQ(s.cell(7, 34).bg, 4);
    EXPECT_EQ(s.cell(6, 25).ch, 201);
    EXPECT_EQ(s.cell(10, 25).ch, 201);
    EXPECT_EQ(s.text(11, 33, 15), "1...Change name");
    EXPECT_EQ(s.text(12, 33, 16), "2...Change score");
    EXPECT_EQ(s.text(23, 26, 27), "<1) Name Or <2> Score (1-2)");
    EXPECT_TRUE(cursorAt(s, 23, 53));
}

TEST(TeamCorrection, AnEmptyAnswerGoesToTheNameAndOtherAnswersAreAskedAgainInPlace) {
    Scenario name;
    // Enter alone counts as choice 1 and does not beep, unlike at the team number, where an empty
    // answer is refused.
    runFrom(name, toTeams + "2{Enter}{Enter}");
    EXPECT_EQ(name.beeps(), 0);
    EXPECT_EQ(name.text(15, 26, 9), "New Name:") << name.dump();
    EXPECT_EQ(name.text(10, 34, 12), "Gutter Kings");
    EXPECT_EQ(name.text(23, 36, 9), "Team Name");
    // The label takes nine columns from 26, so the name is typed from column 35.
    EXPECT_TRUE(cursorAt(name, 15, 35));

    Scenario wrong;
    // A 3 beeps and leaves the cursor in the same field; the third run then types a 2 there and
    // gets the figure menu.
    runFrom(wrong, toTeams + "2{Enter}3{Enter}");
    EXPECT_EQ(wrong.beeps(), 1);
    EXPECT_TRUE(cursorAt(wrong, 23, 53));
    Scenario then;
    runFrom(then, toTeams + "2{Enter}3{Enter}2{Enter}");
    EXPECT_EQ(then.text(5, 30, 16), "1....Grand total") << then.dump();
}

TEST(TeamCorrection, ANewNameOfOneLetterIsRefusedAndALongerOneIsSaved) {
    const std::string toName = toTeams + "2{Enter}1{Enter}";
    Scenario oneLetter;
    // One letter and no letters at all are both refused with one beep, and the name question stays
    // open.
    runFrom(oneLetter, toName + "X{Enter}");
    EXPECT_EQ(oneLetter.beeps(), 1);
    EXPECT_EQ(oneLetter.text(15, 26, 9), "New Name:") << oneLetter.dump();
    // Team names are indexed from 0, so team 2 is [1].
    EXPECT_EQ(oneLetter.league().teamName[1], "Gutter Kings");
    Scenario empty;
    runFrom(empty, toName + "{Enter}");
    EXPECT_EQ(empty.beeps(), 1);
    EXPECT_EQ(empty.text(15, 26, 9), "New Name:") << empty.dump();

    Scenario renamed;
    // The refused X comes first in the same run, so the stored name also proves that the field was
    // emptied: a leftover would give "XLane Rats".
    runFrom(renamed, toName + "X{Enter}Lane Rats{Enter}");
    EXPECT_TRUE(atEditMenu(renamed)) << renamed.dump();
    EXPECT_EQ(renamed.league().teamName[1], "Lane Rats");
    Scenario saved;
    // Goes out through choice 5 and Save Data, then reads the name back from the bytes of the
    // written file and not from memory.
    runFrom(saved, toName + "Lane Rats{Enter}" + leaveAndSave);
    EXPECT_EQ(savedLeague(saved).teamName[1], "Lane Rats");
}

TEST(TeamCorrection, ShowsTheFigureMenuAndTheOldFigure) {
    Scenario menu;
    runFrom(menu, toTeamFigures);
    EXPECT_EQ(menu.text(3, 32, 16), "[ Gutter Kings ]") << menu.dump();
    EXPECT_EQ(menu.cell(3, 32).bg, 4);
    const std::string lines[] = {"1....Grand total", "2....Series scratch", "3....Series handicap",
                                 "4....Game 1",      "5....Game 2",         "6....Game 3",
                                 "7....Games won",   "8....Games bowled"};
    // Figure i + 1 stands on row 5 + i, which fills rows 5 to 12. The length of each expected text
    // decides how much of the row is compared.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(menu.text(5 + i, 30, static_cast<int>(lines[i].size())), lines[i]);
    EXPECT_EQ(menu.text(23, 32, 16), "Enter Choice 1-8");

    Scenario old;
    runFrom(old, toTeamFigures + "7{Enter}");
    EXPECT_EQ(old.cell(16, 25).ch, 201);
    // Games won can hold a half, so the old value must appear with its fraction; the blanks around
    // it are part of the comparison.
    EXPECT_EQ(old.text(17, 32, 15), "Old score  5.5 ") << old.dump();
    EXPECT_EQ(old.cell(17, 32).bg, 4);
    EXPECT_EQ(old.text(18, 32, 10), "New score:");
    EXPECT_TRUE(cursorAt(old, 18, 42));
}

TEST(TeamCorrection, EachFigureNumberWritesItsFigureWithFractionsKept) {
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE(number);
        Scenario s;
        // 2.5 is held exactly in binary, so it can be compared for equality, and a figure cut or
        // rounded to a whole number would not match it.
        runFrom(s, toTeamFigures + std::to_string(number) + "{Enter}2.5{Enter}");
        const League& lg = s.league();
        const auto figureOf = [&](int t) {
            const ConstTeamFigures team = teamFigures(lg, t);
            // The order must follow the figure menu, because the number typed is also the index.
            // The leading 0 only fills the place of number 0, which the loop never uses.
            const single figures[] = {0,
                                      team.grandTotal(),
                                      team.seriesScratch(),
                                      team.seriesWithHandicap(),
                                      team.game(1),
                                      team.game(2),
                                      team.game(3),
                                      team.gamesWon(),
                                      team.gamesBowled()};
            return figures[number];
        };
        EXPECT_EQ(figureOf(1), 2.5F);
        // Team 1's figures as loaded, in the same order: 5400 pins in all, 4 games won and 12
        // bowled. A value written to the wrong team would replace one of them with 2.5.
        const single before[] = {0, 5400, 0, 0, 0, 0, 0, 4, 12};
        EXPECT_EQ(figureOf(0), before[number]) << "the other teams are untouched";
        EXPECT_TRUE(atEditMenu(s)) << s.dump();
    }
}

TEST(TeamCorrection, GamesBowledHasItsOwnBox) {
    Scenario s;
    s.withLeagueFile().keys(toTeamFigures).keys("8{Enter}").run();
    EXPECT_EQ(s.text(17, 32, 16), "Games Bowled  12") << s.dump();
    EXPECT_EQ(s.cell(17, 32).bg, 1);
    EXPECT_EQ(s.text(18, 32, 17), "New Games Bowled:");
    EXPECT_EQ(s.text(23, 32, 15), "Enter new score");
    // The label is 17 characters long against 10 for "New score:", so typing starts at 32 + 17 =
    // 49 and not at 42.
    EXPECT_TRUE(cursorAt(s, 18, 49));
}

TEST(TeamCorrection, RefusedFigureNumbersAndEmptyFiguresBeep) {
    // Four refusals in a row, one beep for each: below the range, above it, empty and negative. A
    // negative number beeps here, while the question for the team number asks again in silence.
    const std::string refused = toTeamFigures + "0{Enter}9{Enter}{Enter}-1{Enter}";
    Scenario numbers;
    runFrom(numbers, refused);
    EXPECT_EQ(numbers.beeps(), 4);
    EXPECT_EQ(numbers.text(5, 30, 16), "1....Grand total") << numbers.dump();

    Scenario empty;
    // The 4 is accepted, so the fifth beep belongs to the empty value. An empty answer does not
    // count as 0 and does not close the box.
    runFrom(empty, refused + "4{Enter}{Enter}");
    EXPECT_EQ(empty.beeps(), 5);
    EXPECT_EQ(empty.text(18, 32, 10), "New score:") << empty.dump();
    EXPECT_TRUE(cursorAt(empty, 18, 42));

    Scenario typed;
    runFrom(typed, refused + "4{Enter}{Enter}190{Enter}");
    // Figure 4 is game 1, and the 190 reaches it although five answers were refused on the way.
    EXPECT_EQ(teamFigures(typed.league(), 1).game(1), 190);
}

TEST(TeamCorrection, EscapeAtEachStepGoesBackToTheMenuUnchanged) {
    // One script for each place where the keys can stop: the team list, name or score, the new
    // name, the figure menu, the score box and the box for games bowled.
    const char* steps[] = {"{Esc}",
                           "2{Enter}{Esc}",
                           "2{Enter}1{Enter}{Esc}",
                           "2{Enter}2{Enter}{Esc}",
                           "2{Enter}2{Enter}1{Enter}{Esc}",
                           "2{Enter}2{Enter}8{Enter}{Esc}"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        Scenario s;
        s.withLeagueFile().keys(toTeams).keys(step).run();
        EXPECT_TRUE(atEditMenu(s)) << s.dump();
        EXPECT_EQ(s.league().teamName[1], "Gutter Kings");
        // 5437 and 12 are team 2's loaded values, the two figures whose boxes the last two scripts
        // had open.
        EXPECT_EQ(teamFigures(s.league(), 1).grandTotal(), 5437);
        EXPECT_EQ(teamFigures(s.league(), 1).gamesBowled(), 12);
    }
}

}  // namespace
}  // namespace veltro
