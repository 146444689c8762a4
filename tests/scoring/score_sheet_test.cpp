#include "scoring/score_sheet.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "league/rules.h"
#include "platform/virtual_terminal.h"
#include "support/league_builder.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;
using test::setGames;

// Team 1 of the small league (base 200, 80 %) or of a league of other rules: Bowler 1.1 has neither
// handicap nor average, so the sheet asks for one; Bowler 1.2 has a known handicap of 20, or none
// without a handicap rule.
void sheetLeague(Scenario& s, const LeagueBuilder& rules = LeagueBuilder()) {
    League& lg = s.league();
    lg = rules.buildNamed();
    bowlerFigures(lg, 0, 2).handicapUsed() = isScratch(lg) ? 0 : 20;
    bowlerFigures(lg, 0, 2).average() = 175;
    s.app().week.currentLane = 0;
    s.app().week.currentTeam = 0;
}

// The field the editor is waiting in: the cursor stands on its first cell.
std::pair<int, int> waitingField(Scenario& s) {
    const ScreenBuffer& screen = s.app().ui.term.screen;
    return {screen.row, screen.col};
}

SlotFigures row(Scenario& s, int slot) {
    return bowlerFigures(s.league(), 0, slot);
}

// The screen as it stood when the secretary was about to press the key at `index` of the script.
struct Snapshot {
    std::vector<std::string> rows;
    std::pair<int, int> field;
    int beeps = 0;
    std::string text(int r, int c, int count) const { return rows[r - 1].substr(c - 1, count); }
};

void snapshotBefore(Scenario& s, std::size_t index, Snapshot& shot) {
    s.terminal().beforeKey = [&s, index, &shot](int i) {
        if (static_cast<std::size_t>(i) != index) return;
        for (int r = 1; r <= screenRows; ++r) shot.rows.push_back(s.row(r));
        shot.field = waitingField(s);
        shot.beeps = s.beeps();
    };
}

TEST(ScoreSheet, DrawsTheTeamsRowsUnderTheHeadings) {
    Scenario s;
    sheetLeague(s);
    bowlerFigures(s.league(), 0, 1).game(1) = 123;  // shown as an empty field all the same
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);

    EXPECT_EQ(s.text(1, 14, 53), "Blind scores must be a negative number, example -160 ");
    EXPECT_EQ(s.cell(1, 14).fg, 0);
    EXPECT_EQ(s.cell(1, 14).bg, 3);
    EXPECT_EQ(s.text(2, 37, 6), "Team 1");
    EXPECT_EQ(s.cell(2, 37).bg, 4);
    EXPECT_EQ(s.text(4, 15, 55), "              Handi    1st     2nd     3rd        total");
    EXPECT_EQ(s.text(5, 15, 55), "               cap.   game    game    game         pins");
    EXPECT_EQ(s.cell(3, 5).ch, 201);
    EXPECT_EQ(s.cell(3, 75).ch, 187);
    EXPECT_EQ(s.cell(21, 5).ch, 200);
    EXPECT_EQ(s.cell(6, 5).ch, 204) << "divider under the headings";
    EXPECT_EQ(s.cell(9, 5).ch, 204) << "divider under the last row (lastSlot + 7)";
    EXPECT_EQ(s.cell(22, 12).ch, 223);
    EXPECT_EQ(s.text(7, 7, 10), "Bowler 1.1");
    EXPECT_EQ(s.text(8, 7, 10), "Bowler 1.2");
    for (int r : {7, 8}) {
        EXPECT_EQ(s.text(r, 30, 3), "___") << r;
        EXPECT_EQ(s.text(r, 38, 19), "___     ___     ___") << r;
    }
    EXPECT_EQ(waitingField(s), std::make_pair(7, 30)) << "the unknown handicap is asked first";
    EXPECT_EQ(s.cell(7, 30).bg, 7);
    EXPECT_EQ(s.app().week.lastSlot, 2);
}

TEST(ScoreSheet, FiveBowlersAndTwoSubsFillRowsSevenToThirteen) {
    Scenario s;
    sheetLeague(s, LeagueBuilder().teams(2, 5));
    League& lg = s.league();
    lg.weekSubCount[0] = 2;
    lg.weekSubNumber[1] = 3;
    lg.weekSubNumber[2] = 1;
    lg.subName[1] = "Sub One";
    lg.subName[3] = "Sub Three";
    subFigures(lg, 3).handicapUsed() = 31;
    subFigures(lg, 3).average() = 161;
    bowlerFigures(lg, 0, 6).handicapUsed() = 99;  // last week's substitute in that slot
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);

    EXPECT_EQ(s.text(12, 7, 9), "Sub Three");
    EXPECT_EQ(s.text(13, 7, 7), "Sub One");
    EXPECT_EQ(lg.bowlerName[0][6], "Sub Three") << "the substitute's name goes into its slot";
    EXPECT_EQ(bowlerFigures(lg, 0, 6).handicapUsed(), 31);
    EXPECT_EQ(bowlerFigures(lg, 0, 6).average(), 161);
    EXPECT_EQ(s.text(13, 54, 3), "___");
    EXPECT_EQ(s.cell(14, 5).ch, 204);
    EXPECT_EQ(s.cell(14, 75).ch, 185);
    EXPECT_EQ(s.app().week.lastSlot, 7);

    // Escape totals at once: the totals stand on rows 15 to 17.
    s.keys("{Esc}");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(s.text(15, 65, 4), "   0");
    EXPECT_EQ(s.text(16, 65, 4), "   0");
    EXPECT_EQ(s.text(17, 65, 4), "   0");
    EXPECT_EQ(s.text(18, 65, 4), "    ");
}

// Every key in every state of the grid, as the field the editor then waits in. Row 1 asks its
// handicap; row 2 has a known one, which is skipped when the row is entered from the left.
TEST(ScoreSheet, ArrowsEnterAndRightMoveOverTheGrid) {
    struct Case {
        const char* keys;
        int row;
        int col;
    };
    const Case cases[] = {
        {"", 7, 30},
        {"{Enter}", 7, 38},
        {"{Right}", 7, 38},
        {"{Left}", 7, 30},
        {"{Up}", 7, 30},
        {"{Down}", 8, 30},  // into a known handicap from above: edited anyway
        {"{Down}{Down}", 8, 30},
        {"{Down}{Up}", 7, 30},
        {"{F1}", 7, 38},  // any other key is taken like Enter
        {"{Right}{Left}", 7, 30},
        {"{Right}{Right}", 7, 46},
        {"{Right}{Up}", 7, 38},
        {"{Right}{Down}{Down}", 8, 38},
        {"{Right}{Enter}{Left}", 7, 38},
        {"{Right}{Right}{Right}", 7, 54},
        {"{Right}{Right}{Right}{Left}", 7, 46},
        {"{Right}{Right}{Right}{Down}", 8, 54},
        {"{Right}{Right}{Right}{Right}", 8, 38},  // the known handicap of row 2 is passed over
        {"{Right}{Right}{Right}{Enter}", 8, 38},
        {"{Right}{Right}{Right}{Enter}{Left}", 8, 30},
        {"{Right}{Right}{Down}{Up}", 7, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        sheetLeague(s);
        s.keys(c.keys);
        EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
        EXPECT_EQ(waitingField(s), std::make_pair(c.row, c.col));
        EXPECT_EQ(s.beeps(), 0);
    }
}

TEST(ScoreSheet, ScratchLeagueHasNoHandicapFieldAndLeftWrapsToThePreviousRow) {
    struct Case {
        const char* keys;
        int row;
        int col;
    };
    const Case cases[] = {
        {"", 7, 38},
        {"{Left}", 7, 54},  // on row 1: game 3 of the same row
        {"{Down}{Left}", 7, 54},
        {"{Right}{Right}{Right}", 8, 38},
        {"{Right}{Right}{Right}{Left}", 7, 54},
        {"{Right}{Right}{Right}{Left}{Left}", 7, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        sheetLeague(s, LeagueBuilder().scratch());
        s.keys(c.keys);
        EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
        EXPECT_EQ(waitingField(s), std::make_pair(c.row, c.col));
        EXPECT_EQ(s.text(7, 29, 4), "    ") << "no handicap field";
    }
}

TEST(ScoreSheet, EnterStoresWhatIsTypedAndOtherKeysPutTheStoredValueBack) {
    struct Case {
        const char* keys;  // typed into game 1 of row 1, then one key
        float game1;
        const char* shown;  // columns 37-41 afterwards
        int beeps;
    };
    const Case cases[] = {
        {"150{Enter}", 150, " 150 ", 0},
        {"150{Right}", 0, "   0 ", 0},
        {"150{Up}", 0, "   0 ", 0},
        {"150{Down}", 0, "   0 ", 0},
        {"150{Left}", 0, "   0 ", 0},
        {"150{Esc}", 150, " 150 ", 0},  // Escape on a full field ends it without a code: stored
        {"15{Esc}", 0, "   0 ", 0},
        {"{Enter}", 0, "   0 ", 0},  // "___" confirmed as it stands stores 0
        {"300{Enter}", 300, " 300 ", 0},
        {"301{Enter}{Enter}", 0, "   0 ", 1},  // refused: the field shows the stored 0 again
        {"-160{Enter}", -160, "-160 ", 0},
        {"-300{Enter}", -300, "-300 ", 0},
        {"-301{Enter}{Esc}", 0, "   0 ", 1},
        {"-16{Right}", 0, "   0 ", 0},
        {"abc{Enter}", 0, "   0 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        sheetLeague(s);
        s.keys(std::string("{Right}") + c.keys);
        EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
        EXPECT_EQ(row(s, 1).game(1), c.game1);
        EXPECT_EQ(s.text(7, 37, 5), c.shown);
        EXPECT_EQ(s.beeps(), c.beeps);
    }
}

TEST(ScoreSheet, ARefusedValueIsEditedAgainInTheSameField) {
    Scenario s;
    sheetLeague(s);
    s.keys("{Right}301{Enter}");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(waitingField(s), std::make_pair(7, 38));
    EXPECT_EQ(s.text(7, 38, 3), "  0") << "the stored value stands in the field again";

    Scenario h;
    sheetLeague(h);
    h.keys("-5{Enter}");
    EXPECT_THROW(enterScoreSheet(h.app()), ScriptEnded);
    EXPECT_EQ(h.beeps(), 1) << "a handicap is never negative";
    EXPECT_EQ(waitingField(h), std::make_pair(7, 30));
    EXPECT_EQ(row(h, 1).handicapUsed(), 0);
}

// A minus sign widens the handicap field to four cells; after the refusal the field is three cells
// again, and nothing of the refused text may stay beside what is used.
TEST(ScoreSheet, AfterARefusedHandicapTheFieldShowsTheValueUsed) {
    struct Case {
        const char* keys;
        const char* shown;  // columns 29-33
        float handicap;
    };
    for (const Case& c : {Case{"-150{Enter}", "   0 ", 0}, Case{"-150{Enter}20{Enter}", "  20 ", 20},
                          Case{"-999{Enter}7{Enter}", "   7 ", 7}, Case{"999{Enter}7{Enter}", "   7 ", 7}}) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        sheetLeague(s);
        s.keys(c.keys);
        EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
        EXPECT_EQ(s.text(7, 29, 5), c.shown);
        EXPECT_EQ(row(s, 1).handicapUsed(), c.handicap);
        EXPECT_EQ(s.beeps(), 1);
    }
}

TEST(ScoreSheet, ABlindScoreIsEditedInFourColumns) {
    Scenario s;
    sheetLeague(s);
    setGames(s.league(), 0, 1, 0, -160, 0);
    // Up from row 2 into game 2 of row 1, which holds the blind score.
    s.keys("{Right}{Right}{Down}{Up}");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(waitingField(s), std::make_pair(7, 45));
    EXPECT_EQ(s.app().ui.fieldLength, 4);

    // A five-character entry cannot be typed: -1600 stops at -160.
    Scenario t;
    sheetLeague(t);
    t.keys("{Right}-1600{Enter}");
    EXPECT_THROW(enterScoreSheet(t.app()), ScriptEnded);
    EXPECT_EQ(row(t, 1).game(1), -160);
    EXPECT_EQ(t.beeps(), 1);
}

TEST(ScoreSheet, KnownHandicapIsShownWhenTheRowIsEnteredWithEnter) {
    Scenario s;
    sheetLeague(s);
    s.keys("15{Enter}150{Enter}160{Enter}170{Enter}");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(s.text(7, 29, 4), "  15");
    EXPECT_EQ(s.text(8, 29, 4), "  20");
    EXPECT_EQ(waitingField(s), std::make_pair(8, 38));

    Scenario r;
    sheetLeague(r);
    r.keys("15{Enter}150{Enter}160{Enter}170{Right}");
    EXPECT_THROW(enterScoreSheet(r.app()), ScriptEnded);
    EXPECT_EQ(r.text(8, 30, 3), "___") << "Right passes over it without showing it";
    EXPECT_EQ(row(r, 1).game(3), 0) << "Right from game 3 does not store";
    EXPECT_EQ(r.text(7, 53, 5), "   0 ");
}

// Bowler 1.1 bowls 150 160 170 with a typed handicap of 15, Bowler 1.2 180, a blind 160 and 190 with
// his handicap of 20.
constexpr const char* wholeSheet = "15{Enter}150{Enter}160{Enter}170{Enter}180{Enter}-160{Enter}190{Enter}";

TEST(ScoreSheet, TotalsCountABlindScoreForTheTeamWithItsHandicap) {
    Scenario s;
    sheetLeague(s);
    s.keys(wholeSheet).keys("Y");
    enterScoreSheet(s.app());
    const League& lg = s.league();
    const auto team = teamFigures(lg, 0);

    EXPECT_EQ(row(s, 1).series(), 480);
    EXPECT_EQ(row(s, 2).series(), 530);
    EXPECT_EQ(row(s, 2).game(2), -160) << "the bowler's record drops it later, not the sheet";
    EXPECT_EQ(team.game(1), 330);
    EXPECT_EQ(team.game(2), 320);
    EXPECT_EQ(team.game(3), 360);
    EXPECT_EQ(team.seriesScratch(), 1010);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(team.gameHandicap(g), 35) << g;
    EXPECT_EQ(team.handicapSeries(), 105);
    EXPECT_EQ(team.seriesWithHandicap(), 1115);

    EXPECT_EQ(s.text(7, 65, 4), " 480");
    EXPECT_EQ(s.text(8, 45, 5), "-160 ");
    EXPECT_EQ(s.text(8, 65, 4), " 530");
    EXPECT_EQ(s.text(10, 29, 40), "  35     330     320     360        1010");
    EXPECT_EQ(s.text(11, 29, 40), "  35      35      35      35         105");
    EXPECT_EQ(s.text(12, 29, 40), "  35     365     355     395        1115");
    EXPECT_EQ(s.keysLeft(), 0);
}

TEST(ScoreSheet, AnAbsentBowlerBringsNoHandicap) {
    Scenario s;
    sheetLeague(s);
    // Bowler 1.2 (handicap 20) is absent: three zeros. A blind score would have counted his handicap.
    s.keys("15{Enter}150{Enter}160{Enter}170{Enter}{Enter}{Enter}{Enter}Y");
    enterScoreSheet(s.app());
    EXPECT_EQ(row(s, 2).handicapUsed(), 0);
    EXPECT_EQ(s.text(8, 29, 4), "   0");
    EXPECT_EQ(teamFigures(s.league(), 0).gameHandicap(1), 15);
    EXPECT_EQ(teamFigures(s.league(), 0).seriesWithHandicap(), 480 + 45);
}

TEST(ScoreSheet, ASuppliedTeamHandicapIsRoundedGameByGame) {
    Scenario s;
    sheetLeague(s, LeagueBuilder().teamHandicapTyped().scratch());
    // A minus sign first widens the field to four characters, and stays so when it is rubbed out.
    s.keys("-{Bksp}12.5");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(s.text(19, 28, 21), "Team Points per game ");
    EXPECT_EQ(s.text(19, 50, 4), "12.5");
    EXPECT_EQ(s.cell(18, 25).ch, 201);
    EXPECT_EQ(s.cell(19, 23).ch, ' ') << "a box without shadow";

    // With 12.5 an even game rounds down and an odd one up: even games tell the rule from rounding
    // the series or rounding halves up, odd games tell it from cutting the half off.
    struct Case {
        const char* secondBowler;
        float seriesScratch;
        float seriesWithHandicap;
        const char* shown;
    };
    const Case cases[] = {
        {"150{Enter}152{Enter}154{Enter}", 906, 312 + 314 + 316, " 312     314     316"},
        {"151{Enter}153{Enter}155{Enter}", 909, 314 + 316 + 318, " 314     316     318"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondBowler);
        Scenario t;
        sheetLeague(t, LeagueBuilder().teamHandicapTyped().scratch());
        t.keys("-3{Enter}-{Bksp}12.5{Enter}");
        t.keys("150{Enter}150{Enter}150{Enter}").keys(c.secondBowler).keys("Y");
        enterScoreSheet(t.app());
        EXPECT_EQ(t.beeps(), 1) << "a negative team handicap is asked again";
        const auto team = teamFigures(t.league(), 0);
        EXPECT_EQ(team.gameHandicap(1), 12.5F);
        EXPECT_EQ(team.handicapSeries(), 37.5F);
        EXPECT_EQ(team.seriesScratch(), c.seriesScratch);
        EXPECT_EQ(team.seriesWithHandicap(), c.seriesWithHandicap);
        EXPECT_EQ(t.text(18, 25, 30), std::string(30, ' ')) << "the box is blanked again";
        EXPECT_EQ(t.text(12, 37, 20), c.shown);
        EXPECT_EQ(t.text(10, 29, 4), "    ") << "no team handicap in the handicap column";
    }
}

TEST(ScoreSheet, ScratchLeagueShowsOnlyTheScratchTotalsButKeepsTheSeriesWithHandicap) {
    Scenario s;
    sheetLeague(s, LeagueBuilder().scratch());
    s.keys("150{Enter}160{Enter}170{Enter}180{Enter}-160{Enter}190{Enter}Y");
    enterScoreSheet(s.app());
    const auto team = teamFigures(s.league(), 0);
    EXPECT_EQ(team.seriesScratch(), 1010);
    EXPECT_EQ(team.seriesWithHandicap(), 1010);
    EXPECT_EQ(teamFigures(s.league(), 0).handicapSeries(), 0);
    EXPECT_EQ(s.text(10, 29, 40), "         330     320     360        1010");
    EXPECT_EQ(s.text(11, 29, 40), std::string(40, ' '));
    EXPECT_EQ(s.text(12, 29, 40), std::string(40, ' '));
}

TEST(ScoreSheet, TheConfirmationTakesOnlyYOrN) {
    Scenario s;
    sheetLeague(s);
    s.keys("{Esc}");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(s.text(23, 28, 23), "Is this correct (y/n)? ");

    Scenario t;
    sheetLeague(t);
    t.keys("{Esc}x{Esc}{Enter}y");
    enterScoreSheet(t.app());
    EXPECT_EQ(t.beeps(), 3);
    EXPECT_EQ(t.keysLeft(), 0);
}

TEST(ScoreSheet, ScoresOnlyTotalsAtOnceAndEditsAgainFromTheFirstRow) {
    Scenario s;
    sheetLeague(s);
    s.keys(wholeSheet).keys("N");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(s.text(23, 21, 39), "1.Subs & Scores - 2. Scores only (1/2):");
    EXPECT_EQ(s.cell(22, 14).ch, 201);

    Scenario t;
    sheetLeague(t);
    const std::string goOver = std::string(wholeSheet) + "N3{Enter}2{Enter}";
    Snapshot shot;
    snapshotBefore(t, test::parseKeys(goOver).size(), shot);
    // Bowler 1.2's blind score becomes a real 100; the totals follow.
    t.keys(goOver).keys("{Down}{Right}100{Enter}{Esc}Y");
    enterScoreSheet(t.app());
    ASSERT_FALSE(shot.rows.empty());
    EXPECT_EQ(shot.beeps, 1) << "3 is no choice";
    EXPECT_EQ(shot.text(23, 30, 20), " Press ESC to total ");
    EXPECT_EQ(shot.text(22, 12, 2), std::string(2, static_cast<char>(223))) << "the choice box is gone";
    // Bowler 1.1's handicap is known now, so the first row starts at game 1.
    EXPECT_EQ(shot.field, std::make_pair(7, 38)) << "editing starts again at the first row";
    EXPECT_EQ(shot.text(7, 38, 3), "150") << "the stored values stay on the sheet";

    EXPECT_EQ(bowlerFigures(t.league(), 0, 2).game(2), 100);
    EXPECT_EQ(teamFigures(t.league(), 0).seriesScratch(), 950);
    EXPECT_EQ(teamFigures(t.league(), 0).seriesWithHandicap(), 1055);
}

TEST(ScoreSheet, SubsAndScoresRunsTheSubstituteStepAndShowsTheStoredScores) {
    Scenario s;
    sheetLeague(s);
    League& lg = s.league();
    lg.subCount = 1;
    s.app().week.workingSubCount = 1;
    lg.subName[1] = "Sue Sub";
    subFigures(lg, 1).handicapUsed() = 30;
    subFigures(lg, 1).average() = 162;
    // An empty answer at the choice is choice 1; then one substitute, number 1.
    const std::string goOver = std::string(wholeSheet) + "N{Enter}1{Enter}1{Enter}";
    Snapshot shot;
    snapshotBefore(s, test::parseKeys(goOver).size(), shot);
    // The substitute's row is typed; an absent regular keeps his handicap while the subs are entered
    // again.
    s.keys(goOver).keys("{Down}0{Enter}0{Enter}0{Enter}200{Enter}200{Enter}200{Enter}Y");
    enterScoreSheet(s.app());
    ASSERT_FALSE(shot.rows.empty());
    EXPECT_EQ(shot.text(9, 7, 7), "Sue Sub");
    EXPECT_EQ(shot.text(7, 29, 29), "  15     150     160     170 ") << "the stored scores are shown";
    EXPECT_EQ(shot.text(8, 29, 29), "  20     180    -160     190 ");
    EXPECT_EQ(shot.text(9, 29, 29), "  30       0       0       0 ") << "the new substitute's row is empty";
    EXPECT_EQ(shot.text(23, 30, 20), " Press ESC to total ");
    EXPECT_EQ(shot.field, std::make_pair(7, 38));
    EXPECT_EQ(s.app().week.lastSlot, 3);

    EXPECT_EQ(bowlerFigures(lg, 0, 2).game(1), 0);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).handicapUsed(), 20) << "no zero check after choice 1";
    EXPECT_EQ(bowlerFigures(lg, 0, 3).series(), 600);
    EXPECT_EQ(lg.weekSubNumber[1], 1);
    EXPECT_EQ(teamFigures(lg, 0).seriesScratch(), 480 + 600);
    EXPECT_EQ(s.keysLeft(), 0);
}

TEST(ScoreSheet, SubsAndScoresClearsOnlyTheSubstituteRows) {
    Scenario s;
    sheetLeague(s);
    League& lg = s.league();
    lg.subCount = 1;
    s.app().week.workingSubCount = 1;
    lg.subName[1] = "Sue Sub";
    lg.weekSubCount[0] = 1;
    lg.weekSubNumber[1] = 1;
    s.keys(wholeSheet).keys("{Enter}210{Enter}220{Enter}230{Enter}N1{Enter}{Enter}");
    EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
    EXPECT_EQ(lg.weekSubCount[0], 0) << "no substitute this time";
    EXPECT_EQ(bowlerFigures(lg, 0, 3).game(1), 0) << "the old substitute row was cleared";
    EXPECT_EQ(bowlerFigures(lg, 0, 1).game(1), 150);
    EXPECT_EQ(s.app().week.lastSlot, 2);
}

// The team points field may be left with an arrow when the sheet is drawn again for choice 1; the
// pass that only shows the scores must still end.
TEST(ScoreSheet, AnArrowAtTheTeamPointsDoesNotStallThePassThatOnlyShows) {
    for (const char* arrow : {"{Left}", "{Up}", "{Down}"}) {
        SCOPED_TRACE(arrow);
        Scenario s;
        sheetLeague(s, LeagueBuilder().teamHandicapTyped());
        s.keys("5{Enter}").keys(wholeSheet).keys("N1{Enter}{Enter}").keys(std::string("7") + arrow);
        EXPECT_THROW(enterScoreSheet(s.app()), ScriptEnded);
        EXPECT_EQ(waitingField(s), std::make_pair(7, 38));
        EXPECT_EQ(teamFigures(s.league(), 0).gameHandicap(1), 7);
        EXPECT_EQ(s.text(10, 65, 4), "1010") << "the pass totalled";
    }
}

TEST(BlindHint, RepaintsTheBottomRowsInCyan) {
    Scenario s;
    colour(s.app().ui, 15, 1);
    cls(s.app().ui);
    showBlindHint(s.app());
    EXPECT_EQ(s.text(22, 12, 54), std::string(54, static_cast<char>(223)));
    EXPECT_EQ(s.cell(22, 11).bg, 1);
    EXPECT_EQ(s.cell(22, 66).bg, 1);
    for (int r = 23; r <= 25; ++r) {
        EXPECT_EQ(s.text(r, 12, 54), std::string(54, ' '));
        EXPECT_EQ(s.cell(r, 12).bg, 3);
        EXPECT_EQ(s.cell(r, 65).bg, 3);
    }
    EXPECT_EQ(s.text(1, 14, 53), "Blind scores must be a negative number, example -160 ");
    EXPECT_EQ(s.cell(1, 14).bg, 3);
    EXPECT_EQ(s.app().ui.term.screen.fg, 15);
    EXPECT_EQ(s.app().ui.term.screen.bg, 1);
}

}  // namespace
}  // namespace veltro
