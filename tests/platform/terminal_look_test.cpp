/*
 * Checks how a code page 437 screen cell is shown on a terminal that lacks its characters or its
 * colours. The glyph tests hand narrowGlyph a code and a predicate telling which characters the
 * terminal has, and get back a kind and a character that must be read together. The colour test
 * hands monoLook a whole cell and compares the attributes it picks. No terminal is opened: the
 * predicates stand in for its character set.
 */
#include "platform/terminal_look.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/cp437.h"

namespace veltro {
namespace {

using Kind = NarrowGlyph::Kind;

// 0x7f is left out because delete is a control character, not a glyph.
bool asciiOnly(char32_t ch) {
    return ch >= 0x20 && ch < 0x7f;
}
// The gap from 0x80 to 0x9f holds the C1 control characters, which a terminal would obey rather
// than draw.
bool latin1(char32_t ch) {
    return (ch >= 0x20 && ch < 0x7f) || (ch >= 0xa0 && ch <= 0xff);
}

// The letters of the VT100 line-drawing set that terminfo's acsc can name.
constexpr std::string_view lineDrawingLetters = "+,-.0`afghijklmnopqrstuvwxyz{|}~";

TEST(NarrowGlyph, UnderPlainAsciiEveryCodeIsDrawnWithSomethingTheTerminalHas) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        const NarrowGlyph g = narrowGlyph(static_cast<std::uint8_t>(code), asciiOnly);
        switch (g.kind) {
            case Kind::character:
                EXPECT_TRUE(asciiOnly(g.ch)) << "code " << code;
                break;
            case Kind::lineDrawing:
                // For this kind ch is a letter of the set and not the text to show: q means a
                // horizontal line. Being ASCII is therefore not enough, and the letter must be one
                // of those listed.
                EXPECT_NE(lineDrawingLetters.find(static_cast<char>(g.ch)), std::string_view::npos)
                    << "code " << code;
                break;
            case Kind::solid:
                EXPECT_EQ(g.ch, U' ') << "code " << code;
                break;
            case Kind::standIn:
                EXPECT_TRUE(asciiOnly(g.ch)) << "code " << code;
                break;
        }
        EXPECT_TRUE(asciiOnly(static_cast<unsigned char>(asciiStandIn(static_cast<std::uint8_t>(code)))))
            << "code " << code;
    }
}

TEST(NarrowGlyph, BoxesFromTheLineDrawingSetLettersThroughTheCharacterSet) {
    struct Case {
        int code;
        bool (*holds)(char32_t);
        Kind kind;
        char32_t ch;
    };
    const Case cases[] = {
        // The double-line box the screens are drawn with, and a single-line one, in either set.
        {201, asciiOnly, Kind::lineDrawing, U'l'},
        {205, latin1, Kind::lineDrawing, U'q'},
        {187, asciiOnly, Kind::lineDrawing, U'k'},
        {186, asciiOnly, Kind::lineDrawing, U'x'},
        {200, asciiOnly, Kind::lineDrawing, U'm'},
        {188, asciiOnly, Kind::lineDrawing, U'j'},
        {204, asciiOnly, Kind::lineDrawing, U't'},
        {185, asciiOnly, Kind::lineDrawing, U'u'},
        {196, asciiOnly, Kind::lineDrawing, U'q'},
        {197, latin1, Kind::lineDrawing, U'n'},
        // The banner's full block and the shadow's half block fill the cell.
        {219, latin1, Kind::solid, U' '},
        {223, asciiOnly, Kind::solid, U' '},
        // Letters: the character set's own where it has them, else the letter without its accent.
        {130, latin1, Kind::character, U'é'},
        {130, asciiOnly, Kind::standIn, U'e'},
        {128, asciiOnly, Kind::standIn, U'C'},
        {165, asciiOnly, Kind::standIn, U'N'},
        {154, latin1, Kind::character, U'Ü'},
        {225, latin1, Kind::character, U'ß'},
        {171, latin1, Kind::character, U'½'},
        // Symbols from the line-drawing set where the character set lacks them.
        {241, asciiOnly, Kind::lineDrawing, U'g'},
        {241, latin1, Kind::character, U'±'},
        {248, asciiOnly, Kind::lineDrawing, U'f'},
        {227, latin1, Kind::lineDrawing, U'{'},
        // The pins of the title, and a blank cell.
        {236, latin1, Kind::standIn, U'8'},
        {0, asciiOnly, Kind::character, U' '},
        {'A', asciiOnly, Kind::character, U'A'},
    };
    for (const Case& c : cases) {
        const NarrowGlyph g = narrowGlyph(static_cast<std::uint8_t>(c.code), c.holds);
        EXPECT_EQ(g.kind, c.kind) << "code " << c.code;
        EXPECT_EQ(g.ch, c.ch) << "code " << c.code;
    }
}

// Each look but plain sets a single flag, so a case names the one attribute its cell should get.
TEST(MonoLook, EveryColourWithAMeaningKeepsItsOwnAttribute) {
    MonoLook plain;
    MonoLook reverse;
    reverse.reverse = true;
    MonoLook bold;
    bold.bold = true;
    MonoLook dim;
    dim.dim = true;
    MonoLook blink;
    blink.blink = true;
    MonoLook blank;
    blank.blank = true;
    struct Case {
        const char* use;
        Cell cell;
        MonoLook look;
    };
    // Colours alone do not settle the look. Black on 3 is dim for the letter C but blank for block
    // 219, and the same block in 14 on 0 is plain.
    const Case cases[] = {
        {"normal text and boxes", {'A', 15, 1, false}, plain},
        {"the backdrop", {'A', 15, 3, false}, plain},
        {"the title screen", {'V', 15, 0, false}, plain},
        {"the field being edited", {'Q', 0, 7, false}, reverse},
        {"the selected data file", {'J', 0, 7, false}, reverse},
        {"alert colours", {'[', 15, 4, false}, bold},
        {"the version on the title", {'V', 14, 4, false}, bold},
        {"black on the backdrop: a hint, a label", {'C', 0, 3, false}, dim},
        {"the blinking Enter", {'E', 14, 0, true}, blink},
        {"the side shadow", {219, 0, 3, false}, blank},
        {"the shadow under a box", {223, 0, 1, false}, blank},
        {"the banner's blocks", {219, 14, 0, false}, plain},
    };
    for (const Case& c : cases) EXPECT_EQ(monoLook(c.cell), c.look) << c.use;
}

}  // namespace
}  // namespace veltro
