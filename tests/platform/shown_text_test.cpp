// Outside text quoted in a message: control characters written out, bytes that are no UTF-8 shown as
// bytes, long values cut, so that a message stays one readable line whatever a file or a cell holds.
#include "platform/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltro {
namespace {

TEST(ShownText, ControlCharactersAreWrittenOutAndLettersStay) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Al Ames", "Al Ames"},
        {"Zo\xC3\xAB \xE2\x82\xAC", "Zo\xC3\xAB \xE2\x82\xAC"},  // letters of any script stay themselves
        {"\x1B[2J\x1B]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"del\x7F", "del\\x7f"},
        {"csi\xC2\x9B"
         "31m",
         "csi\\u009b31m"},                    // the one-character CSI of C1
        {"B\xE9 \xFF", "B\\xe9 \\xff"},       // bytes that are no UTF-8
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate is no character
        {"\xC0\xAF", "\\xc0\\xaf"},           // nor an overlong slash
        {"cut\xE2\x82", "cut\\xe2\\x82"},     // nor a character cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shownText(c.text), c.shown);
    }
}

TEST(ShownText, ALongValueIsCutAfterItsLengthInCharacters) {
    const std::string forty(40, 'x');
    EXPECT_EQ(shownText(forty), forty) << "a value of the length stands whole";
    EXPECT_EQ(shownText(forty + "y"), forty + "...");
    // Characters are counted, not bytes, and an escape is one character of the value.
    std::string letters;
    for (int i = 0; i < 45; ++i) letters += "\xC3\xAB";
    EXPECT_EQ(shownText(letters, 3), "\xC3\xAB\xC3\xAB\xC3\xAB...");
    EXPECT_EQ(shownText("\x1B\x1B\x1B\x1B", 2), "\\x1b\\x1b...");

    const std::string path = "/home/pat/" + std::string(200, 'p') + ".csv";
    EXPECT_EQ(shownPath(path), path.substr(0, shownPathLength) + "...");
}

TEST(ShownText, AMessageKeepsItsLineEnds) {
    EXPECT_EQ(shownMessage("veltro5: a\x1B[1m\nTry 'veltro5 --help'\n"),
              "veltro5: a\\x1b[1m\nTry 'veltro5 --help'\n");
    const std::string longLine(500, 'm');
    EXPECT_EQ(shownMessage(longLine), longLine) << "a message itself is not cut";
}

TEST(ShownText, Utf8IsToldFromOtherBytes) {
    EXPECT_TRUE(isUtf8(""));
    EXPECT_TRUE(isUtf8("team,bowler\r\nZo\xC3\xAB,\xF0\x9F\x8E\xB3\r\n"));
    for (const std::string bad :
         {"B\xE9", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(isUtf8(bad)) << shownText(bad);
    }
}

}  // namespace
}  // namespace veltro
