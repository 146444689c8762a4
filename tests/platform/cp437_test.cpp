/*
 * Checks the translation between code page 437 bytes and Unicode, first for single characters and
 * then for whole texts. The single-character tests pair cp437ToUnicode with unicodeToCp437, whose
 * reverse direction accepts more characters than the forward one produces. The text tests cover
 * what differs there: some control bytes stay controls, and input without a code is dropped. The
 * last test asks the C library for the width of each glyph.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace veltro {
namespace {

TEST(Cp437, EveryCodeButZeroHasItsOwnGlyphAndComesBack) {
    std::set<char32_t> seen;
    // Zero is left out because it shows the same blank as code 32 and so could not come back as
    // itself.
    for (int code = 1; code < 256; ++code) {
        const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " shares its glyph";
        EXPECT_EQ(unicodeToCp437(glyph), std::optional<std::uint8_t>(static_cast<std::uint8_t>(code)))
            << "code " << code;
    }
    EXPECT_EQ(cp437ToUnicode(0), U' ');  // a NUL cell shows blank
}

TEST(Cp437, KnownGlyphs) {
    const std::pair<int, char32_t> cases[] = {
        {1, U'☺'},   {2, U'☻'},   {7, U'•'},   {13, U'♪'},  {24, U'↑'},  {27, U'←'},  {31, U'▼'},
        {65, U'A'},  {126, U'~'}, {127, U'⌂'}, {128, U'Ç'}, {130, U'é'}, {154, U'Ü'}, {158, U'₧'},
        {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {185, U'╣'}, {186, U'║'}, {187, U'╗'}, {188, U'╝'},
        {200, U'╚'}, {201, U'╔'}, {204, U'╠'}, {205, U'═'}, {219, U'█'}, {220, U'▄'}, {221, U'▌'},
        {222, U'▐'}, {223, U'▀'}, {224, U'α'}, {225, U'ß'}, {236, U'∞'}, {254, U'■'}, {255, U'\u00A0'},
    };
    for (auto [code, glyph] : cases) {
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), glyph) << "code " << code;
    }
}

TEST(Cp437, ReverseAcceptsControlsAndLookAlikesAndRefusesTheRest) {
    // Several characters may lead to one code: 13 is reached from a carriage return as well as
    // from its note glyph, and 225 from both ß and β.
    const std::pair<char32_t, int> accepted[] = {
        {U'\r', 13},    {U'\n', 10}, {U'\f', 12}, {U'\t', 9},  {U'\x1b', 27},
        {U'\x7f', 127}, {U'β', 225}, {U'μ', 230}, {U'Ω', 234},
    };
    for (auto [ch, code] : accepted) {
        EXPECT_EQ(unicodeToCp437(ch), std::optional<std::uint8_t>(static_cast<std::uint8_t>(code)))
            << "U+" << std::hex << static_cast<unsigned>(ch);
    }
    // U+0080 is refused although byte 128 exists, so a character's number is never simply taken as
    // its code.
    for (char32_t ch : {U'€', U'ø', U'\u0080', U'\u00AD', U'😀', U'\uFFFD'}) {
        EXPECT_FALSE(unicodeToCp437(ch).has_value()) << "U+" << std::hex << static_cast<unsigned>(ch);
    }
}

TEST(Cp437, TextToUtf8KeepsLineEndsTabsAndPageBreaks) {
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB\r\n\x0C\tA"), "╔═╗\r\n\f\tA");
    // The length is given because the text begins with a NUL, which would otherwise end it at
    // once.
    EXPECT_EQ(cp437ToUtf8(std::string("\x00\x01\x1B\x7F\xEC\xFF", 6)), " ☺←⌂∞\u00A0");
}

TEST(Cp437, AllBytesSurviveUtf8AndBack) {
    std::string all;
    for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
    std::string expected = all;
    expected[0] = ' ';  // NUL comes back as the blank it shows
    // Both routes must return the same byte: 13 travels as a carriage return, while 27 travels as
    // an arrow glyph.
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), expected);
}

TEST(Cp437, Utf8ToCp437DropsWhatHasNoCode) {
    // After a malformed sequence, reading goes on at the next byte that can start a character, so
    // the z survives even where it cuts a sequence short.
    const std::pair<std::string, std::string> cases[] = {
        {"é", "\x82"},
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\x82 "},  // the euro sign has no code
        {"x\xF0\x9F\x98\x80z", "xz"},              // four-byte character
        {"x\xFFz", "xz"},                          // byte that never starts a character
        {"x\x80z", "xz"},                          // stray continuation byte
        {"x\xC0\xAFz", "xz"},                      // overlong slash
        {"x\xED\xA0\x80z", "xz"},                  // surrogate
        {"x\xE2\x95z", "xz"},                      // cut short before an ASCII byte
        {"xz\xC3", "xz"},                          // cut short at the end
        {"\xC2\xA0", "\xFF"},
        {"╚═╝", "\xC8\xCD\xBC"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(utf8ToCp437(in), out) << in;
}

// A glyph two columns wide (or unprintable) would shift every cell after it on the terminal.
TEST(Cp437, EveryGlyphTakesOneTerminalColumn) {
    // Copied into a string, since the next setlocale call may overwrite the text that the pointer
    // leads to.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int code = 0; code < 256; ++code) {
        const auto glyph = static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(code)));
        // An EXPECT lets the loop go on after a failure, so the locale, which the whole process
        // shares, is still restored below.
        EXPECT_EQ(wcwidth(glyph), 1) << "code " << code;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}

}  // namespace
}  // namespace veltro
