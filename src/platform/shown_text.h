#pragma once
// Text from outside the program (a roster's cell, a file's name, a command-line value) as a message
// quotes it: whatever it holds, the message stays one readable line on the secretary's terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace veltro {

// How much of a value a message quotes: a cell or a value, and a file's name with its folders.
inline constexpr std::size_t shownValueLength = 40;
inline constexpr std::size_t shownPathLength = 160;

// `text` (UTF-8 as a rule) with its control characters written out as escapes: tab, line feed and
// carriage return as \t \n \r, the others as \x1b or, above 127, \u009b; a byte that is no UTF-8 as
// \xff. Longer than `longest` characters, it is cut there and ends in "...".
std::string shownText(std::string_view text, std::size_t longest = shownValueLength);
std::string shownPath(std::string_view path);

// A whole message made of such quotes: its control characters escaped as above, its line ends kept.
std::string shownMessage(std::string_view message);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(std::string_view bytes);

}  // namespace veltro
