/*
 * Keeps an 80 by 25 grid of character cells with a cursor and a current colour that the writers
 * share: putText, clearScreen and newLine stamp the colour setColour left into the cells they
 * fill. Cursor positions count from 1 and the arrays from 0, hence the repeated minus one. The
 * readers change nothing.
 */
#include "platform/screen_buffer.h"

#include <algorithm>

namespace veltro {

void setColour(ScreenBuffer& s, int fg, int bg) {
    // 23 gives colour 7 with blink on; a background of 9 wraps to 1.
    s.blink = fg >= 16;
    s.fg = static_cast<std::uint8_t>(fg & 15);
    s.bg = static_cast<std::uint8_t>(bg & 7);
}

void clearScreen(ScreenBuffer& s) {
    const Cell blank{' ', s.fg, s.bg, false};
    for (auto& r : s.cells) r.fill(blank);
    s.row = 1;
    s.col = 1;
}

void moveCursor(ScreenBuffer& s, int row, int col) {
    s.row = std::clamp(row, 1, screenRows);
    s.col = std::clamp(col, 1, screenCols);
}

void putText(ScreenBuffer& s, std::string_view bytes) {
    for (char c : bytes) {
        if (s.row > screenRows) return;
        s.cells[s.row - 1][s.col - 1] = Cell{static_cast<std::uint8_t>(c), s.fg, s.bg, s.blink};
        // At row 25, column 80 the cell is written but the cursor stays, so a later call
        // overwrites that cell.
        if (s.col < screenCols) {
            ++s.col;
        } else if (s.row < screenRows) {
            s.col = 1;
            ++s.row;
        } else {
            // The last cell of the screen: stay there rather than scroll.
            return;
        }
    }
}

void newLine(ScreenBuffer& s) {
    s.col = 1;
    if (s.row < screenRows) {
        ++s.row;
        return;
    }
    // Row 2 moves to row 1 first and so on down, so no row is overwritten before it is copied.
    std::move(s.cells.begin() + 1, s.cells.end(), s.cells.begin());
    s.cells[screenRows - 1].fill(Cell{' ', s.fg, s.bg, false});
}

bool lastRowIsSpare(const ScreenBuffer& s) {
    constexpr std::uint8_t upperHalfBlock = 223;
    const auto& last = s.cells[screenRows - 1];
    return std::all_of(last.begin(), last.end(),
                       [](const Cell& c) { return c.ch == ' ' || (c.ch == upperHalfBlock && c.fg == 0); });
}

const Cell& cellAt(const ScreenBuffer& s, int row, int col) {
    return s.cells[std::clamp(row, 1, screenRows) - 1][std::clamp(col, 1, screenCols) - 1];
}

std::string readCells(const ScreenBuffer& s, int row, int col, int count) {
    std::string out;
    if (row < 1 || row > screenRows) return out;
    // Cells left of the screen still use up the count: column -1 with a count of 3 yields just
    // column 1.
    for (int c = col; c < col + count && c <= screenCols; ++c) {
        if (c >= 1) out.push_back(static_cast<char>(s.cells[row - 1][c - 1].ch));
    }
    return out;
}

}  // namespace veltro
