/*
 * Builds a key as a string, one byte for a plain character or a zero byte followed by a scan code
 * for an extended key, so length tells them apart.
 */
#pragma once
// Keys in the PC's form, as the terminal delivers them.
#include <string>

namespace veltro::keys {

inline constexpr char enter = 13;
inline constexpr char backspace = 8;
inline constexpr char escape = 27;
inline constexpr char tab = 9;

inline constexpr unsigned char scanUp = 72;
inline constexpr unsigned char scanDown = 80;
inline constexpr unsigned char scanLeft = 75;
inline constexpr unsigned char scanRight = 77;
inline constexpr unsigned char scanHome = 71;
inline constexpr unsigned char scanEnd = 79;
inline constexpr unsigned char scanPgUp = 73;
inline constexpr unsigned char scanPgDn = 81;
inline constexpr unsigned char scanIns = 82;
inline constexpr unsigned char scanDel = 83;
inline constexpr unsigned char scanF1 = 59;  // F1-F10 are 59-68
inline constexpr unsigned char scanF11 = 133;
inline constexpr unsigned char scanF12 = 134;

inline std::string extended(unsigned char scan) {
    // The zero byte counts towards the length; a code above 127, such as 133, may be negative as a
    // char.
    return std::string{'\0', static_cast<char>(scan)};
}
inline std::string plain(char c) {
    return std::string(1, c);
}
inline unsigned char functionKeyScan(int n) {
    // F11 does not follow F10: 10 gives 59 + 9 = 68, but 11 gives 133. n must be 1 to 12, which is
    // not checked.
    return n <= 10 ? static_cast<unsigned char>(scanF1 + n - 1)
                   : static_cast<unsigned char>(scanF11 + n - 11);
}

}  // namespace veltro::keys
