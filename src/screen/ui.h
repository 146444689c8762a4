#pragma once
// The screen toolkit's shared state: callers set these and then call the routine that reads them.
#include <cstdint>
#include <string>

#include "league/text.h"
#include "platform/terminal.h"

namespace veltro {

using int16 = std::int16_t;

struct Ui {
    explicit Ui(Terminal& t) : term(t) {}

    Terminal& term;

    // Boxes and centred texts.
    std::string boxSpec;
    int16 boxFg = 0;
    int16 boxBg = 0;
    int16 boxShadowBg = 0;
    std::string centreText;
    int16 centreRow = 0;
    std::string hintText;
    std::string promptText;
    int16 promptBackdrop = 0;

    // Key input.
    int16 fieldLength = 0;
    std::string fieldText;
    std::string keyCode;
    std::string lastKey;
    std::string menuKey;
    int16 promptUsesField = 0;
    // Where the last edit grew past its field (the minus sign makes room for four characters) and how
    // long it grew, until the next edit there: its first key clears that much, so that nothing of a
    // refused entry stays beside a shorter one.
    struct Grown {
        int row = -1;
        int col = -1;
        int16 length = 0;
    } grown;
};

// Thin wrappers over the screen buffer, so that callers read like the screens they draw.
void colour(Ui& ui, int fg, int bg);
void locate(Ui& ui, int row, int col);
void print(Ui& ui, std::string_view text);
void printAt(Ui& ui, int row, int col, std::string_view text);
void newLine(Ui& ui);
void cls(Ui& ui);
void beep(Ui& ui);
void showCursor(Ui& ui, int start, int end);
void hideCursor(Ui& ui);
// Shows the screen now (for notices that stand while the program works).
void present(Ui& ui);
// Two digits with a leading zero, for box specifications built at run time.
std::string twoDigits(int n);

}  // namespace veltro
