#pragma once
// Code page 437, the character set of the screen, the keyboard, the printer and the data files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltro {

// The Unicode character shown for each of the 256 codes (the PC glyphs for control codes, box drawing,
// blocks, 236 as the infinity sign); code 0 shows as a blank, as on the PC screen.
char32_t cp437ToUnicode(std::uint8_t code);
// The code of a Unicode character, or nothing when code page 437 has no such character. The control
// characters U+0000-U+001F and U+007F give their own codes, as do the glyphs shown for them.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);
// Whole texts: code page 437 bytes to UTF-8 (for the printer file and for tests), and back. Tab (9),
// line feed (10), form feed (12) and carriage return (13) stay themselves, since the printer file needs
// real line ends and page breaks; every other byte becomes its glyph. Going back, malformed UTF-8 and
// characters without a code are dropped.
std::string cp437ToUtf8(std::string_view bytes);
std::string utf8ToCp437(std::string_view utf8);

// One character of UTF-8. appendUtf8 writes c's bytes. decodeUtf8 reads the character at `pos` and
// advances past it; malformed UTF-8 (overlong forms, surrogates, past U+10FFFF, cut short) yields
// nothing and skips only its first byte, so the decoder picks up again at the next byte that can start
// a character.
void appendUtf8(std::string& out, char32_t c);
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos);

}  // namespace veltro
