/*
 * Exercises report printing: column moves, two-column lists, the printer-ready question, recovery
 * from a failed line, and the header and finish of a report. The tests call the print functions
 * directly on the App of a Scenario, then compare the lines that reached the printout and, where
 * it matters, the screen, beeps and settings. Keys are queued before the call because questions
 * and pauses consume them while it runs, so a zero from keysLeft() proves that no expected stop
 * was skipped. Two recovery tests build a second App whose printer fails on chosen attempts but
 * still feeds the same printout.
 */
#include "reports/print_frame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "context/jumps.h"
#include "frame/error_recovery.h"
#include "support/faulty_printer.h"
#include "support/printout.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

using test::linesOf;

// Numbering starts at 1, so an entry's name gives its place in the list and the expected pages can
// be worked out from the count alone.
std::vector<std::string> entries(int count) {
    std::vector<std::string> e;
    for (int i = 1; i <= count; ++i) e.push_back("E" + std::to_string(i));
    return e;
}

// Columns count from 1: at(5, "abc") is four spaces and then the text. A column below 1 has no
// meaning here.
std::string at(int column, const std::string& text) {
    return std::string(column - 1, ' ') + text;
}
// One list line with both columns filled: the left entry starts in column 2 and the right one in
// column 42, because the left part is padded to 41 characters. The left part must not be longer
// than that.
std::string pair(int left, int right) {
    std::string l = at(2, "E" + std::to_string(left));
    return l + std::string(41 - l.size(), ' ') + "E" + std::to_string(right);
}

TEST(PrintedLines, ColumnMovesPadOrStartANewLine) {
    Scenario s;
    App& app = s.app();
    printTextAt(app, 5, "abc");
    printTextAt(app, 8, "d");           // exactly at the next free column: no padding
    printTextAt(app, 8, "e");           // already past column 8: a new line
    // "e" has already passed column 3, so this starts a line of its own.
    printPictureAt(app, 3, "##", 123);  // too wide for its picture: printed whole after a "%"
    endLine(app);
    // The first endLine closes the "%123" line; this second one yields the empty line in the
    // expected list.
    endLine(app);
    printRule(app, 5);
    EXPECT_EQ(linesOf(s.printout()),
              (std::vector<std::string>{"    abcd", at(8, "e"), "  %123", "", "====="}));
}

TEST(TwoColumnList, PagesOf60LinesWithTheOverNoteAndOnePause) {
    struct Case {
        int count;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases;
    {
        // Exactly one full left column. The note shares the line of E60, since nothing stands to
        // its right: 4 characters and 65 spaces put "(Over)" in column 70.
        Case c{60, {}};
        for (int i = 1; i <= 59; ++i) c.expected.push_back(at(2, "E" + std::to_string(i)));
        c.expected.push_back(" E60" + std::string(65, ' ') + "(Over)");
        c.expected.push_back("");
        cases.push_back(c);
    }
    {
        // The 61st entry opens the right column beside E1 rather than a second page.
        Case c{61, {}};
        c.expected.push_back(pair(1, 61));
        for (int i = 2; i <= 59; ++i) c.expected.push_back(at(2, "E" + std::to_string(i)));
        c.expected.push_back(" E60" + std::string(65, ' ') + "(Over)");
        c.expected.push_back("");
        cases.push_back(c);
    }
    {
        // One more than the 120 entries a page holds. With E120 to the right of E60, the note
        // takes a line of its own and E121 starts the next page.
        Case c{121, {}};
        for (int i = 1; i <= 60; ++i) c.expected.push_back(pair(i, i + 60));
        c.expected.push_back(at(70, "(Over)"));
        c.expected.push_back(" E121");
        cases.push_back(c);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Scenario s;
        s.keys("{Esc}");  // the pause takes any key; Escape does not stop the printing
        printTwoColumnList(s.app(), entries(c.count));
        EXPECT_EQ(linesOf(s.printout()), c.expected);
        EXPECT_EQ(s.keysLeft(), 0);
        EXPECT_EQ(s.text(12, 34, 12), "  Printing  ");
        EXPECT_NE(s.row(23).find("Insert Next Page"), std::string::npos);
    }
}

TEST(TwoColumnList, EmptyEntriesPrintAsLinesOfTheirOwn) {
    Scenario s;
    // An empty entry still takes its place and leaves just the leading space of column 2, so
    // blanks must not be skipped or merged.
    printTwoColumnList(s.app(), {"", "", "E3", ""});
    EXPECT_EQ(linesOf(s.printout()), (std::vector<std::string>{" ", " ", " E3", " "}));
}

TEST(TwoColumnList, ALongSecondPagePrintsEveryEntryExactlyOnce) {
    Scenario s;
    s.keys("x");
    printTwoColumnList(s.app(), entries(234));
    const auto lines = linesOf(s.printout());
    std::map<std::string, int> seen;
    for (const auto& line : lines) {
        std::size_t pos = 0;
        // Counts names by their capital E, which "(Over)" lacks, so the note is not taken for an
        // entry.
        while ((pos = line.find('E', pos)) != std::string::npos) {
            const auto end = line.find(' ', pos);
            ++seen[line.substr(pos, end == std::string::npos ? std::string::npos : end - pos)];
            pos = end == std::string::npos ? line.size() : end;
        }
    }
    // The size alone would miss a doubled entry and the counts alone a lost one; both are needed.
    EXPECT_EQ(seen.size(), 234u);
    for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
    // Page one takes 120 entries on 60 lines, then comes the note's line. The remaining 114 fill
    // 60 lines: 121 to 180 on the left, 181 to 234 on the right. The last pair is therefore the
    // 54th line, index 61 + 53 = 114, and E175 stands alone after it.
    EXPECT_EQ(lines.size(), 60u + 1u + 60u);
    EXPECT_EQ(lines[61], pair(121, 181));
    EXPECT_EQ(lines[114], pair(174, 234));
    EXPECT_EQ(lines[115], " E175");
    EXPECT_EQ(s.keysLeft(), 0) << "one pause only";
}

// Something that is not a file where the printer file belongs: "Check Printer" until it is put right.
// A FIFO that nothing reads would hold an ordinary open for good; the check does not wait for it.
TEST(PrinterReady, ACheckPrinterLoopUntilThePrinterFileCanBeOpened) {
    const std::map<std::string, void (*)(const std::filesystem::path&)> misplaced = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a FIFO that nothing reads", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }},
    };
    for (const auto& [what, make] : misplaced) {
        SCOPED_TRACE(what);
        Scenario s;
        make(s.printerFile());
        s.keys(
            "a"
            "b"
            "c");
        // Index 1 is the second key, "b". The obstacle goes away while the message is still up, so
        // the check after that key succeeds and there is just one beep.
        s.terminal().beforeKey = [&](int index) {
            if (index == 1) {
                EXPECT_EQ(s.text(12, 34, 13), "Check Printer");
                std::filesystem::remove(s.printerFile());
            }
        };
        checkPrinterReady(s.app());
        EXPECT_EQ(s.beeps(), 1);
        EXPECT_EQ(s.keysLeft(), 0);
        EXPECT_EQ(s.app().print.printerStatus, printerReady);
        EXPECT_EQ(s.cell(11, 33).ch, 201) << "the empty notice box stays for the report";
        EXPECT_EQ(s.text(12, 34, 13), std::string(13, ' '));
    }
}

TEST(PrinterReady, EscapeAtTheQuestionGoesToTheMainMenuWithNothingPrinted) {
    Scenario s;
    s.keys("{Esc}");
    EXPECT_THROW(checkPrinterReady(s.app()), GoToMainMenu);
    EXPECT_EQ(s.app().ui.keyCode, "E");
    // Escape has to be acted on before the printer file is created.
    EXPECT_FALSE(std::filesystem::exists(s.printerFile()));
}

TEST(PrinterReady, AFailedLineIsSentAgainAfterTheRetryWithNothingLostOrDoubled) {
    Scenario s;
    test::FaultyPrinter faulty(s.app().printer);
    // A separate App is needed to print through the failing printer; it shares the scenario's
    // terminal and files, so keys, screen and printout are still read from s.
    App app(s.terminal(), faulty, s.app().files);
    app.recover = recoverFromError;
    faulty.failAttempts = {3, 4};  // the third line fails twice
    // Each failure: "Printer not online" (a key), then the ready question (a key).
    s.keys(
        "r"
        "k"
        "r"
        "k");
    for (int i = 1; i <= 5; ++i) printLine(app, "line " + std::to_string(i));
    EXPECT_EQ(linesOf(s.printout()),
              (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4", "line 5"}));
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.beeps(), 2);
}

TEST(PrinterReady, EscapeAtPrinterNotOnlineAbandonsThePrintout) {
    Scenario s;
    test::FaultyPrinter faulty(s.app().printer);
    App app(s.terminal(), faulty, s.app().files);
    app.recover = recoverFromError;
    faulty.failAttempts = {2};
    s.keys("{Esc}");
    printLine(app, "line 1");
    EXPECT_THROW(printLine(app, "line 2"), GoToMainMenu);
    EXPECT_NE(s.row(13).find("Printer not online"), std::string::npos);
    EXPECT_NE(s.row(14).find("Press any key to retry"), std::string::npos);
    EXPECT_EQ(linesOf(s.printout()), (std::vector<std::string>{"line 1"}));

    // The abandoned line does not turn up in the next printout.
    printLine(app, "next report");
    EXPECT_EQ(linesOf(s.printout()), (std::vector<std::string>{"line 1", "next report"}));
}

TEST(PrintFrame, HeaderAndFinish) {
    Scenario s;
    // A reference, so the assignment below replaces the league that s.app() prints from.
    League& lg = s.league();
    // An association of 29 characters pushes the date to the next line.
    lg = test::LeagueBuilder()
             .name("Tuesday Mixed")
             .officers("Ann Lee", "Bob Roe", "A very long association name!")
             .dateBowled("Jan 5 2027")
             .pageEject()
             .build();
    printLeagueHeader(s.app());
    finishPrintout(s.app());
    // With the eject off, the second finish adds no form feed, so the expected list holds a single
    // "\f".
    lg.pageEject = "N";
    finishPrintout(s.app());
    EXPECT_EQ(linesOf(s.printout()), (std::vector<std::string>{
                                         at(18, "League Name     : Tuesday Mixed"),
                                         at(18, "League President: Ann Lee"),
                                         at(18, "League Secretary: Bob Roe") + std::string(21, ' ') + "Date:",
                                         at(18, "Association     : A very long association name!"),
                                         at(64, "Jan 5 2027"),
                                         "",
                                         "\f",
                                         "",
                                     }));
    // The spaces are part of the check: the word starts in column 37 here, one further right than
    // in the two-column list.
    EXPECT_EQ(s.text(12, 34, 13), "   Printing  ");
}

}  // namespace
}  // namespace veltro

namespace veltro {
namespace {

TEST(PrinterReady, BringsTheStandingsOrderUpToDateBeforeTheReport) {
    test::Scenario s;
    League& lg = s.league();
    lg = test::LeagueBuilder().build();
    // The team with fewer wins comes first, so the expected order can't come from the teams' own
    // order.
    lg.teamName[0] = "Low";
    lg.teamName[1] = "High";
    teamFigures(lg, 0).gamesWon() = 1;
    teamFigures(lg, 1).gamesWon() = 3;
    s.keys("x");
    checkPrinterReady(s.app());
    EXPECT_EQ(lg.standingsSorted, 1);
    EXPECT_EQ(lg.standingsName[0], "High");
    EXPECT_EQ(lg.standingsName[1], "Low");
}

}  // namespace
}  // namespace veltro
