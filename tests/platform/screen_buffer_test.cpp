/*
 * Each test writes into a fresh ScreenBuffer through free functions and reads cells back, with
 * rows and columns counted from 1.
 */
#include "platform/screen_buffer.h"

#include <gtest/gtest.h>

namespace veltro {
namespace {

TEST(ScreenBuffer, TextWrapsAtColumn80AndNeverScrolls) {
    ScreenBuffer s;
    setColour(s, 15, 1);
    clearScreen(s);
    moveCursor(s, 1, 79);
    putText(s, "abc");
    EXPECT_EQ(readCells(s, 1, 79, 2), "ab");
    // Columns 79 and 80 take a and b, so c starts row 2.
    EXPECT_EQ(cellAt(s, 2, 1).ch, 'c');

    moveCursor(s, 25, 79);
    putText(s, "xyz");  // text past the last cell is dropped, nothing moves up
    EXPECT_EQ(readCells(s, 25, 79, 2), "xy");
    EXPECT_EQ(cellAt(s, 1, 79).ch, 'a');
}

TEST(ScreenBuffer, ColoursAndBlinkAreStoredPerCell) {
    ScreenBuffer s;
    setColour(s, 30, 0);  // 14 + 16: blinking yellow
    putText(s, "E");
    const Cell& c = cellAt(s, 1, 1);
    EXPECT_EQ(c.fg, 14);
    EXPECT_EQ(c.bg, 0);
    EXPECT_TRUE(c.blink);
    setColour(s, 15, 3);
    clearScreen(s);
    // Clearing fills with the current colours, and 15 is below 16, so the blink goes.
    EXPECT_EQ(cellAt(s, 1, 1), (Cell{' ', 15, 3, false}));
}

TEST(ScreenBuffer, NewLineOnTheLastRowScrollsUp) {
    ScreenBuffer s;
    moveCursor(s, 2, 5);
    putText(s, "keep");
    moveCursor(s, 25, 10);
    newLine(s);
    EXPECT_EQ(s.row, 25);
    EXPECT_EQ(s.col, 1);
    // Row 2 has become row 1, columns unchanged.
    EXPECT_EQ(readCells(s, 1, 5, 4), "keep");
}

}  // namespace
}  // namespace veltro
