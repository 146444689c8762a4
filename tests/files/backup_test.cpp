// A save that replaces a data file keeps the replaced file in backups/ first, and a backup that cannot
// be written stops the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "setup/setup_keys.h"
#include "support/scenario.h"
#include "support/small_disk.h"

namespace veltro {
namespace {

using test::Scenario;
using test::SmallDisk;

// The newest file (FEB02.LGD) loaded and saved as JAN05.LGD, over last month's file.
constexpr const char* saveFeb02AsJan05 = "{Enter}{Enter}3{Enter}JAN{Enter}05{Enter}";

League otherWeek() {
    League lg = test::sampleLeague();
    lg.dateBowled = "Feb 2 2027";
    bowlerFigures(lg, 0, 1).grandTotal() += 600;
    bowlerFigures(lg, 0, 1).gamesBowled() += 3;
    return lg;
}

// The one backup of `name`, named after it and the minute it was made, with the season record as it
// stood then beside it under the same stamp.
std::string onlyBackupOf(const Scenario& s, const std::string& name) {
    std::vector<std::string> kept;
    std::vector<std::string> records;
    for (const std::string& n : s.folderNames("backups"))
        (n.starts_with("season.sqlite.") ? records : kept).push_back(n);
    if (kept.size() != 1) return "(" + std::to_string(kept.size()) + " backups)";
    const std::regex form(std::regex_replace(name, std::regex("\\."), "\\.") +
                          "\\.(20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9][0-5][0-9])");
    std::smatch stamp;
    if (!std::regex_match(kept[0], stamp, form)) return "(named " + kept[0] + ")";
    if (records != std::vector<std::string>{"season.sqlite." + stamp[1].str()})
        return "(no record beside it)";
    return s.fileBytes("backups/" + kept[0]);
}

TEST(Backups, SaveDataOverAnExistingNameKeepsTheOldFileByteForByte) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD").withLeagueFile("FEB02.LGD", otherWeek());
    const std::string older = s.fileBytes("JAN05.LGD");
    s.keys(saveFeb02AsJan05).keys("3{Enter}MAR{Enter}01{Enter}").run();
    EXPECT_EQ(s.fileBytes("JAN05.LGD"), leagueFileBytes(s.league())) << "the week is saved";
    EXPECT_EQ(onlyBackupOf(s, "JAN05.LGD"), older);
    EXPECT_EQ(s.folderNames(),
              (std::vector<std::string>{"FEB02.LGD", "JAN05.LGD", "MAR01.LGD", "backups", "season.sqlite"}))
        << "a new name replaces nothing and keeps nothing";
}

// The record is copied at the first save of a day that replaces a file, not at every save, and only
// the five newest copies are kept: backups/ does not grow by a whole record a save.
TEST(Backups, TheRecordIsCopiedOnceADayAndTheFiveNewestCopiesAreKept) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD").withLeagueFile("FEB02.LGD", otherWeek());
    const std::filesystem::path backups = s.folder() / "backups";
    std::filesystem::create_directories(backups);
    // Copies from the six days before, the oldest first.
    std::vector<std::string> earlier;
    for (int daysAgo = 6; daysAgo >= 1; --daysAgo) {
        const std::string name = "season.sqlite.2026-12-0" + std::to_string(7 - daysAgo) + "T2000";
        std::ofstream(backups / name) << "an earlier copy";
        std::filesystem::last_write_time(
            backups / name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * daysAgo));
        earlier.push_back(name);
    }
    s.keys(saveFeb02AsJan05).keys("3{Enter}JAN{Enter}05{Enter}").run();
    std::vector<std::string> records;
    int weekCopies = 0;
    for (const std::string& n : s.folderNames("backups")) {
        if (n.starts_with("season.sqlite.")) {
            records.push_back(n);
        } else {
            ++weekCopies;
        }
    }
    EXPECT_EQ(weekCopies, 2) << "each save keeps the file it replaces";
    ASSERT_EQ(records.size(), 5u) << "one copy today, the four newest before it";
    for (const std::string& gone : {earlier[0], earlier[1]})
        EXPECT_EQ(std::count(records.begin(), records.end(), gone), 0) << gone;
    for (std::size_t i = 2; i < earlier.size(); ++i)
        EXPECT_EQ(std::count(records.begin(), records.end(), earlier[i]), 1) << earlier[i];
    EXPECT_EQ(s.fileBytes("JAN05.LGD"), leagueFileBytes(s.league()));
}

TEST(Backups, TheSetUpOverAnExistingStartFileKeepsIt) {
    Scenario s;
    s.withLeagueFile("START.LGD");
    const std::string older = s.fileBytes("START.LGD");
    // STARTUP is Left of START.LGD, the only file.
    s.keys("{Enter}{Left}{Enter}" + test::rulesFor(2, 1) + "n" + "Aces{Enter}Kings{Enter}y" + "Al{Enter}y" +
           "Bo{Enter}y" + "n")
        .run();
    ASSERT_TRUE(test::onDataFileMenu(s)) << s.dump();
    EXPECT_NE(s.fileBytes("START.LGD"), older) << "the new league is saved";
    EXPECT_EQ(onlyBackupOf(s, "START.LGD"), older);
}

// The backups folder on a disk of its own that is full or write-protected: the save stops at the
// recovery screen and the file it would have replaced is as it was.
TEST(BackupsOnARealDisk, ABackupThatCannotBeWrittenStopsTheSave) {
    if (const std::string why = SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* what;
        bool writeProtected;
        const char* atFailure;  // the key pressed at the failure's screen
        const char* shown;
    };
    for (const Case c : {Case{"full", false, "x", "Disk is full"},
                         Case{"write-protected, try to continue", true, "1", "It is error number  70 "},
                         Case{"write-protected, main menu", true, "2", "in line  121 "}}) {
        SCOPED_TRACE(c.what);
        Scenario s;
        s.withLeagueFile("JAN05.LGD").withLeagueFile("FEB02.LGD", otherWeek());
        const std::string older = s.fileBytes("JAN05.LGD");
        std::filesystem::create_directory(s.folder() / "backups");
        SmallDisk disk(s.folder() / "backups", "16k");
        ASSERT_TRUE(disk.mounted());
        if (c.writeProtected) {
            ASSERT_TRUE(disk.writeProtect());
        } else {
            disk.fillLeaving(0);
        }
        std::string atFailure;
        s.terminal().beforeKey = [&](int key) {
            if (key == 11) atFailure = s.dump();  // the key after the day's Enter
        };
        s.keys(saveFeb02AsJan05).keys(c.atFailure).run();
        EXPECT_NE(atFailure.find(c.shown), std::string::npos) << atFailure;
        EXPECT_TRUE(s.text(8, 30, 19) == " M A I N   M E N U ") << s.dump();
        EXPECT_EQ(s.fileBytes("JAN05.LGD"), older);
        EXPECT_EQ(s.folderNames(), (std::vector<std::string>{"FEB02.LGD", "JAN05.LGD", "backups"}));
        EXPECT_FALSE(s.app().run.savedThisRun) << "nothing was saved";
        const std::vector<std::string> left = s.folderNames("backups");
        EXPECT_EQ(left, c.writeProtected ? std::vector<std::string>{} : std::vector<std::string>{"filler"})
            << "no part of a copy is left";
    }
}

}  // namespace
}  // namespace veltro
