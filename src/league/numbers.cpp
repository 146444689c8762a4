#include "league/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace veltro {
namespace {

// A positive finite number as decimal digits: value = d1.d2d3... x 10^exp10, no trailing zeros kept.
struct Decimal {
    std::string digits;
    int exp10 = 0;
};

// Rounds a positive finite value to the given number of significant digits (correctly, from its exact
// binary value). std::to_chars is used because it ignores the C locale: the terminal set-up may switch the
// locale, and a decimal comma must never reach the screen, the printer or a data file.
template <class T>
Decimal toDecimal(T magnitude, int significant) {
    char buf[96];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    Decimal d;
    const char* p = buf;
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits += *p;
    }
    if (p != res.ptr) {
        int e = 0;
        std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, e);
        d.exp10 = e;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// A float from 1 up to 10^7 rounded to 7 significant digits with integers alone: its value is an
// integer times a power of two, so the digits are an exact quotient, rounded half to even.
inline std::optional<Decimal> sevenDigitsOf(float magnitude) {
    if (!(magnitude >= 1.0f && magnitude < 1e7f)) return std::nullopt;
    int exp2 = 0;
    const float fraction = std::frexp(magnitude, &exp2);  // magnitude = fraction * 2^exp2
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    const int shift = 24 - exp2;  // magnitude = m / 2^shift
    if (shift <= 0 || shift > 40) return std::nullopt;
    auto whole = static_cast<std::uint64_t>(magnitude);
    int e = 0;
    while (whole >= 10) {
        whole /= 10;
        ++e;
    }
    std::uint64_t scale = 1;
    for (int i = 0; i < 6 - e; ++i) scale *= 10;
    const std::uint64_t n = m * scale;
    std::uint64_t q = n >> shift;
    const std::uint64_t rest = n & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    if (q >= 10000000) {
        q /= 10;
        ++e;
    }
    Decimal d;
    d.digits = std::to_string(q);
    d.exp10 = e;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

template <class T>
std::string plainReal(T v, int significant, char exponentLetter) {
    if (std::isnan(v)) return " NAN ";
    if (v == 0) return " 0 ";  // also -0: the sign position is blank for zero
    std::string out(1, v < 0 ? '-' : ' ');
    if (std::isinf(v)) return out + "INF ";
    // Whole numbers, most of a league's figures, are their integer's digits: no digit search needed
    // (below 10^15 every whole value of either type has at most `significant` digits, all exact).
    if (const T whole = std::fabs(v);
        whole < static_cast<T>(significant >= 15 ? 1e15 : 1e7) && whole == std::trunc(whole)) {
        out += std::to_string(static_cast<long long>(whole));
        out += ' ';
        return out;
    }

    Decimal d;
    if constexpr (std::is_same_v<T, float>) {
        if (significant == 7) {
            if (std::optional<Decimal> fast = sevenDigitsOf(std::fabs(v))) d = std::move(*fast);
        }
    }
    if (d.digits.empty()) d = toDecimal(std::fabs(v), significant);
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exp10;
    if (e >= significant || e < -significant) {
        // Beyond what the digits can show in place: mantissa and exponent rather than invented zeros.
        out += d.digits[0];
        if (n > 1) out += '.' + d.digits.substr(1);
        out += exponentLetter;
        out += e < 0 ? '-' : '+';
        const std::string ed = std::to_string(e < 0 ? -e : e);
        if (ed.size() < 2) out += '0';
        out += ed;
    } else if (e >= 0) {
        if (n > e + 1) {
            out += d.digits.substr(0, static_cast<std::size_t>(e + 1));
            out += '.';
            out += d.digits.substr(static_cast<std::size_t>(e + 1));
        } else {
            out += d.digits;
            out.append(static_cast<std::size_t>(e + 1 - n), '0');
        }
    } else {
        out += '.';
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += d.digits;
    }
    out += ' ';
    return out;
}

struct Picture {
    bool dollar = false;
    std::size_t width = 0;  // of the number field, without the dollar sign
    int decimals = 0;
};

Picture parsePicture(std::string_view text) {
    Picture pic;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') {
        pic.dollar = true;
        ++i;
    }
    const std::size_t intStart = i;
    while (i < text.size() && text[i] == '#') ++i;
    const std::size_t intDigits = i - intStart;
    std::size_t decDigits = 0;
    bool point = false;
    if (i < text.size() && text[i] == '.') {
        point = true;
        const std::size_t decStart = ++i;
        while (i < text.size() && text[i] == '#') ++i;
        decDigits = i - decStart;
    }
    if (intDigits == 0 || i != text.size() || (point && decDigits == 0)) {
        throw std::invalid_argument("not a number picture: \"" + std::string(text) + "\"");
    }
    pic.width = intDigits + (point ? decDigits + 1 : 0);
    pic.decimals = static_cast<int>(decDigits);
    return pic;
}

// Adds one to a run of decimal digits.
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| rounded to `decimals` places, halves away from zero, as "int.frac" with at least one integer
// digit. The rounding is decided on the value's first 15 significant digits: every decimal of that many
// digits survives a trip through a double, so a percentage typed as 81.5 and kept as the double just below
// .815 still rounds as .815 does.
std::string roundedMagnitude(long double magnitude, int decimals, bool& isZero) {
    std::string units;  // round(magnitude x 10^decimals) as decimal digits
    if (magnitude != 0) {
        const Decimal d = toDecimal(magnitude, std::numeric_limits<double>::digits10);
        const long keep = static_cast<long>(d.exp10) + 1 + decimals;  // digits at or left of the last place
        if (keep >= 0) {
            const auto k = static_cast<std::size_t>(keep);
            units = d.digits.substr(0, std::min(k, d.digits.size()));
            units.append(k - units.size(), '0');
            if (k < d.digits.size() && d.digits[k] >= '5') increment(units);
        }
    }
    const auto firstNonZero = units.find_first_not_of('0');
    units.erase(0, std::min(firstNonZero, units.size()));
    isZero = units.empty();
    const auto dec = static_cast<std::size_t>(decimals);
    if (units.size() < dec + 1) units.insert(0, dec + 1 - units.size(), '0');
    if (dec > 0) units.insert(units.size() - dec, 1, '.');
    return units;
}

}  // namespace

std::string plainNumber(std::int16_t v) {
    std::string out(1, v < 0 ? '-' : ' ');
    out += std::to_string(v < 0 ? -static_cast<int>(v) : static_cast<int>(v));
    out += ' ';
    return out;
}

std::string plainNumber(float v) {
    return plainReal(v, 7, 'E');
}

std::string plainNumber(double v) {
    return plainReal(v, 16, 'D');
}

std::string formatPicture(std::string_view picture, long double value) {
    const Picture pic = parsePicture(picture);
    std::string out = pic.dollar ? "$" : "";

    std::string number;
    if (std::isnan(value)) {
        number = "NAN";
    } else if (std::isinf(value)) {
        number = value < 0 ? "-INF" : "INF";
    } else {
        bool isZero = false;
        number = roundedMagnitude(std::fabs(value), pic.decimals, isZero);
        if (value < 0 && !isZero) number.insert(0, 1, '-');  // nothing shows as "-0.0"
        // The zero before the point gives way to a sign that would otherwise not fit ("-.50" in "#.##").
        if (number.size() > pic.width && number.starts_with("-0.") && number.size() - 1 <= pic.width) {
            number.erase(1, 1);
        }
    }

    if (number.size() <= pic.width && std::isfinite(value)) {
        out.append(pic.width - number.size(), ' ');
    } else {
        out += '%';
    }
    out += number;
    return out;
}

double valueOfText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

    std::string number;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };

    // Order of magnitude of the mantissa (position of its first significant digit), to tell an overflow
    // from an underflow when the value is out of range.
    long order = 0;
    bool sawDigit = false;
    bool significant = false;
    while (isDigit(i)) {
        significant = significant || text[i] != '0';
        if (significant) ++order;
        number += text[i++];
        sawDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (isDigit(i)) {
            if (!significant && text[i] == '0') --order;
            significant = significant || text[i] != '0';
            number += text[i++];
            sawDigit = true;
        }
    }
    if (!sawDigit) return 0.0;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        if (isDigit(j)) {
            number += expNegative ? "e-" : "e";
            while (isDigit(j)) {
                exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000L);
                number += text[j++];
            }
            if (expNegative) exponent = -exponent;
        }
    }

    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        value = significant && order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative && value != 0 ? -value : value;
}

std::int16_t toInt16(long double v) {
    if (std::isnan(v)) return 0;
    const long double r = std::nearbyint(v);
    if (r >= std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    if (r <= std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(r);
}

float saturatedSingle(double v) {
    constexpr double most = std::numeric_limits<float>::max();
    if (v > most) return std::numeric_limits<float>::infinity();
    if (v < -most) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

long double wholePart(long double v) {
    return std::trunc(v);
}

std::string figureText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace veltro
