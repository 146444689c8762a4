/*
 * Turns saved screens into one binary file of fixed-size records, back to back with no header or
 * count.
 */
#include "screens.h"

#include <cstdio>
#include <memory>

#include "platform/cp437.h"
#include "screen_file.h"

namespace veltro::bench {

// The loops below count by one pair of sizes and index an array declared with the other.
static_assert(screenFileRows == screenRows && screenFileCols == screenCols);

bool writeScreens(const std::string& path, const std::vector<SavedScreen>& screens) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = true;
    const auto out = std::make_unique<ScreenFileScreen>();
    for (const SavedScreen& s : screens) {
        for (int r = 0; r < screenRows; ++r) {
            for (int c = 0; c < screenCols; ++c) {
                const Cell& cell = s.cells[r][c];
                out->cells[r][c] = {static_cast<std::uint32_t>(cp437ToUnicode(cell.ch)), cell.fg, cell.bg,
                                    static_cast<std::uint8_t>(cell.blink ? 1 : 0), 0};
            }
        }
        out->row = s.row;
        out->col = s.col;
        out->cursorVisible = s.cursorVisible;
        out->cursorStart = s.cursorStart;
        // Once a write fails, ok stays false and later screens are not written.
        ok = ok && std::fwrite(out.get(), sizeof *out, 1, f) == 1;
    }
    // Closed first, so it happens even after a failed write; buffered bytes may fail only here.
    return std::fclose(f) == 0 && ok;
}

}  // namespace veltro::bench
