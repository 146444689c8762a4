#pragma once
// Screens as the program's buffer holds them, saved to a file for the minimal curses program: each
// screen's 2000 cells (character, foreground, background, blink) and its cursor, in the form of
// screen_file.h, the characters turned into Unicode so that the minimal program needs no table.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_buffer.h"

namespace veltro::bench {

struct SavedScreen {
    std::array<std::array<Cell, screenCols>, screenRows> cells{};
    std::int32_t row = 1;
    std::int32_t col = 1;
    std::int32_t cursorVisible = 0;
    std::int32_t cursorStart = 0;
};

inline SavedScreen saved(const ScreenBuffer& s) {
    return {s.cells, s.row, s.col, s.cursorVisible ? 1 : 0, s.cursorStart};
}

// Each screen one after another (both programs are built on this machine).
bool writeScreens(const std::string& path, const std::vector<SavedScreen>& screens);

}  // namespace veltro::bench
