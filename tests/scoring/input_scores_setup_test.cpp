/*
 * Drives the start of a week's entry, from the unsaved-work warnings through the date, the lane
 * pairing and the substitute count, and the close after the last lane. Most tests queue keys and
 * call inputScores directly. When the queue runs dry in front of a question, ScriptEnded is
 * thrown, and the test then reads the screen, the league and the run flags as they stand at that
 * question. A plain return means the command ended by itself. The later tests set up the league
 * and week fields by hand and call one step alone, so the order of steps matters less there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frame/main_menu.h"
#include "platform/virtual_terminal.h"
#include "scoring/week_setup.h"
#include "scoring/week_subs.h"
#include "screen/ui.h"
#include "support/league_builder.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

// Eight teams of two bowlers, just loaded: nothing unsaved, no recap pending.
void eightTeams(Scenario& s) {
    // The builder names the teams "Team 1" to "Team 8" while the league numbers them from 0, so
    // Team 8 is index 7 throughout these tests.
    s.league() = LeagueBuilder().teams(8, 2).buildNamed();
    s.app().run.saveState = SaveState::saved;
    // False keeps the refresh of averages and handicaps from running before the date, so figures a
    // test sets by hand stay as set.
    s.app().run.savedThisRun = false;
}

// The second Enter is an empty answer to the y/n question, which counts as yes; the next key goes
// to the pairing of lane 1.
constexpr const char* dateAccepted = "Jan 12{Enter}{Enter}";

bool onDateScreen(const Scenario& s) {
    return s.text(10, 27, 12) == "Date Bowled:";
}

// A lane below 10 gets a leading blank, so the question has the same 28 characters for one or two
// digits, the length the tests read from row 23.
std::string laneQuestion(int lane) {
    return std::string("What team bowled on lane ") + (lane < 10 ? " " : "") + std::to_string(lane) + ":";
}

// Row 12 of the screen when the first key of the script was read: where a warning stands.
struct FirstScreen {
    // The hook keeps this object's address and a reference to the scenario, so it must stay in
    // place, uncopied, until the keys have been read. Set it up before the command runs, or the
    // first key is missed.
    explicit FirstScreen(Scenario& s) {
        s.terminal().beforeKey = [this, &s](int key) {
            if (key == 0) row12 = s.text(12, 1, 80);
        };
    }
    // Stays empty when no key is read, which is different from a blank row.
    std::optional<std::string> row12;
};

// Changed data gives the unsaved warning; data saved or abandoned with the recap pending gives the
// recap warning; after Change Handicaps neither comes, though both flags are set. Only y or Y goes
// on: n, x and a bare Enter all leave.
TEST(InputScores, WarnsAboutUnsavedWorkAsTheRunFlagsStand) {
    struct Case {
        const char* what;
        SaveState saveState;
        bool recapPending;
        RulesMode rulesMode;
        const char* answer;
        std::string_view warning;  // empty: none
        bool goesOn;
    };
    const Case cases[] = {
        {"right after a load", SaveState::saved, false, RulesMode::newLeague, "", "", true},
        {"a second time without saving, not going on", SaveState::changed, true, RulesMode::newLeague,
         "n{Enter}", unsavedWarning, false},
        {"a second time without saving, going on", SaveState::changed, true, RulesMode::newLeague, "y{Enter}",
         unsavedWarning, true},
        {"after a save without the recap, not going on", SaveState::saved, true, RulesMode::newLeague,
         "x{Enter}", recapWarning, false},
        {"after a save without the recap, going on", SaveState::saved, true, RulesMode::newLeague, "Y{Enter}",
         recapWarning, true},
        {"after abandoning at the confirmation", SaveState::abandoned, true, RulesMode::newLeague, "{Enter}",
         recapWarning, false},
        {"right after Change Handicaps", SaveState::changed, true, RulesMode::changeHandicaps, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        eightTeams(s);
        League& lg = s.league();
        RunState& run = s.app().run;
        run.saveState = c.saveState;
        run.recapPending = c.recapPending;
        run.rulesMode = c.rulesMode;
        // Starts as sorted so that the reset to 0 on going on, and its absence on leaving, can
        // both be seen.
        lg.standingsSorted = 1;
        FirstScreen first(s);
        s.keys(c.answer);
        if (c.goesOn) {
            // Going on reaches the date with no keys left, hence the exception. In the other
            // branch the call must return, so an exception there fails the test.
            EXPECT_THROW(inputScores(s.app()), ScriptEnded);
            EXPECT_TRUE(onDateScreen(s)) << s.dump();
            EXPECT_EQ(run.saveState, SaveState::changed);
            EXPECT_TRUE(run.recapPending);
            EXPECT_EQ(lg.standingsSorted, 0);
            // Going on puts the mode back, so the silence after Change Handicaps lasts for one
            // start only.
            EXPECT_EQ(run.rulesMode, RulesMode::newLeague);
        } else {
            inputScores(s.app());
            EXPECT_EQ(run.saveState, c.saveState) << "nothing changed";
            EXPECT_EQ(run.recapPending, c.recapPending);
            EXPECT_EQ(lg.standingsSorted, 1);
        }
        if (c.warning.empty()) {
            // These cases queue no keys, so the row may never have been captured; both an empty
            // optional and a row without a warning pass.
            EXPECT_FALSE(first.row12 && first.row12->find("Warning") != std::string::npos);
        } else {
            ASSERT_TRUE(first.row12);
            EXPECT_NE(first.row12->find(c.warning), std::string::npos) << *first.row12;
        }
    }
}

// The label fills columns 27 to 38, the date field the 15 columns 39 to 53, and the right border
// stands at 54.
TEST(InputScores, AsksTheDateBowled) {
    Scenario s;
    eightTeams(s);
    EXPECT_THROW(inputScores(s.app()), ScriptEnded);
    EXPECT_EQ(s.cell(9, 25).ch, 201);
    EXPECT_EQ(s.cell(11, 54).ch, 188);
    EXPECT_EQ(s.cell(10, 27).bg, 4);
    EXPECT_EQ(s.cell(10, 39).bg, 7) << "the date is typed right after the label";
    EXPECT_EQ(s.cell(10, 53).bg, 7);
    EXPECT_EQ(s.cell(10, 54).ch, 186);

    Scenario q;
    eightTeams(q);
    q.keys("Jan 12{Enter}");
    EXPECT_THROW(inputScores(q.app()), ScriptEnded);
    EXPECT_EQ(q.text(22, 31, 18), "Press ESC to abort");
    EXPECT_EQ(q.text(23, 28, 23), "Is this correct (y/n)? ");
    EXPECT_EQ(q.text(10, 39, 6), "Jan 12");
}

TEST(InputScores, EscapeAtTheDateOrItsQuestionEndsTheCommand) {
    struct Case {
        const char* keys;
        SaveState saveState;
    };
    // Escape at the date keeps the week marked as begun; at the question it marks it as abandoned,
    // so that the next Input Scores does not warn about unsaved data.
    const Case cases[] = {{"Jan 12{Esc}", SaveState::changed}, {"Jan 12{Enter}{Esc}", SaveState::abandoned}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        eightTeams(s);
        s.keys(c.keys);
        inputScores(s.app());
        // What was typed is stored even when Escape, not Enter, ends the date field.
        EXPECT_EQ(s.league().dateBowled, "Jan 12");
        EXPECT_EQ(s.app().run.saveState, c.saveState);
        // Abandoning resets only the save state. The recap stays pending, so the next start shows
        // the recap warning instead.
        EXPECT_TRUE(s.app().run.recapPending);
        EXPECT_EQ(s.keysLeft(), 0);
    }
}

// This question takes a typed line ended by Enter, and everything but n or N, even an empty line,
// accepts the date. Both outcomes then wait for another key, so the script runs out either way.
TEST(InputScores, OnlyNAsksTheDateAgain) {
    struct Case {
        const char* answer;
        bool again;
    };
    const Case cases[] = {{"n", true}, {"N", true}, {"x", false}, {"y", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Scenario s;
        eightTeams(s);
        s.keys(std::string("Jan 12{Enter}") + c.answer + "{Enter}");
        EXPECT_THROW(inputScores(s.app()), ScriptEnded);
        EXPECT_EQ(onDateScreen(s), c.again) << s.dump();
        if (c.again) {
            EXPECT_EQ(s.text(10, 39, 15), std::string(15, ' ')) << "a fresh date field";
        } else {
            EXPECT_EQ(s.text(2, 33, 14), "[ Pair Teams ]");
        }
    }
}

// After a save in the same run, every new week starts from refreshed averages and handicaps, and
// going back to the date runs the refresh again.
TEST(InputScores, AfterASaveTheRefreshRunsBeforeEachDate) {
    Scenario s;
    eightTeams(s);
    League& lg = s.league();
    s.app().run.savedThisRun = true;
    // The row gives access to the league's own figures, so what is written through it reaches the
    // refresh, and the hook below reads the current values through it.
    const auto bowler = bowlerFigures(lg, 0, 1);
    bowler.gamesBowled() = 3;
    bowler.grandTotal() = 450;  // average 150, handicap 40
    lg.subCount = 1;
    // Set apart from the list's count of 1, so that the refresh has to bring it up to 1.
    s.app().week.workingSubCount = 0;
    std::optional<float> before;
    s.terminal().beforeKey = [&](int key) {
        // Keys count from 0 and {Enter} is one key: "Jan 12" is 0 to 5, its Enter 6, the answer 7.
        // By then the first refresh has given 40; the 99 written over it can only turn back into
        // 40 through a second refresh.
        if (key == 7) {  // the "n"
            before = bowler.handicapUsed();
            bowler.handicapUsed() = 99;
        }
    };
    s.keys("Jan 12{Enter}n{Enter}");
    EXPECT_THROW(inputScores(s.app()), ScriptEnded);
    ASSERT_TRUE(before);
    EXPECT_EQ(*before, 40);
    EXPECT_EQ(bowler.handicapUsed(), 40);
    EXPECT_EQ(s.app().week.workingSubCount, 1);
    EXPECT_TRUE(onDateScreen(s));

    Scenario unsaved;
    eightTeams(unsaved);
    bowlerFigures(unsaved.league(), 0, 1).gamesBowled() = 3;
    bowlerFigures(unsaved.league(), 0, 1).grandTotal() = 450;
    EXPECT_THROW(inputScores(unsaved.app()), ScriptEnded);
    EXPECT_EQ(bowlerFigures(unsaved.league(), 0, 1).handicapUsed(), 0) << "no refresh before the first save";
}

// Entries fill two columns from row 3, odd places at column 15 and even ones at 46. Eight teams
// therefore take rows 3 to 6, with the bottom border on row 7.
TEST(ShowTeamList, ListsTheTeamsByNumberOrThePairsByLane) {
    Scenario s;
    eightTeams(s);
    League& lg = s.league();
    lg.teamName[4] = "Pin Pals";
    showTeamList(s.app(), "[ Pair Teams ]");
    EXPECT_EQ(s.text(2, 33, 14), "[ Pair Teams ]");
    EXPECT_EQ(s.cell(2, 33).bg, 4);
    EXPECT_EQ(s.cell(2, 5).ch, 201);
    EXPECT_EQ(s.cell(7, 5).ch, 200) << "8 teams: the box ends on row 7";
    EXPECT_EQ(s.cell(7, 74).ch, 188);
    EXPECT_EQ(s.text(3, 15, 9), " 1 Team 1");
    EXPECT_EQ(s.text(3, 46, 9), " 2 Team 2");
    EXPECT_EQ(s.text(5, 15, 11), " 5 Pin Pals");
    EXPECT_EQ(s.text(6, 46, 9), " 8 Team 8");
    EXPECT_EQ(s.cell(3, 15).bg, 1);

    // Lanes and teams both count from 0: lane 3 is lanes[2], which is 4, so Pin Pals, number 5,
    // moves to row 4 on the left.
    const int16 lanes[] = {7, 0, 4, 2, 1, 6, 3, 5};
    for (int lane = 0; lane <= 7; ++lane) lg.laneTeam[lane] = lanes[lane];
    // A request for one list only: showTeamList clears it after use, so it has to be set again
    // before each list by lane.
    s.app().week.showOpponents = 1;
    showTeamList(s.app(), "[ Opponents ]");
    EXPECT_EQ(s.text(2, 34, 13), "[ Opponents ]");
    EXPECT_EQ(s.text(3, 15, 9), " 8 Team 8");
    EXPECT_EQ(s.text(3, 46, 9), " 1 Team 1");
    EXPECT_EQ(s.text(4, 15, 11), " 5 Pin Pals");
    EXPECT_EQ(s.text(6, 46, 9), " 6 Team 6");
    EXPECT_EQ(s.app().week.showOpponents, 0) << "the next list is by number again";
}

// Teams 5 and 6 share row 5, so both stars land there, each in the column just before its two-wide
// number. The typed numbers are stored less one, as 4 and 5.
TEST(LanePairing, AsksEachLaneAndStarsTheTeamsGiven) {
    Scenario s;
    eightTeams(s);
    s.keys(dateAccepted).keys("5{Enter}6{Enter}");
    EXPECT_THROW(inputScores(s.app()), ScriptEnded);
    EXPECT_EQ(s.text(23, 26, 28), laneQuestion(3));
    EXPECT_EQ(s.cell(23, 26).bg, 4);
    EXPECT_EQ(s.cell(22, 24).ch, 201);
    EXPECT_EQ(s.cell(24, 57).ch, 188);
    EXPECT_EQ(s.text(5, 14, 2), "* ");
    EXPECT_EQ(s.text(5, 45, 2), "* ");
    EXPECT_EQ(s.text(3, 14, 1), " ");
    EXPECT_EQ(s.league().laneTeam[0], 4);
    EXPECT_EQ(s.league().laneTeam[1], 5);
}

// With eight teams the valid numbers are 1 to 8. Each refused answer beeps once, after Enter and
// not per character, and the same lane is asked again; a leading blank, as in " 3", is accepted.
TEST(LanePairing, RefusesAnythingButATeamNumber) {
    for (const char* answer : {"0", "-1", "9", "", "x", "99"}) {
        SCOPED_TRACE(answer);
        Scenario s;
        eightTeams(s);
        s.keys(dateAccepted).keys(answer).keys("{Enter}");
        EXPECT_THROW(inputScores(s.app()), ScriptEnded);
        EXPECT_EQ(s.beeps(), 1);
        EXPECT_EQ(s.text(23, 26, 28), laneQuestion(1));
    }
    Scenario s;
    eightTeams(s);
    s.keys(dateAccepted).keys(" 3{Enter}");
    EXPECT_THROW(inputScores(s.app()), ScriptEnded);
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(s.league().laneTeam[0], 2);
    EXPECT_EQ(s.text(23, 26, 28), laneQuestion(2));
}

// The repeated team is caught on lane 3, after teams 3 and 4 were starred on row 4. Those two
// stars tell whether the pairing was kept or begun afresh.
TEST(LanePairing, ATeamGivenTwiceIsAskedAgainOrThePairingStartsOver) {
    Scenario s;
    eightTeams(s);
    s.keys(dateAccepted).keys("3{Enter}4{Enter}3{Enter}");
    EXPECT_THROW(inputScores(s.app()), ScriptEnded);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.text(23, 26, 30), "Already assigned ESC or Enter ");

    // Enter: the lanes given stand and the same lane is asked again.
    Scenario enter;
    eightTeams(enter);
    enter.keys(dateAccepted).keys("3{Enter}4{Enter}3{Enter}{Enter}");
    EXPECT_THROW(inputScores(enter.app()), ScriptEnded);
    EXPECT_EQ(enter.text(23, 26, 28), laneQuestion(3));
    EXPECT_EQ(enter.text(4, 14, 1), "*");
    EXPECT_EQ(enter.text(4, 45, 1), "*");

    // Escape: a fresh list, from lane 1.
    Scenario esc;
    eightTeams(esc);
    esc.keys(dateAccepted).keys("3{Enter}4{Enter}3{Enter}{Esc}");
    EXPECT_THROW(inputScores(esc.app()), ScriptEnded);
    EXPECT_EQ(esc.text(23, 26, 28), laneQuestion(1));
    EXPECT_EQ(esc.text(4, 14, 1), " ") << "the stars are gone";
    EXPECT_EQ(esc.text(4, 45, 1), " ");
}

// Unlike the date's question, this one acts on a single key without Enter, and keys other than y
// and n beep and leave it standing.
TEST(LanePairing, TheOpponentsAreConfirmedWithYOrPairedAgainWithN) {
    const char* allLanes = "8{Enter}1{Enter}5{Enter}3{Enter}2{Enter}7{Enter}4{Enter}6{Enter}";
    Scenario s;
    eightTeams(s);
    s.keys(dateAccepted).keys(allLanes);
    EXPECT_THROW(inputScores(s.app()), ScriptEnded);
    EXPECT_EQ(s.text(2, 34, 13), "[ Opponents ]");
    EXPECT_EQ(s.text(3, 15, 9), " 8 Team 8");
    EXPECT_EQ(s.text(3, 46, 9), " 1 Team 1");
    EXPECT_EQ(s.text(6, 46, 9), " 6 Team 6");
    EXPECT_EQ(s.text(23, 28, 23), "Is this correct (y/n)? ");

    Scenario n;
    eightTeams(n);
    n.keys(dateAccepted).keys(allLanes).keys("x{Enter}n");
    EXPECT_THROW(inputScores(n.app()), ScriptEnded);
    EXPECT_EQ(n.beeps(), 2) << "the question takes one key: x and Enter both beep";
    EXPECT_EQ(n.text(2, 33, 14), "[ Pair Teams ]");
    EXPECT_EQ(n.text(23, 26, 28), laneQuestion(1));

    // Yes: last week's substitute games are cleared and the first lane's team comes up.
    Scenario y;
    eightTeams(y);
    League& lg = y.league();
    lg.subCount = 2;
    y.app().week.workingSubCount = 2;
    // Sub 3 lies past the count of 2, so its game must survive; sub 2's season total shows that
    // only the week's games are cleared.
    for (int sub : {1, 2, 3}) subFigures(lg, sub).game(2) = 150;
    subFigures(lg, 2).grandTotal() = 900;
    y.keys(dateAccepted).keys(allLanes).keys("y");
    EXPECT_THROW(inputScores(y.app()), ScriptEnded);
    EXPECT_EQ(subFigures(lg, 1).game(2), 0);
    EXPECT_EQ(subFigures(lg, 2).game(2), 0);
    EXPECT_EQ(subFigures(lg, 2).grandTotal(), 900);
    EXPECT_EQ(subFigures(lg, 3).game(2), 150) << "not on the list";
    // Lane 1 was given team 8, so index 7 comes up first, not the first team by number.
    EXPECT_EQ(y.app().week.currentTeam, 7);
    EXPECT_EQ(y.text(4, 37, 6), "Team 8");
    EXPECT_EQ(y.text(23, 22, 35), "How many subs? <ENTER> for no subs ");
}

// A new substitute takes the row after the working count. With that count left at 0, Ned would
// overwrite Sam in row 1; raised to the list's 2 first, it puts him in row 3.
TEST(InputScores, NewSubsGoPastTheListEvenWithoutTheRefresh) {
    Scenario s;
    League& lg = s.league();
    lg = LeagueBuilder().subs(2).buildNamed();
    s.app().run.saveState = SaveState::saved;
    s.app().run.savedThisRun = false;
    lg.subName[1] = "Sam Sub";
    lg.subName[2] = "Sue Sub";
    s.app().week.workingSubCount = 0;  // as a load that stopped part-way leaves it
    // After the pairing: one substitute, then 0 for a new one, then the name.
    s.keys(dateAccepted).keys("1{Enter}2{Enter}Y").keys("1{Enter}0{Enter}Ned New{Enter}");
    EXPECT_THROW(inputScores(s.app()), ScriptEnded);
    EXPECT_EQ(lg.subName[1], "Sam Sub");
    EXPECT_EQ(lg.subName[3], "Ned New");
    EXPECT_EQ(s.app().week.workingSubCount, 3);
}

// The team comes from the current lane, and the slots cleared run from firstSlotToClear to the two
// bowlers plus last week's one sub, that is 1 to 3. It goes on to ask for keys, so each call ends
// with ScriptEnded.
TEST(ClearTeamGames, ClearsTheTeamsGamesUpToLastWeeksSubsAndTakesTheRestartCopies) {
    Scenario s;
    eightTeams(s);
    League& lg = s.league();
    WeekEntry& w = s.app().week;
    lg.laneTeam[3] = 6;
    w.currentLane = 3;
    lg.weekSubCount[6] = 1;  // last week's
    // The three counts, 4, 1 and 5, all differ, so a restart copy taken from the wrong one would
    // show.
    lg.subCount = 4;
    w.workingSubCount = 5;
    for (int slot = 1; slot <= 4; ++slot) test::setGames(lg, 6, slot, 100, 110, 120);
    bowlerFigures(lg, 6, 1).series() = 330;

    w.firstSlotToClear = 1;
    EXPECT_THROW(clearTeamGames(s.app()), ScriptEnded);
    EXPECT_EQ(w.currentTeam, 6);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(bowlerFigures(lg, 6, slot).game(1), 0) << slot;
        EXPECT_EQ(bowlerFigures(lg, 6, slot).game(3), 0) << slot;
    }
    EXPECT_EQ(bowlerFigures(lg, 6, 4).game(1), 100) << "past the slots the team had";
    EXPECT_EQ(bowlerFigures(lg, 6, 1).series(), 330) << "only the games";
    EXPECT_EQ(w.restartSubCount, 4);
    EXPECT_EQ(w.restartWeekSubs, 1);
    EXPECT_EQ(w.restartWorkingSubs, 5);

    // Entering the substitutes again clears only their rows.
    test::setGames(lg, 6, 1, 100, 110, 120);
    test::setGames(lg, 6, 3, 100, 110, 120);
    // Slots 1 and 2 are the regular bowlers, so the substitutes' rows begin at 3.
    w.firstSlotToClear = 3;
    EXPECT_THROW(clearTeamGames(s.app()), ScriptEnded);
    EXPECT_EQ(bowlerFigures(lg, 6, 1).game(1), 100);
    EXPECT_EQ(bowlerFigures(lg, 6, 3).game(1), 0);
}

// Past the last lane the week is closed with the Stand by and Sorting boxes shown in turn, and the
// screen is left cleared for the main menu.
TEST(StartTeamEntry, PastTheLastLaneClosesTheWeek) {
    Scenario s;
    eightTeams(s);
    League& lg = s.league();
    lg.subCount = 1;
    // One more than the list's count, so the close has to carry it over to the league.
    s.app().week.workingSubCount = 2;
    printAt(s.app().ui, 12, 1, "left over");
    const int presentsBefore = s.terminal().presents;
    // Eight lanes are numbered 0 to 7, so 8 is the first past the end. False tells the caller that
    // no team is left to enter; no keys are queued, so asking for one would throw.
    EXPECT_FALSE(startTeamEntry(s.app(), 8));
    EXPECT_EQ(s.terminal().presents, presentsBefore + 2);
    EXPECT_EQ(s.row(12), std::string(80, ' ')) << "the screen is left cleared for the main menu";
    EXPECT_EQ(lg.subCount, 2) << "the week was closed";
    EXPECT_EQ(lg.standingsSorted, 1);
    EXPECT_EQ(s.keysLeft(), 0);
}

}  // namespace
}  // namespace veltro
