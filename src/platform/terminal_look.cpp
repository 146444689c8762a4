#include "platform/terminal_look.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace veltro {

namespace {

// Stand-ins for the PC glyphs of codes 0-31, and for codes 128-255: a letter without its accent, a
// sign that reads alike, + - = | for the lines and corners, # for blocks.
constexpr std::string_view lowStandIns = " oo****.#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view highStandIns =
    "CueaaaaceeeiiiAA"   // 128-143
    "EaAooouuyOUcLYPf"   // 144-159
    "aiounNao?--//!<>"   // 160-175
    "###|++++++|+++++"   // 176-191
    "++++-++++++++=++"   // 192-207
    "+++++++++++#####"   // 208-223
    "asGpSsutFOOd8fen"   // 224-239
    "=+><()/~o..vn2# ";  // 240-255
static_assert(lowStandIns.size() == 32 && highStandIns.size() == 128);

// A letter of the line-drawing set and the codes drawn with it (unused places 0).
struct LetterFor {
    char32_t letter;
    std::array<std::uint8_t, 4> codes;
};

// The lines, corners and shades. The set has single lines only, so a double line is drawn single.
constexpr LetterFor lineLetters[] = {
    {U'q', {196, 205}},            // horizontal
    {U'x', {179, 186}},            // vertical
    {U'l', {218, 201, 213, 214}},  // upper left corner
    {U'k', {191, 187, 184, 183}},  // upper right corner
    {U'm', {192, 200, 212, 211}},  // lower left corner
    {U'j', {217, 188, 190, 189}},  // lower right corner
    {U't', {195, 204, 198, 199}},  // tee pointing right
    {U'u', {180, 185, 181, 182}},  // tee pointing left
    {U'v', {193, 202, 207, 208}},  // tee pointing up
    {U'w', {194, 203, 209, 210}},  // tee pointing down
    {U'n', {197, 206, 215, 216}},  // crossing
    {U'h', {176}},                 // light shade
    {U'a', {177, 178}},            // medium and dark shade
};

// The set's symbols, for a character set that lacks the character.
constexpr LetterFor symbolLetters[] = {
    {U'`', {4}},                 // diamond
    {U'~', {7, 249, 250, 254}},  // bullet
    {U'-', {24, 30}},            // arrow up
    {U'.', {25, 31}},            // arrow down
    {U'+', {16, 26}},            // arrow right
    {U',', {17, 27}},            // arrow left
    {U'}', {156}},               // pound sterling
    {U'{', {227}},               // pi
    {U'g', {241}},               // plus-minus
    {U'z', {242}},               // greater than or equal
    {U'y', {243}},               // less than or equal
    {U'f', {248}},               // degree
};

template <std::size_t N>
char32_t letterOf(const LetterFor (&table)[N], std::uint8_t code) {
    if (code == 0) return 0;  // the unused places
    for (const LetterFor& l : table)
        if (std::find(l.codes.begin(), l.codes.end(), code) != l.codes.end()) return l.letter;
    return 0;
}

bool isBlock(std::uint8_t code) {
    return code >= 219 && code <= 223;
}

}  // namespace

char asciiStandIn(std::uint8_t code) {
    if (code < 32) return lowStandIns[code];
    if (code == 127) return '^';
    if (code > 127) return highStandIns[code - 128u];
    return static_cast<char>(code);
}

NarrowGlyph narrowGlyph(std::uint8_t code, bool (*holds)(char32_t)) {
    using Kind = NarrowGlyph::Kind;
    if (code >= 32 && code < 127) return {Kind::character, code};
    if (const char32_t letter = letterOf(lineLetters, code)) return {Kind::lineDrawing, letter};
    if (isBlock(code)) return {Kind::solid, U' '};
    if (const char32_t own = cp437ToUnicode(code); holds(own)) return {Kind::character, own};
    if (const char32_t letter = letterOf(symbolLetters, code)) return {Kind::lineDrawing, letter};
    return {Kind::standIn, static_cast<char32_t>(asciiStandIn(code))};
}

MonoLook monoLook(const Cell& cell) {
    MonoLook look;
    const int fg = cell.fg & 15;
    const int bg = cell.bg & 7;
    if (fg == 0 && bg != 7 && isBlock(cell.ch)) {
        look.blank = true;
        return look;
    }
    look.blink = cell.blink;
    if (bg == 7) {
        look.reverse = true;
    } else if (bg == 4) {
        look.bold = true;
    } else if (fg == 0 && bg != 0) {
        look.dim = true;
    }
    return look;
}

}  // namespace veltro
