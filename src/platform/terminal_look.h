#pragma once
// How the screen's cells are shown on a terminal that lacks UTF-8 or colours: the character drawn for
// a code page 437 code under another character set, and the attributes that stand for the colours.
#include <cstdint>

#include "platform/screen_buffer.h"

namespace veltro {

// The character drawn for a code page 437 code where the locale's character set is not UTF-8.
struct NarrowGlyph {
    enum class Kind {
        character,    // the code's own Unicode character, which the character set holds
        lineDrawing,  // a letter of the terminal's line-drawing set (as terminfo's acsc names them)
        solid,        // a block: a blank in reverse video, so that the foreground fills the cell
        standIn,      // a plain ASCII character near the code's look (e for é, + for a corner)
    };
    Kind kind;
    char32_t ch;  // the character, the line-drawing letter or the stand-in; a blank for solid
};

// `holds` tells whether the locale's character set has a Unicode character. Lines and corners always
// come from the line-drawing set, which every full-screen terminal has; a symbol the character set
// lacks comes from it too where it has one (degree, plus-minus, arrows); anything else is a stand-in.
NarrowGlyph narrowGlyph(std::uint8_t code, bool (*holds)(char32_t));

// The plain ASCII stand-in for a code: the code itself for printable ASCII.
char asciiStandIn(std::uint8_t code);

// What stands for a cell's colours on a terminal shown without them (no colours, or NO_COLOR).
struct MonoLook {
    bool reverse = false;  // light background: the field being edited, the selected entry
    bool bold = false;     // the alert colours: titles, labels, prompts, hints, "Stand by"
    bool dim = false;      // black on the backdrop: the hint line above a menu, labels
    bool blink = false;
    bool blank = false;  // black blocks on colour, the shadows: nothing but the background shows
    bool operator==(const MonoLook&) const = default;
};
MonoLook monoLook(const Cell& cell);

}  // namespace veltro
