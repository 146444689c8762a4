#include "season/prize_money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/printout.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::cols;
using test::Lines;
using test::linesOf;
using test::Scenario;

using Counts = std::array<DenominationCount, denominations>;

TEST(BreakDownAmount, BillsAndCoinsOfOneAmount) {
    struct Case {
        single amount;
        Counts counts;  // twenties, tens, fives, ones, quarters, dimes, nickels, pennies
    } cases[] = {
        {37.68F, {1, 1, 1, 2, 2, 1, 1, 3}},
        {0.0F, {0, 0, 0, 0, 0, 0, 0, 0}},
        {99.99F, {4, 1, 1, 4, 3, 2, 0, 4}},
        // Held a hair below the cent (1.1499999, 264.73999): taken to the nearest cent, it keeps it.
        {1.15F, {0, 0, 0, 1, 0, 1, 1, 0}},
        {264.74F, {13, 0, 0, 4, 2, 2, 0, 4}},
        {0.29F, {0, 0, 0, 0, 1, 0, 0, 4}},
        // Each division truncates toward zero and each remainder keeps the sign.
        {-5.25F, {0, 0, -1, 0, -1, 0, 0, 0}},
        {-45.0F, {-2, 0, -1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PrizeFund fund;
        breakDownAmount(fund, c.amount);
        EXPECT_EQ(fund.denominationCount, c.counts) << c.amount;
    }
}

TEST(BreakDownAmount, AddsToTheCountsSoFar) {
    PrizeFund fund;
    breakDownAmount(fund, 37.68F);
    breakDownAmount(fund, 99.99F);
    breakDownAmount(fund, -5.25F);
    EXPECT_EQ(fund.denominationCount, (Counts{5, 2, 1, 6, 4, 3, 1, 7}));
}

// The figures as typed, multiplied to the cent; a half cent is paid up (and, owed, owed in full).
TEST(WinningsOf, WinsTimesTheAmountPerWinToTheCent) {
    const struct {
        single wins, perWin;
        long double winnings;
    } cases[] = {
        {10, 5, 50},          {26, 3.33F, 86.58L},    {26.5F, 3.33F, 88.25L}, {26.5F, 9.99F, 264.74L},
        {0.5F, 0.01F, 0.01L}, {1.5F, -0.03F, -0.05L}, {99, 99, 9801},         {0, 7.5F, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(winningsOf(c.wins, c.perWin), c.winnings) << c.wins << " x " << c.perWin;
    }
}

// Two teams of two bowlers; the second team's second slot is vacant.
League prizeLeague() {
    League lg = test::sampleLeague(test::sampleRules().teams(2, 2));
    lg.bowlerName[1][2] = "";
    lg.sheet[1][2] = {};
    bowlerFigures(lg, 1, 2).averageMode() = 1;
    bowlerFigures(lg, 1, 2).sex() = 1;
    return lg;
}

constexpr const char* load = "{Enter}{Enter}";
constexpr const char* toPrizeEntry = "7{Enter}1{Enter}";

// Al Ames: 10 wins at $5, $20 place, $7.50 high team, $2.82 charges, and Dup for Bea Bell. Di Dale
// keeps what the screen shows except half a win and no high team money; a first "n" and Enter on every
// field must keep the half. The vacant slot owes $5.25 charges, after a refused $150 and a stray key.
constexpr const char* wholeEntry =
    "10{Enter}5{Enter}20{Enter}7.5{Enter}2.82{Enter}d"
    "y"
    ".5{Enter}{Enter}{Enter}0{Enter}{Enter}n{Enter}{Enter}{Enter}{Enter}{Enter}y"
    "0{Enter}150{Enter}0{Enter}0{Enter}0{Enter}5.25{Enter}xy";

const std::string rule(79, '=');

const Lines prizeSheet = {
    cols({{1, "Name"},
          {25, "No. of"},
          {33, "Amt per"},
          {41, "Place"},
          {49, "Hi Team"},
          {57, "Sub"},
          {65, "Total"},
          {73, "Amount"}}),
    cols({{25, "Wins"},
          {33, "Win"},
          {41, "Money"},
          {49, "Amount"},
          {57, "Total"},
          {65, "Charges"},
          {73, "Returned"}}),
    rule,
    "",
    cols({{1, "Al Ames"},
          {25, "10"},
          {33, "$  5.00"},
          {41, "$ 20.00"},
          {49, "$  7.50"},
          {57, "$ 77.50"},
          {65, "$  2.82"},
          {73, "$ 74.68"}}),
    cols({{1, "Bea Bell"},
          {25, "10"},
          {33, "$  5.00"},
          {41, "$ 20.00"},
          {49, "$  7.50"},
          {57, "$ 77.50"},
          {65, "$  2.82"},
          {73, "$ 74.68"}}),
    cols({{1, "Di Dale"},
          {25, " 0.5"},
          {33, "$  5.00"},
          {41, "$ 20.00"},
          {49, "$  0.00"},
          {57, "$ 22.50"},
          {65, "$  2.82"},
          {73, "$ 19.68"}}),
    cols({{25, " 0"},
          {33, "$  0.00"},
          {41, "$  0.00"},
          {49, "$  0.00"},
          {57, "$  0.00"},
          {65, "$  5.25"},
          {73, "$ -5.25"}}),
    rule,
    cols({{62, "Total"}, {72, "$ 163.79"}}),
    "",
    // The negative amount takes its five and its quarter off the counts, which add up to the total.
    cols({{1, "Number of Twenties =    6"}, {40, "$ 120.00"}}),
    cols({{1, "Number of Tens     =    3"}, {40, "$  30.00"}}),
    cols({{1, "Number of Fives    =    0"}, {40, "$   0.00"}}),
    cols({{1, "Number of Ones     =   12"}, {40, "$  12.00"}}),
    cols({{1, "Number of Quarters =    5"}, {40, "$   1.25"}}),
    cols({{1, "Number of Dimes    =    3"}, {40, "$   0.30"}}),
    cols({{1, "Number of Nickels  =    3"}, {40, "$   0.15"}}),
    cols({{1, "Number of Pennies  =    9"}, {40, "$   0.09"}}),
    cols({{40, "========"}}),
    cols({{30, "Total"}, {40, "$ 163.79"}}),
    "\f",
};

// One six-line label: the name line, then the figures in the order they are printed.
Lines label(const std::string& nameLine, const std::string& wins, const std::string& perWin,
            const std::string& winMoney, const std::string& place, const std::string& highTeam,
            const std::string& placeAndTeam, const std::string& subtotal, const std::string& charges,
            const std::string& returned) {
    return {nameLine,
            cols({{1, "Games Won "}, {11, wins}, {15, " @ "}, {18, perWin}, {24, winMoney}}),
            cols({{1, "Place"}, {7, place}, {13, "Team"}, {18, highTeam}, {24, placeAndTeam}}),
            cols({{1, "Sub Total"}, {24, subtotal}}),
            cols({{1, "Less Chgs."}, {11, charges}, {18, "Total"}, {24, returned}}),
            ""};
}

TEST(PrizeMoney, EntryWithDupAndHalfWinsThenTheSheetAndTheLabels) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys(toPrizeEntry).keys(wholeEntry);
    s.keys("1{Enter}x");                      // the sheet
    s.keys("2{Enter}y").keys("n").keys("x");  // a test label, then the labels
    s.run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.beeps(), 2) << "the $150 and the stray confirmation key";

    const auto& rec = s.app().prizeFund.prize;
    EXPECT_EQ(rec[1][1][prizeField::wins], 0.5F) << "Enter keeps the half shown as typed";
    EXPECT_EQ(rec[0][2][prizeField::returned], rec[0][1][prizeField::returned]);

    Lines expected = prizeSheet;
    for (int i = 0; i < 5; ++i) expected.push_back(std::string(30, 'X'));
    expected.push_back("");
    for (const Lines& l : {
             label(cols({{10, "Al Ames"}}), "10", "$ 5.00", "$ 50.00", "$20.00", "$ 7.50", "$ 27.50",
                   "$ 77.50", "$ 2.82", "$ 74.68"),
             label(cols({{10, "Bea Bell"}}), "10", "$ 5.00", "$ 50.00", "$20.00", "$ 7.50", "$ 27.50",
                   "$ 77.50", "$ 2.82", "$ 74.68"),
             label(cols({{10, "Di Dale"}}), " 0.5", "$ 5.00", "$  2.50", "$20.00", "$ 0.00", "$ 20.00",
                   "$ 22.50", "$ 2.82", "$ 19.68"),
             // The vacant slot keeps its name line, so every label stays six lines high.
             label("", " 0", "$ 0.00", "$  0.00", "$ 0.00", "$ 0.00", "$  0.00", "$  0.00", "$ 5.25",
                   "$ -5.25"),
         }) {
        expected.insert(expected.end(), l.begin(), l.end());
    }
    EXPECT_EQ(linesOf(s.printout()), expected);
    EXPECT_EQ(s.text(7, 29, 22), "  P R I Z E  F U N D  ") << s.dump();
    EXPECT_EQ(s.app().run.saveState, SaveState::saved) << "the prize fund is no change to the league";
}

// Teams win half games on ties, so a season's wins end in a half: 26.5 wins at $3.33 are $88.245, paid
// as $88.25, and at $9.99 $264.735, paid as $264.74. The counts add up to the total to the cent. A
// hundred wins is more than the sheet prints and beeps like a money figure above 99.
TEST(PrizeMoney, HalfWinsArePaidToTheCent) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys(toPrizeEntry);
    s.keys("100{Enter}26.5{Enter}3.33{Enter}0{Enter}0{Enter}0{Enter}");
    std::vector<std::string> entryScreen;
    const auto confirm = static_cast<std::size_t>(s.keysLeft());
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) != confirm) return;
        for (int r = 1; r <= screenRows; ++r) entryScreen.push_back(s.row(r));
    };
    s.keys("y26.5{Enter}9.99{Enter}0{Enter}0{Enter}0{Enter}y{Esc}")
        .keys("1{Enter}x")
        .keys("2{Enter}n")
        .keys("x")
        .run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_EQ(s.beeps(), 1);

    ASSERT_EQ(entryScreen.size(), static_cast<std::size_t>(screenRows));
    EXPECT_EQ(entryScreen[5].substr(24, 34), "Number of wins...........     26.5");
    EXPECT_EQ(entryScreen[13].substr(24, 33), "Total....................$  88.25");
    EXPECT_EQ(entryScreen[16].substr(39, 18), "Total.....$  88.25");

    const auto& rec = s.app().prizeFund.prize;
    EXPECT_EQ(rec[0][1][prizeField::wins], 26.5F);
    EXPECT_EQ(rec[0][1][prizeField::returned], 88.25F);
    EXPECT_EQ(rec[0][2][prizeField::returned], 264.74F);
    EXPECT_EQ(s.app().prizeFund.denominationCount, (Counts{4 + 13, 0, 1, 3 + 4, 1 + 2, 2, 0, 4}));

    const Lines printed = linesOf(s.printout());
    for (const std::string& line : {
             cols({{1, "Al Ames"},
                   {25, "26.5"},
                   {33, "$  3.33"},
                   {41, "$  0.00"},
                   {49, "$  0.00"},
                   {57, "$ 88.25"},
                   {65, "$  0.00"},
                   {73, "$ 88.25"}}),
             cols({{1, "Bea Bell"},
                   {25, "26.5"},
                   {33, "$  9.99"},
                   {41, "$  0.00"},
                   {49, "$  0.00"},
                   {57, "$264.74"},
                   {65, "$  0.00"},
                   {73, "$264.74"}}),
             cols({{62, "Total"}, {72, "$ 352.99"}}),
             cols({{1, "Number of Twenties =   17"}, {40, "$ 340.00"}}),
             cols({{1, "Number of Fives    =    1"}, {40, "$   5.00"}}),
             cols({{1, "Number of Ones     =    7"}, {40, "$   7.00"}}),
             cols({{1, "Number of Quarters =    3"}, {40, "$   0.75"}}),
             cols({{1, "Number of Dimes    =    2"}, {40, "$   0.20"}}),
             cols({{1, "Number of Pennies  =    4"}, {40, "$   0.04"}}),
             cols({{30, "Total"}, {40, "$ 352.99"}}),
             cols({{1, "Games Won "}, {11, "26.5"}, {15, " @ "}, {18, "$ 3.33"}, {24, "$ 88.25"}}),
             cols({{1, "Games Won "}, {11, "26.5"}, {15, " @ "}, {18, "$ 9.99"}, {24, "$264.74"}}),
         }) {
        EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end()) << line;
    }
}

// The largest league, every bowler getting the most the entry takes ($9999.00): the counts run past
// 16 bits and are printed in full, with the overflow mark of a figure wider than its picture.
TEST(PrizeMoney, TheCountsOfTheLargestLeagueAreKeptInFull) {
    League lg = test::sampleLeague(test::sampleRules().teams(36, 5).mixed(false));
    for (int t = 0; t <= 35; ++t) {
        for (int b = 1; b <= 5; ++b) {
            lg.bowlerName[t][b] = "Bowler " + std::to_string(100 * t + b);
            bowlerFigures(lg, t, b).averageMode() = averageModeCode::calculate;
        }
    }
    Scenario s;
    s.withLeagueFile("JAN05.LGD", lg).keys(load).keys(toPrizeEntry);
    s.keys("99{Enter}99{Enter}99{Enter}99{Enter}0{Enter}").keys(std::string(179, 'd')).keys("y");
    s.keys("1{Enter}x").run();
    ASSERT_EQ(s.keysLeft(), 0);

    // $9999: 499 twenties, a ten, a five and four ones, 180 times.
    EXPECT_EQ(s.app().prizeFund.denominationCount, (Counts{89820, 180, 180, 720, 0, 0, 0, 0}));
    const Lines printed = linesOf(s.printout());
    for (const std::string& line : {
             cols({{1, "Number of Twenties = %89820"}, {40, "$%1796400.00"}}),
             cols({{1, "Number of Tens     =  180"}, {40, "$1800.00"}}),
             cols({{1, "Number of Ones     =  720"}, {40, "$ 720.00"}}),
             cols({{30, "Total"}, {40, "$%1799820.00"}}),
         }) {
        EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end()) << line;
    }
}

TEST(PrizeMoney, TheEntryScreen) {
    // Up on the first field beeps; Up from the amount goes back to the wins.
    const std::string firstBowler = "{Up}3{Enter}{Up}4{Enter}5{Enter}20{Enter}7.5{Enter}2.82{Enter}";
    Scenario s;
    s.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys(toPrizeEntry).keys(firstBowler).run();
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.text(4, 34, 11), "[ Al Ames ]");
    EXPECT_EQ(s.cell(4, 34).bg, 4);
    EXPECT_EQ(s.cell(4, 33).ch, 205);
    const std::pair<int, std::string> rows[] = {
        {6, "Number of wins...........       4"},  {8, "Amount per win...........$   5.00"},
        {10, "Place Money..............$  20.00"}, {12, "High Team Game or Series $   7.50"},
        {14, "Total....................$  47.50"}, {16, "Less Charges.............$   2.82"},
    };
    for (const auto& [r, text] : rows) EXPECT_EQ(s.text(r, 25, static_cast<int>(text.size())), text) << r;
    EXPECT_EQ(s.text(17, 40, 18), "Total.....$  44.68");
    EXPECT_EQ(s.text(23, 26, 27), "Is this correct (y/n <d>up)");

    // The answer clears the prompt box; the next bowler's title replaces the first.
    Scenario next;
    next.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys(toPrizeEntry).keys(firstBowler).keys("y");
    next.run();
    EXPECT_EQ(next.text(23, 26, 27), std::string(27, ' '));
    EXPECT_EQ(next.cell(23, 26).bg, 3);
    EXPECT_EQ(next.text(4, 33, 14), "\xCD[ Bea Bell ]\xCD");
    EXPECT_EQ(next.text(8, 25, 33), "Amount per win...........$   5.00")
        << "the figures stay for Enter to keep";
    EXPECT_EQ(next.app().prizeFund.prize[0][1][prizeField::wins], 4.0F);
    EXPECT_EQ(next.app().prizeFund.prize[0][1][prizeField::subtotal], 47.5F);
    EXPECT_EQ(next.app().prizeFund.prize[0][1][prizeField::returned], 44.68F);
}

// The long title of the first bowler must not leave its brackets on the border.
TEST(PrizeMoney, AShorterTitleErasesALongerOne) {
    League lg = prizeLeague();
    lg.bowlerName[0][1] = "Christopher Longname";
    Scenario s;
    s.withLeagueFile("JAN05.LGD", lg)
        .keys(load)
        .keys(toPrizeEntry)
        .keys("1{Enter}1{Enter}1{Enter}1{Enter}1{Enter}y");
    s.run();
    EXPECT_EQ(s.text(4, 34, 12), "[ Bea Bell ]");
    for (int c = 21; c <= 58; ++c) {
        if (c < 34 || c > 45) {
            EXPECT_EQ(s.cell(4, c), (Cell{205, 15, 1, false})) << c;
        }
    }
}

// Dup on the last bowler of a team carries to the next team; Escape in a later run ends that run and
// leaves the bowlers it did not reach as the earlier run left them, and the counts describe only it.
// Two teams of two bowlers: Al Ames, Bea Bell, Di Dale, Ed Eton.
League twoByTwo() {
    return test::sampleLeague(test::sampleRules().teams(2, 2));
}

// Al Ames: 3 wins at $4, $5 place, $6 high team, $1 charges ($22), carried to Bea Bell with "d".
// Bea Bell: "n", keep the wins, $9 a win, keep the place money, then Up from the charges to change the
// high team money to $2 ($33).
constexpr const char* dupThenCorrect =
    "3{Enter}4{Enter}5{Enter}6{Enter}1{Enter}d"
    "n{Enter}9{Enter}{Enter}{Enter}{Up}2{Enter}{Enter}";

TEST(PrizeMoney, NoAfterDupRetypesTheCarriedFigures) {
    Scenario asked;
    asked.withLeagueFile("JAN05.LGD", twoByTwo()).keys(load).keys(toPrizeEntry).keys(dupThenCorrect).run();
    ASSERT_EQ(asked.keysLeft(), 0);
    EXPECT_EQ(asked.text(4, 34, 12), "[ Bea Bell ]") << asked.dump();
    EXPECT_EQ(asked.text(12, 25, 33), "High Team Game or Series $   2.00");
    EXPECT_EQ(asked.text(14, 50, 8), "$  34.00") << "the subtotal follows the corrected high team money";
    EXPECT_EQ(asked.text(17, 50, 8), "$  33.00");
    EXPECT_EQ(asked.text(23, 26, 27), "Is this correct (y/n <d>up)");

    // Accepted; Di Dale is shown the figures, and Escape at his question ends the entry.
    Scenario s;
    s.withLeagueFile("JAN05.LGD", twoByTwo()).keys(load).keys(toPrizeEntry).keys(dupThenCorrect);
    s.keys("y{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}").run();
    ASSERT_EQ(s.keysLeft(), 0);
    const auto& rec = s.app().prizeFund.prize;
    EXPECT_EQ(rec[0][1][prizeField::returned], 22.0F);
    EXPECT_EQ(rec[0][2][prizeField::perWin], 9.0F);
    EXPECT_EQ(rec[0][2][prizeField::highTeam], 2.0F);
    EXPECT_EQ(rec[0][2][prizeField::subtotal], 34.0F);
    EXPECT_EQ(rec[0][2][prizeField::returned], 33.0F);
    EXPECT_EQ(rec[1][1], (std::array<single, 8>{})) << "reached and cleared, never accepted";
    // $22 and $33: two twenties, a ten, five ones.
    EXPECT_EQ(s.app().prizeFund.denominationCount,
              (std::array<DenominationCount, denominations>{2, 1, 0, 5, 0, 0, 0, 0}));
    EXPECT_EQ(s.text(7, 29, 22), "  P R I Z E  F U N D  ") << s.dump();
}

TEST(PrizeMoney, EscapeAtTheTestLabelQuestionPrintsNothing) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", twoByTwo()).keys(load).keys(toPrizeEntry).keys("{Esc}2{Enter}{Esc}").run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.text(7, 29, 22), "  P R I Z E  F U N D  ") << s.dump();
    EXPECT_EQ(s.printout(), "");
}

TEST(PrizeMoney, EscapeKeepsTheEarlierRecordsAndTheCountsOfThisRunOnly) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys(toPrizeEntry);
    s.keys("2{Enter}5{Enter}0{Enter}0{Enter}0{Enter}dddy");                    // $10 each
    s.keys("q{Enter}1{Enter}1{Enter}1{Enter}0{Enter}0{Enter}0{Enter}y{Esc}");  // $1 for Al Ames only
    s.run();
    ASSERT_EQ(s.keysLeft(), 0);
    const auto& rec = s.app().prizeFund.prize;
    EXPECT_EQ(rec[0][1][prizeField::returned], 1.0F);
    EXPECT_EQ(rec[0][2][prizeField::returned], 0.0F) << "reached, cleared, then abandoned";
    EXPECT_EQ(rec[1][1][prizeField::returned], 10.0F);
    EXPECT_EQ(rec[1][2][prizeField::returned], 10.0F);
    EXPECT_EQ(s.app().prizeFund.denominationCount, (Counts{0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(s.text(7, 29, 22), "  P R I Z E  F U N D  ") << s.dump();
}

TEST(PrizeMoney, EscapeAtTheReadyPrinterQuestionGoesToTheMainMenu) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys(toPrizeEntry).keys("{Esc}1{Enter}{Esc}");
    s.run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ");
    EXPECT_EQ(s.printout(), "");
}

struct MenuCase {
    const char* keys;
    int beeps;
    int row;
    int col;
    const char* shown;
};

TEST(UtilityMenu, ItsChoicesAndTheWayBack) {
    const MenuCase cases[] = {
        {"7{Enter}", 0, 7, 33, " U T I L I T Y "},
        {"7{Enter}", 0, 8, 33, "    M E N U    "},
        {"7{Enter}", 0, 12, 27, "1) Prize Money Program"},
        {"7{Enter}", 0, 15, 27, "2) Print Final Average Sheet"},
        {"7{Enter}", 0, 18, 27, "Q) Quit, Return To Main Menu"},
        {"7{Enter}", 0, 21, 30, "[ Enter Choice : : ]"},
        // A wrong choice beeps in the utility menu; in the prize fund menu it only shows the menu again.
        {"7{Enter}5{Enter}", 1, 7, 33, " U T I L I T Y "},
        {"7{Enter}1{Enter}{Esc}", 0, 8, 34, "  M E N U  "},
        {"7{Enter}1{Enter}{Esc}", 0, 12, 27, "1) Print Prize Money Sheet"},
        {"7{Enter}1{Enter}{Esc}", 0, 15, 27, "2) Print Prize Money Labels"},
        {"7{Enter}1{Enter}{Esc}5{Enter}", 0, 18, 27, "Q) Quit To Util Menu"},
        {"7{Enter}1{Enter}{Esc}q{Enter}", 0, 7, 33, " U T I L I T Y "},
        {"7{Enter}1{Enter}{Esc}q{Enter}q{Enter}", 0, 8, 30, " M A I N   M E N U "},
    };
    for (const MenuCase& c : cases) {
        Scenario s;
        s.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys(c.keys).run();
        ASSERT_EQ(s.keysLeft(), 0) << c.keys;
        EXPECT_EQ(s.beeps(), c.beeps) << c.keys;
        const std::string shown = c.shown;
        EXPECT_EQ(s.text(c.row, c.col, static_cast<int>(shown.size())), shown) << c.keys << "\n" << s.dump();
    }
    Scenario s;
    s.withLeagueFile("JAN05.LGD", prizeLeague()).keys(load).keys("7{Enter}").run();
    EXPECT_EQ(s.cell(7, 33).bg, 4);
    EXPECT_EQ(s.cell(12, 27).bg, 1);
}

}  // namespace
}  // namespace veltro
