/*
 * Feeds scripted keys to the field editor and to the prompt and menu routines built around it,
 * then checks the text, the key code, the beeps and the keys left over. The code tells the caller
 * how input ended: N for Enter, E for Escape, U, D, L or R for an arrow, and empty for other
 * special keys. The fixture keeps one Ui and one terminal for a whole test, so loops over cases
 * must reset the beeps and the script themselves.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include "screen/boxes.h"
#include "support/scenario.h"

namespace veltro {
namespace {

class Editor : public ::testing::Test {
protected:
    VirtualTerminal term;
    Ui ui{term};

    // Keys are added behind those still waiting, so a test that stopped early has to clear the
    // script before the next run.
    void script(std::string_view keys) {
        for (auto& k : test::parseKeys(keys)) term.script.push_back(k);
    }
    // Shows `shown` at row 5, column 10 and edits a field of `length` there.
    void edit(std::string_view shown, int length, std::string_view keys) {
        // The editor is given only a cursor position and a length, never the old text. A result of
        // "OLD" after a bare Enter therefore comes from the characters on the screen, and the
        // cursor has to be put back to column 10 after printing them.
        colour(ui, 15, 1);
        cls(ui);
        printAt(ui, 5, 10, shown);
        locate(ui, 5, 10);
        script(keys);
        // The length is set for each edit because a minus sign can change it during editing.
        ui.fieldLength = static_cast<int16>(length);
        editField(ui);
    }
};

TEST_F(Editor, KeySequences) {
    struct Case {
        const char* name;
        const char* shown;
        int length;
        const char* keys;
        const char* text;
        const char* code;
        int lengthAfter;
        int beeps;
    };
    // The first key decides what happens to the shown value: a typed key clears it, while Enter,
    // Escape or an arrow keeps it. A minus in the first or second place sets the length to 4
    // whatever it was. So "-abcd" in a field of 20 stops at "-abc" and the d beeps, while "-123"
    // fits a field of 3 that would otherwise refuse a fourth character.
    const Case cases[] = {
        {"Enter first keeps the shown value", "OLD", 5, "{Enter}", "OLD", "N", 5, 0},
        {"Tab clears the field like any typed key", "OLD", 5, "{Tab}{Enter}", "", "N", 5, 0},
        {"Backspace first beeps", "OLD", 5, "{Bksp}{Enter}", "OLD", "N", 5, 1},
        {"Backspace after typing deletes", "OLD", 5, "ab{Bksp}c{Enter}", "ac", "N", 5, 0},
        {"a comma is stored as an underscore", "", 20, "A,B{Enter}", "A_B", "N", 20, 0},
        {"a minus first raises a 3-character field to 4", "", 3, "-123{Enter}", "-123", "N", 4, 0},
        {"without a minus a 3-character field stays full", "", 3, "1234{Enter}", "123", "N", 3, 1},
        {"a minus first lowers a name field to 4", "", 20, "-abcd{Enter}", "-abc", "N", 4, 1},
        {"a minus second lowers a name field to 4", "", 20, "a-bc{Enter}", "a-bc", "N", 4, 0},
        {"a minus third changes nothing", "", 20, "ab-cd{Enter}", "ab-cd", "N", 20, 0},
        {"a full 1-character field ends with Enter", "", 1, "7{Enter}", "7", "N", 1, 0},
        {"a full field beeps at more typing", "", 1, "78{Enter}", "7", "N", 1, 1},
        {"Escape on a full field leaves the code empty", "", 1, "7{Esc}", "7", "", 1, 0},
        {"Backspace empties a full field", "", 1, "7{Bksp}{Enter}", "", "N", 1, 0},
        {"an arrow after typing keeps the typed text", "99", 5, "12{Up}", "12", "U", 5, 0},
        {"Down, Left and Right", "x", 3, "{Down}", "x", "D", 3, 0},
        {"F1 ends with an empty code", "OLD", 5, "{F1}", "OLD", "", 5, 0},
        {"Escape first keeps the shown value", "OLD", 5, "{Esc}", "OLD", "E", 5, 0},
        {"leading and trailing blanks are trimmed", "  a b  ", 7, "{Enter}", "a b", "N", 7, 0},
        {"code page 437 letters are typed as they are", "", 5, "{#130}t{#130}{Enter}", "\x82t\x82", "N", 5,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        term.beeps = 0;
        term.script.clear();
        edit(c.shown, c.length, c.keys);
        EXPECT_EQ(ui.fieldText, c.text);
        EXPECT_EQ(ui.keyCode, c.code);
        EXPECT_EQ(ui.fieldLength, c.lengthAfter);
        EXPECT_EQ(term.beeps, c.beeps);
        // An empty script shows that the field did not end early and leave keys for the next
        // question.
        EXPECT_TRUE(term.script.empty());
    }
}

TEST_F(Editor, TheFieldIsHighlightedWhileEditedAndRestoredAfter) {
    colour(ui, 15, 1);
    cls(ui);
    printAt(ui, 5, 10, "OLD");
    locate(ui, 5, 10);
    ui.fieldLength = 5;
    // Without Enter the editor runs out of keys and throws in the middle of the field. The
    // exception is swallowed so that the screen can be examined while the highlight is still on.
    script("ab");
    try {
        editField(ui);
    } catch (const ScriptEnded&) {
    }
    // This refers to the live cell and is no copy, so it must be checked before the second edit
    // redraws the field.
    const Cell& typed = cellAt(term.screen, 5, 10);
    EXPECT_EQ(typed.ch, 'a');
    EXPECT_EQ(typed.fg, 0);
    EXPECT_EQ(typed.bg, 7);
    EXPECT_EQ(cellAt(term.screen, 5, 14).bg, 7);  // the whole field, cleared by the first key
    // Column 12 held the D of "OLD"; the typed "ab" reaches only column 11, so the blank comes
    // from the clearing.
    EXPECT_EQ(cellAt(term.screen, 5, 12).ch, ' ');
    EXPECT_TRUE(term.screen.cursorVisible);
    EXPECT_EQ(term.screen.cursorStart, 4);
    EXPECT_EQ(term.screen.cursorEnd, 7);

    term.script.clear();
    edit("OLD", 5, "xy{Enter}");
    EXPECT_EQ(cellAt(term.screen, 5, 10).bg, 1);
    EXPECT_EQ(cellAt(term.screen, 5, 14).bg, 1);
    EXPECT_EQ(term.screen.row, 5);
    EXPECT_EQ(term.screen.col, 10);
    EXPECT_EQ(ui.lastKey, "\r");
}

TEST(DecodeKey, LastByteDecides) {
    struct Case {
        std::string key;
        std::string code;
    };
    // Special keys arrive as a zero byte followed by a scan code. The brace form builds both
    // characters, where a string literal would end at the zero. The preset N must be replaced even
    // for F1, which has no letter and gives an empty code.
    const Case cases[] = {{std::string{'\0', 72}, "U"},
                          {std::string{'\0', 80}, "D"},
                          {std::string{'\0', 75}, "L"},
                          {std::string{'\0', 77}, "R"},
                          {"\x1b", "E"},
                          {std::string{'\0', 59}, ""}};
    for (const auto& c : cases) {
        std::string code = "N";
        decodeKey(c.key, code);
        EXPECT_EQ(code, c.code);
    }
    std::string code = "U";
    decodeKey("", code);
    EXPECT_EQ(code, "U") << "an empty key changes nothing";
}

// Positions count from 1 and 0 means not found. An empty key code is therefore found at 1 in
// "EUD", just as Escape's E is, so a caller cannot tell the two apart by position alone.
TEST(FindPosition, EmptyTextIsFoundAtPositionOne) {
    EXPECT_EQ(findPosition("EUD", "E"), 1);
    EXPECT_EQ(findPosition("EUD", "D"), 3);
    EXPECT_EQ(findPosition("EUD", "N"), 0);
    EXPECT_EQ(findPosition("EUD", ""), 1);
    EXPECT_EQ(findPosition("YN", ""), 1);
    EXPECT_EQ(findPosition("", ""), 0);
    EXPECT_EQ(findPosition("123456789Q", "Q"), 10);
}

TEST_F(Editor, WaitKeyUpperCasesAndWaitKeyCodedDecodesExtendedKeysOnly) {
    // Each of the three calls below takes one key from this script.
    script("q{Up}x");
    waitKey(ui);
    EXPECT_EQ(ui.menuKey, "Q");
    ui.keyCode = "N";
    waitKeyCoded(ui);
    EXPECT_EQ(ui.keyCode, "U");
    waitKeyCoded(ui);
    EXPECT_EQ(ui.lastKey, "x");
    EXPECT_EQ(ui.keyCode, "U") << "a one-byte key leaves the code as it was";
}

TEST_F(Editor, AskPromptWithAFieldOrASingleKey) {
    colour(ui, 15, 3);
    cls(ui);
    setNormalColours(ui);
    ui.promptText = "Correct (Y/N)";
    // With a field, the answer is typed, ended by Enter and kept in the case it was typed in.
    // Without one, a single key is enough and is turned into upper case.
    ui.promptUsesField = 1;
    script("y{Enter}");
    askPrompt(ui);
    EXPECT_EQ(ui.fieldText, "y");
    EXPECT_EQ(ui.keyCode, "N");
    EXPECT_EQ(readCells(term.screen, 23, 34, 13), "Correct (Y/N)");

    ui.promptUsesField = 0;
    // N is preset to show that a plain letter leaves the code alone, while the Escape read by the
    // second call turns it into E.
    ui.keyCode = "N";
    script("n{Esc}");
    askPrompt(ui);
    EXPECT_EQ(ui.fieldText, "N");
    EXPECT_EQ(ui.keyCode, "N");
    askPrompt(ui);
    EXPECT_EQ(ui.keyCode, "E");
}

TEST_F(Editor, ReadMenuChoiceRefusesArrowsAndEmptyAnswers) {
    struct Case {
        const char* keys;
        const char* choice;
        int beeps;
    };
    // A choice is accepted only when Enter ends a field that is not empty; any other ending in
    // these cases beeps and asks again. Tab clears the field, so the Enter after it counts as an
    // empty answer. Letters come back in upper case.
    const Case cases[] = {
        {"{Enter}5{Enter}", "5", 1}, {"{Up}{F1}q{Enter}", "Q", 2},
        {"3{Up}{Enter}", "3", 1},  // the refused character stays and is taken next time
        {"3{Esc}{Enter}", "3", 1},   {"{Tab}{Enter}x{Enter}", "X", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        colour(ui, 15, 1);
        // Clearing for each case matters because a character left in the field would be picked up
        // as the next case's answer.
        cls(ui);
        printCentred(ui, "[ Enter Choice : : ]", 21);
        term.beeps = 0;
        term.script.clear();
        script(c.keys);
        readMenuChoice(ui);
        EXPECT_EQ(ui.fieldText, c.choice);
        EXPECT_EQ(term.beeps, c.beeps);
        EXPECT_TRUE(term.script.empty());
    }
}

}  // namespace
}  // namespace veltro
