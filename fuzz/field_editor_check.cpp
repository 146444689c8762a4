/*
 * Plays the input as keystrokes into one field on a virtual terminal, over a screen filled with a
 * pattern. Three bytes fix the field's length and place and the rest are queued as keys; the same
 * field is then edited repeatedly, and after each edit its text, key code, cursor, colours and
 * surroundings are checked. The check ends with the first fault found or when the keys run out.
 */
#include <algorithm>
#include <string>

#include "checks.h"
#include "platform/virtual_terminal.h"
#include "screen/field_editor.h"
#include "screen/ui.h"

namespace veltro::fuzz {
namespace {

// Keys as the PC's keyboard buffer holds them: a zero byte starts an extended key.
void queueKeys(VirtualTerminal& term, std::string_view bytes) {
    // The bytes 'A', 0, 'K' queue two keys: the one-character text "A" and a two-character text of
    // the zero byte and 'K'. A zero as the last byte has no partner and is dropped.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\0') {
            term.script.emplace_back(1, bytes[i]);
        } else if (i + 1 < bytes.size()) {
            term.script.push_back(std::string{'\0', bytes[i + 1]});
            ++i;
        }
    }
}

bool knownKeyCode(const std::string& code) {
    return code.empty() || code == "N" || code == "E" || code == "U" || code == "D" || code == "L" ||
           code == "R";
}

// Something on every cell, so that a stray write anywhere shows.
void paintBackground(Ui& ui) {
    colour(ui, 7, 0);
    cls(ui);
    for (int r = 1; r <= screenRows; ++r) {
        std::string line(screenCols, ' ');
        for (int c = 0; c < screenCols; ++c)
            line[static_cast<std::size_t>(c)] = static_cast<char>('A' + (r + c) % 26);
        printAt(ui, r, 1, line);
    }
}

}  // namespace

std::string checkFieldEditorInput(std::string_view bytes) {
    if (bytes.size() < 3) return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The remainder keeps any byte in range: 0 gives a length of 1, 29 gives 30, and 30 wraps to 1
    // again.
    const int length = 1 + byte(0) % 30;
    const int row = 1 + byte(1) % screenRows;
    // A field shorter than 4 is placed as if it were 4 wide, so that lastCol stays on the screen
    // even if the length grows to 4.
    const int col = 1 + byte(2) % (screenCols - std::max(length, 4) + 1);
    // The widest part of the row the editor may write: its own cells, or 4 after a minus sign.
    const int lastCol = col + std::max(length, 4) - 1;

    VirtualTerminal term;
    Ui ui{term};
    paintBackground(ui);
    queueKeys(term, bytes.substr(3));

    for (;;) {
        const ScreenBuffer before = term.screen;
        const int keysBefore = term.keysRead;
        int16 maxLength = static_cast<int16>(length);
        std::string text;
        std::string keyCode;
        std::string lastKey;
        locate(ui, row, col);
        try {
            editField(ui, maxLength, text, keyCode, lastKey);
        } catch (const ScriptEnded&) {
            // Running out of keys is the normal end, so the field left half edited is not judged.
            return {};
        }
        // Edits that take no key would repeat forever, since the script would never run out.
        if (term.keysRead == keysBefore) return "the field ended without reading a key";
        if (maxLength != length && maxLength != 4)
            return "the field's length became " + std::to_string(maxLength);
        if (static_cast<int>(text.size()) > maxLength) return "the text is longer than its field";
        if (text != trimBlanks(readCells(term.screen, row, col, maxLength))) {
            return "the text differs from what the field shows";
        }
        if (text.find(',') != std::string::npos) return "a comma reached the field";
        if (!knownKeyCode(keyCode)) return "unknown key code '" + keyCode + "'";
        if (term.screen.row != row || term.screen.col != col) return "the cursor was left off the field";
        for (int r = 1; r <= screenRows; ++r) {
            for (int c = 1; c <= screenCols; ++c) {
                if (r == row && c >= col && c <= lastCol) continue;
                if (!(cellAt(term.screen, r, c) == cellAt(before, r, c))) {
                    return "the field wrote outside itself, at row " + std::to_string(r) + " column " +
                           std::to_string(c);
                }
            }
        }
        for (int c = col; c < col + maxLength; ++c) {
            const Cell& cell = cellAt(term.screen, row, c);
            if (cell.fg != 15 || cell.bg != 1) return "the field's colours were not restored";
        }
    }
}

}  // namespace veltro::fuzz
