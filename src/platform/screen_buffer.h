#pragma once
// The program's own 80 x 25 text screen. Every screen routine writes here, the field editor reads its
// result back from here, and the terminal backends only render it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltro {

inline constexpr int screenRows = 25;
inline constexpr int screenCols = 80;

// One character cell: a code page 437 byte and its colours (foreground 0-15, background 0-7, blink).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool blink = false;
    bool operator==(const Cell&) const = default;
};

struct ScreenBuffer {
    std::array<std::array<Cell, screenCols>, screenRows> cells{};
    int row = 1;  // cursor, 1-based
    int col = 1;
    std::uint8_t fg = 7;  // current colour
    std::uint8_t bg = 0;
    bool blink = false;
    bool cursorVisible = true;
    int cursorStart = 0;  // cursor shape as PC scan lines (0-7)
    int cursorEnd = 0;
};

// Colour numbers as on the PC: foreground 0-15, plus 16 to blink; background 0-7 (higher values wrap).
void setColour(ScreenBuffer& s, int fg, int bg);
// Fills the screen with blanks in the current colour and puts the cursor at row 1, column 1.
void clearScreen(ScreenBuffer& s);
// Rows and columns outside the screen are clamped to it.
void moveCursor(ScreenBuffer& s, int row, int col);
// Writes the bytes at the cursor in the current colour; the cursor advances and wraps to the next row.
// Writing never scrolls: text past the last cell of row 25 is dropped.
void putText(ScreenBuffer& s, std::string_view bytes);
// Cursor to column 1 of the next row; on row 25 the screen scrolls up one row.
void newLine(ScreenBuffer& s);
const Cell& cellAt(const ScreenBuffer& s, int row, int col);
// Row 25 holds nothing but blanks and the bottom shadow (black half blocks) of a box that ends on row
// 24, so a terminal of 24 rows loses nothing by leaving it out.
bool lastRowIsSpare(const ScreenBuffer& s);
// The bytes shown on a row from column `col` for `count` cells.
std::string readCells(const ScreenBuffer& s, int row, int col, int count);

}  // namespace veltro
