#include "platform/shown_text.h"

#include <cstdint>
#include <optional>

namespace veltro {
namespace {

// The character at `at` and its length in bytes, or nothing when the bytes there are no well-formed
// UTF-8.
std::optional<char32_t> decode(std::string_view s, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    std::size_t more = 0;
    char32_t ch = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        more = 1, ch = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, ch = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, ch = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + more >= s.size()) return std::nullopt;
    for (std::size_t k = 1; k <= more; ++k) {
        const unsigned char c = byte(at + k);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (c & 0x3F);
    }
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    length = more + 1;
    return ch;
}

void appendHex(std::string& out, std::string_view prefix, unsigned value, int digits) {
    static constexpr char hex[] = "0123456789abcdef";
    out += prefix;
    for (int d = digits - 1; d >= 0; --d) out += hex[(value >> (4 * d)) & 0xF];
}

std::string escaped(std::string_view text, std::size_t longest, bool keepLineEnds) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (shown == longest) {
            out += "...";
            break;
        }
        std::size_t length = 1;
        const std::optional<char32_t> ch = decode(text, at, length);
        if (!ch) {
            appendHex(out, "\\x", static_cast<unsigned char>(text[at]), 2);
        } else if (*ch == '\n' && keepLineEnds) {
            out += '\n';
        } else if (*ch == '\t') {
            out += "\\t";
        } else if (*ch == '\n') {
            out += "\\n";
        } else if (*ch == '\r') {
            out += "\\r";
        } else if (*ch < 0x20 || *ch == 0x7F) {
            appendHex(out, "\\x", static_cast<unsigned>(*ch), 2);
        } else if (*ch >= 0x80 && *ch < 0xA0) {
            appendHex(out, "\\u", static_cast<unsigned>(*ch), 4);
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
        ++shown;
    }
    return out;
}

}  // namespace

std::string shownText(std::string_view text, std::size_t longest) {
    return escaped(text, longest, false);
}

std::string shownPath(std::string_view path) {
    return escaped(path, shownPathLength, false);
}

std::string shownMessage(std::string_view message) {
    return escaped(message, std::string_view::npos, true);
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t length = 1;
        if (!decode(bytes, at, length)) return false;
        at += length;
    }
    return true;
}

}  // namespace veltro
