/*
 * Draws boxes, prompts and centred texts on an in-memory terminal and reads the cells back. The
 * tests share a fixture whose freshScreen clears to colour 3 and then returns to the normal 15 on
 * 1, so whatever a routine paints on 1 or 4 stands out from the untouched backdrop. Box specs are
 * strings of digits: a style digit, then two digits each for the top, left, bottom, the column
 * after the right border, and up to two divider rows.
 */
#include "screen/boxes.h"

#include <gtest/gtest.h>

#include "platform/virtual_terminal.h"

namespace veltro {
namespace {

constexpr std::uint8_t kVertical = 186, kTeeRight = 204, kTopLeft = 201, kBlock = 219, kHalf = 223;

class Boxes : public ::testing::Test {
protected:
    VirtualTerminal term;
    // Ui is built from the terminal, so term must be declared before it: members are initialised
    // in the order of their declaration.
    Ui ui{term};
    const Cell& at(int r, int c) const { return cellAt(term.screen, r, c); }
    std::uint8_t ch(int r, int c) const { return at(r, c).ch; }
    void freshScreen() {
        colour(ui, 15, 3);
        cls(ui);
        setNormalColours(ui);
    }
};

TEST_F(Boxes, DividersAreNeverCarriedOverToTheNextBox) {
    freshScreen();
    // This reads as style 2, top 10, left 20, bottom 17, right border on 59 and a divider on row
    // 14. The specs below describe the same box with the dividers given as 00 or left off, and are
    // drawn with the same Ui, so a remembered row 14 would show up as a tee.
    drawBox(ui, "2102017601400", 15, 1, 3);
    EXPECT_EQ(ch(14, 20), kTeeRight);
    for (const char* spec : {"210201760", "2102017600000", "21020176000"}) {
        freshScreen();
        drawBox(ui, spec, 15, 1, 3);
        EXPECT_EQ(ch(14, 20), kVertical) << spec;
        EXPECT_EQ(ch(14, 21), ' ') << spec;
    }
}

TEST_F(Boxes, BothDividersAndTheShadowBesideThem) {
    freshScreen();
    drawBox(ui, "0010123800619", 10, 0, 0);
    for (int r : {6, 19}) {
        EXPECT_EQ(ch(r, 1), kTeeRight);
        EXPECT_EQ(ch(r, 2), 205);
        EXPECT_EQ(ch(r, 79), 185);
    }
    EXPECT_EQ(ch(1, 1), kTopLeft);
    EXPECT_EQ(ch(23, 79), 188);
    EXPECT_EQ(ch(1, 80), ' ');  // F is one past the right border
    EXPECT_EQ(at(3, 1).fg, 10);

    freshScreen();
    drawBox(ui, "20614216509", 15, 1, 3);
    EXPECT_EQ(ch(9, 14), kTeeRight);
    // The side shadow lies two columns to the left of the border, which is at column 14 here.
    EXPECT_EQ(ch(9, 12), kBlock);  // the shadow runs beside a divider too
    EXPECT_EQ(at(9, 12).fg, 0);
    EXPECT_EQ(at(9, 12).bg, 3);
}

TEST_F(Boxes, AStyleOtherThanTwoDrawsTheSameBoxWithoutAnyShadowCell) {
    freshScreen();
    drawBox(ui, "2102017600000", 15, 1, 3);
    // A copy is needed, because term.screen is cleared and redrawn for the other styles.
    const ScreenBuffer withShadow = term.screen;
    for (const char* spec : {"0102017600000", "1102017600000"}) {
        freshScreen();
        const ScreenBuffer before = term.screen;
        drawBox(ui, spec, 15, 1, 3);
        for (int r = 1; r <= screenRows; ++r) {
            for (int c = 1; c <= screenCols; ++c) {
                // These bounds are the spec's own: rows 10 to 17 and columns 20 to 59. Inside, a
                // cell must equal the shadowed drawing; outside, it must equal the cleared screen,
                // so a single stray shadow cell fails.
                const bool inBox = r >= 10 && r <= 17 && c >= 20 && c <= 59;
                const Cell& expected = inBox ? cellAt(withShadow, r, c) : cellAt(before, r, c);
                EXPECT_EQ(at(r, c), expected) << spec << " at " << r << "," << c;
            }
        }
    }
    // And the shadowed one really has its shadow: down the left side and under the box.
    EXPECT_EQ(cellAt(withShadow, 11, 18).ch, kBlock);
    // The shadow is two columns wide, 18 and 19, and starts one row below the top. The half blocks
    // under the box run from 18 to 57, which is the box's 40 columns moved two to the left.
    EXPECT_EQ(cellAt(withShadow, 17, 19).ch, kBlock);
    EXPECT_EQ(cellAt(withShadow, 10, 18).ch, ' ');
    EXPECT_EQ(cellAt(withShadow, 18, 18).ch, kHalf);
    EXPECT_EQ(cellAt(withShadow, 18, 57).ch, kHalf);
    EXPECT_EQ(cellAt(withShadow, 18, 58).ch, ' ');
}

TEST_F(Boxes, ABoxOfTwoRowsHasOnlyTheHalfBlockLineAsShadow) {
    freshScreen();
    // Rows 10 and 11 are both borders. The side shadow, which starts on the second row of a taller
    // box, is absent here.
    drawBox(ui, "210201160", 15, 1, 3);
    EXPECT_EQ(ch(10, 20), kTopLeft);
    EXPECT_EQ(ch(11, 20), 200);
    EXPECT_EQ(ch(10, 18), ' ');
    EXPECT_EQ(ch(11, 18), ' ');
    EXPECT_EQ(ch(12, 18), kHalf);
    EXPECT_EQ(ch(12, 57), kHalf);
    EXPECT_EQ(ch(12, 58), ' ');
}

TEST_F(Boxes, AShadowOnRow25DoesNotScroll) {
    freshScreen();
    // A scroll would move this text off row 1, so finding it afterwards proves that writing on the
    // last row moved nothing.
    printAt(ui, 1, 1, "top");
    ui.promptText = "Question";
    ui.promptBackdrop = 0;
    showPrompt(ui);
    EXPECT_EQ(readCells(term.screen, 1, 1, 3), "top");
    EXPECT_EQ(ch(22, 25), kTopLeft);
    EXPECT_EQ(ch(25, 23), kHalf);
    EXPECT_EQ(ch(25, 52), kHalf);
    EXPECT_EQ(at(25, 23).bg, 3);
    EXPECT_EQ(readCells(term.screen, 23, 36, 8), "Question");
    EXPECT_EQ(at(23, 36).bg, 4);
}

TEST_F(Boxes, ThePromptAreaIsRepaintedForTheBackdropItLiesOn) {
    freshScreen();
    ui.hintText = "second line";
    showEscHint(ui);
    EXPECT_EQ(readCells(term.screen, 22, 31, 18), "Press ESC to abort");
    EXPECT_EQ(at(22, 31).bg, 4);
    EXPECT_EQ(at(23, 35).bg, 1);  // the hint prints in normal colours

    // Backdrop 2 puts a double line back on row 22 and blanks on colour 1 above it, while backdrop
    // 0 leaves blanks on colour 3. The same area is erased twice to show that the setting is read
    // at each call.
    ui.promptBackdrop = 2;
    erasePromptArea(ui);
    EXPECT_EQ(ch(22, 23), 205);
    EXPECT_EQ(at(22, 23).bg, 1);
    EXPECT_EQ(ch(21, 25), ' ');
    EXPECT_EQ(at(21, 25).bg, 1);

    ui.promptBackdrop = 0;
    erasePromptArea(ui);
    EXPECT_EQ(ch(22, 23), ' ');
    EXPECT_EQ(at(22, 23).bg, 3);
    EXPECT_EQ(at(24, 54).bg, 3);
}

TEST_F(Boxes, PrintCentredColumns) {
    struct Case {
        std::string text;
        int column;
    };
    // The column is 40 less half the length, with halves going to the even number: 39.5 becomes 40
    // for "x", 38.5 becomes 38 for "abc", and 37.5 also becomes 38 for "abcde".
    const Case cases[] = {{"x", 40},        {"abc", 38},     {"abcde", 38},
                          {"Stand by", 36}, {"abcdefg", 36}, {"[ Enter Choice : : ]", 30}};
    for (const auto& c : cases) {
        freshScreen();
        colour(ui, 15, 4);
        printCentred(ui, c.text, 5);
        EXPECT_EQ(readCells(term.screen, 5, c.column, static_cast<int>(c.text.size())), c.text) << c.text;
        EXPECT_EQ(ch(5, c.column - 1), ' ') << c.text;
        EXPECT_EQ(at(5, c.column).bg, 4) << c.text;
        EXPECT_EQ(term.screen.fg, 15);
        EXPECT_EQ(term.screen.bg, 1) << "colours reset to 15 on 1 afterwards";
    }
}

TEST_F(Boxes, AnEmptyTextChangesNothing) {
    freshScreen();
    // Colours other than 15 on 1 are set first, because printing a text resets them to that pair;
    // with an empty text even this reset must not happen.
    colour(ui, 0, 7);
    const ScreenBuffer before = term.screen;
    printCentred(ui, "", 5);
    ui.centreText.clear();
    ui.centreRow = 5;
    printCentred(ui);
    EXPECT_EQ(term.screen.cells, before.cells);
    EXPECT_EQ(term.screen.fg, 0);
    EXPECT_EQ(term.screen.bg, 7);
}

TEST_F(Boxes, StandByAndErrorBoxes) {
    showStandBy(ui);
    EXPECT_FALSE(term.screen.cursorVisible);
    EXPECT_EQ(readCells(term.screen, 12, 36, 8), "Stand by");
    EXPECT_EQ(ch(11, 33), kTopLeft);
    EXPECT_EQ(at(1, 1).bg, 3);
    EXPECT_GE(term.presents, 1);

    ui.centreText = "Disk is full";
    showErrorBox(ui);
    EXPECT_EQ(term.beeps, 1);
    EXPECT_EQ(readCells(term.screen, 13, 34, 12), "Disk is full");
    EXPECT_EQ(at(13, 34).bg, 1);
    EXPECT_EQ(ch(12, 25), kTopLeft);
    // Column 33 of row 11 held the corner of the stand-by box, so a blank there shows that the old
    // box is gone.
    EXPECT_EQ(ch(11, 33), ' ');  // the screen was cleared first
}

}  // namespace
}  // namespace veltro
