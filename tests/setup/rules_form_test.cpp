// The league rules form, for a new league and as Change Handicaps: the ring of fields, what each field
// stores on which key, the refusals, the confirmation and the ways out.
#include "setup/rules_form.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/boxes.h"
#include "setup/setup_keys.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::editedRulesField;
using test::Scenario;
using test::toField;
using test::toSetup;

// The rules members a test compares.
struct Rules {
    std::string leagueName, leaguePresident, leagueSecretary, association;
    double handicapPercent;
    int16 handicapBase, lastTeam, bowlersPerTeam;
    single pointsPerGame, pointsForSeries;
    int16 averagePeriodOn, mixedLeague;
    single averagePeriodGames, scratchLeague;
    std::string teamHandicapSupplied;
    // Equality goes member by member and is exact for the floating-point ones too, so a handicap
    // of 0.333 that came back as 0.33 after a walk through the form would count as a change.
    bool operator==(const Rules&) const = default;
};

// The values are matched to the members of Rules by position, not by name. A member added to Rules
// must be added here at the same place, because two neighbours of the same type can change places
// without a compile error.
Rules rulesOf(const League& lg) {
    return {lg.leagueName,         lg.leaguePresident, lg.leagueSecretary,
            lg.association,        lg.handicapPercent, lg.handicapBase,
            lg.lastTeam,           lg.bowlersPerTeam,  lg.pointsPerGame,
            lg.pointsForSeries,    lg.averagePeriodOn, lg.mixedLeague,
            lg.averagePeriodGames, lg.scratchLeague,   lg.teamHandicapSupplied};
}

TEST(RulesForm, ANewLeagueStartsWithEveryLabelAndEmptyFields) {
    Scenario s;
    s.keys(toSetup).run();
    EXPECT_TRUE(test::onRulesForm(s)) << s.dump();
    EXPECT_EQ(s.cell(3, 34).bg, 1) << "the title stands in white on blue";
    // 201 and 188 are the upper left and lower right corners of a double-line box in the PC
    // character set, so these two cells fix the form's frame at rows 3 to 22 and columns 5 to 74.
    EXPECT_EQ(s.cell(3, 5).ch, 201);
    EXPECT_EQ(s.cell(22, 74).ch, 188);
    // The arguments are row, first column and width: 39 characters from column 7 end at column 45,
    // just before the field that starts at column 46.
    EXPECT_EQ(s.text(4, 7, 39), "League Name........................... ");
    EXPECT_EQ(s.text(9, 7, 38), "The Ind. Handicap is.................%");
    EXPECT_EQ(s.text(12, 6, 46), "/    Points for  \\  Points awarded per game...");
    EXPECT_EQ(s.text(13, 6, 46), "\\  4th Game only /  Points awarded for series.");
    EXPECT_EQ(s.text(14, 11, 58), "User supply team handicap to a team handicap league (y/n) ");
    EXPECT_EQ(s.text(15, 12, 55), "Some leagues keep the bowlers average for several games");
    EXPECT_EQ(s.text(17, 14, 53), "I wish to keep the average for how many games (0-12) ");
    EXPECT_EQ(s.text(20, 7, 38), "How many bowlers per team (1-5).......");
    EXPECT_EQ(s.text(22, 31, 18), "Press ESC to abort");
    EXPECT_EQ(s.text(23, 28, 23), "Use up arrow to back up");
    EXPECT_EQ(editedRulesField(s), 1);
    EXPECT_EQ(s.text(4, 46, 27), std::string(27, ' '));
    EXPECT_EQ(s.text(20, 46, 2), "  ");
}

// Where each key leads in the ring, on a fresh form.
TEST(RulesForm, TheRingIsWalkedWithEnterUpAndDown) {
    // One walk from a fresh form: the keys to type, the field they must end on and the number of
    // refusals they cause on the way.
    struct Case {
        std::string keys;
        int field;  // being edited afterwards
        int beeps;
    };
    // The fields form a ring of 14, so Up from 1 gives 14 and Down from 14 gives 1. A refused
    // answer leaves the same field open and adds one beep, while plain movement is silent. The
    // walks to field 14 give 2 teams on the way, since field 13 refuses an empty answer.
    const Case cases[] = {
        {"{Up}", 14, 0},
        {"{Up}{Down}", 1, 0},
        {toField(14) + "{Down}", 1, 0},
        {toField(3) + "{Up}{Up}", 1, 0},
        {"Some name{Down}", 2, 0},
        {"Some name{Left}", 1, 0},
        {toField(14) + "{Right}", 14, 0},
        {toField(5) + "y{Enter}", 8, 0},      // a scratch league skips the handicap fields
        {toField(5) + "y{Enter}{Up}", 7, 0},  // which Up still reaches
        {toField(5) + "y{Enter}{Up}{Up}", 6, 0},
        {toField(5) + "x{Enter}", 5, 1},
        {toField(8) + "x{Enter}", 8, 1},
        {toField(11) + "x{Enter}", 11, 1},
        {toField(9) + "3{Left}", 10, 0},  // the points are taken with Left or Right too
        {toField(12) + "5{Right}", 13, 0},
        {toField(12) + "13{Enter}", 12, 1},
        {toField(12) + "12{Enter}", 13, 0},
        {toField(13) + "37{Enter}", 13, 1},
        {toField(13) + "0{Enter}", 13, 1},
        {toField(13) + "{Enter}", 13, 1},
        {toField(13) + "-2{Enter}", 13, 1},
        {toField(13) + "12{Enter}", 14, 0},
        {toField(13) + "2{Enter}6{Enter}", 14, 1},
        {toField(13) + "2{Enter}0{Enter}", 14, 1},
        {toField(13) + "2{Enter}-1{Enter}", 14, 1},
    };
    for (const Case& c : cases) {
        // A new scenario for each case keeps stored answers and the beep count from running over
        // into the next one.
        Scenario s;
        s.keys(toSetup + c.keys).run();
        EXPECT_EQ(editedRulesField(s), c.field) << c.keys << "\n" << s.dump();
        EXPECT_EQ(s.beeps(), c.beeps) << c.keys;
    }
}

TEST(RulesForm, AFieldStoresOnlyOnTheKeysThatTakeIt) {
    Scenario down;
    // Metro is typed in field 1 and left with Down, then Ann is typed in field 2. Left neither
    // stores Ann nor moves on, so both members are still empty when the keys run out.
    down.keys(toSetup + "Metro{Down}Ann{Left}").run();
    EXPECT_EQ(down.league().leagueName, "") << "Down moves on without storing";
    EXPECT_EQ(down.league().leaguePresident, "") << "Left asks the same field again";
    EXPECT_EQ(down.text(4, 46, 5), "Metro") << "the typed text stays on the screen";

    Scenario up;
    // Up abandons the entry as Down does. Had the 12 been stored, lastTeam would be 11.
    up.keys(toSetup + toField(13) + "12{Up}").run();
    EXPECT_EQ(up.league().lastTeam, 0);

    Scenario side;
    // The two points fields differ from the name fields: Left and Right both store here, and both
    // go forward. Left therefore takes the 3 in field 9 and opens field 10, where Right takes the
    // 1.
    side.keys(toSetup + toField(9) + "3{Left}1{Right}").run();
    EXPECT_EQ(side.league().pointsPerGame, 3.0F);
    EXPECT_EQ(side.league().pointsForSeries, 1.0F);
}

TEST(RulesForm, EnterOnTheEmptyFieldsOfANewLeague) {
    Scenario s;
    // The name is filled beforehand to show that Enter on an empty field stores the empty text,
    // rather than leaving the member as it was.
    s.league().leagueName = "left over";
    s.keys(toSetup + toField(13)).run();
    const League& lg = s.league();
    EXPECT_EQ(lg.leagueName, "");
    EXPECT_EQ(lg.association, "");
    EXPECT_EQ(lg.scratchLeague, ruleFlag::no) << "an empty answer counts as no";
    EXPECT_EQ(lg.handicapPercent, 0.0);
    EXPECT_EQ(lg.handicapBase, 0);
    EXPECT_EQ(lg.mixedLeague, ruleFlag::no);
    EXPECT_EQ(lg.pointsPerGame, 0.0F);
    EXPECT_EQ(lg.pointsForSeries, 0.0F);
    EXPECT_EQ(lg.teamHandicapSupplied, "");
    EXPECT_EQ(lg.averagePeriodGames, 0.0F);
    // This flag has no field of its own. It follows the number of games in field 12: 0 games give
    // no here, and 9 games give yes in the next test.
    EXPECT_EQ(lg.averagePeriodOn, ruleFlag::no);
}

TEST(RulesForm, WhatTheFieldsStore) {
    Scenario s;
    // One answer for each of the 14 fields in ring order. The last Enter, on the bowlers per team,
    // brings up the confirmation, which is left unanswered.
    s.keys(toSetup +
           "Metro, Classic{Enter}Ann{Enter}Carl{Enter}Assn{Enter}n{Enter}80{Enter}200{Enter}y{Enter}"
           "2{Enter}1{Enter}y{Enter}9{Enter}12{Enter}5{Enter}")
        .run();
    const League& lg = s.league();
    // The comma becomes an underscore because the data file puts the league's names on one line
    // separated by commas, where a comma inside a name would split it in two.
    EXPECT_EQ(lg.leagueName, "Metro_ Classic");
    EXPECT_EQ(lg.leaguePresident, "Ann");
    EXPECT_EQ(lg.association, "Assn");
    EXPECT_EQ(lg.scratchLeague, ruleFlag::no);
    // The answer is a percentage and is divided by 100 before it is stored, and the field is then
    // redrawn with the fraction to two decimals.
    EXPECT_EQ(lg.handicapPercent, 0.8);
    EXPECT_EQ(s.text(9, 46, 4), "0.80");
    EXPECT_EQ(lg.handicapBase, 200);
    EXPECT_EQ(lg.mixedLeague, ruleFlag::yes);
    EXPECT_EQ(lg.pointsPerGame, 2.0F);
    EXPECT_EQ(lg.pointsForSeries, 1.0F);
    // This member holds the letter itself in upper case, unlike the yes-or-no rules beside it,
    // which hold a ruleFlag.
    EXPECT_EQ(lg.teamHandicapSupplied, "Y");
    EXPECT_EQ(lg.averagePeriodGames, 9.0F);
    EXPECT_EQ(lg.averagePeriodOn, ruleFlag::yes);
    // lastTeam is the index of the last team counted from 0, so 12 teams are stored as 11.
    EXPECT_EQ(lg.lastTeam, 11);
    EXPECT_EQ(lg.bowlersPerTeam, 5);
    EXPECT_EQ(test::bottomBoxText(s), "Is this correct (y/n)?");
}

TEST(RulesForm, ARefusedYesOrNoHasAlreadyTakenEffect) {
    Scenario s;
    s.league().mixedLeague = ruleFlag::yes;
    // The x turns the earlier yes into no before it is refused. Three times Down then leads from
    // field 8 to field 11 without storing, where q is kept as Q and refused as well, which makes
    // two beeps.
    s.keys(toSetup + toField(8) + "x{Enter}" + "{Down}{Down}{Down}q{Enter}").run();
    EXPECT_EQ(s.league().mixedLeague, ruleFlag::no);
    EXPECT_EQ(s.league().teamHandicapSupplied, "Q");
    EXPECT_EQ(s.beeps(), 2);
}

TEST(RulesForm, TheHandicapPercentageIsKeptAsAFraction) {
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    // 0.8 is read as 0.8 percent, so it becomes 0.008 and shows rounded as 0.01. A negative figure
    // is stored undivided, -5 staying -5. The shown text is compared over its own length, so "0"
    // checks just the first character.
    const Case cases[] = {
        {"80", 0.8, "0.80"}, {"0.8", 0.008, "0.01"}, {"33.3", 0.333, "0.33"},
        {"-5", -5, "%-5."},  {"0", 0, "0"},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.keys(toSetup + toField(6) + c.typed + "{Enter}").run();
        EXPECT_DOUBLE_EQ(s.league().handicapPercent, c.stored) << c.typed;
        EXPECT_EQ(s.text(9, 46, 4).substr(0, std::string(c.shown).size()), c.shown) << c.typed;

        // Back on the field, Enter on what it shows keeps the fraction, also when the field shows it
        // rounded.
        Scenario again;
        again.keys(toSetup + toField(6) + c.typed + "{Enter}{Up}{Enter}").run();
        // After 33.3 the field shows 0.33. Reading that text again as a percentage would store
        // 0.0033, so an Enter without typing has to leave the stored 0.333 alone, and the
        // comparison is exact.
        EXPECT_EQ(again.league().handicapPercent, s.league().handicapPercent) << c.typed;
        EXPECT_EQ(editedRulesField(again), 7) << c.typed;
    }

    Scenario retyped;
    // The second figure replaces the 0.80 on the screen instead of being added to it, and it is
    // divided by 100 like the first.
    retyped.keys(toSetup + toField(6) + "80{Enter}{Up}90{Enter}").run();
    EXPECT_DOUBLE_EQ(retyped.league().handicapPercent, 0.9) << "a newly typed figure is a percentage";
}

TEST(RulesForm, AScratchLeagueZeroesTheHandicapRule) {
    Scenario s;
    // The walk fills fields 6 and 7, arrives at 8 and goes up three times to field 5. Answering y
    // there jumps forward to 8 again, past the two fields it has just set to zero.
    s.keys(toSetup + toField(6) + "80{Enter}200{Enter}{Up}{Up}{Up}y{Enter}").run();
    EXPECT_EQ(s.league().scratchLeague, ruleFlag::yes);
    EXPECT_EQ(s.league().handicapPercent, 0.0);
    EXPECT_EQ(s.league().handicapBase, 0);
    // The skipped fields are redrawn as well, so the form does not go on showing 0.80 and 200
    // after the rule has been zeroed.
    EXPECT_EQ(s.text(9, 46, 4), "0.00");
    EXPECT_EQ(s.text(10, 46, 1), "0");
    EXPECT_EQ(editedRulesField(s), 8);
}

TEST(RulesForm, AnOddNumberOfTeamsShowsTheByeNotice) {
    Scenario s;
    // The odd number is refused, so lastTeam keeps its 0. The notice takes the place of the key
    // hints on rows 22 and 23 and stays until a key is pressed.
    s.keys(toSetup + toField(13) + "13{Enter}").run();
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.text(22, 28, 25), "Add a bye or dummy team  ") << s.dump();
    EXPECT_EQ(s.cell(22, 28).bg, 4);
    EXPECT_EQ(s.text(23, 28, 25), "for even number of teams ");
    EXPECT_EQ(s.cell(23, 28).bg, 1);
    EXPECT_EQ(s.league().lastTeam, 0);

    Scenario after;
    // The x is used up by closing the notice and does not reach the field, which is open again and
    // still shows 13.
    after.keys(toSetup + toField(13) + "13{Enter}x").run();
    EXPECT_EQ(after.text(23, 28, 23), "Use up arrow to back up") << "any key brings the hint back";
    EXPECT_EQ(editedRulesField(after), 13);
    EXPECT_EQ(after.text(19, 46, 2), "13");
}

TEST(RulesForm, TheConfirmation) {
    // Four teams of three bowlers satisfy both checked number fields, so these keys end with the
    // confirmation open.
    const std::string filled = toSetup + toField(13) + "4{Enter}3{Enter}";

    Scenario asked;
    asked.keys(filled + "x").run();
    EXPECT_EQ(asked.beeps(), 1) << "only y or n";
    EXPECT_EQ(test::bottomBoxText(asked), "Is this correct (y/n)?");

    Scenario no;
    // A no goes back to the last field, not to the first, and brings back the hint that the
    // question had covered.
    no.keys(filled + "n").run();
    EXPECT_EQ(editedRulesField(no), 14);
    EXPECT_EQ(no.text(23, 28, 23), "Use up arrow to back up");

    Scenario yes;
    yes.keys(filled + "y").run();
    EXPECT_EQ(yes.text(11, 18, 44), "Would you like to start in mid season (y/n) ") << yes.dump();
}

// Up from the first field wraps to the last, so field 14 can be answered before the other fields were
// ever visited: the confirmation is not asked, and a beep sends the secretary to the first field whose
// rule the stored value breaks (a yes-or-no never answered is neither yes nor no).
TEST(RulesForm, TheConfirmationSendsBackToAFieldThatBreaksItsRule) {
    struct Case {
        std::string keys;
        int field;
    };
    // In the first case Up wraps to field 14 past an unanswered field 5. In the second, Down
    // passes field 13 without a number of teams, so the walk breaks its rule there.
    for (const Case& c : {Case{"{Up}2{Enter}", 5}, Case{toField(13) + "{Down}2{Enter}", 13}}) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        s.keys(toSetup + c.keys).run();
        EXPECT_EQ(s.beeps(), 1);
        EXPECT_EQ(editedRulesField(s), c.field) << s.dump();
        EXPECT_NE(test::bottomBoxText(s), "Is this correct (y/n)?");
    }

    Scenario fixed;
    // Sent back to field 5, eight Enters answer fields 5 to 12. Then 4 is given as the number of
    // teams, and Enter on field 14 keeps the 2 typed at the start.
    fixed.keys(toSetup + "{Up}2{Enter}" + test::repeat("{Enter}", 8) + "4{Enter}{Enter}y").run();
    EXPECT_EQ(fixed.text(11, 18, 44), "Would you like to start in mid season (y/n) ") << fixed.dump();
    const League& lg = fixed.league();
    EXPECT_EQ(numberOfTeams(lg), 4);
    EXPECT_EQ(lg.bowlersPerTeam, 2);
    EXPECT_EQ(lg.scratchLeague, ruleFlag::no);
    EXPECT_EQ(lg.mixedLeague, ruleFlag::no);
    EXPECT_EQ(lg.averagePeriodOn, ruleFlag::no);
}

// A minus sign lets an entry grow to four characters past a shorter field; when it is refused, the
// shorter answer typed next clears all of it, so that the form shows the value used.
TEST(RulesForm, AShorterAnswerAfterARefusedSignedOneLeavesNothingOfIt) {
    struct Case {
        std::string keys;
        int row;
        std::string shown;  // columns 46-49
    };
    // The entry -10 takes columns 46 to 48 and -abc takes 46 to 49. Clearing just the width of the
    // new answer would leave "410" or "nabc" on the screen.
    for (const Case& c : {Case{toField(13) + "-10{Enter}4{Enter}", 19, "4   "},
                          Case{toField(5) + "-abc{Enter}n{Enter}", 8, "n   "}}) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        s.keys(toSetup + c.keys).run();
        EXPECT_EQ(s.beeps(), 1);
        EXPECT_EQ(s.text(c.row, 46, 4), c.shown) << s.dump();
        // Column 49 lies beyond these short fields, so it must return to the form's blue
        // background and not keep the white of the field being edited.
        EXPECT_EQ(s.cell(c.row, 49).bg, 1) << "the cleared cells keep the form's colours";
    }
}

TEST(RulesForm, EscapeOrAFunctionKeyLeavesANewLeagueForTheDataFileMenu) {
    for (const char* key : {"{Esc}", "{F1}", "{Home}"}) {
        Scenario s;
        // Metro was taken with Enter before the key that leaves, whereas Ann is still being typed
        // when the form closes.
        s.keys(toSetup + "Metro{Enter}Ann" + key).run();
        EXPECT_TRUE(test::onDataFileMenu(s)) << key << "\n" << s.dump();
        EXPECT_EQ(s.league().leagueName, "Metro") << "what was stored stays";
    }
    Scenario full;
    // The yes-or-no field holds one character and is full after y, a state in which Escape has to
    // work as it does in a field with room left.
    full.keys(toSetup + toField(5) + "y{Esc}").run();
    EXPECT_TRUE(test::onDataFileMenu(full)) << "Escape on a full field gives an empty key code";
}

// Change Handicaps, on a league loaded from its file.
class ChangeHandicaps : public ::testing::Test {
protected:
    // Teams 5 to 12 copy the sample's four, so that loading asks no question.
    static League twelveTeams() {
        League lg = test::sampleLeague();
        lg.lastTeam = 11;
        // The loop must go upwards, since from index 8 on it copies teams it has itself filled:
        // index 8 takes from 4, which took from 0.
        for (int t = 4; t <= lg.lastTeam; ++t) {
            lg.teamName[t] = "Team " + std::to_string(t + 1);
            lg.bowlerName[t] = lg.bowlerName[t - 4];
            lg.sheet[t] = lg.sheet[t - 4];
            lg.teamExtra[t] = lg.teamExtra[t - 4];
        }
        // 0.333 shows as 0.33, so a form that stored its displayed text would be caught by the
        // comparison of the rules.
        lg.handicapPercent = 0.333;
        // The number of games and its flag are set together, as the form itself stores them.
        lg.averagePeriodGames = 9;
        lg.averagePeriodOn = ruleFlag::yes;
        return lg;
    }
    // With a data file present the second Enter opens that league instead of STARTUP, and 9 in the
    // main menu leads to the form.
    static constexpr const char* toForm = "{Enter}{Enter}9{Enter}";
};

TEST_F(ChangeHandicaps, ShowsTheCurrentValues) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", twelveTeams()).keys(toForm).run();
    ASSERT_TRUE(test::onRulesForm(s)) << s.dump();
    EXPECT_EQ(s.text(4, 46, 13), "Tuesday Mixed");
    EXPECT_EQ(s.text(7, 46, 19), "County Bowling Assn");
    EXPECT_EQ(s.text(8, 46, 1), "N");
    EXPECT_EQ(s.text(9, 46, 4), "0.33");
    // Numbers are drawn with a blank on either side, the first in the sign's place, so the text
    // starts at column 45 while the field's digits start at 46.
    EXPECT_EQ(s.text(10, 45, 5), " 200 ");
    EXPECT_EQ(s.text(11, 46, 1), "Y");
    EXPECT_EQ(s.text(12, 52, 3), " 2 ");
    EXPECT_EQ(s.text(13, 52, 3), " 1 ");
    EXPECT_EQ(s.text(14, 69, 1), "N");
    EXPECT_EQ(s.text(17, 67, 4), " 9  ");
    EXPECT_EQ(s.text(19, 45, 4), " 12 ");
    EXPECT_EQ(s.text(20, 46, 3), " 3 ");
    EXPECT_EQ(s.app().run.rulesMode, RulesMode::changeHandicaps);
    // Opening the form is enough to mark the league as changed. No field has been answered at this
    // point.
    EXPECT_EQ(s.app().run.saveState, SaveState::changed);
}

TEST_F(ChangeHandicaps, EnterOnEveryFieldKeepsEveryValue) {
    // The second league has zero, no and Y where the first has other values, to show that an Enter
    // does not mistake a stored zero for an unanswered field.
    League scratch = test::sampleLeague();
    scratch.scratchLeague = ruleFlag::yes;
    scratch.handicapPercent = 0;
    scratch.handicapBase = 0;
    scratch.teamHandicapSupplied = "Y";
    scratch.pointsPerGame = 0;
    scratch.mixedLeague = ruleFlag::no;
    for (const League& before : {twelveTeams(), scratch}) {
        Scenario s;
        // A scratch league skips two fields.
        const int fields = before.scratchLeague == ruleFlag::yes ? 12 : 14;
        // The walk is 14 Enters, or 12 when fields 6 and 7 are skipped. One too many would fall on
        // the confirmation instead of a field.
        s.withLeagueFile("JAN05.LGD", before).keys(toForm + test::repeat("{Enter}", fields) + "y").run();
        EXPECT_TRUE(test::onMainMenu(s)) << s.dump();
        EXPECT_EQ(rulesOf(s.league()), rulesOf(before)) << before.leagueName;
        EXPECT_EQ(s.beeps(), 0);
    }
}

TEST_F(ChangeHandicaps, EscapeOrAFunctionKeyGoesToTheMainMenuWithWhatWasStored) {
    for (const char* key : {"{Esc}", "{F1}"}) {
        Scenario s;
        // The conversion to std::string is needed because two plain C strings cannot be joined
        // with +. Bo is typed but not entered, so the president from the file must survive.
        s.withLeagueFile().keys(std::string(toForm) + "Friday Five{Enter}Bo" + key).run();
        EXPECT_TRUE(test::onMainMenu(s)) << key << "\n" << s.dump();
        EXPECT_EQ(s.league().leagueName, "Friday Five") << key;
        EXPECT_EQ(s.league().leaguePresident, "Ann Baker") << key;
        EXPECT_EQ(s.app().run.saveState, SaveState::changed) << "Quit then warns about unsaved data";
    }
}

TEST_F(ChangeHandicaps, InputScoresNextGivesNoUnsavedWarning) {
    Scenario s;
    // The y confirms the form and returns to the main menu, where 1 goes on to the scores. By then
    // rulesMode is back at newLeague.
    s.withLeagueFile().keys(toForm + test::repeat("{Enter}", 14) + "y" + "1{Enter}").run();
    EXPECT_EQ(s.text(10, 27, 12), "Date Bowled:") << s.dump();
    EXPECT_EQ(s.app().run.rulesMode, RulesMode::newLeague);

    Scenario quit;
    // The same walk with Q in place of 1 shows the difference: the changed rules hold the program
    // open with a warning.
    quit.withLeagueFile().keys(toForm + test::repeat("{Enter}", 14) + "yQ{Enter}").run();
    EXPECT_FALSE(quit.ended()) << "Quit warns that the changed rules are not saved";
    EXPECT_NE(quit.row(12).find("Data was not been saved"), std::string::npos) << quit.dump();
}

TEST_F(ChangeHandicaps, AScratchLeagueShowsItsHandicapRuleAsZero) {
    League lg = test::sampleLeague();
    lg.scratchLeague = ruleFlag::yes;  // a file from elsewhere that kept a handicap rule
    Scenario s;
    // No field is answered after the form opens, so the zeros come from opening it. The last two
    // checks show that the league itself is changed and not just its display.
    s.withLeagueFile("JAN05.LGD", lg).keys(toForm).run();
    EXPECT_EQ(s.text(8, 46, 1), "Y");
    EXPECT_EQ(s.text(9, 46, 4), "0.00");
    EXPECT_EQ(s.text(10, 46, 1), "0");
    EXPECT_EQ(s.league().handicapPercent, 0.0);
    EXPECT_EQ(s.league().handicapBase, 0);
}

}  // namespace
}  // namespace veltro
