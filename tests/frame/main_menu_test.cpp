/*
 * Plays scripted keys through the title, the data-file menu, the main menu and the quit warnings,
 * then looks at the resulting screen and run flags. A Scenario gets its league files and keys
 * first and is then run; when the keys give out while the program waits for another, the screen
 * stays as it was and ended() is false. The first two keys of most scripts leave the title and
 * load the selected file. The Quit tests skip that path: they set the flags themselves and call
 * quitProgram directly.
 */
#include "frame/main_menu.h"

#include <gtest/gtest.h>

#include "context/jumps.h"
#include "screen/boxes.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// The whole cell is compared, colours and blink included, so a blank left in a menu colour counts
// as not cleared.
bool screenIsClearedWhiteOnBlack(const Scenario& s) {
    for (int r = 1; r <= screenRows; ++r) {
        for (int c = 1; c <= screenCols; ++c) {
            if (s.cell(r, c) != Cell{' ', 7, 0, false}) return false;
        }
    }
    return true;
}

TEST(TitleScreen, ShowsTheNameTheBannerAndTheBlinkingEnter) {
    Scenario s;
    // With no keys at all the run stops at the title's first wait, which leaves the title on the
    // screen to be examined.
    s.run();
    ASSERT_FALSE(s.ended());
    EXPECT_EQ(s.text(2, 30, 19), " V E L T R O  -  5 ");
    EXPECT_EQ(s.cell(2, 30).bg, 1);
    EXPECT_EQ(s.text(7, 38, 11), " VERSION 3 ");
    EXPECT_EQ(s.cell(7, 38).fg, 14);
    EXPECT_EQ(s.cell(7, 38).bg, 4);
    EXPECT_EQ(s.text(23, 32, 15), "[ Press Enter ]");
    // The text starts at column 32, so "Enter" covers columns 40 to 44. The cell at 39 is the
    // space before it and must stay steady.
    for (int c = 40; c <= 44; ++c) EXPECT_TRUE(s.cell(23, c).blink) << c;
    EXPECT_FALSE(s.cell(23, 39).blink);
    EXPECT_EQ(s.cell(23, 40).fg, 14);
    EXPECT_EQ(s.cell(1, 1).ch, 201);
    EXPECT_EQ(s.cell(6, 1).ch, 204);
    EXPECT_EQ(s.cell(19, 1).ch, 204);
    EXPECT_EQ(s.cell(1, 1).fg, 10);
    EXPECT_FALSE(s.app().ui.term.screen.cursorVisible);

    // Seven banner rows of blanks and full blocks from column 2 to 78, with the ten pins between the
    // two groups: four, three, two and one on rows 10 to 13.
    int pinsPerRow[26] = {};
    // The pin counts are indexed by screen row, which is why the array is longer than the seven
    // rows looked at. Each comparison adds 1 when it holds and 0 when not.
    for (int r = 9; r <= 15; ++r) {
        int blocks = 0;
        for (int c = 2; c <= 78; ++c) {
            const auto ch = s.cell(r, c).ch;
            EXPECT_TRUE(ch == ' ' || ch == 219 || ch == 236) << r << "," << c;
            blocks += ch == 219;
            pinsPerRow[r] += ch == 236;
            EXPECT_EQ(s.cell(r, c).fg, 14);
        }
        EXPECT_GE(blocks, 10) << r;
    }
    // The rows just above and below the pins are checked for none, so a triangle drawn one row off
    // would fail.
    EXPECT_EQ(pinsPerRow[9], 0);
    EXPECT_EQ(pinsPerRow[10], 4);
    EXPECT_EQ(pinsPerRow[11], 3);
    EXPECT_EQ(pinsPerRow[12], 2);
    EXPECT_EQ(pinsPerRow[13], 1);
    EXPECT_EQ(pinsPerRow[14], 0);
    for (int r : {3, 4, 5, 20, 21, 22}) EXPECT_EQ(s.text(r, 2, 77), std::string(77, ' ')) << r;
}

TEST(Start, KeysTypedAheadAreThrownAwayAndTheTitleWaitsForAFreshKey) {
    Scenario s;
    // Any key leaves the title, so a Q kept from before the start would be taken as that key and
    // the later ones would land on the wrong screens.
    s.withLeagueFile().typeAhead("Q{Enter}x").keys("{Enter}{Enter}").run();
    EXPECT_FALSE(s.ended());
    EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << s.dump();
    EXPECT_EQ(s.app().run.saveState, SaveState::saved);
    // Loading a file makes the data count as saved, but it is not a save made in this run; the two
    // flags are kept apart.
    EXPECT_FALSE(s.app().run.savedThisRun);
}

// What the program readies for its printouts starts once "Ready Printer" has been shown and before its
// key is read: not at the title, so that a run that never prints never holds it.
struct PrinterQuestionWatch {
    // The hook is called without arguments, so it reaches the scenario through this static
    // pointer, which has to be set before the run. The counts gather over the whole run; the text
    // is that of the latest call.
    static inline Scenario* scenario = nullptr;
    static inline std::vector<int> keysReadThen;
    static inline std::string questionThen;
    static void seen() {
        keysReadThen.push_back(scenario->terminal().keysRead);
        questionThen = scenario->text(10, 18, 28);
    }
};

TEST(Start, WhatIsReadiedForPrintingStartsOnceReadyPrinterIsShown) {
    Scenario s;
    PrinterQuestionWatch::scenario = &s;
    // The hook has to be in place before run, since the question comes up while the keys are being
    // played.
    s.app().whilePrinterAsked = PrinterQuestionWatch::seen;
    // Two Enters reach the main menu, then "2" and Enter make four keys read when the question
    // first shows. Escape is the fifth and returns to the menu; "2" and Enter bring the count to
    // seven for the second showing. The last Escape leaves that one too.
    s.withLeagueFile().keys("{Enter}{Enter}2{Enter}{Esc}2{Enter}{Esc}").run();
    // Not at the title nor at the menus; each time the question shows, before its key.
    EXPECT_EQ(PrinterQuestionWatch::keysReadThen, (std::vector<int>{4, 7})) << s.dump();
    EXPECT_EQ(PrinterQuestionWatch::questionThen, "Ready Printer, press any key");
    EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << s.dump();
}

TEST(MainMenu, ShowsItsChoicesInTheBox) {
    Scenario s;
    s.withLeagueFile().keys("x{Enter}").run();
    EXPECT_EQ(s.text(7, 30, 19), " V E L T R O  -  5 ");
    EXPECT_EQ(s.cell(7, 30).bg, 4);
    EXPECT_EQ(s.text(11, 16, 45), "1) Input Scores          5) Print Recap Sheet");
    EXPECT_EQ(s.text(13, 16, 44), "2) Print Standing Sheet  6) Change High Game");
    EXPECT_EQ(s.text(15, 16, 45), "3) Save Data             7) End Of Year Utils");
    EXPECT_EQ(s.text(17, 16, 47), "4) Edit Scores           8) Zero Team Standings");
    EXPECT_EQ(s.text(19, 16, 32), "9) Change Handicaps      Q) Quit");
    EXPECT_EQ(s.text(21, 30, 20), "[ Enter Choice : : ]");
    EXPECT_EQ(s.cell(9, 14).ch, 204);
    EXPECT_EQ(s.cell(12, 12).ch, 219);
    EXPECT_EQ(s.cell(1, 1).bg, 3);
}

// Above the box: the league, its folder and the data file, and whether the work since is saved.
TEST(MainMenu, SaysWhichLeagueFolderAndDataFileAreOpenAndWhetherAllIsSaved) {
    Scenario s;
    s.withLeagueFile("SEP04.LGD").withLeagueFile("JAN05.LGD").keys("{Enter}{Enter}").run();
    ASSERT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << s.dump();
    EXPECT_EQ(s.text(2, 14, 25), "League     Tuesday Mixed ");
    const std::string folder = s.folder().string();
    // The label with its padding takes 11 columns and one blank follows the path, hence the 12
    // added to the path's length.
    EXPECT_EQ(s.text(3, 14, static_cast<int>(folder.size()) + 12), "Folder     " + folder + " ");
    EXPECT_EQ(s.text(4, 14, 40), "Data file  JAN05.LGD, all changes saved ");
    // The label is black and starts at column 14; the value is bright and starts 11 columns on, at
    // 25.
    EXPECT_EQ(s.cell(2, 14).fg, 0);
    EXPECT_EQ(s.cell(2, 25).fg, 15);
    EXPECT_EQ(s.cell(2, 25).bg, 3);
    for (int r : {1, 5}) EXPECT_EQ(s.row(r), std::string(80, ' ')) << r;

    // Change Handicaps leaves the data unsaved; Save Data under another date names the new file.
    Scenario changed;
    changed.withLeagueFile().keys("{Enter}{Enter}9{Enter}{Esc}").run();
    ASSERT_EQ(changed.text(8, 30, 19), " M A I N   M E N U ") << changed.dump();
    EXPECT_EQ(changed.text(4, 14, 40), "Data file  JAN05.LGD  changes not saved ");
    // "Data file  JAN05.LGD" fills columns 14 to 33. Column 34 keeps the screen's background, and
    // the warning's own colour begins at 35 with its leading blank.
    EXPECT_EQ(changed.cell(4, 35).bg, 4);
    EXPECT_EQ(changed.cell(4, 34).bg, 3);

    Scenario saved;
    // The month and the day typed for the save make up the name FEB02.LGD, and the line has to
    // follow the save, not the file first loaded.
    saved.withLeagueFile().keys("{Enter}{Enter}9{Enter}{Esc}3{Enter}FEB{Enter}02{Enter}").run();
    ASSERT_EQ(saved.text(8, 30, 19), " M A I N   M E N U ") << saved.dump();
    EXPECT_EQ(saved.text(4, 14, 40), "Data file  FEB02.LGD, all changes saved ");
    EXPECT_FALSE(saved.fileBytes("FEB02.LGD").empty());

    // The older of two files chosen in the data-file menu: the line names what was loaded.
    Scenario older;
    older.withLeagueFile("SEP04.LGD").withLeagueFile("JAN05.LGD").keys("{Enter}{Left}{Enter}").run();
    EXPECT_EQ(older.text(4, 14, 40), "Data file  SEP04.LGD, all changes saved ") << older.dump();
}

TEST(MainMenu, ALongFolderNameKeepsItsEndAndStaysOnItsRow) {
    // The same folder, named by a longer way round.
    class FarStore : public FolderStore {
    public:
        using FolderStore::FolderStore;
        // Only the name shown is replaced; reading and writing still go to the scenario's real
        // folder.
        std::string location() const override {
            return "/srv/bowling/leagues/seasons/2027/friday-night-classic/with-a-long-name";
        }
    };
    Scenario s;
    FarStore far(s.folder());
    s.useFiles(far);
    s.withLeagueFile().keys("{Enter}{Enter}").run();
    // The path is 71 characters long and would run past column 80 from its start at 25. Cut at the
    // front to 54 with the dots, it ends at column 78, and two blanks fill the row to 80.
    EXPECT_EQ(s.text(3, 14, 67), "Folder     .../seasons/2027/friday-night-classic/with-a-long-name  ")
        << s.dump();
    EXPECT_EQ(s.text(4, 1, 10), std::string(10, ' ')) << "nothing wrapped onto the next row";
}

TEST(MainMenu, AnUnknownChoiceBeepsAndTheMenuWaitsWithoutARedraw) {
    // The first two keys leave the title and load the newest data file.
    for (const char* keys : {"{Enter}{Enter}X{Enter}", "{Enter}{Enter}0{Enter}", "{Enter}{Enter}{Up}",
                             "{Enter}{Enter}{Enter}"}) {
        Scenario s;
        s.withLeagueFile().keys(keys).run();
        EXPECT_FALSE(s.ended()) << keys;
        // Exactly one beep also shows that the title and the loading made none. The four scripts
        // end in a wrong letter, a wrong digit, an arrow key and an empty answer.
        EXPECT_EQ(s.beeps(), 1) << keys;
        EXPECT_EQ(s.text(8, 30, 19), " M A I N   M E N U ") << keys;
    }
    Scenario s;
    s.withLeagueFile().keys("{Enter}{Enter}X{Enter}").run();
    EXPECT_EQ(s.text(21, 46, 1), "X") << "a redraw would have cleared the refused choice";
}

TEST(MainMenu, QuitEndsAtOnceWhenNothingIsUnsaved) {
    for (const char* keys : {"{Enter}{Enter}Q{Enter}", "{Enter}{Enter}q{Enter}"}) {
        Scenario s;
        s.withLeagueFile().keys(keys).run();
        EXPECT_TRUE(s.ended()) << keys;
        EXPECT_TRUE(screenIsClearedWhiteOnBlack(s)) << keys;
    }
}

// Quit in every state of the run flags, through the warning screen.
TEST(Quit, WarnsAboutUnsavedDataFirstThenAboutTheRecap) {
    struct Case {
        SaveState saveState;
        bool recapPending;
        const char* answer;
        const char* warning;  // nullptr: no warning at all
        bool ends;
    };
    // Unsaved data comes before the recap: with both pending, a single "Y" ends the program and
    // the recap is not asked about as well. The abandoned state warns just as the changed one
    // does. Answers other than y or n neither end the program nor clear the warning.
    const Case cases[] = {
        {SaveState::saved, false, "", nullptr, true},
        {SaveState::changed, false, "y{Enter}", unsavedWarning.data(), true},
        {SaveState::changed, true, "Y{Enter}", unsavedWarning.data(), true},
        {SaveState::changed, true, "n{Enter}", unsavedWarning.data(), false},
        {SaveState::abandoned, false, "x{Enter}", unsavedWarning.data(), false},
        {SaveState::abandoned, false, "{Enter}", unsavedWarning.data(), false},
        {SaveState::saved, true, "y{Enter}", recapWarning.data(), true},
        {SaveState::saved, true, "N{Enter}", recapWarning.data(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.saveState) << " " << c.recapPending << " " << c.answer);
        Scenario s;
        s.keys(c.answer);
        s.app().run.saveState = c.saveState;
        s.app().run.recapPending = c.recapPending;
        bool ended = false;
        try {
            // Quitting is reported by the EndProgram exception; a plain return means the user
            // chose to stay.
            quitProgram(s.app());
        } catch (const EndProgram&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(s.keysLeft(), 0);
        if (c.warning == nullptr) continue;
        // The match must be at position 0, because the script text "{Enter}" has an n of its own
        // at position 2 and would otherwise pass for a No.
        if (!ended && std::string(c.answer).find_first_of("nN") == 0) {
            EXPECT_EQ(s.row(12), std::string(80, ' ')) << "N clears the warning screen";
            EXPECT_EQ(s.cell(12, 20).bg, 1);
            continue;
        }
        if (!ended) {
            const std::string w = c.warning;
            EXPECT_EQ(s.text(12, centredColumn(w.size()), static_cast<int>(w.size())), w);
            EXPECT_EQ(s.text(13, 28, 23), "Continue anyway (y/n)  ");
        }
    }
}

TEST(Quit, TheWarningScreenLayout) {
    Scenario s;
    s.keys("x");
    s.app().run.saveState = SaveState::changed;
    // The "x" comes without Enter, so the script runs out while the answer is still open. Catching
    // ScriptEnded leaves the warning screen as it stood at that moment.
    try {
        quitProgram(s.app());
    } catch (const ScriptEnded&) {
    }
    const std::string w(unsavedWarning);
    const int col = centredColumn(w.size());
    EXPECT_EQ(s.text(12, col, static_cast<int>(w.size())), w) << s.dump();
    EXPECT_EQ(s.cell(12, col).bg, 4);
    EXPECT_EQ(s.text(13, 28, 23), "Continue anyway (y/n)  ");
    EXPECT_EQ(s.cell(11, 10).ch, 201);
    EXPECT_EQ(s.cell(14, 69).ch, 188);
    // The question fills the 23 columns from 28 to 50, so the answer begins at 51.
    EXPECT_EQ(s.text(13, 51, 1), "x") << "the answer is typed just after the question";
}

}  // namespace
}  // namespace veltro
