#include "exchange/typed_text.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "platform/shown_text.h"

namespace veltro {
namespace {

// The next character of `s` from `at`, or nothing when the bytes there are no well-formed UTF-8
// (overlong forms and surrogates included).
std::optional<char32_t> nextCharacter(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    int more = 0;
    char32_t ch = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        more = 1, ch = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, ch = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, ch = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + static_cast<std::size_t>(more) >= s.size()) return std::nullopt;
    for (int k = 1; k <= more; ++k) {
        const unsigned char c = byte(at + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (c & 0x3F);
    }
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(more) + 1;
    return ch;
}

// The codes the field editor takes into a text (1-7, 14-26, 32-255); the others it ignores or acts on.
bool editorTakes(std::uint8_t code) {
    return (code >= 1 && code <= 7) || (code >= 14 && code <= 26) || code >= 32;
}

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string utf8Of(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

}  // namespace

TypedText typedText(std::string_view utf8) {
    std::string bytes;
    bool comma = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = nextCharacter(utf8, at);
        if (!ch) return {{}, "is not UTF-8 text"};
        const std::optional<std::uint8_t> code = unicodeToCp437(*ch);
        if (!code) return {{}, "holds \"" + shownText(utf8Of(*ch)) + "\", which code page 437 cannot hold"};
        if (!editorTakes(*code)) return {{}, "holds a control character, which cannot be typed in a name"};
        // The field editor stores a typed comma as "_", so that a comma never reaches a data file.
        comma = comma || *code == ',';
        bytes += *code == ',' ? '_' : static_cast<char>(*code);
    }
    return {trimBlanks(bytes), {}, comma};
}

bool isPlainFigure(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace veltro
