/*
 * Checks the end-of-season average sheet from the bottom up: first turning a name round, then
 * laying out one entry, then the printed sheet. The sheet tests save a league to a file, reach the
 * sheet through the menus with scripted keys and compare the printout line by line.
 * makeAverageEntry also builds the expected lines, so its exact layout is pinned in its own test.
 * Entries are sorted as plain text, and since each starts with the surname, that is the printed
 * order.
 */
#include "season/final_average.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// In these cases the third word goes to the front, or the second if there are only two words or
// the third is "Jr". That is why "van Dyke Mary" is filed under Mary, and why the five-word name
// is filed under "de".
TEST(SurnameFirst, MovesTheSurnameToTheFront) {
    const std::pair<std::string, std::string> cases[] = {
        {"Smith", "Smith"},
        {"", ""},
        {"John Smith", "Smith John"},
        {"John Smith Jr", "Smith John Jr"},
        {"John A Smith", "Smith John A"},
        {"van Dyke Mary", "Mary van Dyke"},
        {"John A Smith Jr", "Smith John A Jr"},
        {"Mary Ann de la Cruz", "de Mary Ann la Cruz"},
        // Empty words between doubled blanks are words too; the blanks move, none is added or lost.
        {"John  Smith", "Smith John "},
        {"Al ", " Al"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(surnameFirst(name), expected) << name;
        EXPECT_EQ(surnameFirst(name).size(), name.size()) << name;
    }
}

TEST(MakeAverageEntry, FixedLayout) {
    // "Smith John" has 10 characters and this padding fills the name to 25. Pins take 4, games 2
    // and the average 3, with one and two blanks between them, so an entry is 37 wide unless a
    // figure outgrows its place.
    const std::string pad = std::string(15, ' ');
    struct Case {
        const char* name;
        // Long double holds 452.5 and 2.5 exactly, so these are true halves: they become 452 and
        // 2, where rounding up would give 453 and 3.
        long double pins, games, average;
        std::string entry;
    } cases[] = {
        {"John Smith", 1234, 87, 152, "Smith John" + pad + "1234" + " " + "87" + "  " + "152"},
        {"", 0, 0, 0, std::string(25, ' ') + "   0" + " " + " 0" + "  " + "  0"},
        {"Al Ames", 453, 3, 151, "Ames Al" + std::string(18, ' ') + " 453" + " " + " 3" + "  " + "151"},
        // Halves go to the even whole number.
        {"Al Ames", 452.5L, 2.5L, 151, "Ames Al" + std::string(18, ' ') + " 452" + " " + " 2" + "  " + "151"},
        // A whole season can pass 9999 pins and 99 games: shown in full, pushing the rest along.
        {"Al Ames", -12, 9, 150, "Ames Al" + std::string(18, ' ') + " -12" + " " + " 9" + "  " + "150"},
        {"John Smith", 16200, 105, 154, "Smith John" + pad + "16200" + " " + "105" + "  " + "154"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeAverageEntry(c.name, c.pins, c.games, c.average), c.entry) << c.name;
}

// Two teams of two bowlers (one slot vacant) and two subs, as a season ends.
League averageLeague(bool mixed) {
    League lg = test::sampleLeague(test::sampleRules().teams(2, 2).mixed(mixed));
    const struct {
        int t, b;
        const char* name;
        single pins, games;
        int sex;
    } bowlers[] = {
        {0, 1, "Al Ames", 1234, 9, 1},
        {0, 2, "Zed al", 1500, 10, 2},
        {1, 1, "van Dyke Mary", 1320, 8, 2},
        {1, 2, "", 0, 0, 1},
    };
    for (const auto& b : bowlers) {
        lg.bowlerName[b.t][b.b] = b.name;
        // The sample's sheet is wiped before any figure is set, so nothing of it mixes with the
        // totals below.
        lg.sheet[b.t][b.b] = {};
        const auto f = bowlerFigures(lg, b.t, b.b);
        f.grandTotal() = b.pins;
        f.gamesBowled() = b.games;
        // The average is cut to whole pins, so 1234 in 9 games gives 137. The vacant slot has no
        // games and is kept out of the division.
        f.average() = b.games > 0 ? static_cast<single>(static_cast<int>(b.pins / b.games)) : 0;
        f.averageMode() = 1;
        f.sex() = static_cast<single>(b.sex);
    }
    return lg;
}

// These keys pass the title and the file choice, open the utility menu with 7 and pick the sheet
// with 2. A league that is not mixed then waits at the ready-printer question; a mixed one first
// asks whom to print.
constexpr const char* toSheet = "{Enter}{Enter}7{Enter}2{Enter}";

std::string line(const std::string& entry) {
    return cols({{2, entry}});
}

// A slot without a name still prints its zeros. It begins with blanks, which sort before every
// letter, so it heads the list.
const std::string vacant = std::string(25, ' ') + "   0" + " " + " 0" + "  " + "  0";

// The keys end with one x for the ready-printer question. Sorting is by character code, so "al
// Zed" comes after "Nash Nell", and "Mary van Dyke" before "Moss Max".
TEST(FinalAverageSheet, NotMixedEveryoneInSurnameOrder) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", averageLeague(false)).keys(toSheet).keys("x").run();
    ASSERT_EQ(s.keysLeft(), 0);
    // The vacant slot sorts first, and a lower-case surname after every upper-case one.
    const Lines expected = {
        line(vacant),
        line(makeAverageEntry("Al Ames", 1234, 9, 137)),
        line(makeAverageEntry("van Dyke Mary", 1320, 8, 165)),
        line(makeAverageEntry("Max Moss", 453, 3, 151)),
        line(makeAverageEntry("Nell Nash", 456, 3, 152)),
        line(makeAverageEntry("Zed al", 1500, 10, 150)),
    };
    EXPECT_EQ(linesOf(s.printout()), expected);
    // The list above is built with makeAverageEntry, so a mistake there could hide on both sides.
    // These two lines are spelled out to tie the sheet to fixed text.
    EXPECT_EQ(expected[1], line("Ames Al                  1234  9  137"));
    EXPECT_EQ(expected[2], line("Mary van Dyke            1320  8  165"));
    EXPECT_EQ(s.text(7, 33, 15), " U T I L I T Y ") << "back to the utility menu";
    EXPECT_EQ(s.app().run.saveState, SaveState::saved);
}

TEST(FinalAverageSheet, MixedAsksWhoToPrint) {
    Scenario asked;
    // No answer is supplied, so the run stops with the question on the screen.
    asked.withLeagueFile("JAN05.LGD", averageLeague(true)).keys(toSheet).run();
    EXPECT_EQ(asked.text(11, 20, 40), "Print Only Male, Female Or Both (M/F/B) ");
    EXPECT_EQ(asked.cell(11, 20).bg, 4);
    EXPECT_EQ(asked.cell(10, 18).ch, 201);

    // The women's entries are empty and sort to the head of the list; the men follow.
    Scenario men;
    // The m answers the question and the x starts the printer. The vacant slot was given sex 1, so
    // it is printed with the men.
    men.withLeagueFile("JAN05.LGD", averageLeague(true)).keys(toSheet).keys("mx").run();
    ASSERT_EQ(men.keysLeft(), 0);
    Lines printed = linesOf(men.printout());
    // People left out still take up an empty line, so blank lines are removed before the names are
    // compared. The vacant entry stays, because its zeros are not blanks.
    std::erase_if(printed,
                  [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; });
    EXPECT_EQ(printed, (Lines{line(vacant), line(makeAverageEntry("Al Ames", 1234, 9, 137)),
                              line(makeAverageEntry("Max Moss", 453, 3, 151))}));

    Scenario women;
    women.withLeagueFile("JAN05.LGD", averageLeague(true)).keys(toSheet).keys("Fx").run();
    printed = linesOf(women.printout());
    std::erase_if(printed,
                  [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; });
    EXPECT_EQ(printed, (Lines{line(makeAverageEntry("van Dyke Mary", 1320, 8, 165)),
                              line(makeAverageEntry("Nell Nash", 456, 3, 152)),
                              line(makeAverageEntry("Zed al", 1500, 10, 150))}));

    Scenario both;
    both.withLeagueFile("JAN05.LGD", averageLeague(true)).keys(toSheet).keys("bx").run();
    EXPECT_EQ(linesOf(both.printout()).size(), 6U);

    // Any other key selects nobody.
    Scenario nobody;
    nobody.withLeagueFile("JAN05.LGD", averageLeague(true)).keys(toSheet).keys("zx").run();
    ASSERT_EQ(nobody.keysLeft(), 0);
    const Lines blank = linesOf(nobody.printout());
    EXPECT_EQ(blank.size(), 6U) << "an empty line for each of the four bowlers and two subs";
    for (const std::string& l : blank) EXPECT_EQ(l.find_first_not_of(' '), std::string::npos) << l;
}

// A league at full size: 36 teams of 5 and 54 subs give 234 entries over two pages, each printed once
// and read down the left column, then the right, in character order.
TEST(FinalAverageSheet, AFullLeagueListsEveryBowlerAndSubOnceInOrder) {
    League lg = test::sampleLeague(test::sampleRules().mixed(false).teams(36, 5).subs(54));
    std::vector<std::string> expected;
    // The name is a reference and f writes through to the league even though it is passed by
    // value, so one call fills in a person and records the line expected for them. For n = 0 the
    // name is "Bo z1000" and for n = 25 it is "Bo a1025"; the number keeps each surname unique.
    const auto fill = [&](std::string& name, BowlerFigures f, int n) {
        // Surnames run backwards against the order the sheet walks them.
        name = "Bo " + std::string(1, static_cast<char>('z' - n % 26)) + std::to_string(1000 + n);
        f.grandTotal() = static_cast<single>(1000 + n);
        f.gamesBowled() = 9;
        // Integer division drops the remainder, as in 1000 / 9 = 111, and the expected entry uses
        // the same division.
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
    // The sheet runs to two pages and reads a second x, one more key than the short sheets need.
    s.withLeagueFile("JAN05.LGD", lg).keys("{Enter}{Enter}7{Enter}2{Enter}x").keys("x").run();
    ASSERT_EQ(s.keysLeft(), 0);
    const test::Lines lines = test::linesOf(s.printout());
    // A page holds two columns of 60. The first takes 120 of the 234 entries and the second the
    // other 114, which is 60 on the left and 54 on the right; the extra line is the "(Over)"
    // between them.
    ASSERT_EQ(lines.size(), 60U + 1 + 60U);
    std::vector<std::string> left, right;
    for (const std::string& l : lines) {
        if (l == std::string(69, ' ') + "(Over)") continue;
        // The left entry starts at column 2 and the right one at column 42, each 37 wide. The
        // length test skips the right side of the last six lines, where there is no entry.
        if (l.size() >= 38) left.push_back(l.substr(1, 37));
        if (l.size() >= 78) right.push_back(l.substr(41, 37));
    }
    // Both vectors run across the two pages, so they are cut at 60 and joined in reading order:
    // left and right of page one, then left and right of page two.
    std::vector<std::string> printed(left.begin(), left.begin() + 60);
    printed.insert(printed.end(), right.begin(), right.begin() + 60);
    printed.insert(printed.end(), left.begin() + 60, left.end());
    printed.insert(printed.end(), right.begin() + 60, right.end());
    EXPECT_EQ(printed, expected);
}

// Escape here goes further back than a finished printout does: to the main menu, not the utility
// menu, and with nothing printed.
TEST(FinalAverageSheet, EscapeAtTheReadyPrinterQuestionGoesToTheMainMenu) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", averageLeague(false)).keys(toSheet).keys("{Esc}").run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ");
    EXPECT_EQ(s.printout(), "");
}

}  // namespace
}  // namespace veltro
