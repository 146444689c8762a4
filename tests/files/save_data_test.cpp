#include "files/save_data.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "context/jumps.h"
#include "frame/main_menu.h"
#include "league/data_file.h"
#include "record/season_check.h"
#include "screen/boxes.h"
#include "support/failing_store.h"
#include "support/scenario.h"
#include "support/small_disk.h"

namespace veltro {
namespace {

using test::Scenario;
using test::SmallDisk;

// All 19 cells must match, the spaces included, so a menu with another box drawn over its title
// does not count.
bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}

// The keys that load JAN05.LGD (the sample league) and choose Save Data.
constexpr const char* loadAndSave = "{Enter}{Enter}3{Enter}";
// Save Data's month and day after loadAndSave: keys 4 to 10 of the script.
constexpr const char* asJan05 = "JAN{Enter}05{Enter}";
// Keys count from 0: loadAndSave is keys 0 to 3 and asJan05 the next seven, so the key after them
// is 4 + 7 = 11. A hook on this key sees the screen that the save left behind.
constexpr int firstKeyAfterSaving = 11;

// The week's work since the file was loaded, done just before the secretary chooses Save Data (the
// third key): figures changed and not yet saved. Also keeps the screen as it stood before a chosen key.
struct WeekChanged {
    // The hook keeps pointers to this object and to the scenario, so both must stay in place until
    // run() is over. It takes the scenario's one beforeKey slot: a test that sets its own hook
    // afterwards loses this one. The default of -1 matches no key, and then no screen is kept.
    explicit WeekChanged(Scenario& s, int snapshotKey = -1) {
        s.terminal().beforeKey = [this, &s, snapshotKey](int key) {
            // By key 2 the second Enter has loaded the file, so the changes land on the loaded
            // league. Made any earlier, they would be overwritten by the load.
            if (key == 2) {
                s.league().dateBowled = "Jan 12";
                bowlerFigures(s.league(), 0, 1).grandTotal() += 511;
                s.app().run.saveState = SaveState::changed;
            }
            if (key == snapshotKey) screen = s.dump();
        };
    }
    std::string screen;
};

// Reads the saved bytes back with the program's own reader, so that a test can look at single
// fields of what reached the disk.
League leagueIn(const std::string& bytes) {
    League lg;
    readLeagueBytes(lg, bytes);
    return lg;
}

TEST(SaveData, TheScreenAsksForTheMonth) {
    Scenario s;
    s.withLeagueFile().keys(loadAndSave).run();
    // In code page 437, 201 and 188 are the top left and bottom right corners of a double line, so
    // the box runs from row 8, column 20 to row 16, column 59.
    EXPECT_EQ(s.cell(8, 20).ch, 201) << s.dump();
    EXPECT_EQ(s.cell(16, 59).ch, 188);
    EXPECT_EQ(s.text(10, 29, 22), "[ Press ESC to abort ]");
    EXPECT_EQ(s.cell(10, 29).bg, 4);
    const std::string question = "Enter a three character Month  ";
    // The two spaces at the end count towards the 31 characters that are centred, so the month
    // field starts at col + 31.
    const int col = centredColumn(question.size());
    EXPECT_EQ(s.text(12, col, static_cast<int>(question.size())), question);
    EXPECT_EQ(s.cell(12, col).bg, 4);
    EXPECT_EQ(s.cell(12, col + static_cast<int>(question.size())).bg, 7)
        << "the month is typed right after it";

    Scenario day;
    // The script stops after the month, which leaves the day's question on the screen. Its 13
    // characters start at column 34, so the day is typed at 34 + 13 = 47.
    day.withLeagueFile().keys(loadAndSave).keys("JAN{Enter}").run();
    EXPECT_EQ(day.text(13, 34, 13), "Date Bowled: ");
    EXPECT_EQ(day.cell(13, 47).bg, 7);
}

TEST(SaveData, TheMonthAndTheDayMakeTheFileName) {
    struct Case {
        const char* keys;
        const char* file;  // nullptr: nothing saved
        int beeps;
    };
    // The day is filled up with zeros to two characters: 9 gives 09, nothing gives 00, and 21
    // stays as it is. A month with a digit beeps and is asked again, while one that is too short
    // beeps and goes back to the main menu.
    const Case cases[] = {
        {"jan{Enter}9{Enter}", "JAN09.LGD", 0},  // in upper case, as DOS kept every name
        {"Sep{Enter}21{Enter}", "SEP21.LGD", 0},
        {"feb{Enter}1a{Enter}", "FEB1A.LGD", 0},
        {"JAN{Enter}{Enter}", "JAN00.LGD", 0},
        {"^_`{Enter}7{Enter}", "^_`07.LGD", 0},  // the six characters between Z and a pass
        {"J1N{Enter}FEB{Enter}1{Enter}", "FEB01.LGD", 1},
        {"ja{Enter}", nullptr, 1},
        {"{Enter}", nullptr, 1},
        {"{Esc}", nullptr, 0},
        {"MAR{Enter}{Esc}", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        s.withLeagueFile().keys(loadAndSave).keys(c.keys).run();
        EXPECT_TRUE(onMainMenu(s)) << s.dump();
        EXPECT_EQ(s.beeps(), c.beeps);
        EXPECT_EQ(s.keysLeft(), 0);
        if (c.file == nullptr) {
            // The season record is absent too: leaving without a save creates nothing at all.
            EXPECT_EQ(s.folderNames(), std::vector<std::string>{"JAN05.LGD"});
            EXPECT_FALSE(s.app().run.savedThisRun);
            continue;
        }
        // Sorted by byte value to match the folder's listing: FEB01.LGD goes before JAN05.LGD, and
        // ^_`07.LGD after it but before season.sqlite, since ^ is 94 and s is 115. There is no
        // backups folder, as a new name replaces no file.
        std::vector<std::string> names{"JAN05.LGD", c.file, "season.sqlite"};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(s.folderNames(), names);
        EXPECT_EQ(s.fileBytes(c.file), leagueFileBytes(test::sampleLeague()));
        EXPECT_EQ(s.app().run.saveFileName, c.file);
        EXPECT_EQ(s.app().run.saveState, SaveState::saved);
        EXPECT_TRUE(s.app().run.savedThisRun);
    }
}

// Two spellings of a month make one week's file. A day holding what no DOS name could (a code page 437
// letter, which is no character of its own in a UTF-8 file name, or dots) is a bad file name, and the
// Save Data screen comes back.
TEST(SaveData, OneFilePerWeekAndOnlyWhatADosNameHeld) {
    Scenario twice;
    twice.withLeagueFile()
        .keys(loadAndSave)
        .keys("jan{Enter}9{Enter}")
        .keys("3{Enter}JAN{Enter}9{Enter}")
        .run();
    EXPECT_TRUE(onMainMenu(twice)) << twice.dump();
    // The second save replaced the first (which went to the backups).
    EXPECT_EQ(twice.folderNames(),
              (std::vector<std::string>{"JAN05.LGD", "JAN09.LGD", "backups", "season.sqlite"}));

    for (const char* day : {"{#130}", "..", "1."}) {
        SCOPED_TRACE(day);
        Scenario s;
        const std::string toRefusal = std::string(loadAndSave) + "JAN{Enter}" + day + "{Enter}";
        // The number of keys up to the refusal is also the index of the key after it, as keys
        // count from 0. For the day ".." that is 4 + 4 + 2 + 1 = 11, the x that closes the
        // message.
        const auto refusalKey = static_cast<int>(test::parseKeys(toRefusal).size());
        std::string refusal;
        s.terminal().beforeKey = [&](int key) {
            if (key == refusalKey) refusal = s.dump();
        };
        s.withLeagueFile().keys(toRefusal).keys("x").run();
        EXPECT_NE(refusal.find("Bad filename"), std::string::npos) << refusal;
        EXPECT_EQ(s.text(10, 29, 22), "[ Press ESC to abort ]") << s.dump();
        EXPECT_EQ(s.folderNames(), std::vector<std::string>{"JAN05.LGD"});
    }
}

TEST(SaveData, AMonthWithADigitIsAskedAgainOnAFreshScreen) {
    Scenario s;
    s.withLeagueFile().keys(loadAndSave).keys("J1N{Enter}").run();
    EXPECT_EQ(s.beeps(), 1);
    const std::string question = "Enter a three character Month  ";
    // The column just after the question, where the refused J1N stood; blanks there show that the
    // field was cleared.
    const int col = centredColumn(question.size()) + static_cast<int>(question.size());
    EXPECT_EQ(s.text(12, col, 3), "   ") << s.dump();
    EXPECT_EQ(s.cell(12, col).bg, 7) << "the month field is being edited again";
}

TEST(SaveData, SavingTwiceReplacesTheFile) {
    Scenario s;
    WeekChanged week(s);
    s.withLeagueFile().keys(loadAndSave).keys(asJan05).keys("3{Enter}").keys(asJan05).run();
    const League saved = leagueIn(s.fileBytes("JAN05.LGD"));
    EXPECT_EQ(saved.dateBowled, "Jan 12") << "the loaded file is replaced by the week's work";
    EXPECT_EQ(leagueFileBytes(saved), leagueFileBytes(s.league()));
    EXPECT_EQ(s.folderNames(), (std::vector<std::string>{"JAN05.LGD", "backups", "season.sqlite"}));
    EXPECT_EQ(s.folderNames("backups").size(), 3u)
        << "each save kept the file it replaced, and the first that day the record beside it";

    Scenario twice;
    twice.withLeagueFile().keys(loadAndSave).keys(asJan05).keys("3{Enter}").keys(asJan05);
    twice.terminal().beforeKey = [&twice](int key) {
        if (key == firstKeyAfterSaving) twice.league().leagueName = "Renamed";
    };
    twice.run();
    EXPECT_EQ(leagueIn(twice.fileBytes("JAN05.LGD")).leagueName, "Renamed");
    EXPECT_EQ(twice.folderNames(), (std::vector<std::string>{"JAN05.LGD", "backups", "season.sqlite"}));
}

// The record stays open from one save to the next; one removed in between is not written through the
// connection left open but made again, from the week files, at the next save.
TEST(SaveData, ARecordRemovedBetweenTwoSavesIsMadeAgain) {
    Scenario s;
    WeekChanged week(s);
    s.withLeagueFile().keys(loadAndSave).keys(asJan05).keys("3{Enter}").keys(asJan05);
    s.terminal().beforeKey = [&s](int key) {
        if (key == firstKeyAfterSaving) {
            for (const char* end : {"", "-wal", "-shm"})
                std::filesystem::remove(s.folder() / (std::string("season.sqlite") + end));
        }
    };
    s.run();
    EXPECT_EQ(s.folderNames(), (std::vector<std::string>{"JAN05.LGD", "backups", "season.sqlite"}));
    const SeasonCheck check = checkSeason(s.folder());
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
}

TEST(SaveData, ARefusedFileNameShowsBadFilenameAndAsksAgain) {
    // These three characters get through the month's question, and the day is still asked; it is
    // the finished file name that is refused.
    for (const char* month : {"[AN", "J\\N", "JA]"}) {
        SCOPED_TRACE(month);
        Scenario s;
        s.withLeagueFile().keys(loadAndSave).keys(month).keys("{Enter}5{Enter}").run();
        EXPECT_NE(s.row(13).find("Bad filename"), std::string::npos) << s.dump();
        EXPECT_NE(s.row(14).find("Alpha numeric only"), std::string::npos);
        EXPECT_EQ(s.folderNames(), std::vector<std::string>{"JAN05.LGD"});
    }
    Scenario again;
    again.withLeagueFile().keys(loadAndSave).keys("[AN{Enter}5{Enter}x").run();
    EXPECT_EQ(again.text(10, 29, 22), "[ Press ESC to abort ]") << "the Save Data screen again";

    // The x only closes the message. If it were taken as the first letter of the month, MAR05.LGD
    // would not be made.
    Scenario saved;
    saved.withLeagueFile().keys(loadAndSave).keys("[AN{Enter}5{Enter}xMAR{Enter}5{Enter}").run();
    EXPECT_TRUE(onMainMenu(saved));
    EXPECT_EQ(saved.folderNames(), (std::vector<std::string>{"JAN05.LGD", "MAR05.LGD", "season.sqlite"}));
    EXPECT_TRUE(saved.app().run.savedThisRun);
}

TEST(SaveLeague, TheSetUpGetsControlBackAndSaveDataEndsAtTheMainMenu) {
    Scenario s;
    s.league() = test::sampleLeague();
    s.app().run.saveFileName = "START.LGD";
    s.app().run.saveReturns = true;
    // With saveReturns set the call comes back here and leaves its message on the screen; without
    // it, the same function leaves by throwing GoToMainMenu.
    saveLeague(s.app());  // returns to its caller
    EXPECT_EQ(s.fileBytes("START.LGD"), leagueFileBytes(test::sampleLeague()));
    EXPECT_EQ(s.app().run.saveState, SaveState::saved);
    EXPECT_TRUE(s.app().run.savedThisRun);
    EXPECT_EQ(s.text(12, 36, 8), "Stand by");

    s.app().run.saveReturns = false;
    s.app().run.saveFileName = "JAN05.LGD";
    EXPECT_THROW(saveLeague(s.app()), GoToMainMenu);
    // Called directly, saveLeague leaves no season.sqlite, unlike a save made through the menu.
    EXPECT_EQ(s.folderNames(), (std::vector<std::string>{"JAN05.LGD", "START.LGD"}));
}

// After a failed save the older file of that name is as it was, nothing else is left in the folder,
// and the week is still marked as unsaved, so that quitting warns.
void expectNothingLost(Scenario& s, const std::string& olderBytes, const std::vector<std::string>& names) {
    EXPECT_EQ(s.fileBytes("JAN05.LGD"), olderBytes);
    EXPECT_EQ(s.folderNames(), names);
    // WeekChanged set this before the save, and a save that succeeds sets it to saved. A caller
    // without WeekChanged would fail here.
    EXPECT_EQ(s.app().run.saveState, SaveState::changed);
    EXPECT_FALSE(s.app().run.savedThisRun);
    const std::string warning(unsavedWarning);
    // The warning is the last screen only if the caller's script ends with Q and Enter at the main
    // menu.
    EXPECT_EQ(s.text(12, centredColumn(warning.size()), static_cast<int>(warning.size())), warning)
        << s.dump();
}

// The disk fails part-way through the save's writing (the platform seam).
TEST(SaveData, AFailedSaveLosesNothing) {
    struct Case {
        const char* what;
        std::size_t room;
        int writeErrno;
        const char* atFailure;  // the key pressed at the failure's screen
        const char* shown;
    };
    // The room is the number of bytes the store takes before it fails, and the error number
    // decides the message. Answers 1 and 2 to error 70 must both lead to where Q brings up the
    // warning.
    const Case cases[] = {
        {"disk full part-way", 300, ENOSPC, "x", "Disk is full"},
        {"disk full at once", 0, ENOSPC, "x", "Disk is full"},
        {"media error", 300, EIO, "x", "Disk midea error"},
        {"write-protected, try to continue", 0, EROFS, "1", "It is error number  70 "},
        {"write-protected, main menu", 0, EROFS, "2", "It is error number  70 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        WeekChanged week(s, firstKeyAfterSaving);
        s.withLeagueFile();
        const std::string older = s.fileBytes("JAN05.LGD");
        test::FailingFolderStore failing(s.folder());
        failing.room = c.room;
        failing.writeErrno = c.writeErrno;
        s.useFiles(failing);
        s.keys(loadAndSave).keys(asJan05).keys(c.atFailure).keys("Q{Enter}").run();
        EXPECT_NE(week.screen.find(c.shown), std::string::npos) << week.screen;
        // Exactly the allowed bytes were written, which proves that the save reached the failing
        // point and did not stop for another reason.
        EXPECT_EQ(failing.written, c.room);
        expectNothingLost(s, older, {"JAN05.LGD"});
    }
}

// The fullest league: 36 teams of 5 bowlers and 54 substitutes, several pages of file.
League fullestLeague() {
    // Not mixed: no sex questions for the new bowlers when it is loaded.
    League lg = test::sampleLeague(test::sampleRules().teams(36, 5).subs(54).mixed(false));
    // Teams count from 0, bowlers and substitutes from 1. With 100 * t + b no two bowlers share a
    // name: the last one, in team 35, is Bowler 3505.
    for (int t = 0; t <= 35; ++t) {
        lg.teamName[t] = "Team number " + std::to_string(t);
        for (int b = 1; b <= 5; ++b) {
            lg.bowlerName[t][b] = "Bowler " + std::to_string(100 * t + b);
            bowlerFigures(lg, t, b).grandTotal() = static_cast<single>(9000 + t + b);
        }
    }
    for (int s = 1; s <= 54; ++s) lg.subName[s] = "Substitute " + std::to_string(s);
    return lg;
}

TEST(SaveDataOnARealDisk, ADiskThatFillsUpPartWayKeepsTheOlderFile) {
    if (const std::string why = SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
    Scenario s;
    WeekChanged week(s, firstKeyAfterSaving);
    // Mounted over the league folder before any file is written, since a mount hides what the
    // folder held. Declared after the scenario, the disk is also destroyed before it.
    SmallDisk disk(s.folder(), "64k");
    ASSERT_TRUE(disk.mounted());
    s.withLeagueFile("JAN05.LGD");                   // last week's file, small
    s.withLeagueFile("FEB02.LGD", fullestLeague());  // newest: the one loaded
    const std::string older = s.fileBytes("JAN05.LGD");
    const std::size_t big = leagueFileBytes(fullestLeague()).size();
    // Filled only once both league files are on the disk. Some room must remain for the small
    // backup, yet far less than the save needs: with 4096 bytes left, the league file must be
    // larger than 8192.
    const std::size_t left = disk.fillLeaving(4096);
    ASSERT_GT(left, 0u);
    ASSERT_GT(big, 2 * left) << "the save must run out of room part-way";

    s.keys(loadAndSave).keys(asJan05).keys("x").keys("Q{Enter}").run();
    EXPECT_NE(week.screen.find("Disk is full"), std::string::npos) << week.screen;
    EXPECT_NE(week.screen.find("Replace disk and retry"), std::string::npos);
    // The small file's backup fitted; the save after it did not.
    expectNothingLost(s, older, {"FEB02.LGD", "JAN05.LGD", "backups", "filler"});
    const std::vector<std::string> kept = s.folderNames("backups");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(s.fileBytes("backups/" + kept[0]), older);
}

// However little room is left, the season record's part of the save meets a full disk as "Disk is
// full", never as a failure of the disk itself: on the first save, which begins the record, and on a
// later one, which adds to it.
TEST(SaveDataOnARealDisk, AFullDiskIsFullForTheSeasonRecordToo) {
    if (const std::string why = SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
    int fitted = 0;
    for (const bool recordThere : {false, true}) {
        for (const std::size_t leave : {0u, 4096u, 8192u, 12288u, 16384u, 20480u, 24576u, 32768u}) {
            SCOPED_TRACE(std::to_string(leave) + (recordThere ? " free, the record there" : " free"));
            Scenario first;
            SmallDisk disk(first.folder(), "512k");
            ASSERT_TRUE(disk.mounted());
            first.withLeagueFile("JAN05.LGD");
            if (recordThere) {
                first.keys(loadAndSave).keys("JAN{Enter}12{Enter}").run();
                ASSERT_TRUE(std::filesystem::exists(first.folder() / "season.sqlite"));
            }
            const std::string older = first.fileBytes("JAN05.LGD");
            disk.fillLeaving(leave);
            Scenario s(first.folder());
            WeekChanged week(s, firstKeyAfterSaving);
            s.keys(loadAndSave).keys(asJan05).keys("x").keys("Q{Enter}").run();
            if (week.screen.find("Replace disk and retry") == std::string::npos &&
                week.screen.find("error number") == std::string::npos)
                continue;  // it all fitted
            EXPECT_NE(week.screen.find("Disk is full"), std::string::npos) << week.screen;
            EXPECT_EQ(s.fileBytes("JAN05.LGD"), older);
        }
    }
    EXPECT_LT(fitted, 8) << "the disk never filled";
}

TEST(SaveDataOnARealDisk, AWriteProtectedDiskKeepsTheOlderFile) {
    if (const std::string why = SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
    for (const char* atFailure : {"1", "2"}) {
        SCOPED_TRACE(atFailure);
        Scenario s;
        WeekChanged week(s, firstKeyAfterSaving);
        SmallDisk disk(s.folder(), "16k");
        ASSERT_TRUE(disk.mounted());
        s.withLeagueFile("JAN05.LGD");
        const std::string older = s.fileBytes("JAN05.LGD");
        // Protected only after the league file is written and read, as nothing can be added to the
        // disk from here on. That is also why no backups folder is expected below.
        ASSERT_TRUE(disk.writeProtect());

        s.keys(loadAndSave).keys(asJan05).keys(atFailure).keys("Q{Enter}").run();
        EXPECT_NE(week.screen.find("It is error number  70 "), std::string::npos) << week.screen;
        expectNothingLost(s, older, {"JAN05.LGD"});
    }
}
}  // namespace
}  // namespace veltro
