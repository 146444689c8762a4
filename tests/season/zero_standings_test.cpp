/*
 * Runs the menu command that zeroes the team standings through scripted keys and checks the
 * screen, the league in memory and the file saved afterwards. The baseline comes from a separate
 * run that stops after loading, and the league left by the command is held against it. A helper
 * compares the league's names and figures but accepts whatever values the three standings figures
 * have, so each test checks those itself. In each run the file, the keys and the key hook have to
 * be set before the run starts, and screen and league are read after it.
 */
#include "season/zero_standings.h"

#include <gtest/gtest.h>

#include <string>

#include "league/data_file.h"
#include "screen/boxes.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// Loads the newest file and chooses Zero Team Standings.
constexpr const char* toQuestion = "{Enter}{Enter}8{Enter}";

// The title counts with its spacing, 19 cells in all. Finding it after an answer shows that the
// command has ended and handed control back.
bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}

// The sample league as it stands once loaded, before any command.
League loadedSample() {
    // Sends the two Enters that begin toQuestion and stops before the 8, so both runs load the
    // same data. The league is returned by value because the scenario goes away with this
    // function.
    Scenario s;
    s.withLeagueFile().keys("{Enter}{Enter}").run();
    return s.league();
}

// Everything but the three team standings figures is as it was.
void expectOnlyStandingsDiffer(const League& after, const League& before) {
    // Runs to the highest team index the league can hold, not just to lastTeam, so a stray write
    // into an unused team's names or bowler rows shows up too.
    for (int t = 0; t <= maxTeamIndex; ++t) {
        EXPECT_EQ(after.teamName[t], before.teamName[t]) << t;
        // The team's row as it was, but for the three figures taken from after.
        League expected;
        // Both stores are copied before the three figures are written. The other way round, the
        // copy would put the old figures back.
        expected.sheet[t][0] = before.sheet[t][0];
        expected.teamExtra[t] = before.teamExtra[t];
        teamFigures(expected, t).grandTotal() = teamFigures(after, t).grandTotal();
        teamFigures(expected, t).gamesWon() = teamFigures(after, t).gamesWon();
        teamFigures(expected, t).gamesBowled() = teamFigures(after, t).gamesBowled();
        EXPECT_EQ(after.sheet[t][0], expected.sheet[t][0]) << t;
        EXPECT_EQ(after.teamExtra[t], expected.teamExtra[t]) << t;
        // Slot 0 is the team's own row, compared above, so the bowlers start at 1.
        for (int slot = 1; slot <= maxSlot; ++slot) {
            EXPECT_EQ(after.bowlerName[t][slot], before.bowlerName[t][slot]);
            EXPECT_EQ(after.sheet[t][slot], before.sheet[t][slot]) << t << " slot " << slot;
        }
    }
    EXPECT_EQ(after.subName, before.subName);
    EXPECT_EQ(after.subSheet, before.subSheet);
    EXPECT_EQ(after.highName, before.highName);
    EXPECT_EQ(after.highScore, before.highScore);
}

TEST(ZeroTeamStandings, AsksOnTheCyanScreen) {
    Scenario s;
    s.withLeagueFile().keys(toQuestion).run();
    // The trailing blank counts in the width: the question is 22 cells long and is centred as
    // such.
    const std::string question = "Zero games won (y/n)? ";
    EXPECT_EQ(s.text(23, centredColumn(question.size()), static_cast<int>(question.size())), question)
        << s.dump();
    EXPECT_EQ(s.cell(23, centredColumn(question.size())).bg, 4);
    EXPECT_EQ(s.cell(1, 1).bg, 3);
    EXPECT_EQ(s.cell(12, 40).ch, ' ');
}

TEST(ZeroTeamStandings, YesZeroesEveryTeamAndRebuildsTheOrderAndNothingElse) {
    const League before = loadedSample();
    // Without wins to begin with, the checks for zero below would pass even if the command did
    // nothing.
    ASSERT_NE(teamFigures(before, 3).gamesWon(), 0.0F);

    Scenario s;
    s.withLeagueFile();
    // Flags that no other command leaves, and a stale order claimed current, just before choice 8.
    s.terminal().beforeKey = [&s](int key) {
        // Keys count from 0: the two Enters are 0 and 1, and the 8 is 2. By then the file is
        // loaded, so loading cannot overwrite what is planted here.
        if (key != 2) return;
        League& lg = s.league();
        s.app().run.saveState = SaveState::abandoned;
        s.app().run.recapPending = true;
        // Puts the names in reverse, so with lastTeam 3 position 0 gets the name of team 3. A
        // command that trusted the flag set below would leave this order standing.
        for (int p = 0; p <= lg.lastTeam; ++p) lg.standingsName[p] = lg.teamName[lg.lastTeam - p];
        lg.standingsSorted = 1;
    };
    s.keys(toQuestion).keys("y").run();
    ASSERT_TRUE(onMainMenu(s)) << s.dump();

    const League& lg = s.league();
    for (int t = 0; t <= lg.lastTeam; ++t) {
        EXPECT_EQ(teamFigures(lg, t).grandTotal(), 0.0F) << t;
        EXPECT_EQ(teamFigures(lg, t).gamesWon(), 0.0F) << t;
        EXPECT_EQ(teamFigures(lg, t).gamesBowled(), 0.0F) << t;
    }
    expectOnlyStandingsDiffer(lg, before);
    EXPECT_EQ(s.app().run.saveState, SaveState::abandoned);
    EXPECT_TRUE(s.app().run.recapPending);

    // All keys level: the exchange sort never swaps, so the teams stand in their own order.
    EXPECT_EQ(lg.standingsSorted, 1);
    for (int p = 0; p <= lg.lastTeam; ++p) {
        // The planted order was reversed, so finding the teams in their own order shows that the
        // list was built again.
        EXPECT_EQ(lg.standingsName[p], lg.teamName[p]) << p;
        EXPECT_EQ(lg.standingsKey[p], (std::array<single, 3>{0, 0, 0})) << p;
    }
}

TEST(ZeroTeamStandings, TheZeroedStandingsGoIntoTheNextSave) {
    Scenario s;
    // Y answers the question, 3 is the next menu choice, and JAN and 12 make up the name JAN12.LGD
    // read back below.
    s.withLeagueFile().keys(toQuestion).keys("Y3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    League saved;
    readLeagueBytes(saved, s.fileBytes("JAN12.LGD"));
    const League before = loadedSample();
    for (int t = 0; t <= saved.lastTeam; ++t) {
        EXPECT_EQ(teamFigures(saved, t).grandTotal(), 0.0F) << t;
        EXPECT_EQ(teamFigures(saved, t).gamesWon(), 0.0F) << t;
        EXPECT_EQ(teamFigures(saved, t).gamesBowled(), 0.0F) << t;
        for (int b = 1; b <= saved.bowlersPerTeam; ++b) {
            // The bowlers keep their own pins and games; only the team's totals are cleared.
            EXPECT_EQ(bowlerFigures(saved, t, b).grandTotal(), bowlerFigures(before, t, b).grandTotal());
            EXPECT_EQ(bowlerFigures(saved, t, b).gamesBowled(), bowlerFigures(before, t, b).gamesBowled());
        }
    }
}

TEST(ZeroTeamStandings, AnyOtherAnswerLeavesEveryFigureAsItWas) {
    const League before = loadedSample();
    // Escape and Enter count as a no, and so does a letter that is neither y nor n: it is not
    // asked again.
    for (const char* answer : {"n", "N", "x", "{Esc}", "{Enter}"}) {
        Scenario s;
        s.withLeagueFile().keys(toQuestion).keys(answer).run();
        EXPECT_TRUE(onMainMenu(s)) << answer << "\n" << s.dump();
        expectOnlyStandingsDiffer(s.league(), before);
        for (int t = 0; t <= before.lastTeam; ++t) {
            // The helper lets the three standings figures differ, so the team's rows are compared
            // whole here.
            EXPECT_EQ(s.league().sheet[t][0], before.sheet[t][0]) << answer << " team " << t;
            EXPECT_EQ(s.league().teamExtra[t], before.teamExtra[t]) << answer << " team " << t;
        }
        EXPECT_EQ(s.league().standingsSorted, before.standingsSorted) << answer;
        EXPECT_EQ(s.app().run.saveState, SaveState::saved) << answer;
    }
}

}  // namespace
}  // namespace veltro
