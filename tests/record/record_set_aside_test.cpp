// A season record the program cannot use (damaged, empty, another program's) never stops a save: the
// start moves it aside into backups/ under a name that says why, says so, and the next save begins a
// new record from the week files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/season_database.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;
namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The text inside the notice's box on a row.
std::string inside(const Scenario& s, int row) {
    std::string r = s.row(row).substr(4, 71);
    r.erase(0, r.find_first_not_of(' '));
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}

// The record as a killed run leaves it: its last transactions still in the write-ahead log.
void leaveWriteAheadLog(const fs::path& record) {
    const fs::path keep = record.string() + ".keep";
    {
        SeasonDatabase db(record, SeasonDatabase::Mode::readWrite);
        db.exec("PRAGMA wal_autocheckpoint=0");
        for (int i = 0; i < 4; ++i) db.exec("UPDATE events SET made = made || ' '");
        fs::copy_file(record, keep, fs::copy_options::overwrite_existing);
        fs::copy_file(record.string() + "-wal", keep.string() + "-wal", fs::copy_options::overwrite_existing);
    }
    fs::rename(keep, record);
    fs::rename(keep.string() + "-wal", record.string() + "-wal");
}

class RecordSetAside : public ::testing::Test {
protected:
    void SetUp() override {
        s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams())
            .keys("{Enter}{Enter}3{Enter}JAN{Enter}12{Enter}")
            .run();
        ASSERT_FALSE(s.fileBytes("JAN12.LGD").empty()) << s.dump();
        ASSERT_TRUE(fs::exists(record()));
    }
    fs::path record() const { return s.folder() / "season.sqlite"; }
    std::vector<std::string> asideNames() const {
        std::vector<std::string> out;
        for (const std::string& n : s.folderNames("backups"))
            if (n.rfind("season.sqlite.", 0) == 0 && n.find("-20") != std::string::npos &&
                n.find("-wal") == std::string::npos && n.find("-shm") == std::string::npos)
                out.push_back(n);
        return out;
    }
    Scenario s;
};

TEST_F(RecordSetAside, AnUnusableRecordGoesAsideAndTheNextSaveBeginsANewOne) {
    struct Case {
        const char* what;
        const char* kind;   // in the new name
        const char* found;  // the notice's first line begins so
        void (*spoil)(const fs::path&);
    };
    const Case cases[] = {
        {"bit flips", "damaged", "season.sqlite is damaged (",
         [](const fs::path& p) {
             std::string b = readAll(p);
             for (std::size_t at = 4096 + 100; at < b.size(); at += 97)
                 b[at] = static_cast<char>(b[at] ^ 0x5a);
             writeAll(p, b);
         }},
        {"truncated", "damaged", "season.sqlite is damaged (",
         [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 3); }},
        {"damaged log", "damaged", "season.sqlite is damaged (a damaged log: season.sqlite-wal)",
         [](const fs::path& p) {
             leaveWriteAheadLog(p);
             const fs::path wal = p.string() + "-wal";
             std::string b = readAll(wal);
             b[32 + 24 + 200] = static_cast<char>(b[32 + 24 + 200] ^ 0x01);  // inside the first frame's page
             writeAll(wal, b);
         }},
        {"empty", "empty", "season.sqlite is empty.", [](const fs::path& p) { writeAll(p, ""); }},
        {"another program's", "foreign", "season.sqlite is not a season record of this program.",
         [](const fs::path& p) {
             fs::remove(p);
             SeasonDatabase db(p, SeasonDatabase::Mode::create);
             db.exec("CREATE TABLE members (name TEXT); INSERT INTO members VALUES ('Pat')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(s.folder() / "backups");
        fs::remove(s.folder() / "FEB02.LGD");
        c.spoil(record());
        const std::string spoilt = readAll(record());

        Scenario again(s.folder());
        again.keys("{Enter}").run();
        EXPECT_EQ(inside(again, 9), "The season record was set aside") << again.dump();
        EXPECT_EQ(inside(again, 11).rfind(c.found, 0), 0u) << again.dump();
        const std::vector<std::string> aside = asideNames();
        ASSERT_EQ(aside.size(), 1u) << again.dump();
        EXPECT_EQ(aside[0].rfind(std::string("season.sqlite.") + c.kind + "-", 0), 0u) << aside[0];
        EXPECT_EQ(readAll(s.folder() / "backups" / aside[0]), spoilt)
            << "the record was changed, not set aside";
        // Where it went and what it means, on the lines after.
        std::string rest;
        for (int r = 11; r <= 15; ++r) rest += inside(again, r) + " ";
        EXPECT_NE(rest.find("It was moved to backups/" + aside[0] + "."), std::string::npos) << again.dump();
        EXPECT_NE(rest.find("The weeks already saved stay as they are; their games before today can no "
                            "longer be corrected."),
                  std::string::npos)
            << again.dump();
        EXPECT_FALSE(fs::exists(record()));

        again.keys("{Enter}{Enter}3{Enter}FEB{Enter}02{Enter}").run();
        EXPECT_EQ(again.fileBytes("FEB02.LGD"), s.fileBytes("JAN12.LGD")) << again.dump();
        const test::ProgramRun run = test::runVeltro({"--check-season", s.folder().string()});
        EXPECT_EQ(run.out.rfind("JAN05.LGD agrees\nJAN12.LGD agrees\nFEB02.LGD agrees\n", 0), 0u) << run.out;
        EXPECT_EQ(run.exitStatus, 0);
    }
}

// Damage done while the program runs (after the start looked at the record) shows only when the save
// opens or writes it: the save sets the record aside and goes on, beginning a new one, and the next
// start says what was found and where it went.
TEST_F(RecordSetAside, DamageFoundWhileSavingGoesAsideAndTheSaveGoesOn) {
    Scenario again(s.folder());
    again.terminal().beforeKey = [this](int key) {
        if (key != 2) return;  // loaded, before Save Data
        std::string b = readAll(record());
        for (std::size_t at = 4096 + 100; at < b.size(); at += 97) b[at] = static_cast<char>(b[at] ^ 0x5a);
        writeAll(record(), b);
    };
    again.keys("{Enter}{Enter}3{Enter}FEB{Enter}02{Enter}").run();
    EXPECT_EQ(again.fileBytes("FEB02.LGD"), s.fileBytes("JAN12.LGD")) << again.dump();
    const std::vector<std::string> aside = asideNames();
    ASSERT_EQ(aside.size(), 1u) << again.dump();
    EXPECT_EQ(aside[0].rfind("season.sqlite.damaged-", 0), 0u) << aside[0];
    const test::ProgramRun run = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(run.out.rfind("JAN05.LGD agrees\nJAN12.LGD agrees\nFEB02.LGD agrees\n", 0), 0u) << run.out;

    Scenario next(s.folder());
    next.keys("{Enter}").run();
    EXPECT_EQ(inside(next, 9), "The season record was set aside") << next.dump();
    EXPECT_EQ(inside(next, 11).rfind("season.sqlite is damaged (", 0), 0u) << next.dump();
    EXPECT_EQ(inside(next, 12), "It was moved to backups/" + aside[0] + ".") << next.dump();
    // Said once.
    Scenario later(s.folder());
    later.keys("{Enter}").run();
    EXPECT_NE(later.row(2).find("[ F I L E S  M E N U ]"), std::string::npos) << later.dump();
}

// A record that is whole is left alone, the log of a killed run included.
TEST_F(RecordSetAside, AWholeRecordStays) {
    leaveWriteAheadLog(record());
    Scenario again(s.folder());
    again.keys("{Enter}").run();
    EXPECT_NE(again.row(2).find("[ F I L E S  M E N U ]"), std::string::npos) << again.dump();
    EXPECT_TRUE(asideNames().empty()) << again.dump();
    EXPECT_TRUE(fs::exists(record()));
}

}  // namespace
}  // namespace veltro
