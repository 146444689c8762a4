#pragma once
// All keyboard input: the one-line field editor, the key decoder, the wait-for-a-key readers, the
// one-key question in the bottom prompt box and the menu-choice reader.
//
// Key codes: "N" Enter, "E" Escape, "U" "D" "L" "R" the arrows, "" any other extended key (and Escape
// on a full field).
#include <string>
#include <string_view>

#include "screen/ui.h"

namespace veltro {

// Edits the maxLength cells at the cursor in place and returns what the field then shows, trimmed.
// A minus sign typed while the text has at most one character sets maxLength to 4.
void editField(Ui& ui, int16& maxLength, std::string& text, std::string& keyCode, std::string& lastKey);
void editField(Ui& ui);  // on fieldLength, giving fieldText, keyCode and lastKey
// Puts text in the field at the cursor before it is edited: Enter takes it as if typed, and the first
// key typed replaces it. The cursor stays at the field's start.
void offerInField(Ui& ui, std::string_view text);

void decodeKey(std::string_view key, std::string& keyCode);
void waitKey(Ui& ui);       // menuKey: the next key, upper-cased
void waitKeyCoded(Ui& ui);  // lastKey, and keyCode for an extended key
void askPrompt(Ui& ui);
void readMenuChoice(Ui& ui);

inline bool isEscapeKey(std::string_view key) {
    return key.size() == 1 && key[0] == 27;
}

}  // namespace veltro
