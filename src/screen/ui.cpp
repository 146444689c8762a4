/*
 * Forwards short drawing calls to the terminal's screen buffer, so that callers pass just the Ui;
 * beep and present go to the terminal itself.
 */
#include "screen/ui.h"

namespace veltro {

void colour(Ui& ui, int fg, int bg) {
    setColour(ui.term.screen, fg, bg);
}
void locate(Ui& ui, int row, int col) {
    moveCursor(ui.term.screen, row, col);
}
void print(Ui& ui, std::string_view text) {
    putText(ui.term.screen, text);
}
void printAt(Ui& ui, int row, int col, std::string_view text) {
    locate(ui, row, col);
    print(ui, text);
}
void newLine(Ui& ui) {
    newLine(ui.term.screen);
}
void cls(Ui& ui) {
    clearScreen(ui.term.screen);
}
void beep(Ui& ui) {
    ui.term.beep();
}

void showCursor(Ui& ui, int start, int end) {
    ui.term.screen.cursorVisible = true;
    ui.term.screen.cursorStart = start;
    ui.term.screen.cursorEnd = end;
}

void hideCursor(Ui& ui) {
    ui.term.screen.cursorVisible = false;
}
void present(Ui& ui) {
    ui.term.present();
}

// Box specifications are read by digit position, so 7 must become "07"; 12 stays "12", and a
// longer number is not cut.
std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace veltro
