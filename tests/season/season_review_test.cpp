#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "season/final_average.h"
#include "season/prize_money.h"
#include "support/printout.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// Two teams of two bowlers: Al Ames, Bea Bell, Di Dale, Ed Eton.
League twoByTwo() {
    League lg = test::sampleLeague();
    lg.lastTeam = 1;
    lg.bowlersPerTeam = 2;
    return lg;
}

constexpr const char* toPrizeEntry = "{Enter}{Enter}7{Enter}1{Enter}";
// Al Ames: 3 wins at $4, $5 place, $6 high team, $1 charges ($22), carried to Bea Bell with "d".
// Bea Bell: "n", keep the wins, $9 a win, keep the place money, then Up from the charges to change the
// high team money to $2 ($33).
constexpr const char* dupThenCorrect =
    "3{Enter}4{Enter}5{Enter}6{Enter}1{Enter}d"
    "n{Enter}9{Enter}{Enter}{Enter}{Up}2{Enter}{Enter}";

TEST(PrizeEntryCorrections, NoAfterDupRetypesTheCarriedFigures) {
    Scenario asked;
    asked.withLeagueFile("JAN05.LGD", twoByTwo()).keys(toPrizeEntry).keys(dupThenCorrect).run();
    ASSERT_EQ(asked.keysLeft(), 0);
    EXPECT_EQ(asked.text(4, 34, 12), "[ Bea Bell ]") << asked.dump();
    EXPECT_EQ(asked.text(12, 25, 33), "High Team Game or Series $   2.00");
    EXPECT_EQ(asked.text(14, 50, 8), "$  34.00") << "the subtotal follows the corrected high team money";
    EXPECT_EQ(asked.text(17, 50, 8), "$  33.00");
    EXPECT_EQ(asked.text(23, 26, 27), "Is this correct (y/n <d>up)");

    // Accepted; Di Dale is shown the figures, and Escape at his question ends the entry.
    Scenario s;
    s.withLeagueFile("JAN05.LGD", twoByTwo()).keys(toPrizeEntry).keys(dupThenCorrect);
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
              (std::array<int16, denominations>{2, 1, 0, 5, 0, 0, 0, 0}));
    EXPECT_EQ(s.text(7, 29, 22), "  P R I Z E  F U N D  ") << s.dump();
}

TEST(PrizeLabels, EscapeAtTheTestLabelQuestionPrintsNothing) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", twoByTwo()).keys(toPrizeEntry).keys("{Esc}2{Enter}{Esc}").run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.text(7, 29, 22), "  P R I Z E  F U N D  ") << s.dump();
    EXPECT_EQ(s.printout(), "");
}

// A league at full size: 36 teams of 5 and 54 subs give 234 entries over two pages, each printed once
// and read down the left column, then the right, in character order.
TEST(FinalAverageSheet, AFullLeagueListsEveryBowlerAndSubOnceInOrder) {
    League lg = test::sampleLeague();
    lg.mixedLeague = 1;
    lg.lastTeam = 35;
    lg.bowlersPerTeam = 5;
    lg.subCount = 54;
    std::vector<std::string> expected;
    const auto fill = [&](std::string& name, BowlerFigures f, int n) {
        // Surnames run backwards against the order the sheet walks them.
        name = "Bo " + std::string(1, static_cast<char>('z' - n % 26)) + std::to_string(1000 + n);
        f.grandTotal() = static_cast<single>(1000 + n);
        f.gamesBowled() = 9;
        f.average() = static_cast<single>((1000 + n) / 9);
        expected.push_back(makeAverageEntry(name, 1000 + n, 9, (1000 + n) / 9));
    };
    int n = 0;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = "Team " + std::to_string(t + 1);
        for (int b = 1; b <= 5; ++b) {
            bowlerFigures(lg, t, b).averageMode() = 1;
            fill(lg.bowlerName[t][b], bowlerFigures(lg, t, b), n++);
        }
    }
    for (int sub = 1; sub <= 54; ++sub) {
        subFigures(lg, sub).averageMode() = 1;
        fill(lg.subName[sub], subFigures(lg, sub), n++);
    }
    std::sort(expected.begin(), expected.end());

    Scenario s;
    s.withLeagueFile("JAN05.LGD", lg).keys("{Enter}{Enter}7{Enter}2{Enter}x").keys("x").run();
    ASSERT_EQ(s.keysLeft(), 0);
    const test::Lines lines = test::linesOf(s.printout());
    ASSERT_EQ(lines.size(), 60U + 1 + 60U);
    std::vector<std::string> left, right;
    for (const std::string& l : lines) {
        if (l == std::string(69, ' ') + "(Over)") continue;
        if (l.size() >= 38) left.push_back(l.substr(1, 37));
        if (l.size() >= 78) right.push_back(l.substr(41, 37));
    }
    std::vector<std::string> printed(left.begin(), left.begin() + 60);
    printed.insert(printed.end(), right.begin(), right.begin() + 60);
    printed.insert(printed.end(), left.begin() + 60, left.end());
    printed.insert(printed.end(), right.begin() + 60, right.end());
    EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace veltro
