#include "league/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace veltro {
namespace {

template <class T>
struct PlainCase {
    T value;
    const char* text;
};

TEST(PlainNumber, Int16IsWrittenInFull) {
    const PlainCase<std::int16_t> cases[] = {
        {5, " 5 "}, {-160, "-160 "}, {0, " 0 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    for (const auto& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

TEST(PlainNumber, SingleShowsSevenSignificantDigits) {
    const PlainCase<float> cases[] = {
        {5.0f, " 5 "},
        {-160.0f, "-160 "},
        {10.5f, " 10.5 "},
        {0.8f, " .8 "},  // the float is 0.800000011920929: the noise lies past the seventh digit
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {0.1f, " .1 "},
        {1.15f, " 1.15 "},  // stored as 1.1499999761
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {-0.001f, "-.001 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {1234567.0f, " 1234567 "},
        {1234567.25f, " 1234567 "},  // a fraction beyond seven digits leaves a whole number
        {100.25f, " 100.25 "},
        {1234567.5f, " 1234568 "},  // an exact half: to the even digit
        {1234568.5f, " 1234568 "},
        {163.46667f, " 163.4667 "},  // an average as a sheet gives it
        {9999999.5f, " 1E+07 "},     // rounds up past seven digits
        {12345678.0f, " 1.234568E+07 "},
        {1e-8f, " 1E-08 "},
        {FLT_MAX, " 3.402823E+38 "},
        {std::numeric_limits<float>::infinity(), " INF "},
    };
    for (const auto& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

TEST(PlainNumber, DoubleShowsSixteenSignificantDigits) {
    const PlainCase<double> cases[] = {
        {5.0, " 5 "},
        {-160.0, "-160 "},
        {10.5, " 10.5 "},
        {0.8, " .8 "},
        {0.1 + 0.2, " .3 "},  // 0.30000000000000004: the binary error is past the sixteenth digit
        {0.7, " .7 "},
        {33.3 / 100, " .333 "},
        {1.0 / 3.0, " .3333333333333333 "},
        {-2.5e-5, "-.000025 "},
        {123456789012.0, " 123456789012 "},
        {1234567.0, " 1234567 "},
        {-0.0, " 0 "},
        {1e20, " 1D+20 "},
        {-DBL_MAX, "-1.797693134862316D+308 "},
        {-std::numeric_limits<double>::infinity(), "-INF "},
    };
    for (const auto& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

// A data file holds the plain numbers; reading them back must give the very values that were written.
TEST(PlainNumber, ReadsBackAsTheSameValue) {
    for (float f : {0.0f, 5.0f, -160.0f, 10.5f, 0.8f, 1.15f, 102.0f, -0.25f, 1.5e8f, 2.5e-9f}) {
        EXPECT_EQ(static_cast<float>(valueOfText(plainNumber(f))), f) << plainNumber(f);
    }
    for (double d : {0.0, 0.8, 0.7, 0.333, 0.815, -12.75, 1e20, -1e-30}) {
        EXPECT_EQ(valueOfText(plainNumber(d)), d) << plainNumber(d);
    }
}

struct PictureCase {
    const char* picture;
    long double value;
    const char* text;
};

TEST(FormatPicture, EveryPictureRightAlignsAndRounds) {
    const PictureCase cases[] = {
        {"##", 5, " 5"},
        {"###", 300, "300"},
        {"####", -160, "-160"},
        {"#####", 12345, "12345"},
        {"######", 123456.5L, "123457"},
        {"#######", 1234567, "1234567"},
        {"#####.#", 10.5L, "   10.5"},
        {"##.#", 5, " 5.0"},  // decimals always show
        {"$#.##", 0.5L, "$0.50"},
        {"$##.##", 12.34L, "$12.34"},
        {"$###.##", 99, "$ 99.00"},
        {"$####.##", 1.15f, "$   1.15"},
        {"#.##", 0.7, "0.70"},  // the rules form shows the handicap fraction in this one
        {"#.##", 0, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPicture(c.picture, c.value), c.text) << c.picture;
}

TEST(FormatPicture, HalvesRoundAwayFromZero) {
    const PictureCase cases[] = {
        {"##", 2.5L, " 3"},
        {"##", 3.5L, " 4"},
        {"##", -2.5L, "-3"},
        {"##", 2.4999999L, " 2"},
        {"##", 0.4L, " 0"},
        {"##", -0.4L, " 0"},  // no "-0"
        {"$#.##", 0.125L, "$0.13"},
        {"$#.##", 0.124L, "$0.12"},
        {"#####.#", 0.05L, "    0.1"},
        {"##.#", -0.04L, " 0.0"},
        {"#####.#", 12345.65L, "12345.7"},
        // Percentages kept as doubles just below the typed half still round as the typed decimal.
        {"#.##", 0.815, "0.82"},
        {"$#.##", 1.005, "$1.01"},
        // A single is taken at its own value: half a win at 1.15 (1.1499999761) is 0.57499999 dollars.
        {"$###.##", 0.5L * 1.15f, "$  0.57"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPicture(c.picture, c.value), c.text)
            << c.picture << " " << static_cast<double>(c.value);
    }
}

TEST(FormatPicture, NegativeValuesTakeASignPositionInTheField) {
    const PictureCase cases[] = {
        {"##", -5, "-5"},
        {"####", -1, "  -1"},
        {"##.#", -9.94L, "-9.9"},
        {"$##.##", -3.5L, "$-3.50"},
        {"$#.##", -0.125L, "$-.13"},  // the zero before the point makes way for the sign
        {"#.##", -0.5L, "-.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPicture(c.picture, c.value), c.text) << c.picture;
}

TEST(FormatPicture, TooWideIsPrintedInFullAfterAPercentSign) {
    const PictureCase cases[] = {
        {"##", 123, "%123"},
        {"##", -10, "%-10"},
        {"##", 99.5L, "%100"},  // wide only after rounding
        {"##.#", 99.95L, "%100.0"},
        {"##.#", -9.96L, "%-10.0"},
        {"$##.##", 1234.5L, "$%1234.50"},
        {"$#.##", 9.995L, "$%10.00"},
        {"#.##", -5.5L, "%-5.50"},
        {"#######", 12345678, "%12345678"},
        {"#####", 1e20L, "%100000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPicture(c.picture, c.value), c.text) << c.picture;
}

TEST(FormatPicture, NonNumbersNeverPassAsFitting) {
    EXPECT_EQ(formatPicture("####", std::numeric_limits<long double>::infinity()), "%INF");
    EXPECT_EQ(formatPicture("$##.##", -std::numeric_limits<long double>::infinity()), "$%-INF");
    EXPECT_EQ(formatPicture("####", std::numeric_limits<long double>::quiet_NaN()), "%NAN");
}

TEST(FormatPicture, RefusesWhatIsNotAPicture) {
    for (const char* bad : {"", "$", "#.", ".##", "x##", "##,#", "##.#.#", "$$##", "## ", "#$#"}) {
        EXPECT_THROW(formatPicture(bad, 1), std::invalid_argument) << '"' << bad << '"';
    }
}

struct TextCase {
    const char* text;
    double value;
};

TEST(ValueOfText, TheNumberATextBeginsWith) {
    const TextCase cases[] = {
        {"abc", 0},
        {"", 0},
        {"___", 0},  // an untouched field
        {"-", 0},
        {".", 0},
        {"+", 0},
        {" 10.5 ", 10.5},
        {"12x", 12},
        {"-160", -160},
        {".5", 0.5},
        {"5.", 5},
        {"+7", 7},
        {"-.25", -0.25},
        {"  -12.75abc", -12.75},
        {"00012", 12},
        {"0.1", 0.1},
        {"1 2", 1},  // a blank after the number ends it
        {"1.2.3", 1.2},
        {"1E3", 1000},
        {"2.5d-1", 0.25},
        {"1.5D+2", 150},
        {"3e", 3},
        {"3e+x", 3},
        {"7-2", 7},
        {"1e-999", 0},
        {"-0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(valueOfText(c.text), c.value) << '"' << c.text << '"';
    EXPECT_FALSE(std::signbit(valueOfText("-0")));
    EXPECT_EQ(valueOfText("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(valueOfText("-123456789e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(valueOfText("0.000001e-400"), 0);
}

struct RoundCase {
    long double value;
    std::int16_t expected;
};

TEST(ToInt16, NearestWithHalvesToEvenAndSaturates) {
    const RoundCase cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {-2.5L, -2},
        {-0.5L, 0},
        {3.5L, 4},
        {2.5L + 0x1p-60L, 3},  // just above a half by less than a double can hold
        {11.6L, 12},
        {-160.4L, -160},
        {32767.4L, 32767},
        {40000, 32767},
        {-40000, -32768},
        {1e30L, 32767},
        {-std::numeric_limits<long double>::infinity(), -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toInt16(c.value), c.expected) << static_cast<double>(c.value);
    }
    EXPECT_EQ(toInt16(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(WholePart, TruncatesTowardZeroInLongDouble) {
    const long double percent70 = 0.7;
    const long double percent60 = 0.6;
    const struct {
        long double value;
        long double whole;
    } cases[] = {
        {6.9L, 6},
        {-6.9L, -6},
        {200, 200},
        {-0.5L, 0},
        // A product a hair below a whole number keeps the whole below it: 10 x the double nearest 0.7
        // is 6.99999999999999955591 in long double, which a double would round to 7.
        {(200 - 190) * percent70, 6},
        // 5 x the double nearest 0.6: 2.99999999999999988898, likewise 3 as a double.
        {(205 - 200) * percent60, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholePart(c.value), c.whole) << static_cast<double>(c.value);
    }
}

}  // namespace
}  // namespace veltro
