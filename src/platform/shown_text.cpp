/*
 * Rewrites outside text so that control characters and broken UTF-8 appear as visible escapes,
 * while other characters pass through byte for byte. The three quoting functions share one loop
 * over decoded characters and differ just in the length limit and in whether line feeds survive.
 * isUtf8 asks the same decoder but builds no text.
 */
#include "platform/shown_text.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"

namespace veltro {
namespace {

void appendHex(std::string& out, std::string_view prefix, unsigned value, int digits) {
    static constexpr char hex[] = "0123456789abcdef";
    out += prefix;
    // Highest digit first: 0x9b with four digits gives 009b.
    for (int d = digits - 1; d >= 0; --d) out += hex[(value >> (4 * d)) & 0xF];
}

std::string escaped(std::string_view text, std::size_t longest, bool keepLineEnds) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size();) {
        // Tested before decoding, so text of exactly `longest` characters gets no dots.
        if (shown == longest) {
            out += "...";
            break;
        }
        const std::size_t start = at;
        // Nothing else advances `at`, so the loop relies on decodeUtf8 to move it on even when it
        // returns nothing.
        const std::optional<char32_t> ch = decodeUtf8(text, at);
        if (!ch) {
            appendHex(out, "\\x", static_cast<unsigned char>(text[start]), 2);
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
            out.append(text.substr(start, at - start));
        }
        // An escape counts as one character, however many it prints.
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
    // The count cannot reach npos, so a message is not cut.
    return escaped(message, std::string_view::npos, true);
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (!decodeUtf8(bytes, at)) return false;
    }
    return true;
}

}  // namespace veltro
