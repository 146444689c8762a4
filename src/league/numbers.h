#pragma once
// Numbers as the league's books need them: the plain number format, the number pictures, the value of a
// text, and the rounding rules (intermediates in long double, whole parts truncated toward zero, halves
// to even when a real is stored into an int16).
#include <cstdint>
#include <string>
#include <string_view>

namespace veltro {

// The plain number format: a sign position (blank or "-"), the digits, one trailing blank. Whole values
// have no decimal point; other values have no trailing zeros and no zero before the point (" .5 ").
// A single is rounded to 7 significant digits, a double to 16.
std::string plainNumber(std::int16_t v);
std::string plainNumber(float v);
std::string plainNumber(double v);

// A figure as the lines of a change write it ("171", "171.5", "-3.25"): a whole value without a point,
// any other to two decimals without trailing zeros.
std::string figureText(double v);

// One of the twelve pictures ("##" .. "#######", "#####.#", "##.#", "$#.##", "$##.##", "$###.##",
// "$####.##"): right-aligned in the picture's width, rounded to its decimals, a leading "$" printed in
// front of the number field, and a number too wide for the field printed in full with "%" in front.
std::string formatPicture(std::string_view picture, long double value);

// The value of a text: the decimal number it begins with (leading blanks skipped), 0 when none.
double valueOfText(std::string_view text);

// Storing a real into an int16: nearest integer, halves to even (saturated at the int16 limits).
std::int16_t toInt16(long double v);
// Storing a real expression of the books into a single: rounded to the nearest single.
inline float toSingle(long double v) {
    return static_cast<float>(v);
}
// Storing a number from outside (a file's line, a typed field) into a single: beyond the single's range
// it becomes an infinity rather than undefined behaviour.
float saturatedSingle(double v);
// The whole part: truncation toward zero.
long double wholePart(long double v);

}  // namespace veltro
