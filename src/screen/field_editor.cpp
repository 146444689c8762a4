/*
 * Turns keys from the terminal into field text, key codes and single answers. The screen itself
 * holds a field's value: editField takes the cells at the cursor as the old value, writes typed
 * characters into them and reads the result back from them. The other readers use that editor or a
 * single key and pass their answers on in the shared Ui. The cursor and fieldLength must be set
 * before each edit, since an edit can change that length.
 */
#include "screen/field_editor.h"

#include "platform/keys.h"
#include "platform/screen_buffer.h"
#include "screen/boxes.h"

namespace veltro {
namespace {

// Backspace, Enter and Escape (8, 13 and 27) are in neither test, because the editor acts on them
// first.
bool isPrintable(unsigned char c) {
    return (c >= 1 && c <= 7) || (c >= 14 && c <= 26) || c >= 32;
}
bool isIgnored(unsigned char c) {
    return (c >= 9 && c <= 12) || (c >= 28 && c <= 31);
}

// typing is the column for the next character, so typing - start must equal the number of
// characters typed.
struct Field {
    int row;
    int start;
    int typing;
};

void deleteLast(Ui& ui, Field& f, std::string& typed) {
    if (typed.empty()) return;
    locate(ui, f.row, f.typing - 1);
    print(ui, " ");
    locate(ui, f.row, f.typing - 1);
    typed.pop_back();
    --f.typing;
}

}  // namespace

// An extended key is two bytes with the scan code last, and Escape is a single byte, so the last
// byte serves for both. An empty key leaves keyCode as it was; an unlisted one leaves it empty.
void decodeKey(std::string_view key, std::string& keyCode) {
    if (key.empty()) return;
    keyCode.clear();
    switch (static_cast<unsigned char>(key.back())) {
        case keys::scanUp:
            keyCode = "U";
            break;
        case keys::scanDown:
            keyCode = "D";
            break;
        case keys::scanLeft:
            keyCode = "L";
            break;
        case keys::scanRight:
            keyCode = "R";
            break;
        case static_cast<unsigned char>(keys::escape):
            keyCode = "E";
            break;
        default:
            break;
    }
}

void editField(Ui& ui, int16& maxLength, std::string& text, std::string& keyCode, std::string& lastKey) {
    showCursor(ui, 4, 7);
    ScreenBuffer& s = ui.term.screen;
    Field f{s.row, s.col, s.col};
    const int16 startLength = maxLength;
    if (ui.grown.row != f.row || ui.grown.col != f.start) ui.grown = {};

    const std::string shown = readCells(s, f.row, f.start, maxLength);
    colour(ui, 15, 1);
    printAt(ui, f.row, f.start, shown);
    colour(ui, 0, 7);
    printAt(ui, f.row, f.start, shown);
    locate(ui, f.row, f.start);
    std::string typed;
    keyCode.clear();

    bool full = false;
    for (;;) {
        std::string key = ui.term.waitKey();
        lastKey = key;
        // Once the cells are filled a key can delete or end the edit but not add: a one-cell field
        // showing 7 beeps at 8.
        if (full) {
            if (key.size() == 2) {
                decodeKey(key, keyCode);
                break;
            }
            const char c = key[0];
            if (c == keys::backspace) {
                deleteLast(ui, f, typed);
                full = false;
                continue;
            }
            if (c == keys::escape) break;  // leaves the key code empty
            if (c == keys::enter) {
                keyCode = "N";
                break;
            }
            beep(ui);
            continue;
        }

        if (key == ",") key = "_";  // a comma never reaches a field: the data file separates with commas
        if (key == std::string(1, keys::escape) || key.size() == 2) {
            decodeKey(key, keyCode);
            break;
        }
        const auto c = static_cast<unsigned char>(key[0]);
        // True before the first character and again when all have been deleted. Enter then keeps
        // what the cells show: the old value at first, blanks after deleting.
        if (f.typing == f.start) {
            if (c == keys::backspace) {
                beep(ui);
                continue;
            }
            if (c == keys::enter) {
                keyCode = "N";
                break;
            }
            // The first key typed replaces the old value, and whatever of an entry grown past the field
            // stands beyond it (in the colours the end of that edit left it in).
            if (ui.grown.length > maxLength) {
                colour(ui, 15, 1);
                printAt(ui, f.row, f.start + maxLength,
                        std::string(static_cast<std::size_t>(ui.grown.length - maxLength), ' '));
                colour(ui, 0, 7);
            }
            ui.grown = {};
            printAt(ui, f.row, f.start, std::string(static_cast<std::size_t>(maxLength), ' '));
            locate(ui, f.row, f.start);
        }
        if (c == keys::enter) {
            keyCode = "N";
            break;
        }
        // This comes before the length test below, so a minus in a one-cell field does not fill
        // it: 1 character against 4.
        if (c == '-' && typed.size() <= 1) maxLength = 4;  // room for a signed number
        if (c == keys::backspace) {
            deleteLast(ui, f, typed);
            continue;
        }
        if (isIgnored(c)) continue;
        if (isPrintable(c)) {
            printAt(ui, f.row, f.typing, key.substr(0, 1));
            typed.push_back(key[0]);
            ++f.typing;
        }
        if (static_cast<int>(typed.size()) >= maxLength) full = true;
    }

    // Read from the cells because typed is empty when Enter keeps the old value. Escape and the
    // arrows come through here too, so text is set however the edit ends.
    const std::string result = readCells(s, f.row, f.start, maxLength);
    colour(ui, 15, 1);
    printAt(ui, f.row, f.start, result);
    locate(ui, f.row, f.start);
    colour(ui, 15, 1);
    text = trimBlanks(result);
    // If -12 is typed in a field of 2, maxLength is now 4, and the first character of the next
    // edit here blanks the 2 cells beyond the field.
    if (maxLength > startLength) ui.grown = {f.row, f.start, maxLength};
}

void offerInField(Ui& ui, std::string_view text) {
    const int row = ui.term.screen.row;
    const int col = ui.term.screen.col;
    printAt(ui, row, col, text);
    locate(ui, row, col);
}

void editField(Ui& ui) {
    editField(ui, ui.fieldLength, ui.fieldText, ui.keyCode, ui.lastKey);
}

void waitKey(Ui& ui) {
    ui.menuKey = upperCase(ui.term.waitKey());
}

void waitKeyCoded(Ui& ui) {
    ui.lastKey = ui.term.waitKey();
    if (ui.lastKey.size() == 2) decodeKey(ui.lastKey, ui.keyCode);
}

void askPrompt(Ui& ui) {
    ui.boxSpec = "222252455";
    drawBoxHere(ui);
    setAlertColours(ui);
    printCentred(ui, ui.promptText, 23);
    if (ui.promptUsesField == 1) {
        ui.fieldLength = 1;
        editField(ui);
        return;
    }
    waitKey(ui);
    // Copied so that the answer is in fieldText on both paths. Here keyCode changes for Escape
    // alone; another key leaves the earlier code standing.
    ui.fieldText = ui.menuKey;
    if (ui.menuKey == std::string(1, keys::escape)) ui.keyCode = "E";
}

void readMenuChoice(Ui& ui) {
    for (;;) {
        setNormalColours(ui);
        locate(ui, 21, 46);
        // Set again on every pass, because a minus typed in the last one may have raised it to 4.
        ui.fieldLength = 1;
        editField(ui);
        setNormalColours(ui);
        if (findPosition("UDLR", ui.keyCode) > 0 || ui.fieldText.empty()) {
            beep(ui);
            continue;
        }
        ui.fieldText = upperCase(ui.fieldText);
        return;
    }
}

}  // namespace veltro
