// Every finished report is also a PDF of its own in printouts/, read back here with poppler-utils: its
// pages hold the printed lines as a line printer would have turned them, its name says what it is, and
// a printout that fails part-way or that cannot be written as a PDF loses nothing of PRINTER.TXT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "context/jumps.h"
#include "frame/error_recovery.h"
#include "frame/main_menu.h"
#include "platform/calendar.h"
#include "platform/cp437.h"
#include "printing/print_queue.h"
#include "printing/printing_module.h"
#include "support/faulty_printer.h"
#include "support/file_bytes.h"
#include "support/pdf_text.h"
#include "support/printing_module.h"
#include "support/printout.h"
#include "support/scenario.h"
#include "support/small_disk.h"

namespace veltro {
namespace {

using test::Lines;
using test::Scenario;
namespace fs = std::filesystem;

constexpr const char* load = "{Enter}{Enter}";
constexpr const char* standingSheet = "2{Enter}x";

// The paper size libpaper reports for the length of a test.
class PaperSize {
public:
    explicit PaperSize(const char* name) {
        if (const char* was = std::getenv("PAPERSIZE")) before_ = was;
        ::setenv("PAPERSIZE", name, 1);
    }
    ~PaperSize() {
        if (before_.empty()) {
            ::unsetenv("PAPERSIZE");
        } else {
            ::setenv("PAPERSIZE", before_.c_str(), 1);
        }
    }

private:
    std::string before_;
};

// What went to PRINTER.TXT, as UTF-8 lines, without the form feeds, which turn pages in a PDF.
Lines printedLines(const Scenario& s) {
    Lines lines;
    for (const std::string& line : test::linesOf(s.printout())) {
        if (line != "\f") lines.push_back(cp437ToUtf8(line));
    }
    return lines;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

std::string today() {
    return isoDate(localToday());
}

// The screen as it stood at chosen points of a key script, each just before the next key was read:
// mark a point while writing the script, read its rows after the run.
class Snapshots {
public:
    explicit Snapshots(Scenario& s) : s_(s) {
        s.terminal().beforeKey = [this](int index) {
            for (auto& [at, rows] : shots_) {
                if (at == index) {
                    for (int r = 1; r <= 25; ++r) rows.push_back(s_.row(r));
                }
            }
        };
    }
    // The point reached once every key written so far has been read.
    int mark() {
        shots_.push_back({s_.keysLeft(), {}});
        return static_cast<int>(shots_.size()) - 1;
    }
    // The key index of a point, for a test's own look at that moment.
    int at(int shot) const { return shots_.at(static_cast<std::size_t>(shot)).first; }
    std::string row(int shot, int r) const {
        const auto& rows = shots_.at(static_cast<std::size_t>(shot)).second;
        return rows.empty() ? "(never reached)" : rows.at(static_cast<std::size_t>(r - 1));
    }
    std::string text(int shot, int r, int c, int count) const {
        return row(shot, r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(count));
    }

private:
    Scenario& s_;
    std::vector<std::pair<int, std::vector<std::string>>> shots_;
};

class PdfPrintouts : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = test::pdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    }
};

// The standing sheet with an accented name and code page 437 glyphs: one page whose text is the
// printed lines, named by the date bowled, announced under the main menu's box, and a second copy on
// the same date that takes a name of its own.
TEST_F(PdfPrintouts, TheStandingSheetIsAPdfOfItsOwn) {
    PaperSize paper("letter");
    League lg = test::sampleLeague();
    lg.dateBowled = "Jan 5 2027";
    lg.bowlerName[0][1] = "Zo\x89 C\x93t\x82";         // Zoë Côté
    lg.teamName[2] = "\xb0\xb1\xb2 Strike \xec \x03";  // ░▒▓ Strike ∞ ♥
    Scenario s;
    s.withLeagueFile("JAN05.LGD", lg).keys(load).keys(standingSheet).run();
    ASSERT_EQ(s.keysLeft(), 0);
    const fs::path printouts = s.folder() / "printouts";
    ASSERT_EQ(namesIn(printouts), std::vector<std::string>{"2027-01-05 standing sheet.pdf"}) << s.dump();
    const fs::path pdf = printouts / "2027-01-05 standing sheet.pdf";
    const std::string first = test::bytesOfFile(pdf);

    const Lines printed = printedLines(s);
    const test::PdfFacts facts = test::pdfFacts(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_EQ(facts.width, 612);
    EXPECT_EQ(facts.height, 792);
    const std::vector<Lines> pages = test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0], test::pageOf(printed));
    const auto shows = [&](const std::string& text) {
        return std::any_of(pages[0].begin(), pages[0].end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("Zoë Côté"));
    EXPECT_TRUE(shows("░▒▓ Strike ∞ ♥"));

    // Under the main menu's box, on a row of its own; the menu above it is as it always is.
    EXPECT_EQ(trimmed(s.row(23)), "PDF: printouts/2027-01-05 standing sheet.pdf") << s.dump();
    Scenario plain;
    plain.withLeagueFile("JAN05.LGD", lg).keys(load).run();
    for (int r = 1; r <= 22; ++r) {
        // Each scenario has a folder of its own, which the main menu names above its box.
        std::string expected = plain.row(r);
        if (const auto at = expected.find(plain.folder().string()); at != std::string::npos)
            expected.replace(at, plain.folder().string().size(), s.folder().string());
        EXPECT_EQ(s.row(r), expected) << "row " << r;
    }
    EXPECT_EQ(trimmed(s.row(24)), "");

    // The same sheet again in the same folder: the new copy takes the plain name and the first is kept
    // beside it, untouched; the notice is said once, so the menu that comes back after an Escape at the
    // ready question is the plain one.
    Scenario again;
    fs::create_directory(again.folder() / "printouts");
    fs::copy_file(pdf, again.folder() / "printouts" / pdf.filename());
    Snapshots shots(again);
    again.withLeagueFile("JAN05.LGD", lg).keys(load).keys(standingSheet);
    const int secondCopy = shots.mark();
    again.keys("2{Enter}{Esc}").run();
    ASSERT_EQ(again.keysLeft(), 0);
    EXPECT_EQ(namesIn(again.folder() / "printouts"),
              (std::vector<std::string>{"2027-01-05 standing sheet (earlier 1).pdf",
                                        "2027-01-05 standing sheet.pdf"}));
    EXPECT_EQ(test::bytesOfFile(again.folder() / "printouts" / "2027-01-05 standing sheet (earlier 1).pdf"),
              first);
    EXPECT_EQ(trimmed(shots.row(secondCopy, 23)), "PDF: printouts/2027-01-05 standing sheet.pdf");
    EXPECT_EQ(trimmed(again.row(23)), "");
}

// A week's sheet printed, a team renamed in Edit Scores, and the sheet printed again, twice: the newest
// PDF always has the plain name (the one a secretary mails), each earlier one is kept beside it under
// the next "(earlier N)", and none is overwritten.
TEST_F(PdfPrintouts, TheLatestPrintoutOfAWeekHasThePlainName) {
    League lg = test::sampleLeague();
    lg.dateBowled = "Jan 5 2027";
    const fs::path plain = "2027-01-05 standing sheet.pdf";
    const auto earlier = [](int n) {
        return "2027-01-05 standing sheet (earlier " + std::to_string(n) + ").pdf";
    };
    Scenario s;
    Snapshots shots(s);
    s.withLeagueFile("JAN05.LGD", lg).keys(load).keys(standingSheet);
    const int firstDone = shots.mark();
    s.keys("4{Enter}1{Enter}2{Enter}1{Enter}Lane Rats{Enter}5{Enter}").keys(standingSheet);
    const int secondDone = shots.mark();
    std::string firstPdf;
    std::string secondPdf;
    s.terminal().beforeKey = [&, snapshot = s.terminal().beforeKey](int index) {
        snapshot(index);
        const fs::path printouts = s.folder() / "printouts";
        if (index == shots.at(firstDone)) firstPdf = test::bytesOfFile(printouts / plain);
        if (index == shots.at(secondDone)) secondPdf = test::bytesOfFile(printouts / plain);
    };
    s.keys(standingSheet).run();
    ASSERT_EQ(s.keysLeft(), 0);
    ASSERT_FALSE(firstPdf.empty()) << s.dump();
    ASSERT_FALSE(secondPdf.empty()) << s.dump();
    const fs::path printouts = s.folder() / "printouts";
    EXPECT_EQ(namesIn(printouts), (std::vector<std::string>{earlier(1), earlier(2), plain.string()}));
    EXPECT_EQ(test::bytesOfFile(printouts / earlier(1)), firstPdf);
    EXPECT_EQ(test::bytesOfFile(printouts / earlier(2)), secondPdf);
    const auto showsTeam = [](const fs::path& pdf, const std::string& team) {
        const std::vector<Lines> pages = test::pdfPages(pdf);
        for (const Lines& page : pages) {
            for (const std::string& line : page) {
                if (line.find(team) != std::string::npos) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(showsTeam(printouts / earlier(1), "Gutter Kings"));
    EXPECT_FALSE(showsTeam(printouts / earlier(1), "Lane Rats"));
    EXPECT_TRUE(showsTeam(printouts / plain, "Lane Rats"));
    EXPECT_FALSE(showsTeam(printouts / plain, "Gutter Kings"));
    EXPECT_EQ(trimmed(shots.row(secondDone, 23)), "PDF: printouts/" + plain.string()) << s.dump();
    EXPECT_EQ(trimmed(s.row(23)), "PDF: printouts/" + plain.string());
}

// Pages turn where the printout turns them: at the "Insert Next Page" pause and wherever a page is full,
// on the system's paper. The fullest league's standing sheet runs over several pages by itself.
TEST_F(PdfPrintouts, PagesTurnAtThePauseAndWhenFull) {
    struct Case {
        const char* paper;
        double width;
        double height;
        std::size_t lines;
    };
    for (const Case& c : {Case{"letter", 612, 792, 63}, Case{"a4", 595.28, 841.89, 69}}) {
        SCOPED_TRACE(c.paper);
        PaperSize paper(c.paper);
        League lg = test::fullestLeague();
        lg.dateBowled = "Sep 18 2026";
        Scenario s;
        s.withLeagueFile("JAN05.LGD", lg).keys(load).keys(standingSheet).run();
        ASSERT_EQ(s.keysLeft(), 0);
        const Lines sheet = printedLines(s);
        ASSERT_GT(sheet.size(), 3 * c.lines);
        const fs::path pdf = s.folder() / "printouts" / "2026-09-18 standing sheet.pdf";
        const test::PdfFacts facts = test::pdfFacts(pdf);
        EXPECT_NEAR(facts.width, c.width, 0.01);
        EXPECT_NEAR(facts.height, c.height, 0.01);
        const std::vector<Lines> pages = test::pdfPages(pdf);
        EXPECT_EQ(facts.pages, static_cast<int>(pages.size()));
        ASSERT_EQ(pages.size(), (sheet.size() + c.lines - 1) / c.lines);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const auto from = sheet.begin() + static_cast<long>(p * c.lines);
            const auto to = p + 1 == pages.size() ? sheet.end() : from + static_cast<long>(c.lines);
            EXPECT_EQ(pages[p], test::pageOf(Lines(from, to))) << "page " << p + 1;
        }

        // The final average sheet: 60 lines and "(Over)" on the first page, then the pause.
        Scenario average;
        average.withLeagueFile("JAN05.LGD", lg).keys(load).keys("7{Enter}2{Enter}x").keys("x").run();
        ASSERT_EQ(average.keysLeft(), 0);
        const Lines list = printedLines(average);
        ASSERT_EQ(list.size(), 60U + 1 + 60);
        ASSERT_EQ(trimmed(list[60]), "(Over)");
        const std::vector<Lines> listPages =
            test::pdfPages(average.folder() / "printouts" / "2026-09-18 final average sheet.pdf");
        ASSERT_EQ(listPages.size(), 2U);
        EXPECT_EQ(listPages[0], test::pageOf(Lines(list.begin(), list.begin() + 61)));
        EXPECT_EQ(listPages[1], test::pageOf(Lines(list.begin() + 61, list.end())));
    }
}

TEST_F(PdfPrintouts, APageRendersAsAnImage) {
    Scenario s;
    s.withLeagueFile().keys(load).keys(standingSheet).run();
    const fs::path pdf = s.folder() / "printouts" / "2027-01-05 standing sheet.pdf";  // "Jan 5": the nearest
    ASSERT_TRUE(fs::exists(pdf)) << s.dump();
    const fs::path image = s.folder() / "page";
    ASSERT_EQ(std::system(("pdftoppm -png -r 50 -f 1 -l 1 -singlefile " + test::quoted(pdf) + " " +
                           test::quoted(image) + " 2>/dev/null")
                              .c_str()),
              0);
    EXPECT_EQ(test::bytesOfFile(s.folder() / "page.png").substr(1, 3), "PNG");
}

// Every kind of printout, one after the other: each is its own PDF named for what it is, the notice
// shows on the screen the report returns to, and together the PDFs hold every printed line once, in
// the order printed.
TEST_F(PdfPrintouts, EveryReportIsItsOwnPdf) {
    League lg = test::sampleLeague();
    lg.dateBowled = "Week 3";  // no date in it: today names the printouts
    Scenario s;
    Snapshots shots(s);
    s.withLeagueFile("JAN05.LGD", lg).keys(load);
    s.keys(standingSheet);
    const int afterStanding = shots.mark();
    s.keys("5{Enter}x");
    const int afterRecap = shots.mark();
    s.keys("7{Enter}1{Enter}{Esc}").keys("1{Enter}x");
    const int afterPrizeSheet = shots.mark();
    s.keys("2{Enter}y");
    const int afterTestLabel = shots.mark();
    s.keys("n").keys("x");
    const int afterLabels = shots.mark();
    s.keys("Q{Enter}2{Enter}Bx").run();
    ASSERT_EQ(s.keysLeft(), 0);
    const auto notice = [&](const char* kind) { return "PDF: printouts/" + today() + " " + kind + ".pdf"; };
    EXPECT_EQ(trimmed(shots.row(afterStanding, 23)), notice("standing sheet"));
    EXPECT_EQ(trimmed(shots.row(afterRecap, 23)), notice("recap sheet"));
    EXPECT_EQ(shots.row(afterPrizeSheet, 7).substr(28, 22), "  P R I Z E  F U N D  ");
    EXPECT_EQ(trimmed(shots.row(afterPrizeSheet, 23)), notice("prize money sheet"));
    EXPECT_NE(shots.row(afterTestLabel, 23).find("Print Test Label (y/n)"), std::string::npos);
    EXPECT_EQ(trimmed(shots.row(afterTestLabel, 19)), notice("test label"));
    EXPECT_EQ(trimmed(shots.row(afterLabels, 23)), notice("labels"));
    EXPECT_NE(s.row(7).find("U T I L I T Y"), std::string::npos) << s.dump();
    EXPECT_EQ(trimmed(s.row(23)), notice("final average sheet"));

    std::vector<std::string> expected;
    for (const char* kind : {"final average sheet", "labels", "prize money sheet", "recap sheet",
                             "standing sheet", "test label"}) {
        expected.push_back(today() + " " + kind + ".pdf");
    }
    EXPECT_EQ(namesIn(s.folder() / "printouts"), expected);

    const auto nonEmpty = [](const Lines& lines) {
        Lines kept;
        for (const std::string& l : lines) {
            if (!trimmed(l).empty()) kept.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
        }
        return kept;
    };
    Lines inPdfs;
    for (const char* kind : {"standing sheet", "recap sheet", "prize money sheet", "test label", "labels",
                             "final average sheet"}) {
        for (const Lines& page : test::pdfPages(s.folder() / "printouts" / (today() + " " + kind + ".pdf"))) {
            for (const std::string& line : nonEmpty(page)) inPdfs.push_back(line);
        }
    }
    EXPECT_EQ(inPdfs, nonEmpty(printedLines(s)));
}

// A printout abandoned part-way (Escape at "Printer not online") makes no PDF, and its lines do not
// turn up in the next one.
TEST_F(PdfPrintouts, AnAbandonedPrintoutMakesNoPdf) {
    Scenario s;
    test::FaultyPrinter faulty(s.app().printer);
    App app(s.terminal(), faulty, s.app().files);
    app.recover = recoverFromError;
    app.league = test::sampleLeague();
    faulty.failAttempts = {4};
    s.keys(standingSheet).keys("{Esc}");
    EXPECT_THROW(mainMenu(app), GoToMainMenu);
    EXPECT_EQ(namesIn(s.folder() / "printouts"), std::vector<std::string>{});
    const std::size_t abandoned = printedLines(s).size();
    EXPECT_EQ(abandoned, 3U);

    s.keys(standingSheet);
    mainMenu(app);
    const std::vector<std::string> names = namesIn(s.folder() / "printouts");
    ASSERT_EQ(names.size(), 1U);
    const Lines all = printedLines(s);
    const std::vector<Lines> pages = test::pdfPages(s.folder() / "printouts" / names[0]);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0], test::pageOf(Lines(all.begin() + static_cast<long>(abandoned), all.end())));
}

// printouts/ that cannot take the PDF: the report still goes to PRINTER.TXT in full, with no error
// screen in the way, and the secretary is told once, in plain words, that the PDF is missing and why.
TEST_F(PdfPrintouts, APrintoutsFolderThatCannotBeWrittenLosesNothing) {
    Scenario reference;
    reference.withLeagueFile().keys(load).keys(standingSheet).run();
    const std::string sheet = reference.printout();

    const bool canMount = test::SmallDisk::unavailable().empty();
    struct Case {
        const char* what;
        bool needsMount;
        std::string reason;
    };
    const Case cases[] = {
        {"a file where the folder belongs", false, "nothing can be written in printouts (Not a directory)"},
        {"a read-only disk", true, "nothing can be written in printouts (Read-only file system)"},
        {"a full disk", true, "writing to printouts failed (No space left on device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsMount && !canMount) {
            std::cout << "[ SKIPPED  ] " << c.what << ": " << test::SmallDisk::unavailable() << "\n";
            continue;
        }
        Scenario s;
        s.withLeagueFile();
        const fs::path printouts = s.folder() / "printouts";
        std::unique_ptr<test::SmallDisk> disk;
        if (c.needsMount) {
            fs::create_directory(printouts);
            disk = std::make_unique<test::SmallDisk>(printouts, "64k");
            ASSERT_TRUE(disk->mounted());
            if (c.reason.find("Read-only") != std::string::npos) {
                ASSERT_TRUE(disk->writeProtect());
            } else {
                disk->fillLeaving(4096);
            }
        } else {
            std::ofstream(printouts) << "not a folder";
        }
        s.keys(load).keys(standingSheet).run();
        EXPECT_EQ(s.keysLeft(), 0);
        EXPECT_EQ(s.printout(), sheet);
        EXPECT_NE(s.row(8).find("M A I N   M E N U"), std::string::npos) << s.dump();
        EXPECT_EQ(trimmed(s.row(23)), "PDF not written: " + c.reason) << s.dump();
        if (c.needsMount) {
            std::vector<std::string> left = namesIn(printouts);
            left.erase(std::remove(left.begin(), left.end(), "filler"), left.end());
            EXPECT_EQ(left, std::vector<std::string>{}) << "no PDF and no temporary file";
        }
    }
}

// Without the printing module (not installed, or a library of its missing) nothing else changes: the
// report goes to PRINTER.TXT in full and the secretary is told once why there is no PDF, as for a folder
// that cannot take it. A named print queue is then a printer that is not ready: the sheet still goes
// to PRINTER.TXT, then "Check Printer" says why under its box, and so does the screen the secretary
// returns to.
TEST(PrintingModuleMissing, PrinterTxtHasEveryLineAndTheNoticeSaysWhy) {
    Scenario reference;
    reference.withLeagueFile().keys(load).keys(standingSheet).run();
    const std::string why = "the printing module veltro5-printing.so was not found";

    const test::PrintingModuleFile missing(fs::path("/nonexistent") / printingModuleName);
    Scenario s;
    Snapshots shots(s);
    s.withLeagueFile().keys(load).keys(standingSheet);
    const int printed = shots.mark();
    s.keys("2{Enter}{Esc}").run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.printout(), reference.printout());
    EXPECT_FALSE(fs::exists(s.folder() / "printouts"));
    EXPECT_NE(shots.row(printed, 8).find("M A I N   M E N U"), std::string::npos);
    EXPECT_EQ(trimmed(shots.row(printed, 23)), "PDF not written: " + why);
    EXPECT_EQ(trimmed(s.row(23)), "") << "said once";

    CupsQueue queue("office");
    Scenario q(&queue);
    Snapshots queueShots(q);
    q.withLeagueFile().keys(load).keys(standingSheet);
    const int notReady = queueShots.mark();
    q.keys("k{Esc}").run();
    ASSERT_EQ(q.keysLeft(), 0);
    EXPECT_EQ(queueShots.text(notReady, 12, 34, 13), "Check Printer");
    EXPECT_EQ(trimmed(queueShots.row(notReady, 15)), "Print queue office: " + why);
    EXPECT_NE(q.row(8).find("M A I N   M E N U"), std::string::npos) << q.dump();
    EXPECT_EQ(trimmed(q.row(23)), "Print queue office: " + why);
    EXPECT_EQ(trimmed(q.row(24)), "PDF not written: " + why);
    EXPECT_EQ(q.printout(), reference.printout()) << "the sheet is printed whatever the queue's state";

    // A reason longer than the row is cut, saying so.
    const std::string longName(40, 'q');
    CupsQueue far(longName);
    Scenario f(&far);
    Snapshots farShots(f);
    f.withLeagueFile().keys(load).keys(standingSheet);
    const int farNotReady = farShots.mark();
    f.keys("k{Esc}").run();
    EXPECT_EQ(farShots.row(farNotReady, 15), ("Print queue " + longName + ": " + why).substr(0, 77) + "...");
}

// Escape from "Check Printer" brings the main menu, which says what stands in PRINTER.TXT's way.
TEST(PrinterNotReady, TheMainMenuSaysWhatIsWrongWithThePrinterFile) {
    Scenario s;
    Snapshots shots(s);
    fs::create_directory(s.printerFile());
    s.withLeagueFile().keys(load).keys(standingSheet);
    const int notReady = shots.mark();
    s.keys("k{Esc}").run();
    ASSERT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(shots.text(notReady, 12, 34, 13), "Check Printer");
    for (int r : {15, 16, 23, 24})
        EXPECT_EQ(trimmed(shots.row(notReady, r)), "")
            << "row " << r << ": only a queue's reason goes under the box";
    EXPECT_NE(s.row(8).find("M A I N   M E N U"), std::string::npos) << s.dump();
    EXPECT_EQ(trimmed(s.row(23)), "PRINTER.TXT is a folder, not a plain file");
}

// PRINTER.TXT stays open for the whole report. A disk that fills up part-way through a report: the
// line that did not fit is cut back off, "Printer not online" comes up, and once there is room again the
// report goes on from that line: nothing lost, nothing doubled, in PRINTER.TXT and in the PDF.
TEST_F(PdfPrintouts, ADiskThatFillsUpMidReportLosesAndDoublesNothing) {
    if (const std::string why = test::SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
    Scenario reference;
    reference.withLeagueFile("JAN05.LGD", test::fullestLeague()).keys(load).keys(standingSheet).run();
    const std::string sheet = reference.printout();
    ASSERT_GT(sheet.size(), 12000U);

    Scenario s;
    const fs::path disk = s.folder() / "disk";
    fs::create_directory(disk);
    test::SmallDisk small(disk, "64k");
    ASSERT_TRUE(small.mounted());
    fs::create_symlink(disk / "PRINTER.TXT", s.printerFile());
    small.fillLeaving(8192);
    s.withLeagueFile("JAN05.LGD", test::fullestLeague()).keys(load).keys(standingSheet);
    const int retryKey =
        static_cast<int>(test::parseKeys(load).size() + test::parseKeys(standingSheet).size());
    bool notOnline = false;
    s.terminal().beforeKey = [&](int index) {
        if (index != retryKey) return;
        notOnline = s.row(13).find("Printer not online") != std::string::npos;
        const std::size_t partial = fs::file_size(disk / "PRINTER.TXT");
        EXPECT_GT(partial, 0U);
        EXPECT_LT(partial, sheet.size());
        const std::string sofar = s.printout();
        EXPECT_EQ(sofar, sheet.substr(0, sofar.size()));
        EXPECT_EQ(sofar.substr(sofar.size() - 2), "\r\n") << "PRINTER.TXT ends with a whole line";
        fs::remove(disk / "filler");
    };
    s.keys("r").keys("x").run();
    EXPECT_TRUE(notOnline) << s.dump();
    EXPECT_EQ(s.keysLeft(), 0);
    EXPECT_EQ(s.printout(), sheet);
    const fs::path pdf = s.folder() / "printouts" / "2027-01-05 standing sheet.pdf";
    const fs::path referencePdf = reference.folder() / "printouts" / "2027-01-05 standing sheet.pdf";
    EXPECT_EQ(test::pdfPages(pdf), test::pdfPages(referencePdf));
}

}  // namespace
}  // namespace veltro
