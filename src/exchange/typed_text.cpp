#include "exchange/typed_text.h"

#include <cstdint>
#include <optional>

#include "league/text.h"
#include "platform/cp437.h"
#include "platform/shown_text.h"

namespace veltro {
namespace {

// The codes the field editor takes into a text (1-7, 14-26, 32-255); the others it ignores or acts on.
bool editorTakes(std::uint8_t code) {
    return (code >= 1 && code <= 7) || (code >= 14 && code <= 26) || code >= 32;
}

std::string utf8Of(char32_t ch) {
    std::string out;
    appendUtf8(out, ch);
    return out;
}

}  // namespace

TypedText typedText(std::string_view utf8) {
    std::string bytes;
    bool comma = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = decodeUtf8(utf8, at);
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
