/*
 * Drives the high game editor with scripted keys and checks what it draws, refuses and stores. A
 * test queues a league file and keys on a Scenario, calls run(), then reads the screen as it stood
 * when the keys ran out, along with the beeps, the league in memory or the bytes of a saved file.
 * The keys follow the editor's own path from the list to an entry number, its name, its score and
 * back to the list, so a step added there shifts the keys after it. Screen rows and columns are
 * counted from 1.
 */
#include "season/high_games_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "league/data_file.h"
#include "league/numbers.h"
#include "screen/boxes.h"
#include "screen/warning_screen.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::sampleLeague;
using test::Scenario;

// Loads the newest file and chooses Change High Game: the list waits for an entry number.
constexpr const char* toList = "{Enter}{Enter}6{Enter}";

// Recognises the list by its title, read over exactly its 29 cells; a reworded title needs both
// lengths changed as well.
bool onList(const Scenario& s) {
    return s.text(2, centredColumn(29), 29) == "[ Change High Games Options ]";
}
bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}
// Reads as many cells as the text is long, from where text of that length is centred, so comparing
// the result with the text checks wording and position together.
std::string centredOn(const Scenario& s, int row, const std::string& text) {
    return s.text(row, centredColumn(text.size()), static_cast<int>(text.size()));
}
std::string dots(int n) {
    return std::string(static_cast<std::size_t>(n), '.');
}

// The sample league is mixed, with entries 1 (Al Ames 212) and 13 (Bea Bell 198).
League withMoreEntries(const test::LeagueBuilder& rules = test::sampleRules()) {
    // Entry 24 is the last one offered when the league is not mixed, and 36 the last of all. Entry
    // 24 is also the tightest fit: a name of 20 characters and a score one digit too wide for its
    // column.
    League lg = sampleLeague(rules);
    lg.highName[24] = "Twenty Characters Ok";
    lg.highScore[24] = 1005;
    lg.highName[36] = "Nell Nash";
    lg.highScore[36] = 190;
    return lg;
}

TEST(ChangeHighGames, AMixedLeagueListsAllThirtySixEntriesInTwoColumns) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", withMoreEntries()).keys(toList).run();
    ASSERT_TRUE(onList(s)) << s.dump();
    EXPECT_EQ(s.cell(2, centredColumn(29)).bg, 4);
    EXPECT_EQ(s.cell(2, 4).ch, 201);
    EXPECT_EQ(s.cell(21, 75).ch, 188);

    // Left half: entries 1-18 on rows 3-20.
    EXPECT_EQ(s.text(3, 6, 3), "  1");
    // A name is filled out with dots to 21 cells: 7 characters and 14 dots here, 8 and 13 for Bea
    // Bell.
    EXPECT_EQ(s.text(3, 11, 21), "Al Ames" + dots(14));
    EXPECT_EQ(s.text(3, 33, 4), " 212");
    EXPECT_EQ(s.cell(3, 11).bg, 1);
    EXPECT_EQ(s.text(15, 6, 3), " 13");
    EXPECT_EQ(s.text(15, 11, 26), "Bea Bell" + dots(13) + "  198");
    EXPECT_EQ(s.text(20, 6, 3), " 18");

    // Right half: entries 19-36. An empty entry shows its number and its 0, with no dots.
    EXPECT_EQ(s.text(3, 44, 3), " 19");
    EXPECT_EQ(s.text(3, 48, 21), std::string(21, ' '));
    EXPECT_EQ(s.text(3, 70, 3), "  0");
    // The name of 20 characters leaves room for one dot. The % marks a figure wider than its
    // picture, which is still printed in full.
    EXPECT_EQ(s.text(8, 44, 31), " 24 Twenty Characters Ok. %1005");
    EXPECT_EQ(s.text(9, 44, 3), " 25");
    EXPECT_EQ(s.text(20, 44, 29), " 36 Nell Nash" + dots(12) + " 190");

    // The entry number is typed just after the hint.
    const std::string hint = "Number to change ";
    EXPECT_EQ(centredOn(s, 23, hint), hint);
    EXPECT_EQ(s.app().ui.term.screen.col, centredColumn(hint.size()) + static_cast<int>(hint.size()));
}

TEST(ChangeHighGames, ALeagueThatIsNotMixedShowsAndOffersOnlyEntriesOneTo24) {
    League lg = withMoreEntries(test::sampleRules().mixed(false));
    Scenario s;
    s.withLeagueFile("JAN05.LGD", lg).keys(toList).keys("25{Enter}").run();
    ASSERT_TRUE(onList(s)) << s.dump();
    EXPECT_EQ(s.beeps(), 1);
    // Rows 3 to 8 hold entries 19 to 24, hence row + 16; the rows below, where a mixed league has
    // 25 to 36, must stay blank.
    for (int row = 3; row <= 8; ++row) EXPECT_EQ(s.text(row, 44, 3), formatPicture("###", row + 16)) << row;
    for (int row = 9; row <= 20; ++row) EXPECT_EQ(s.text(row, 44, 29), std::string(29, ' ')) << row;

    // 24 is the highest number still taken, just below the refused 25.
    Scenario last;
    last.withLeagueFile("JAN05.LGD", lg).keys(toList).keys("24{Enter}").run();
    EXPECT_EQ(last.beeps(), 0);
    EXPECT_EQ(centredOn(last, 11, "Twenty Characters Ok"), "Twenty Characters Ok") << last.dump();
}

TEST(ChangeHighGames, AnEntryNumberOutsideTheListBeepsAndIsAskedAgain) {
    // Letters and an empty field are refused like a number out of range, and .4 rounds to 0, below
    // the first entry. A new Scenario for each case starts the beep count at zero.
    for (const char* typed : {"0{Enter}", "ab{Enter}", "37{Enter}", "-3{Enter}", "{Enter}", ".4{Enter}"}) {
        Scenario s;
        s.withLeagueFile().keys(toList).keys(typed).run();
        EXPECT_TRUE(onList(s)) << typed;
        EXPECT_EQ(s.beeps(), 1) << typed;
        EXPECT_EQ(centredOn(s, 23, "Number to change "), "Number to change ") << typed;
        EXPECT_EQ(s.text(23, 49, 2), "  ") << typed << ": the field is asked afresh";
    }
    // A number is rounded to a whole entry first, so .6 is entry 1; 36 is there in a mixed league.
    League lg = test::sampleLeague();
    lg.highName[36] = "Nell Nash";
    for (const auto& [typed, name] :
         {std::pair{"36{Enter}", "Nell Nash"}, std::pair{".6{Enter}", "Al Ames"}}) {
        Scenario s;
        s.withLeagueFile("JAN05.LGD", lg).keys(toList).keys(typed).run();
        EXPECT_EQ(s.beeps(), 0) << typed;
        EXPECT_EQ(centredOn(s, 14, " [ New Name ]"), " [ New Name ]") << typed;
        // The old name on row 11 tells which entry the number picked.
        EXPECT_EQ(centredOn(s, 11, name), name) << typed;
    }
}

TEST(ChangeHighGames, TheNameAndScoreScreensShowTheOldValues) {
    Scenario s;
    s.withLeagueFile().keys(toList).keys("1{Enter}").run();
    EXPECT_EQ(centredOn(s, 11, "Al Ames"), "Al Ames") << s.dump();
    EXPECT_EQ(s.cell(10, 28).ch, 201);
    EXPECT_EQ(s.cell(16, 51).ch, 188);
    EXPECT_EQ(centredOn(s, 14, " [ New Name ]"), " [ New Name ]");
    EXPECT_EQ(s.cell(14, centredColumn(13)).bg, 4);
    EXPECT_EQ(centredOn(s, 23, "<ENTER> To Keep Old Name"), "<ENTER> To Keep Old Name");
    // The field starts blank with the cursor on its first cell; the old name stays on row 11 and
    // is not put in the field for editing.
    EXPECT_EQ(s.text(15, 30, 20), std::string(20, ' '));
    EXPECT_EQ(s.app().ui.term.screen.row, 15);
    EXPECT_EQ(s.app().ui.term.screen.col, 30);

    // The second Enter keeps the old name and moves on to the score.
    Scenario score;
    score.withLeagueFile().keys(toList).keys("1{Enter}{Enter}").run();
    // The plain text of 212, with its leading blank and no trailing one.
    EXPECT_EQ(score.text(11, 38, 4), " 212") << score.dump();
    EXPECT_EQ(score.text(15, 30, 10), "New Score ");
    EXPECT_EQ(centredOn(score, 23, "<ENTER> To Keep Old Score"), "<ENTER> To Keep Old Score");
    EXPECT_EQ(score.app().ui.term.screen.col, 44);

    // Entry 2 is empty, and its 0 is shown as the old score.
    Scenario zero;
    zero.withLeagueFile().keys(toList).keys("2{Enter}{Enter}").run();
    EXPECT_EQ(zero.text(11, 39, 2), " 0") << zero.dump();
}

TEST(ChangeHighGames, AChangedEntryIsListedAgainAndSavedWithTheWeek) {
    const std::string change = "5{Enter}Tom Tate{Enter}245{Enter}";
    Scenario listed;
    listed.withLeagueFile().keys(toList).keys(change).run();
    ASSERT_TRUE(onList(listed)) << listed.dump();
    // The number takes 3 cells, then come two blanks, 21 cells of name and dots, and the score
    // right-aligned in 5: 31 in all.
    EXPECT_EQ(listed.text(7, 6, 31), "  5  Tom Tate" + dots(13) + "  245");

    Scenario s;
    // Escape leaves the list, choice 3 saves, and JAN and 12 make up the file name.
    s.withLeagueFile().keys(toList).keys(change).keys("{Esc}3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    // Reading the saved bytes back catches an edit that reached only the league in memory; entries
    // 1 and 13 must come through untouched.
    League saved;
    readLeagueBytes(saved, s.fileBytes("JAN12.LGD"));
    EXPECT_EQ(saved.highName[5], "Tom Tate");
    EXPECT_EQ(saved.highScore[5], 245);
    EXPECT_EQ(saved.highName[1], "Al Ames");
    EXPECT_EQ(saved.highScore[1], 212);
    EXPECT_EQ(saved.highName[13], "Bea Bell");
}

TEST(ChangeHighGames, EachStepKeepsOrChangesItsOwnPart) {
    struct Case {
        const char* keys;  // after choosing entry 1 (Al Ames 212)
        const char* name;
        int score;
    };
    // The name is stored at its own Enter, before the score is asked, so a later Escape does not
    // undo it, while Escape during typing drops the text. Enter alone keeps the old value, and a
    // negative score is taken.
    const Case cases[] = {
        {"{Enter}185.5{Enter}", "Al Ames", 186},  // halves to even
        {"{Enter}184.5{Enter}", "Al Ames", 184},
        {"{Enter}-12{Enter}", "Al Ames", -12},
        {"{Enter}{Enter}", "Al Ames", 212},
        {"Zed{Enter}{Enter}", "Zed", 212},
        {"Zed{Enter}{Esc}", "Zed", 212},  // the name already changed stays
        {"Zed{Esc}", "Al Ames", 212},     // nothing changed, not even the score asked
        {"{Esc}", "Al Ames", 212},
    };
    for (const auto& c : cases) {
        Scenario s;
        s.withLeagueFile().keys(toList).keys("1{Enter}").keys(c.keys).run();
        EXPECT_TRUE(onList(s)) << c.keys << "\n" << s.dump();
        EXPECT_EQ(s.league().highName[1], c.name) << c.keys;
        EXPECT_EQ(s.league().highScore[1], c.score) << c.keys;
        EXPECT_EQ(s.beeps(), 0) << c.keys;
    }
}

// 40000 is past 32767, the top of a signed 16-bit integer. The refusal must leave 212 stored and
// ask for the score again without going back to the name; 32767 itself is taken.
TEST(ChangeHighGames, AScoreBeyondWhatAnEntryHoldsIsRefused) {
    Scenario s;
    s.withLeagueFile().keys(toList).keys("1{Enter}{Enter}40000{Enter}").run();
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.league().highScore[1], 212);
    EXPECT_EQ(s.text(11, 38, 4), " 212") << "the score is asked again\n" << s.dump();
    EXPECT_EQ(s.text(15, 30, 10), "New Score ");

    Scenario retyped;
    retyped.withLeagueFile().keys(toList).keys("1{Enter}{Enter}40000{Enter}32767{Enter}").run();
    EXPECT_TRUE(onList(retyped)) << retyped.dump();
    EXPECT_EQ(retyped.league().highScore[1], 32767);
}

TEST(ChangeHighGames, LeavingAtOnceStillCountsAsAChange) {
    Scenario s;
    s.withLeagueFile().keys(toList).keys("{Esc}").run();
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    EXPECT_EQ(s.app().run.saveState, SaveState::changed);
    EXPECT_FALSE(s.app().run.recapPending);

    // With no entry touched, quitting still stops at the unsaved warning, because leaving the list
    // has marked the league as changed.
    Scenario quit;
    quit.withLeagueFile().keys(toList).keys("{Esc}Q{Enter}").run();
    EXPECT_FALSE(quit.ended());
    EXPECT_EQ(centredOn(quit, 12, std::string(unsavedWarning)), unsavedWarning) << quit.dump();
}

}  // namespace
}  // namespace veltro
