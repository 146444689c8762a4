// A league started in mid season: the question, the starting figures of teams, bowlers and subs, and
// the sub list.
#include "setup/midseason_totals.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/setup_keys.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::editing;
using test::Scenario;
using test::toSetup;

// Two teams of one bowler.
const std::string rules = toSetup + test::rulesFor(2, 1);
// These strings are built at start-up in the order they are written, so each prefix has to stand
// after the one it extends.
const std::string toTeams = rules + "y";
// Both teams named, their figures left with Escape, and confirmed: the first bowler comes next.
const std::string toBowlers = toTeams + "A{Enter}{Esc}B{Enter}{Esc}y";
// Both bowlers named without figures: the sub count comes next.
const std::string toSubs = toBowlers + "Al{Down}y" + "Bo{Down}y";

// The question is passed without the blank that follows it on the screen, and the match is exact,
// so a box with more text in it fails.
bool asksFigure(const Scenario& s, const std::string& question) {
    return test::bottomBoxText(s) == question;
}

TEST(MidSeason, TheQuestionTakesOnlyYOrN) {
    Scenario s;
    s.keys(rules).run();
    EXPECT_EQ(s.text(11, 18, 44), "Would you like to start in mid season (y/n) ") << s.dump();
    EXPECT_EQ(s.cell(11, 18).bg, 4);

    Scenario refused;
    // Three keys, three beeps: Up and Escape are refused just like a wrong letter, and the
    // question stays.
    refused.keys(rules + "x{Up}{Esc}").run();
    EXPECT_EQ(refused.beeps(), 3);
    EXPECT_EQ(refused.text(11, 18, 44), "Would you like to start in mid season (y/n) ");
}

TEST(MidSeason, WithoutAMidSeasonStartNoFigureIsAskedAndThereIsNoSubList) {
    Scenario s;
    // The n answers the mid season question and A is the first team's name. Column 45 of row 4 is
    // the second team's field, so no figure came in between.
    s.keys(rules + "nA{Enter}").run();
    EXPECT_TRUE(editing(s, 4, 45)) << "the next team at once\n" << s.dump();

    Scenario bowler;
    // With one bowler to a team, Enter on the name leads straight to the team's confirmation.
    bowler.keys(rules + "nA{Enter}B{Enter}yAl{Enter}").run();
    EXPECT_EQ(test::bottomBoxText(bowler), "Is this correct (y/n)?") << bowler.dump();

    Scenario pageEject;
    // Confirming the last team brings the form-feed question where a mid season start would ask
    // for the number of subs.
    pageEject.keys(rules + "nA{Enter}B{Enter}yAl{Enter}yBo{Enter}y").run();
    EXPECT_EQ(pageEject.text(11, 18, 43), "Would you like a form-feed after a printout") << pageEject.dump();
}

TEST(MidSeason, ATeamsFiguresFollowItsNameWhenItEndsWithEnter) {
    Scenario s;
    s.keys(toTeams + "A{Enter}").run();
    EXPECT_TRUE(asksFigure(s, "Enter total pins")) << s.dump();
    EXPECT_EQ(s.text(23, 32, 17), "Enter total pins ");
    // The question starts in column 32 and takes 17 cells with its blank, so the field begins at
    // 32 + 17 = 49.
    EXPECT_TRUE(editing(s, 23, 49)) << "the field follows the question";

    // A team's season pins pass 32767 by mid season.
    Scenario typed;
    // The figures are asked in the order pins, games bowled, games won, and the third one leads to
    // the next team's name.
    typed.keys(toTeams + "A{Enter}40321{Enter}36{Enter}21.5{Enter}").run();
    const League& lg = typed.league();
    EXPECT_EQ(teamFigures(lg, 0).grandTotal(), 40321.0F);
    EXPECT_EQ(teamFigures(lg, 0).gamesBowled(), 36.0F);
    EXPECT_EQ(teamFigures(lg, 0).gamesWon(), 21.5F) << "a tied game's half is kept";
    EXPECT_TRUE(editing(typed, 4, 45)) << typed.dump();

    Scenario games;
    games.keys(toTeams + "A{Enter}99{Enter}").run();
    EXPECT_TRUE(asksFigure(games, "Enter games bowled"));
    EXPECT_TRUE(editing(games, 23, 49));

    Scenario won;
    // Up does not go back to the pins here: it ends the games bowled like Enter and the games won
    // are asked next.
    won.keys(toTeams + "A{Enter}99{Enter}5{Up}").run();
    EXPECT_TRUE(asksFigure(won, "Enter games won")) << won.dump();
    EXPECT_TRUE(editing(won, 23, 48));
}

TEST(MidSeason, ATeamKeepsItsFiguresUnlessThePinsEndWithEnter) {
    // Three ways of not taking the pins: leaving the name with a key other than Enter, so that
    // they are not asked, or ending them with Escape or Up, which drops the 500 typed.
    for (const char* keys : {"A{Down}", "A{Enter}500{Esc}", "A{Enter}500{Up}"}) {
        Scenario s;
        // Figures other than 0 are put in before the run, so that a figure left alone can be told
        // from one that was cleared.
        teamFigures(s.league(), 0).grandTotal() = 7;
        teamFigures(s.league(), 0).gamesBowled() = 3;
        s.keys(toTeams + keys).run();
        EXPECT_TRUE(editing(s, 4, 45)) << keys << ": on to the next team\n" << s.dump();
        EXPECT_EQ(teamFigures(s.league(), 0).grandTotal(), 7.0F) << keys;
        EXPECT_EQ(teamFigures(s.league(), 0).gamesBowled(), 3.0F) << keys;
    }

    // Once the pins are taken, the other two are taken whatever key ends them; empty ones are 0.
    Scenario s;
    teamFigures(s.league(), 0).gamesBowled() = 3;
    // The first Enter ends the name and the second takes the empty pins as 0. Escape takes the
    // empty games bowled as 0 in place of the 3, and Up still stores the 9 as games won.
    s.keys(toTeams + "A{Enter}{Enter}{Esc}9{Up}").run();
    EXPECT_EQ(teamFigures(s.league(), 0).grandTotal(), 0.0F);
    EXPECT_EQ(teamFigures(s.league(), 0).gamesBowled(), 0.0F);
    EXPECT_EQ(teamFigures(s.league(), 0).gamesWon(), 9.0F);
}

TEST(MidSeason, ABowlersFigures) {
    struct Case {
        const char* keys;  // after the bowler's name
        single pins, games;
    };
    // The bowler starts with 55 pins and 3 games, so these numbers in a row mean that the figure
    // was kept. An empty field is treated differently from a team's, where it stores 0.
    const Case cases[] = {
        {"{Enter}123.5{Enter}9{Enter}", 124, 9},  // whole numbers, halves to even
        {"{Enter}122.5{Enter}9{Enter}", 122, 9},
        {"{Enter}41000{Enter}99{Enter}", 41000, 99},
        {"{Enter}{Enter}9{Enter}", 55, 9},  // an empty field keeps the figure
        {"{Enter}800{Enter}{Enter}", 800, 3},
        {"{Enter}800{Esc}", 55, 3},  // the pins not taken: nothing asked after them
        {"{Down}", 55, 3},
    };
    for (const Case& c : cases) {
        Scenario s;
        bowlerFigures(s.league(), 0, 1).grandTotal() = 55;
        bowlerFigures(s.league(), 0, 1).gamesBowled() = 3;
        s.keys(toBowlers + "Al" + c.keys).run();
        EXPECT_EQ(bowlerFigures(s.league(), 0, 1).grandTotal(), c.pins) << c.keys;
        EXPECT_EQ(bowlerFigures(s.league(), 0, 1).gamesBowled(), c.games) << c.keys;
        // Whichever way the figures end, a team of one bowler is complete and its confirmation
        // follows.
        EXPECT_EQ(test::bottomBoxText(s), "Is this correct (y/n)?") << c.keys << "\n" << s.dump();
    }

    Scenario asked;
    // Ending the pins with Enter leads on to the games even when nothing was typed, since it is
    // the key that decides and not the text.
    asked.keys(toBowlers + "Al{Enter}{Enter}").run();
    EXPECT_TRUE(asksFigure(asked, "Number of games")) << asked.dump();
    EXPECT_TRUE(editing(asked, 23, 48));
}

TEST(SubList, TheCountIsAskedFromNoneToThirtySix) {
    Scenario s;
    s.keys(toSubs).run();
    EXPECT_EQ(s.text(11, 30, 20), "How many subs  0-36:") << s.dump();
    // The 20 cells of the question start in column 30, which puts the field in column 50.
    EXPECT_TRUE(editing(s, 11, 50));

    // The values next to both ends of the range, 0 and 36. A refused count beeps once and leaves
    // the same field open.
    for (const char* refused : {"37{Enter}", "-1{Enter}"}) {
        Scenario r;
        r.keys(toSubs + refused).run();
        EXPECT_EQ(r.beeps(), 1) << refused;
        EXPECT_TRUE(editing(r, 11, 50)) << refused;
    }

    Scenario none;
    // With no subs there is no name to ask for, and the set-up goes on to its next question.
    none.keys(toSubs + "0{Enter}").run();
    EXPECT_EQ(none.text(11, 18, 43), "Would you like a form-feed after a printout") << none.dump();
    EXPECT_EQ(none.league().subCount, 0.0F);

    // The count is kept whole, so that the subs asked are the subs the data file carries.
    Scenario fraction;
    // The fraction is cut off and not rounded: 2.6 becomes 2, where rounding would give 3 and ask
    // for one sub more.
    fraction.keys(toSubs + "2.6{Enter}").run();
    EXPECT_EQ(fraction.league().subCount, 2.0F);
}

TEST(SubList, EachSubHasANameAndFiguresTakenAsTyped) {
    Scenario s;
    s.keys(toSubs + "2{Enter}").run();
    EXPECT_EQ(s.text(10, 20, 20), "Input new subs name:") << s.dump();
    EXPECT_EQ(s.cell(10, 20).bg, 4);
    EXPECT_TRUE(editing(s, 10, 40));

    Scenario typed;
    // The second sub gets a name and pins beforehand, to show what an empty answer does to each.
    typed.league().subName[2] = "Old Name";
    subFigures(typed.league(), 2).grandTotal() = 300;
    // The last three Enters are the second sub's name, pins and games, all left empty. The old
    // name is overwritten with nothing while the 300 pins stay.
    typed.keys(toSubs + "2{Enter}Max Moss{Enter}123.5{Enter}3{Enter}" + "{Enter}{Enter}{Enter}").run();
    const League& lg = typed.league();
    EXPECT_EQ(lg.subName[1], "Max Moss");
    EXPECT_EQ(subFigures(lg, 1).grandTotal(), 123.5F) << "a sub's figures keep their fractions";
    EXPECT_EQ(subFigures(lg, 1).gamesBowled(), 3.0F);
    EXPECT_EQ(lg.subName[2], "") << "an empty sub name is stored";
    EXPECT_EQ(subFigures(lg, 2).grandTotal(), 300.0F) << "an empty figure is not";
    EXPECT_EQ(typed.text(11, 18, 43), "Would you like a form-feed after a printout") << typed.dump();

    Scenario noFigures;
    // Down ends the name without asking for figures, as it does for teams and bowlers. With a
    // count of 1 the list is then finished.
    noFigures.keys(toSubs + "1{Enter}Max{Down}").run();
    EXPECT_EQ(noFigures.text(11, 18, 43), "Would you like a form-feed after a printout") << noFigures.dump();
}

TEST(SubList, EscapeOffersToRedoFromTheStart) {
    // Escape is tried at each of a sub's three fields: the name, the pins and the games.
    for (const char* escaped : {"Max{Esc}", "Max{Enter}{Esc}", "Max{Enter}500{Enter}{Esc}"}) {
        Scenario s;
        s.keys(toSubs + "2{Enter}" + escaped).run();
        EXPECT_EQ(test::bottomBoxText(s), "Redo from start (Y/N)") << escaped << "\n" << s.dump();

        Scenario again;
        // Answering n does not return to the field that was left but to the count, and the 2 typed
        // before is not kept in the league.
        again.keys(toSubs + "2{Enter}" + escaped + "n").run();
        EXPECT_EQ(again.text(11, 30, 20), "How many subs  0-36:") << escaped << "\n" << again.dump();
        EXPECT_EQ(again.league().subCount, 0.0F) << escaped;
        EXPECT_EQ(again.league().subName[1], "Max") << escaped << ": the names typed stay";

        Scenario restarted;
        // Answering y goes back to the rules form. The league still has its two teams, as lastTeam
        // is the index of the last one.
        restarted.keys(toSubs + "2{Enter}" + escaped + "y").run();
        EXPECT_TRUE(test::onRulesForm(restarted)) << escaped;
        EXPECT_EQ(restarted.league().lastTeam, 1);
    }
}

}  // namespace
}  // namespace veltro
