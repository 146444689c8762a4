// Row 25 and the 24-row terminal: what counts as spare, and the check every scenario runs.
#include <gtest/gtest.h>

#include "screen/boxes.h"
#include "support/scenario.h"

namespace veltro {
namespace {

TEST(LastRow, OnlyBlanksAndTheShadowOfABoxEndingOnRow24AreSpare) {
    struct Case {
        const char* what;
        const char* boxSpec;  // drawn on a cleared cyan screen, "" for none
        int textColumn;       // a letter written on row 25 at this column, 0 for none
        bool spare;
    };
    const Case cases[] = {
        {"a cleared screen", "", 0, true},
        {"a box ending on row 24, shadowed", "222252455", 0, true},
        {"a box ending on row 24 without a shadow", "122252455", 0, true},
        {"a box ending on row 25", "223252555", 0, false},
        {"a letter on row 25", "", 80, false},
        {"a letter beside a row-24 box's shadow", "222252455", 60, false},
    };
    for (const Case& c : cases) {
        VirtualTerminal term;
        Ui ui{term};
        colour(ui, 15, 3);
        cls(ui);
        setNormalColours(ui);
        if (*c.boxSpec != '\0') drawBox(ui, c.boxSpec, 15, 1, 3);
        if (c.textColumn > 0) printAt(ui, 25, c.textColumn, "x");
        EXPECT_EQ(lastRowIsSpare(term.screen), c.spare) << c.what;
    }

    // The half block counts as a shadow only in black: in a colour it is a drawn glyph.
    ScreenBuffer s;
    s.cells[24][10] = Cell{223, 14, 3, false};
    EXPECT_FALSE(lastRowIsSpare(s));
}

TEST(LastRow, TheScenarioTerminalKeepsTheFirstScreenThatShowsTextThere) {
    test::ShownScreenTerminal term;
    Ui ui{term};
    term.script = {"a", "b", "c"};
    cls(ui);
    drawBox(ui, "222252455", 15, 1, 3);
    term.waitKey();
    EXPECT_FALSE(term.lastRowBreach) << "a shadow under row 24 is no breach";

    printAt(ui, 25, 1, "Options available now, 1...Try to continue 2... goto main menu 3... END program");
    term.waitKey();
    EXPECT_FALSE(term.lastRowBreach) << "the general error screen is the one screen that prints there";

    cls(ui);
    printAt(ui, 25, 3, "Total");
    term.present();
    ASSERT_TRUE(term.lastRowBreach);
    EXPECT_EQ(term.lastRowBreach->row.substr(0, 8), "  Total ");
    EXPECT_EQ(term.lastRowBreach->keysRead, 2);

    cls(ui);
    printAt(ui, 25, 3, "Later");
    term.waitKey();
    EXPECT_EQ(term.lastRowBreach->row.substr(0, 8), "  Total ") << "the first breach is the one kept";
}

}  // namespace
}  // namespace veltro
