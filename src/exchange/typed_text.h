#pragma once
// Texts from outside the program (a roster cell, a command-line answer) made into what the field
// editor would have stored had the secretary typed them: code page 437 bytes, a comma stored as "_",
// no leading or trailing blanks.
#include <string>
#include <string_view>

namespace veltro {

struct TypedText {
    std::string text;          // code page 437 bytes
    std::string problem;       // empty when the text could be typed; otherwise why not
    bool commaStored = false;  // a comma was stored as "_"
};

// `utf8` as the field editor would store it. Refused: malformed UTF-8, a character code page 437 has no
// code for, and a character the editor does not take (backspace, tab, line ends, escape, ...).
TypedText typedText(std::string_view utf8);

// True for a figure as a spreadsheet writes one: digits with at most one decimal point ("12", "4.5",
// ".5"); no sign, no exponent, no thousands separator.
bool isPlainFigure(std::string_view text);

}  // namespace veltro
