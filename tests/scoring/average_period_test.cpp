/*
 * Scripts keystrokes into the questions about a person's sex and average mode, and into the
 * refresh that asks them at the start of a week, then checks the stored figures, beeps and screen.
 * The refresh goes through the bowlers team by team and then the subs, asking what is still needed
 * and setting averages and handicaps. The save state matters throughout: just after a load, Escape
 * at a sex question leaves for the data-file menu, while otherwise it means no answer. Leftover
 * keys reveal a question that was not asked, and a script that runs out throws ScriptEnded.
 */
#include "scoring/average_period.h"

#include <gtest/gtest.h>

#include "context/jumps.h"
#include "platform/virtual_terminal.h"
#include "support/league_builder.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

// A league as the data-file menu leaves it just after loading.
void loaded(Scenario& s, const LeagueBuilder& rules = LeagueBuilder()) {
    s.league() = rules.buildNamed();
    // Tests that want Escape to return from a sex question must change this state afterwards,
    // since saved makes it jump to the data-file menu.
    s.app().run.saveState = SaveState::saved;
}

TEST(AskSex, ShowsTheNameAndTheQuestion) {
    Scenario s;
    loaded(s);
    // With no keys scripted, the first read throws, which leaves the screen as it stood when the
    // question was asked.
    EXPECT_THROW(askSex(s.app(), "Mary Poppins"), ScriptEnded);
    EXPECT_EQ(s.cell(12, 28).ch, 201);
    EXPECT_EQ(s.cell(14, 51).ch, 188);
    // The name is centred in the box: columns 28 to 51 have their middle at 39.5, and 12 letters
    // from column 34 end at 45.
    EXPECT_EQ(s.text(13, 34, 12), "Mary Poppins");
    EXPECT_EQ(s.text(22, 31, 18), "Press ESC to abort");
    EXPECT_EQ(s.text(23, 30, 19), "Male or Female(M-F)");
    EXPECT_EQ(s.cell(23, 30).bg, 1);
    EXPECT_EQ(s.cell(23, 49).bg, 7) << "the answer is typed right after the question";
    EXPECT_EQ(s.cell(1, 1).bg, 3);
}

TEST(AskSex, TakesMOrFInEitherCaseAndBeepsAtAnythingElse) {
    struct Case {
        const char* keys;
        int16 answer;
        int beeps;
    };
    // Each refused entry costs one beep and the question stays open. An empty Enter and an arrow
    // key count as refused too, hence two beeps before the m.
    const Case cases[] = {
        {"M{Enter}", 1, 0},
        {"m{Enter}", 1, 0},
        {"f{Enter}", 2, 0},
        {"x{Enter}F{Enter}", 2, 1},
        {"{Enter}{Up}m{Enter}", 1, 2},
        {"m{Esc}", 1, 0},  // Escape on a full field ends the edit without the Escape code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        loaded(s);
        s.keys(c.keys);
        EXPECT_EQ(askSex(s.app(), "Al"), c.answer);
        EXPECT_EQ(s.beeps(), c.beeps);
        EXPECT_EQ(s.keysLeft(), 0);
    }
}

TEST(AskSex, EscapeRightAfterALoadGoesBackToTheDataFileMenu) {
    Scenario s;
    loaded(s);
    s.keys("{Esc}");
    EXPECT_THROW(askSex(s.app(), "Al"), GoToDataFileMenu);

    // Any state but saved turns the same key into the answer 0, which callers must take as nothing
    // chosen.
    for (SaveState state : {SaveState::changed, SaveState::abandoned}) {
        Scenario later;
        loaded(later);
        later.app().run.saveState = state;
        later.keys("{Esc}");
        EXPECT_EQ(askSex(later.app(), "Al"), 0) << "with work in hand Escape gives no answer";
    }
}

TEST(AskAverageMode, CalculateOrKeepABookAverage) {
    struct Case {
        const char* keys;
        int16 mode;
        float bookAverage;
        int beeps;
    };
    // Zero, 301, an empty field and letters each beep and ask again, while 300 is still accepted.
    // Escape gives mode 0 at either step, even after K was chosen. Unlike the sex question, it
    // does not jump away although the league has just been loaded.
    const Case cases[] = {
        {"c{Enter}", 1, 0, 0},
        {"k{Enter}165{Enter}", 2, 165, 0},
        {"K{Enter}300{Enter}", 2, 300, 0},
        {"k{Enter}0{Enter}301{Enter}{Enter}abc{Enter}99{Enter}", 2, 99, 4},
        {"k{Enter}-5{Enter}", 2, -5, 0},  // a negative book average is not refused
        {"x{Enter}{Enter}C{Enter}", 1, 0, 2},
        {"{Esc}", 0, 0, 0},
        {"k{Enter}{Esc}", 0, 0, 0},
        {"k{Enter}0{Enter}{Esc}", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        loaded(s);
        s.keys(c.keys);
        const AverageModeAnswer a = askAverageMode(s.app(), "Al");
        EXPECT_EQ(a.modeAnswer, c.mode);
        // The book average is compared only for K, the one answer that supplies it.
        if (c.mode == 2) {
            EXPECT_EQ(a.bookAverage, c.bookAverage);
        }
        EXPECT_EQ(s.beeps(), c.beeps);
        EXPECT_EQ(s.keysLeft(), 0);
    }
}

TEST(AskAverageMode, AsksTheBookAverageInTheSameBox) {
    Scenario s;
    loaded(s);
    EXPECT_THROW(askAverageMode(s.app(), "Bowler 1.1"), ScriptEnded);
    EXPECT_EQ(s.text(13, 35, 10), "Bowler 1.1");
    EXPECT_EQ(s.text(23, 26, 27), "Calculate/Keep average(C/K)");

    Scenario k;
    loaded(k);
    k.keys("k{Enter}");
    EXPECT_THROW(askAverageMode(k.app(), "Bowler 1.1"), ScriptEnded);
    EXPECT_EQ(k.text(13, 35, 10), "Bowler 1.1");
    // The 28 cells cover the old question completely, so no letter of it may remain. AVERAGE and
    // its space fill columns 36 to 43, and the empty field takes 44 to 46.
    EXPECT_EQ(k.text(23, 26, 28), std::string(10, ' ') + "AVERAGE " + std::string(10, ' '));
    EXPECT_EQ(k.cell(23, 44).bg, 7);
    EXPECT_EQ(k.cell(23, 47).bg, 1) << "a three-character field";
}

TEST(RefreshAtWeekStart, AsksTheSexOfEveryoneWithoutOneInTeamAndSlotOrder) {
    Scenario s;
    loaded(s, LeagueBuilder().mixed());
    League& lg = s.league();
    bowlerFigures(lg, 0, 2).sex() = 2;  // known: not asked again
    bowlerFigures(lg, 1, 1).sex() = 7;  // not a sex: asked
    lg.subCount = 2;
    lg.subName[1] = "Sub One";
    lg.subName[2] = "Sub Two";
    subFigures(lg, 2).sex() = 1;
    // The answers go to team 0 slot 1, team 1 slot 1, team 1 slot 2 and the first sub. Asking
    // anyone else would shift them all.
    s.keys("m{Enter}F{Enter}m{Enter}F{Enter}");

    refreshAtWeekStart(s.app());

    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(bowlerFigures(lg, 0, 1).sex(), 1);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).sex(), 2);
    EXPECT_EQ(bowlerFigures(lg, 1, 1).sex(), 2);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).sex(), 1);
    EXPECT_EQ(subFigures(lg, 1).sex(), 2);
    EXPECT_EQ(subFigures(lg, 2).sex(), 1);
    // The refresh moves chosenSub along the sub list and leaves it on the last one.
    EXPECT_EQ(s.app().week.chosenSub, 2);
}

TEST(RefreshAtWeekStart, EscapeAtASexQuestionAfterALoadAbandonsTheRefresh) {
    Scenario s;
    loaded(s, LeagueBuilder().mixed());
    League& lg = s.league();
    // Slot 2 of both teams could be given an average of 450 / 3 = 150. An average still at 0
    // afterwards shows that the refresh reached neither of them.
    for (int t = 0; t <= 1; ++t) {
        bowlerFigures(lg, t, 2).gamesBowled() = 3;
        bowlerFigures(lg, t, 2).grandTotal() = 450;
    }
    s.keys("f{Enter}{Esc}");

    EXPECT_THROW(refreshAtWeekStart(s.app()), GoToDataFileMenu);

    EXPECT_EQ(bowlerFigures(lg, 0, 1).sex(), 2) << "the answer given stays in memory";
    EXPECT_EQ(bowlerFigures(lg, 0, 2).sex(), 0);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).average(), 0) << "the refresh ended at the question";
    EXPECT_EQ(bowlerFigures(lg, 1, 2).average(), 0);
}

TEST(RefreshAtWeekStart, AnUnmixedLeagueWithoutAPeriodAsksNothing) {
    Scenario s;
    loaded(s);
    League& lg = s.league();
    bowlerFigures(lg, 0, 1).averageMode() = 0;
    // Mode 2 keeps the book average: 4500 / 30 would be 150, but 180 must survive, with a handicap
    // of 80 % of 20 = 16. The sub has no kept average and gets 510 / 3 = 170, with 24 in place of
    // the stale 99.
    bowlerFigures(lg, 0, 2).averageMode() = 2;
    bowlerFigures(lg, 0, 2).average() = 180;
    bowlerFigures(lg, 0, 2).gamesBowled() = 30;
    bowlerFigures(lg, 0, 2).grandTotal() = 4500;
    lg.subCount = 1;
    subFigures(lg, 1).gamesBowled() = 3;
    subFigures(lg, 1).grandTotal() = 510;
    subFigures(lg, 1).handicap() = 99;
    lg.standingsSorted = 1;
    // A wrong count on purpose, to show that the refresh replaces it with the league's own
    // subCount.
    s.app().week.workingSubCount = 7;

    EXPECT_NO_THROW(refreshAtWeekStart(s.app()));

    EXPECT_EQ(bowlerFigures(lg, 0, 1).sex(), 0);
    EXPECT_EQ(bowlerFigures(lg, 0, 1).averageMode(), 0) << "no period: modes are left alone";
    EXPECT_EQ(bowlerFigures(lg, 0, 2).averageMode(), 2);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).average(), 180);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).handicapUsed(), 16);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).handicap(), 16);
    EXPECT_EQ(subFigures(lg, 1).average(), 170);
    EXPECT_EQ(subFigures(lg, 1).handicapUsed(), 24);
    EXPECT_EQ(subFigures(lg, 1).handicap(), 24);
    EXPECT_EQ(lg.standingsSorted, 0);
    EXPECT_EQ(s.app().week.workingSubCount, 1);
}

TEST(RefreshAtWeekStart, AsksCalculateOrKeepDuringThePeriod) {
    Scenario s;
    loaded(s, LeagueBuilder().averagePeriod(6));
    League& lg = s.league();
    // These are handles on the league's figures, so the checks below read what the refresh wrote.
    const auto keeps = bowlerFigures(lg, 0, 1);  // 3 games, never asked
    keeps.gamesBowled() = 3;
    keeps.grandTotal() = 450;
    // Six games in a period of six already count as over. The kept 190 gives way to 960 / 6 = 160,
    // and the mode returns to 1.
    const auto done = bowlerFigures(lg, 0, 2);  // the period is over: calculated without a question
    done.gamesBowled() = 6;
    done.grandTotal() = 960;
    done.averageMode() = 2;
    done.average() = 190;
    const auto fresh = bowlerFigures(lg, 1, 1);  // new, answers C
    const auto skips = bowlerFigures(lg, 1, 2);  // Escape: asked again next time
    lg.subCount = 1;
    const auto sub = subFigures(lg, 1);
    sub.gamesBowled() = 7;
    sub.grandTotal() = 1050;
    // The keys serve keeps, fresh and skips in turn. The typed 165 wins over 450 / 3 = 150 and
    // gives a handicap of 80 % of 35 = 28.
    s.keys("k{Enter}165{Enter}c{Enter}{Esc}");

    refreshAtWeekStart(s.app());

    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(keeps.averageMode(), 2);
    EXPECT_EQ(keeps.average(), 165);
    EXPECT_EQ(keeps.handicapUsed(), 28);
    EXPECT_EQ(done.averageMode(), 1);
    EXPECT_EQ(done.average(), 160);
    EXPECT_EQ(done.handicapUsed(), 32);
    EXPECT_EQ(fresh.averageMode(), 1);
    EXPECT_EQ(fresh.average(), 0);
    EXPECT_EQ(fresh.handicapUsed(), 0) << "no average: the score sheet will ask for a handicap";
    EXPECT_EQ(skips.averageMode(), 0);
    EXPECT_EQ(sub.averageMode(), 1);
    EXPECT_EQ(sub.average(), 150);

    // The next refresh asks only the one who escaped.
    s.keys("k{Enter}150{Enter}");
    // A stored mode of 1 or 2 counts as answered, even for fresh, who still has no games.
    refreshAtWeekStart(s.app());
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(skips.averageMode(), 2);
    EXPECT_EQ(skips.average(), 150);
    EXPECT_EQ(skips.handicapUsed(), 40);
}

TEST(RefreshAtWeekStart, ASubstituteWithAKnownSexIsStillAskedItsAverageMode) {
    Scenario s;
    loaded(s, LeagueBuilder().mixed().averagePeriod(9));
    League& lg = s.league();
    for (int t = 0; t <= 1; ++t) {
        for (int slot = 1; slot <= 2; ++slot) {
            bowlerFigures(lg, t, slot).sex() = 1;
            bowlerFigures(lg, t, slot).averageMode() = 1;
        }
    }
    lg.subCount = 2;
    lg.subName[1] = "Known";
    subFigures(lg, 1).sex() = 2;
    lg.subName[2] = "Unknown";
    // All questions for one sub come before the next sub: the average for Known, then sex and mode
    // for Unknown. The bowlers were given both above, so they use up no keys.
    s.keys("k{Enter}140{Enter}m{Enter}c{Enter}");

    refreshAtWeekStart(s.app());

    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(subFigures(lg, 1).averageMode(), 2);
    EXPECT_EQ(subFigures(lg, 1).average(), 140);
    EXPECT_EQ(subFigures(lg, 1).handicapUsed(), 48);
    EXPECT_EQ(subFigures(lg, 2).sex(), 1);
    EXPECT_EQ(subFigures(lg, 2).averageMode(), 1);
}

TEST(AskForAPerson, StoresOnlyAnAnswer) {
    Scenario s;
    loaded(s);
    League& lg = s.league();
    // Without this, the first Escape would leave for the data-file menu instead of returning.
    s.app().run.saveState = SaveState::changed;
    bowlerFigures(lg, 1, 2).average() = 170;
    subFigures(lg, 5).average() = 120;
    // The two sub questions take no number; they act on the sub selected here.
    s.app().week.chosenSub = 5;
    lg.subName[5] = "Fill In";
    // The four Escapes answer the first round of calls, which must change nothing. The rest
    // answers the second round, where K replaces the average of 170 with 155.
    s.keys("{Esc}{Esc}{Esc}{Esc}f{Enter}k{Enter}155{Enter}M{Enter}c{Enter}");

    askBowlerSex(s.app(), 1, 2);
    askBowlerAverageMode(s.app(), 1, 2);
    askSubSex(s.app());
    askSubAverageMode(s.app());
    EXPECT_EQ(bowlerFigures(lg, 1, 2).sex(), 0);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).averageMode(), 0);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).average(), 170);
    EXPECT_EQ(subFigures(lg, 5).sex(), 0);
    EXPECT_EQ(subFigures(lg, 5).averageMode(), 0);

    askBowlerSex(s.app(), 1, 2);
    askBowlerAverageMode(s.app(), 1, 2);
    askSubSex(s.app());
    EXPECT_EQ(s.text(13, 36, 7), "Fill In") << "the substitute's own name is shown";
    askSubAverageMode(s.app());
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).sex(), 2);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).averageMode(), 2);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).average(), 155);
    EXPECT_EQ(subFigures(lg, 5).sex(), 1);
    EXPECT_EQ(subFigures(lg, 5).averageMode(), 1);
    EXPECT_EQ(subFigures(lg, 5).average(), 120) << "C leaves the average as it was";
}

}  // namespace
}  // namespace veltro
