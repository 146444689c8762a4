// Team, bowler and sub names after the rules: the pairs of team fields, the key rules of each field,
// the confirmations, and Escape offering to run the set-up again.
#include "setup/names_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/setup_keys.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::editing;
using test::Scenario;
using test::toSetup;

// Four teams of two bowlers, not in mid season: the team screen comes next.
const std::string toTeams = toSetup + test::rulesFor(4, 2) + "n";
// One name for each of the four teams set by the rules; the Enter after the last one brings up the
// confirmation.
const std::string fourTeams = "Pin Pals{Enter}Gutter Kings{Enter}Strike Force{Enter}Lucky Lanes{Enter}";
const std::string toBowlers = toTeams + fourTeams + "y";

TEST(TeamNames, TwoTeamsToARowNumberedInFront) {
    Scenario s;
    s.keys(toTeams + "Pin Pals{Enter}").run();
    EXPECT_EQ(s.text(3, 30, 20), "[ Enter Team Names ]") << s.dump();
    EXPECT_EQ(s.cell(3, 30).bg, 4);
    // The number takes 5 cells, so a pair starting in columns 7 and 40 has its fields in columns
    // 12 and 45.
    EXPECT_EQ(s.text(4, 7, 13), " 1...Pin Pals");
    EXPECT_EQ(s.text(4, 40, 5), " 2...");
    EXPECT_TRUE(editing(s, 4, 45));
    EXPECT_EQ(test::bottomBoxText(s), "Enter Team Name");
    EXPECT_EQ(s.league().teamName[0], "Pin Pals");

    Scenario next;
    // Counting teams from 0, team t stands in row 4 + t / 2: the third team, t = 2, opens row 5 on
    // the left.
    next.keys(toTeams + "A{Enter}B{Enter}").run();
    EXPECT_EQ(next.text(5, 7, 5), " 3...");
    EXPECT_TRUE(editing(next, 5, 12));
}

TEST(TeamNames, UpGoesBackWithoutStoringTheTypedName) {
    struct Case {
        std::string keys;
        int row, col;  // the field being edited afterwards
        int beeps;
    };
    const Case cases[] = {
        {"{Up}", 4, 12, 1},                   // nothing before the first team
        {"A{Enter}B{Enter}C{Up}", 4, 45, 0},  // the first team of row 5 goes to team 2
        {"A{Enter}B{Up}", 4, 12, 0},          // the second team of a row goes to the first
    };
    // Up moves back one team, across the row break too. Only at the first team is there nowhere to
    // go, so it beeps and stays.
    for (const Case& c : cases) {
        Scenario s;
        s.keys(toTeams + c.keys).run();
        EXPECT_TRUE(editing(s, c.row, c.col)) << c.keys << "\n" << s.dump();
        EXPECT_EQ(s.beeps(), c.beeps) << c.keys;
    }

    Scenario s;
    s.keys(toTeams + "A{Enter}B{Enter}C{Up}").run();
    EXPECT_EQ(s.league().teamName[2], "") << "a team name left with Up is not stored";
    EXPECT_EQ(s.text(5, 12, 1), "C") << "though it stays on the screen";
}

TEST(TeamNames, UpOnTheSecondTeamShowsItsStoredNameAgain) {
    Scenario s;
    // Bob is stored and the third team comes up. The first Up returns to the second team, where
    // Bobby is typed over the name, and the last Up leaves that field for the first team without
    // storing it.
    s.keys(toTeams + "A{Enter}Bob{Enter}{Up}Bobby{Up}").run();
    EXPECT_EQ(s.league().teamName[1], "Bob");
    // The field is 20 cells wide. Writing just the three letters of Bob would leave the last two
    // of Bobby on the screen.
    EXPECT_EQ(s.text(4, 45, 20), "Bob" + std::string(17, ' ')) << "the whole field, not only its first cells";

    Scenario taken;
    // After the second Up the first team is being edited: one Enter takes its A, the next takes
    // the second team's field as shown, and the third team follows.
    taken.keys(toTeams + "A{Enter}Bob{Enter}{Up}Bobby{Up}{Enter}{Enter}").run();
    EXPECT_EQ(taken.league().teamName[1], "Bob") << "Enter on the shown name keeps it";
    EXPECT_TRUE(editing(taken, 5, 12));
}

TEST(TeamNames, EmptyNamesKeepTheStoredOnesAndEveryOtherKeyTakesTheName) {
    Scenario s;
    s.league().teamName[1] = "Old Name";
    // Down and Right store the name and move on just as Enter does; Up and Escape have meanings of
    // their own. The empty second field leaves the name put in beforehand.
    s.keys(toTeams + "A{Down}{Enter}C{Right}").run();
    EXPECT_EQ(s.league().teamName[0], "A");
    EXPECT_EQ(s.league().teamName[1], "Old Name");
    EXPECT_EQ(s.league().teamName[2], "C");
    EXPECT_TRUE(editing(s, 5, 45));
}

TEST(TeamNames, NoAtTheConfirmationWalksTheNamesAgainWithTheTypedOnesAsDefaults) {
    Scenario asked;
    // A letter other than y or n beeps and the question stays.
    asked.keys(toTeams + fourTeams + "x").run();
    EXPECT_EQ(test::bottomBoxText(asked), "Is this correct (y/n)?");
    EXPECT_EQ(asked.beeps(), 1);

    Scenario s;
    // The n starts again at the first team. Enter alone keeps a name, Strikers replaces the third,
    // and the y then accepts all four.
    s.keys(toTeams + fourTeams + "n{Enter}{Enter}Strikers{Enter}{Enter}y").run();
    const League& lg = s.league();
    EXPECT_EQ(lg.teamName[0], "Pin Pals");
    EXPECT_EQ(lg.teamName[1], "Gutter Kings");
    EXPECT_EQ(lg.teamName[2], "Strikers");
    EXPECT_EQ(lg.teamName[3], "Lucky Lanes");
    EXPECT_EQ(s.text(12, 34, 12), "[ Pin Pals ]") << "on to the bowlers\n" << s.dump();
}

// With 36 teams the last pair shares row 21 with the prompt area: a second walk still finds every
// name whole on the screen.
TEST(TeamNames, ThirtySixTeamsFillRowsFourToTwentyOne) {
    // Names that fill their fields: "Team 1 of the league", "Team 35 of the leagu".
    const auto nameOf = [](int t) {
        std::string n = "Team " + std::to_string(t) + " of the league";
        // From team 10 on the text has 21 characters, one more than the field holds, so the
        // expected name is cut to 20.
        n.resize(20);
        return n;
    };
    std::string names;
    for (int t = 1; t <= 36; ++t) names += nameOf(t) + "{Enter}";
    Scenario s;
    // The 36 Enters of the second walk take each name as its field offers it, so a name damaged by
    // the prompt area would come back changed.
    s.keys(toSetup + test::rulesFor(36, 1) + "n" + names + "n" + test::repeat("{Enter}", 36) + "y").run();
    EXPECT_EQ(s.beeps(), 0) << s.dump();
    // The league counts its teams from 0 and the names count from 1, hence t + 1.
    for (int t = 0; t < 36; ++t) EXPECT_EQ(s.league().teamName[t], nameOf(t + 1)) << t;

    Scenario last;
    last.keys(toSetup + test::rulesFor(36, 1) + "n" + names).run();
    // Team 35 has index 34 and so stands in row 4 + 34 / 2 = 21. The 25 cells are 5 for the number
    // and 20 for the name.
    EXPECT_EQ(last.text(21, 7, 25), "35..." + nameOf(35)) << last.dump();
    EXPECT_EQ(last.text(21, 40, 25), "36..." + nameOf(36));
}

TEST(BowlerNames, OneBoxPerTeamWithTheNamesOneUnderTheOther) {
    Scenario s;
    s.keys(toBowlers + "Al Ames{Enter}").run();
    // The title is centred over 80 columns: its 12 cells start in column 34, while the 16 of the
    // longer title for Gutter Kings start in column 32.
    EXPECT_EQ(s.text(12, 34, 12), "[ Pin Pals ]") << s.dump();
    EXPECT_EQ(s.cell(12, 34).bg, 4);
    EXPECT_EQ(s.text(13, 30, 7), "Al Ames");
    EXPECT_TRUE(editing(s, 14, 30));
    EXPECT_EQ(test::bottomBoxText(s), "Enter Bowler's Name");
}

TEST(BowlerNames, TheKeysOfABowlerField) {
    struct Case {
        std::string keys;
        int row;  // of the field being edited afterwards, in column 30
        int beeps;
    };
    // Left and Right are refused here, although Right takes a team's name. Up is refused in the
    // first slot only; from the second it goes back to row 13.
    const Case cases[] = {
        {"Al{Up}", 13, 1},           {"Al{Left}", 13, 1},      {"Al{Right}", 13, 1}, {"Al{Down}", 14, 0},
        {"Al{Enter}Bea{Up}", 13, 0}, {"Al{Enter}{F1}", 13, 0},  // an empty key code counts as Up
    };
    for (const Case& c : cases) {
        Scenario s;
        s.keys(toBowlers + c.keys).run();
        EXPECT_TRUE(editing(s, c.row, 30)) << c.keys << "\n" << s.dump();
        EXPECT_EQ(s.beeps(), c.beeps) << c.keys;
        // The name is stored before the key is judged, so even a key that beeps leaves it in the
        // league.
        EXPECT_EQ(s.league().bowlerName[0][1], "Al") << c.keys << ": kept whatever key ended it";
    }

    Scenario up;
    // The opposite of a team's field, where Up drops what was typed.
    up.keys(toBowlers + "Al{Enter}Bea{Up}").run();
    EXPECT_EQ(up.league().bowlerName[0][2], "Bea") << "a bowler name left with Up is stored";
}

TEST(BowlerNames, EachTeamIsConfirmedAndNoEntersItsSlotsAgain) {
    Scenario s;
    s.keys(toBowlers + "Al{Enter}Bea{Enter}x").run();
    EXPECT_EQ(test::bottomBoxText(s), "Is this correct (y/n)?");
    EXPECT_EQ(s.beeps(), 1);

    Scenario again;
    // After the n the slots start again from the first: Enter keeps Al, Bo replaces Bea, and the y
    // opens the next team's box with its first slot in row 13.
    again.keys(toBowlers + "Al{Enter}Bea{Enter}n{Enter}Bo{Enter}y").run();
    EXPECT_EQ(again.league().bowlerName[0][1], "Al");
    EXPECT_EQ(again.league().bowlerName[0][2], "Bo");
    EXPECT_EQ(again.text(12, 32, 16), "[ Gutter Kings ]") << again.dump();
    EXPECT_TRUE(editing(again, 13, 30));
}

TEST(ReRunStartup, EscapeInANameOffersToRunTheSetUpAgain) {
    Scenario s;
    // Escape is pressed in the second slot while it is still empty. It beeps once and puts the
    // question in the bottom box.
    s.keys(toBowlers + "Al{Enter}{Esc}").run();
    EXPECT_EQ(s.text(23, 30, 20), "Re-Run Startup (Y/N)") << s.dump();
    EXPECT_TRUE(editing(s, 23, 50)) << "answered in a field after the question";
    EXPECT_EQ(s.beeps(), 1);

    // An empty answer and a second Escape count as a no. The answer is a field of its own, so the
    // n needs an Enter, unlike the one-key confirmations.
    for (const char* answer : {"n{Enter}", "{Enter}", "{Esc}"}) {
        Scenario same;
        same.keys(toBowlers + "Al{Enter}{Esc}" + answer).run();
        EXPECT_TRUE(editing(same, 14, 30)) << answer << ": the same slot again\n" << same.dump();
        EXPECT_EQ(test::bottomBoxText(same), "Enter Bowler's Name") << answer;
    }

    Scenario team;
    // The same holds in a team's field: a no returns to the second team, whose name was being
    // entered.
    team.keys(toTeams + "A{Enter}{Esc}n{Enter}").run();
    EXPECT_TRUE(editing(team, 4, 45)) << team.dump();
}

TEST(ReRunStartup, YesStartsAgainFromAnEmptyFormAndKeepsWhatWasStored) {
    Scenario s;
    // The rules are typed out here so that a league name is stored as well. Of the two letters
    // after them, y accepts the form and n declines the mid season start.
    s.keys(toSetup + "Metro{Enter}" + test::toField(12) + "4{Enter}2{Enter}yn" + fourTeams + "y" +
           "Al{Enter}Bea{Esc}y{Enter}")
        .run();
    EXPECT_TRUE(test::onRulesForm(s)) << s.dump();
    EXPECT_EQ(test::editedRulesField(s), 1);
    // The form comes up blank although the league still holds the values checked below, so blank
    // fields do not mean that the data was cleared.
    EXPECT_EQ(s.text(4, 46, 27), std::string(27, ' '));
    EXPECT_EQ(s.text(19, 45, 3), "   ");
    const League& lg = s.league();
    EXPECT_EQ(lg.leagueName, "Metro");
    EXPECT_EQ(lg.lastTeam, 3);
    EXPECT_EQ(lg.teamName[3], "Lucky Lanes");
    // Bea was ended with Escape and never confirmed, yet the name is in the league, as a bowler's
    // name is stored whatever key ends it.
    EXPECT_EQ(lg.bowlerName[0][2], "Bea");

    Scenario fromTeams;
    // Escape on the team screen leads back to the rules form by the same question.
    fromTeams.keys(toTeams + "A{Esc}y{Enter}").run();
    EXPECT_TRUE(test::onRulesForm(fromTeams));
}

}  // namespace
}  // namespace veltro
