/*
 * Draws boxes, centred text and the standard message panels on a screen addressed from row 1 and
 * column 1. A box is described by a string of digits, usually left in ui.boxSpec, which drawBox
 * parses and paints cell by cell. The current colours are shared state: drawing a box ends in the
 * normal colours, so a caller sets alert colours after the box and before the text.
 */
#include "screen/boxes.h"

#include <cmath>

#include "platform/screen_buffer.h"

namespace veltro {
namespace {

// Reads up to two digits; a string that ends early gives what was read so far, or 0.
int digitsAt(std::string_view spec, std::size_t pos) {
    int v = 0;
    for (std::size_t i = pos; i < pos + 2 && i < spec.size(); ++i) {
        if (spec[i] >= '0' && spec[i] <= '9') v = v * 10 + (spec[i] - '0');
    }
    return v;
}

// Box lines and shadows may reach past the screen's edge (a shadow under row 25, say): those cells are
// simply not drawn, and nothing scrolls.
void cellsAt(Ui& ui, int row, int col, char ch, int count) {
    ScreenBuffer& s = ui.term.screen;
    for (int c = col; c < col + count; ++c) {
        if (row < 1 || row > screenRows || c < 1 || c > screenCols) continue;
        s.cells[row - 1][c - 1] = Cell{static_cast<std::uint8_t>(ch), s.fg, s.bg, s.blink};
    }
}

// The left shadow is two columns wide, and the box's own colours are put back for whatever is
// drawn next.
void shadowCells(Ui& ui, int row, int left, int fg, int bg) {
    colour(ui, 0, 3);
    cellsAt(ui, row, left - 2, chars::fullBlock, 2);
    colour(ui, fg, bg);
}

void divider(Ui& ui, const BoxSpec& b, int row, int fg, int bg) {
    if (b.style == 2) shadowCells(ui, row, b.left, fg, bg);
    const int w = b.pastRight - b.left - 2;
    cellsAt(ui, row, b.left, chars::teeRight, 1);
    cellsAt(ui, row, b.left + 1, chars::horizontal, w);
    cellsAt(ui, row, b.left + 1 + w, chars::teeLeft, 1);
}

}  // namespace

// "222252455" reads as style 2, top 22, left 25, bottom 24 and pastRight 55. Two further pairs,
// when present, are divider rows.
BoxSpec parseBoxSpec(std::string_view spec) {
    BoxSpec b;
    if (spec.empty()) return b;
    b.style = spec[0] >= '0' && spec[0] <= '9' ? spec[0] - '0' : 0;
    b.top = digitsAt(spec, 1);
    b.left = digitsAt(spec, 3);
    b.bottom = digitsAt(spec, 5);
    b.pastRight = digitsAt(spec, 7);
    if (spec.size() > 9) b.divider1 = digitsAt(spec, 9);
    if (spec.size() > 11) b.divider2 = digitsAt(spec, 11);
    return b;
}

void drawBox(Ui& ui, std::string_view spec, int fg, int bg, int shadowBg) {
    colour(ui, fg, bg);
    const BoxSpec b = parseBoxSpec(spec);
    // pastRight lies one column beyond the right border: 25 and 55 give 28 inner columns, with
    // borders in 25 and 54.
    const int w = b.pastRight - b.left - 2;

    cellsAt(ui, b.top, b.left, chars::topLeft, 1);
    cellsAt(ui, b.top, b.left + 1, chars::horizontal, w);
    cellsAt(ui, b.top, b.left + 1 + w, chars::topRight, 1);
    for (int r = b.top + 1; r <= b.bottom - 1; ++r) {
        cellsAt(ui, r, b.left, chars::vertical, 1);
        cellsAt(ui, r, b.left + 1, ' ', w);
        cellsAt(ui, r, b.left + 1 + w, chars::vertical, 1);
        if (b.style == 2) {
            shadowCells(ui, r, b.left, fg, bg);
            // Shading the next row as well carries the shadow down to the bottom border, which the
            // loop itself does not reach.
            shadowCells(ui, r + 1, b.left, fg, bg);
        }
    }
    if (b.divider1 > 0) divider(ui, b, b.divider1, fg, bg);
    if (b.divider2 > 0) divider(ui, b, b.divider2, fg, bg);
    cellsAt(ui, b.bottom, b.left, chars::bottomLeft, 1);
    cellsAt(ui, b.bottom, b.left + 1, chars::horizontal, w);
    cellsAt(ui, b.bottom, b.left + 1 + w, chars::bottomRight, 1);
    if (b.style == 2) {
        colour(ui, 0, shadowBg);
        cellsAt(ui, b.bottom + 1, b.left - 2, chars::upperHalf, w + 2);
    }
    colour(ui, 15, 1);
}

int centredColumn(std::size_t length) {
    // Halves go to the even neighbour: a 1-character text stands in column 40, 3 characters in 38.
    const int col = static_cast<int>(std::nearbyint(40.0 - static_cast<double>(length) / 2.0));
    // An 80-character text works out at column 0 and is moved to 1.
    return col < 1 ? 1 : col;
}

void printCentred(Ui& ui, std::string_view text, int row) {
    // Returning here leaves the caller's colours in force, whereas printed text resets them to
    // normal.
    if (text.empty()) return;
    printAt(ui, row, centredColumn(text.size()), text);
    colour(ui, 15, 1);
}

void printCentred(Ui& ui) {
    printCentred(ui, ui.centreText, ui.centreRow);
}

void setNormalColours(Ui& ui) {
    ui.boxFg = 15;
    ui.boxBg = 1;
    ui.boxShadowBg = 3;
    colour(ui, 15, 1);
}

// Changes only the current colours; boxFg and boxBg stay, so later boxes keep their normal look.
void setAlertColours(Ui& ui) {
    colour(ui, 15, 4);
}

void drawBoxHere(Ui& ui) {
    drawBox(ui, ui.boxSpec, ui.boxFg, ui.boxBg, ui.boxShadowBg);
}

void clearAndDrawBox(Ui& ui) {
    colour(ui, 15, 3);
    cls(ui);
    setNormalColours(ui);
    drawBoxHere(ui);
}

void clearAndDrawMenuBox(Ui& ui) {
    ui.boxSpec = "20614216509";
    clearAndDrawBox(ui);
}

// ui.hintText must be set beforehand. The first printed line resets the colours, so only that line
// appears in the alert colours.
void showEscHint(Ui& ui) {
    ui.boxSpec = "221252455";
    drawBoxHere(ui);
    setAlertColours(ui);
    printCentred(ui, "Press ESC to abort", 22);
    printCentred(ui, ui.hintText, 23);
}

// A box starting at row 21, like the one in showEscHint, casts a shadow on row 22 in columns 23
// and 24. The box of showPrompt starts a row lower and would not cover it, so those two cells are
// restored separately to suit the backdrop.
void erasePromptArea(Ui& ui) {
    if (ui.promptBackdrop == 2) {
        colour(ui, 15, 1);
        cellsAt(ui, 22, 23, chars::horizontal, 2);
    } else {
        colour(ui, 0, 3);
        cellsAt(ui, 22, 23, ' ', 2);
    }
    for (int r = 21; r <= 24; ++r) cellsAt(ui, r, 25, ' ', 30);
    cellsAt(ui, 22, 25, chars::horizontal, 30);
    colour(ui, 15, 1);
}

void showPrompt(Ui& ui) {
    erasePromptArea(ui);
    ui.boxSpec = "222252455";
    drawBoxHere(ui);
    setAlertColours(ui);
    printCentred(ui, ui.promptText, 23);
}

void showStandBy(Ui& ui) {
    hideCursor(ui);
    cls(ui);
    setNormalColours(ui);
    ui.boxSpec = "211331347";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "Stand by", 12);
    // closeWeek goes on computing without asking for a key, so the panel is presented at once.
    present(ui);
}

// ui.centreText must hold the message; up to 28 characters fit between the borders.
void showErrorBox(Ui& ui) {
    cls(ui);
    beep(ui);
    ui.boxSpec = "212251555";
    clearAndDrawBox(ui);
    printCentred(ui, ui.centreText, 13);
}

}  // namespace veltro
