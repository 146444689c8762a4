#pragma once
// The text helpers every layer shares: blanks trimmed, the ASCII letters' case changed (the code page
// 437 letters above 127 stay as they are, as the PC's own upper-casing left them), and a text found in
// a list of choices. The code page itself is platform/cp437.h.
#include <string>
#include <string_view>

namespace veltro {

// The text without the leading and trailing characters of `blanks`.
inline std::string trimBlanks(std::string_view text, std::string_view blanks = " ") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

inline std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

inline std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The text with its first letter upper-cased, for a sentence made of parts.
inline std::string capitalised(std::string_view text) {
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// The 1-based position of text in list, 0 when absent; an empty text is found at position 1 of any
// non-empty list, so an empty key code acts like the list's first letter.
inline int findPosition(std::string_view list, std::string_view text) {
    if (list.empty()) return 0;
    if (text.empty()) return 1;
    const auto pos = list.find(text);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

}  // namespace veltro
