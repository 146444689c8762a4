/*
 * Runs the data file menu from scripted keys and then reads the screen, the league and the run
 * state that are left. A test first writes its files, oldest first, and then gives a key string
 * whose first Enter leaves the title; where the keys run out, the screen still waiting for the
 * next one is what gets checked. Entries are numbered across two columns, STARTUP as 1 and the
 * files from 2 on, and the layout, the moves and the stored list all rest on that numbering. The
 * later tests damage, remove or swap a file to follow the failure screen's answers, and
 * moveSelection and scanDataFiles are also called directly.
 */
#include "files/data_file_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "league/data_file.h"
#include "screen/boxes.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// Pads to two digits, so 1 gives F01.LGD and 37 gives F37.LGD. From 1 to 99 the name is 7
// characters long, the width the screen checks read; 100 would make it 8.
std::string numbered(int i) {
    return "F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".LGD";
}

// Data files F01.LGD .. Fnn.LGD, F01 the oldest; each holds the sample league.
void putFiles(Scenario& s, int count) {
    // The order of writing matters: the menu lists by age and selects the newest, so the file
    // written last must be the one with the highest number.
    for (int i = 1; i <= count; ++i) s.withLeagueFile(numbered(i));
}

// Black on white marks the selected entry. One cell is enough to tell, so callers pass the entry's
// first column, 20 or 45.
bool highlighted(const Scenario& s, int r, int c) {
    return s.cell(r, c).fg == 0 && s.cell(r, c).bg == 7;
}
// Bright white on blue, the colours of an entry that is not selected. Checking for them shows that
// a highlight was taken back, which a mere "not highlighted" would not.
bool plain(const Scenario& s, int r, int c) {
    return s.cell(r, c).fg == 15 && s.cell(r, c).bg == 1;
}
bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}

// The box grows with the list: its bottom row is 4 plus the number of entry rows. STARTUP counts
// as an entry, so 2 files make 3 entries in 2 rows and the border is on row 6, while 37 files make
// 38 entries in 19 rows and it is on row 23.
TEST(DataFileMenu, LayoutForEachNumberOfFiles) {
    struct Case {
        int files;
        int bottomRow;
    };
    for (const Case c : {Case{0, 5}, Case{1, 5}, Case{2, 6}, Case{3, 6}, Case{37, 23}}) {
        SCOPED_TRACE(c.files);
        Scenario s;
        putFiles(s, c.files);
        s.keys("{Enter}").run();
        ASSERT_FALSE(s.ended());

        EXPECT_EQ(s.cell(2, 6).ch, 201);
        EXPECT_EQ(s.cell(2, 75).ch, 187);
        EXPECT_EQ(s.cell(c.bottomRow, 6).ch, 200) << s.dump();
        EXPECT_EQ(s.cell(c.bottomRow, 75).ch, 188);
        EXPECT_EQ(s.cell(c.bottomRow + 1, 4).ch, 223) << "the box has its shadow";
        EXPECT_EQ(s.text(2, 29, 22), "[ F I L E S  M E N U ]");
        EXPECT_EQ(s.cell(2, 29).bg, 4);
        const std::string hint = "Choose last weeks Data and Press Enter to accept ESC To abort";
        EXPECT_EQ(s.text(1, centredColumn(hint.size()), static_cast<int>(hint.size())), hint);
        EXPECT_EQ(s.cell(1, centredColumn(hint.size())).fg, 0);
        EXPECT_EQ(s.cell(1, centredColumn(hint.size())).bg, 3);

        EXPECT_EQ(s.text(4, 20, 7), "STARTUP");
        for (int i = 1; i <= c.files; ++i) {
            // File i is entry i + 1, because STARTUP takes entry 1. Odd entries go to column 20
            // and even ones to column 45, two to a row from row 4 on: F02 is entry 3, so its row
            // is 3 + 4 / 2 = 5 and its column 20.
            const int entry = i + 1;
            const int row = 3 + (entry + 1) / 2, col = entry % 2 == 1 ? 20 : 45;
            EXPECT_EQ(s.text(row, col, 7), numbered(i)) << i;
        }
        // The newest file (the last entry) is selected; STARTUP when there is none.
        const int last = c.files + 1;
        const int row = 3 + (last + 1) / 2, col = last % 2 == 1 ? 20 : 45;
        EXPECT_TRUE(highlighted(s, row, col));
        // Entry 1 is at row 4, column 20, so this holds STARTUP to being selected just when no
        // file exists, and to being plain in the other cases.
        EXPECT_EQ(highlighted(s, 4, 20), c.files == 0);
        if (c.files == 0) {
            EXPECT_EQ(s.text(4, 45, 7), std::string(7, ' '));
        }
    }
}

// A long season (53 files: 54 entries, 27 rows) keeps the box of 19 rows and shows the rows around
// the selection, the newest week in view at the start; the arrows and PgUp/PgDn move the rows shown.
TEST(DataFileMenu, ALongSeasonScrollsInTheSameBox) {
    struct Case {
        const char* keys;
        const char* topLeft;  // the first row's left entry
        int row, column;      // the highlighted entry
        const char* selected;
        const char* above;  // row 3, "" when no rows are hidden above
        const char* below;  // in the bottom border, "" when none are hidden below
    };
    // A page is 19 rows, or 38 entries. The start is entry 54 (F53) in row 27 of the list, with
    // rows 9 to 27 shown and 8 rows, 16 entries, hidden above. PgUp goes to 54 - 38 = 16, which is
    // F15, and the rows shown become 8 to 26. A second PgUp would pass the top, so it stops in the
    // first row of the same column, at entry 2. The hidden counts are entries, not rows, and the
    // count above includes STARTUP.
    const Case cases[] = {
        {"{Enter}", "F16.LGD", 22, 45, "F53.LGD", "- 16 earlier, PgUp -", ""},
        // A page up in the same column, the rows following it; then to the first page.
        {"{Enter}{PgUp}", "F14.LGD", 4, 45, "F15.LGD", "- 14 earlier, PgUp -", "[ 2 later, PgDn ]"},
        {"{Enter}{PgUp}{PgUp}", "STARTUP", 4, 45, "F01.LGD", "", "[ 16 later, PgDn ]"},
        {"{Enter}{PgUp}{PgUp}{PgDn}", "F02.LGD", 22, 45, "F39.LGD", "- 2 earlier, PgUp -",
         "[ 14 later, PgDn ]"},
        // The arrows wrap as they always have, and the rows follow the selection.
        {"{Enter}{PgUp}{PgUp}{Up}", "F16.LGD", 22, 45, "F53.LGD", "- 16 earlier, PgUp -", ""},
        {"{Enter}{Down}", "STARTUP", 4, 45, "F01.LGD", "", "[ 16 later, PgDn ]"},
        {"{Enter}{PgUp}{PgUp}{PgDn}{Down}", "F04.LGD", 22, 45, "F41.LGD", "- 4 earlier, PgUp -",
         "[ 12 later, PgDn ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        putFiles(s, 53);
        s.keys(c.keys).run();
        EXPECT_EQ(s.text(2, 29, 22), "[ F I L E S  M E N U ]") << s.dump();
        EXPECT_EQ(s.cell(23, 6).ch, 200) << "the box of 37 files" << s.dump();
        EXPECT_EQ(s.text(4, 20, 7), c.topLeft) << s.dump();
        EXPECT_TRUE(highlighted(s, c.row, c.column)) << s.dump();
        EXPECT_EQ(s.text(c.row, c.column, 7), c.selected);
        // Reads the inside of row 3 and trims the blanks at both ends. On a blank row the first
        // search finds nothing and the erase empties the string; the second then gives npos + 1,
        // which is 0, so the result is "" as the table expects.
        std::string above = s.text(3, 7, 67);
        above.erase(0, above.find_first_not_of(' '));
        above.erase(above.find_last_not_of(' ') + 1);
        EXPECT_EQ(above, c.above);
        const std::string border = s.row(23);
        const std::size_t word = border.find("[ ");
        // A border without "[ " has to be turned into an empty text first, since substr throws
        // when its start is npos.
        EXPECT_EQ(word == std::string::npos ? "" : border.substr(word, std::string(c.below).size()), c.below);
    }
    // Any file of the list loads.
    Scenario s;
    putFiles(s, 53);
    // PgUp from entry 54 selects entry 16, so Enter must load F15.LGD. This ties the scrolled
    // position on the screen to the file that is really opened.
    s.keys("{Enter}{PgUp}{Enter}").run();
    EXPECT_TRUE(onMainMenu(s)) << s.dump();
    EXPECT_EQ(s.app().dataFileName, "F15.LGD");
}

TEST(DataFileMenu, MovesWrapByTheirRules) {
    struct Case {
        int entries, start;
        char key;
        int result;
    };
    // Left and Right step by one and wrap between entry 1 and the last. Up and Down step by two;
    // Down from the last entry goes to 2 and from the one before it to 1, Up from 1 goes to the
    // last but one and from 2 to the last. With 5 entries, Down from 5 in the left column
    // therefore lands on 2 in the right one. With 2 entries both ends overlap, so the order in
    // which the wraps are tested decides the result.
    const Case cases[] = {
        // STARTUP alone stays selected whatever the arrow.
        {1, 1, 'U', 1},
        {1, 1, 'D', 1},
        {1, 1, 'L', 1},
        {1, 1, 'R', 1},
        // Two entries: the last two columns win for Down and Right, the first two for Up and Left.
        {2, 2, 'D', 2},
        {2, 1, 'D', 1},
        {2, 2, 'R', 1},
        {2, 1, 'R', 2},
        {2, 1, 'U', 1},
        {2, 2, 'U', 2},
        {2, 1, 'L', 2},
        {2, 2, 'L', 1},
        // An odd number of entries: the wrap does not keep the column.
        {5, 1, 'U', 4},
        {5, 2, 'U', 5},
        {5, 3, 'U', 1},
        {5, 5, 'D', 2},
        {5, 4, 'D', 1},
        {5, 3, 'D', 5},
        {5, 1, 'L', 5},
        {5, 2, 'L', 1},
        {5, 3, 'L', 2},
        {5, 5, 'R', 1},
        {5, 4, 'R', 5},
        {5, 3, 'R', 4},
        // A full menu.
        {38, 38, 'D', 2},
        {38, 37, 'D', 1},
        {38, 1, 'U', 37},
        {38, 2, 'U', 38},
        {38, 20, 'U', 18},
        {38, 20, 'D', 22},
        {38, 38, 'R', 1},
        {38, 1, 'L', 38},
    };
    for (const auto& c : cases) {
        // The call takes the start before the number of entries, the reverse of the table's
        // columns. Both are ints, so a swap would compile.
        EXPECT_EQ(moveSelection(c.start, c.entries, c.key), c.result)
            << c.entries << " entries, from " << c.start << " key " << c.key;
    }
}

TEST(DataFileMenu, TheArrowsMoveTheHighlight) {
    Scenario s;
    putFiles(s, 3);  // entries: STARTUP F01 / F02 F03, F03 selected
    s.keys("{Enter}{Up}").run();
    EXPECT_TRUE(highlighted(s, 4, 45)) << "Up from entry 4 lands on entry 2";
    EXPECT_TRUE(plain(s, 5, 45)) << "the old selection loses its highlight";
    EXPECT_EQ(s.text(5, 45, 7), "F03.LGD");

    Scenario only;
    // With a single entry the wraps must not lead to entry 2, which does not exist; a wrong step
    // would highlight or draw something at column 45.
    only.keys("{Enter}{Down}{Right}{Up}{Left}{Down}").run();
    EXPECT_TRUE(highlighted(only, 4, 20));
    EXPECT_EQ(only.text(4, 45, 10), std::string(10, ' ')) << "no second entry appears";
}

TEST(DataFileMenu, EnterOrAnotherExtendedKeyLoadsTheSelectedWeek) {
    // PgDn belongs here because three entries fit in the box: with no rows to scroll it loads the
    // selection like the other extended keys, whereas in the list of 53 files it turns the page.
    for (const char* key : {"{Enter}", "{F1}", "{Home}", "{PgDn}"}) {
        SCOPED_TRACE(key);
        Scenario s;
        League older = test::sampleLeague();
        older.leagueName = "Older Week";
        // The names run against the ages, so a menu sorted by name would select ZZZ01.LGD and load
        // "Older Week".
        s.withLeagueFile("ZZZ01.LGD", older).withLeagueFile("AAA02.LGD");  // the second written is newer
        // Set beforehand so that the check below proves that loading clears it.
        s.app().run.saveReturns = true;
        s.keys(std::string("{Enter}") + key).run();
        EXPECT_TRUE(onMainMenu(s)) << s.dump();
        EXPECT_EQ(s.league().leagueName, "Tuesday Mixed") << "the newest week, whatever its name";
        EXPECT_EQ(leagueFileBytes(s.league()), leagueFileBytes(test::sampleLeague()));
        EXPECT_FALSE(s.app().run.saveReturns);
        EXPECT_EQ(s.app().run.saveState, SaveState::saved);
        EXPECT_EQ(s.beeps(), 0);
    }
    Scenario s;
    s.withLeagueFile("AAA01.LGD").withLeagueFile("BBB02.LGD");
    s.keys("{Enter}{Left}{Enter}").run();
    EXPECT_TRUE(onMainMenu(s));
    EXPECT_EQ(s.league().leagueName, "Tuesday Mixed");
}

TEST(DataFileMenu, EscapeEndsAndOtherKeysBeep) {
    Scenario s;
    putFiles(s, 1);
    // An ordinary character and Backspace each give one beep, and neither moves the selection nor
    // ends the menu.
    s.keys("{Enter}x{Bksp}").run();
    EXPECT_FALSE(s.ended());
    EXPECT_EQ(s.beeps(), 2);
    EXPECT_TRUE(highlighted(s, 4, 45));

    Scenario e;
    putFiles(e, 1);
    e.keys("{Enter}{Esc}").run();
    EXPECT_TRUE(e.ended());
    EXPECT_EQ(e.cell(4, 45), (Cell{' ', 7, 0, false})) << "the program ends on a cleared screen";
    EXPECT_EQ(e.league().leagueName, "");
}

TEST(DataFileMenu, StartupRunsTheSetUpAndEscapeThereShowsTheMenuAgain) {
    Scenario s;
    putFiles(s, 1);
    // With one file the selection starts on entry 2, so Left reaches STARTUP.
    s.keys("{Enter}{Left}{Enter}").run();
    EXPECT_EQ(s.text(3, 34, 11), "[ Startup ]") << s.dump();

    Scenario back;
    putFiles(back, 1);
    back.keys("{Enter}{Left}{Enter}{Esc}").run();
    EXPECT_FALSE(back.ended());
    EXPECT_EQ(back.beeps(), 0);
    // The selection was on STARTUP when the set-up began. Finding it on entry 2 again shows that
    // the menu starts afresh instead of keeping the earlier choice.
    EXPECT_TRUE(highlighted(back, 4, 45)) << "rescanned, with the newest file selected\n" << back.dump();
    EXPECT_EQ(back.league().leagueName, "");
}

TEST(DataFileMenu, ARightEntryStartingBelowAIsHiddenButCanBeChosen) {
    Scenario s;
    s.withLeagueFile("1ST.LGD").withLeagueFile("2ND.LGD").withLeagueFile("MAR.LGD");
    s.keys("{Enter}").run();
    EXPECT_EQ(s.text(4, 45, 7), std::string(7, ' ')) << "entry 2 starts with a digit";
    EXPECT_EQ(s.text(5, 20, 7), "2ND.LGD") << "the left column shows every entry";
    EXPECT_EQ(s.text(5, 45, 7), "MAR.LGD");

    Scenario chosen;
    chosen.withLeagueFile("1ST.LGD").withLeagueFile("2ND.LGD").withLeagueFile("MAR.LGD");
    // Up goes from entry 4 (MAR.LGD) to entry 2. Its name appears once it is highlighted, although
    // the first drawing left that place blank.
    chosen.keys("{Enter}{Up}").run();
    EXPECT_EQ(chosen.text(4, 45, 7), "1ST.LGD");
    EXPECT_TRUE(highlighted(chosen, 4, 45));
}

TEST(DataFileMenu, NamesStandAsTheyAreInAnyCase) {
    Scenario s;
    // The extension matches in any mix of case and the name is shown unchanged, while notes.txt
    // gets no entry. The files can be empty because listing them does not depend on what they
    // hold.
    s.writeFile("notes.txt", "x").writeFile("week.lgd", "").writeFile("Mixed.LgD", "");
    s.keys("{Enter}").run();
    EXPECT_EQ(s.text(4, 45, 8), "week.lgd");
    EXPECT_EQ(s.text(5, 20, 9), "Mixed.LgD");
    EXPECT_EQ(s.text(5, 45, 10), std::string(10, ' '));
}

TEST(DataFileMenu, TheLoadingBoxShowsTheMonthAndDay) {
    Scenario s;
    const std::string whole = leagueFileBytes(test::sampleLeague());
    s.writeFile("JAN05.LGD", whole.substr(0, whole.size() - 5));  // the last line cut: one item short
    // The missing item halts the load at the failure screen, which leaves the loading box standing
    // to be read; a whole file would go on to the main menu.
    s.keys("{Enter}{Enter}").run();
    EXPECT_EQ(s.cell(10, 29).ch, 201) << s.dump();
    EXPECT_EQ(s.text(11, 32, 15), "Please Stand By");
    EXPECT_EQ(s.text(12, 35, 10), "Data  from");
    EXPECT_EQ(s.text(13, 36, 6), "JAN 05");
}

// Each missing item reaches the general screen; "1" skips it and goes on, "2" goes to the main menu
// with what was read.
TEST(DataFileMenu, AFileThatEndsEarlyGivesFailure62ItemByItem) {
    const League sample = test::sampleLeague();
    std::string cut = leagueFileBytes(sample);
    // Starting the search at size - 2 passes over the newline that ends the last line, so it finds
    // the end of the line before, and the erase removes exactly one line. Starting at the very end
    // would find the final newline and remove nothing.
    for (int line = 0; line < 3; ++line) cut.erase(cut.rfind('\n', cut.size() - 2) + 1);  // three lines

    Scenario s;
    s.writeFile("JAN05.LGD", cut);
    // Two answers for three missing items: the third failure is still on the screen when the keys
    // run out.
    s.keys("{Enter}{Enter}11").run();
    EXPECT_FALSE(onMainMenu(s));
    EXPECT_NE(s.dump().find("It is error number  62 "), std::string::npos) << s.dump();
    EXPECT_NE(s.dump().find("in line  112 "), std::string::npos);

    Scenario all;
    all.writeFile("JAN05.LGD", cut);
    // Three items, three screens; then the refresh after loading asks the sex the file no longer gave.
    all.keys("{Enter}{Enter}111F{Enter}").run();
    EXPECT_TRUE(onMainMenu(all)) << all.dump();
    // F is stored as 2. The items cut off belong to the last bowler of the last team, so the name
    // and the 9 games, which come earlier in the file, were still read.
    EXPECT_EQ(bowlerFigures(all.league(), 3, 3).sex(), 2.0F);
    EXPECT_EQ(all.league().bowlerName[3][3], "Lou Lane");
    EXPECT_EQ(bowlerFigures(all.league(), 3, 3).gamesBowled(), 9.0F);
    EXPECT_EQ(bowlerFigures(all.league(), 3, 3).grandTotal(), 0.0F) << "a skipped item is left as it was";

    Scenario menu;
    menu.writeFile("JAN05.LGD", cut);
    menu.keys("{Enter}{Enter}2").run();
    EXPECT_TRUE(onMainMenu(menu));
    EXPECT_EQ(menu.league().teamName[3], "Lucky Lanes") << "the partly loaded league stays in memory";
}

TEST(DataFileMenu, AFileWithCountsBeyondTheTablesIsRefused) {
    League huge = test::sampleLeague();
    std::string bytes = leagueFileBytes(huge);
    const auto line2 = bytes.find("\r\n") + 2;
    // The counts are stored as the highest team index and the bowlers per team, so 3 means 4 teams
    // and 41 means 42. Searching from the second line on keeps a match in the first line from
    // being changed. If the pattern were not found, replace would throw and the test would fail
    // instead of loading an unchanged file.
    bytes.replace(bytes.find(" 3  3 ", line2), 6, " 41  3 ");  // 42 teams

    Scenario s;
    s.writeFile("JAN05.LGD", bytes);
    s.keys("{Enter}{Enter}").run();
    EXPECT_NE(s.dump().find("It is error number  9 "), std::string::npos) << s.dump();
    EXPECT_NE(s.dump().find("in line  111 "), std::string::npos);

    Scenario skip;
    skip.writeFile("JAN05.LGD", bytes);
    skip.keys("{Enter}{Enter}1").run();
    EXPECT_FALSE(skip.ended());
    EXPECT_EQ(skip.text(2, 29, 22), "[ F I L E S  M E N U ]") << "the menu comes back to choose again";
    EXPECT_EQ(skip.league().leagueName, "");
    // The counts are refused before anything is stored, so the league is still the empty one,
    // unlike the file that ends early, whose items stay in memory.
    EXPECT_EQ(skip.league().lastTeam, 0);

    Scenario menu;
    menu.writeFile("JAN05.LGD", bytes);
    menu.keys("{Enter}{Enter}2").run();
    EXPECT_TRUE(onMainMenu(menu));
    EXPECT_EQ(menu.league().leagueName, "") << "nothing of the refused file is stored";

    Scenario end;
    end.writeFile("JAN05.LGD", bytes);
    end.keys("{Enter}{Enter}3").run();
    EXPECT_TRUE(end.ended());
}

// Between the listing and the load the file is removed, or swapped for a FIFO that nobody writes
// (which must not make the load wait): the general screen says which and why, and "1" brings the menu
// back, rescanned.
TEST(DataFileMenu, AFileGoneOrSwappedBeforeLoadingBringsTheMenuBack) {
    struct Case {
        const char* what;
        bool fifo;
        const char* number;
        const char* reason;
    };
    for (const Case& c : {Case{"removed", false, "53", "No such file or directory: JAN05.LGD"},
                          Case{"a FIFO", true, "75", "Not a regular file: JAN05.LGD"}}) {
        for (const char* after : {"", "1"}) {
            SCOPED_TRACE(std::string(c.what) + " then '" + after + "'");
            Scenario s;
            s.withLeagueFile("JAN05.LGD");
            // Keys are counted from 0, so key 1 is the second Enter, the one that loads. At that
            // moment the list has been drawn with the file in it but the file has not been opened,
            // which is the gap this test needs.
            s.terminal().beforeKey = [&](int key) {
                if (key != 1) return;
                std::filesystem::remove(s.folder() / "JAN05.LGD");
                if (c.fifo) {
                    ASSERT_EQ(::mkfifo((s.folder() / "JAN05.LGD").c_str(), 0644), 0);
                }
            };
            s.keys(std::string("{Enter}{Enter}") + after).run();
            // Without an answer the run stops at the failure screen, so the number and reason can
            // be read there; with "1" that screen is gone and the menu is checked instead.
            if (*after == '\0') {
                EXPECT_NE(s.dump().find(std::string("It is error number  ") + c.number + " "),
                          std::string::npos)
                    << s.dump();
                EXPECT_NE(s.dump().find(c.reason), std::string::npos);
                continue;
            }
            EXPECT_EQ(s.text(2, 29, 22), "[ F I L E S  M E N U ]") << s.dump();
            EXPECT_EQ(s.text(4, 20, 10), "STARTUP   ") << "rescanned: only regular files are listed";
            EXPECT_TRUE(highlighted(s, 4, 20));
        }
    }
}

// The list is indexed by entry number, so the first file is at 2, but the value returned counts
// files and leaves STARTUP out.
TEST(ScanDataFiles, FillsTheListAfresh) {
    Scenario s;
    s.app().run.fileList[3] = "GONE.LGD";
    s.withLeagueFile("ONLY.LGD");
    EXPECT_EQ(scanDataFiles(s.app()), 1);
    EXPECT_EQ(s.app().run.fileList[2], "ONLY.LGD");
    EXPECT_EQ(s.app().run.fileList[3], "") << "an entry from an earlier scan is not kept";

    Scenario many;
    // Adding 1000 gives the numbers equal length, so order by name and order of writing agree.
    // File 215 is then at index 216 and the last, file 220, at 221.
    for (int i = 1; i <= 220; ++i) many.writeFile("W" + std::to_string(1000 + i) + ".LGD", "");
    EXPECT_EQ(scanDataFiles(many.app()), 220) << "every name is counted";
    EXPECT_EQ(many.app().run.fileList[216], "W1215.LGD");
    EXPECT_EQ(many.app().run.fileList[221], "W1220.LGD") << "and every one is stored";
}

}  // namespace
}  // namespace veltro
