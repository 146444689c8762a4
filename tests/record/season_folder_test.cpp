// The league folder as the runs without a screen are given it: the data files read once and put in
// season order whatever order the folder lists them in, a file or a list that cannot be read kept as
// a failure for the run to judge, and the record behind its handle.
#include "record/season_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "record/record_store.h"
#include "support/league_builder.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

// A folder listed in the order given, as modification times would list it; `failing` names files whose
// read fails, and `listFails` makes the listing itself fail.
struct ListedStore : FileStore {
    std::vector<std::string> names;
    std::map<std::string, std::string> bytes;
    std::set<std::string> failing;
    bool listFails = false;
    int reads = 0;

    std::vector<std::string> listDataFiles() override {
        if (listFails) throw DeviceFailure(failure::diskMedia, "the folder cannot be listed");
        return names;
    }
    std::string readFile(std::string_view name) override {
        ++reads;
        if (failing.contains(std::string(name)))
            throw DeviceFailure(failure::permissionDenied, std::string(name) + " cannot be read");
        return bytes.at(std::string(name));
    }
    void saveFile(std::string_view, std::string_view) override {}
    std::string backUpFile(std::string_view) override { return {}; }
};

std::vector<std::string> namesOf(const WeekFiles& files) {
    std::vector<std::string> out;
    for (const WeekFile& f : files.files) out.push_back(f.name);
    return out;
}

TEST(WeekFiles, TheFolderIsReadOnceInSeasonOrderAndAFileThatFailsIsKeptWithItsFailure) {
    League early = test::sampleLeague();
    early.subCount = 0;  // fewer games bowled: earlier in the season
    League start = test::sampleLeague();
    for (int t = 0; t <= start.lastTeam; ++t) {
        for (int b = 1; b <= start.bowlersPerTeam; ++b) bowlerFigures(start, t, b).gamesBowled() = 0;
    }
    start.subCount = 0;
    ListedStore store;
    // Saved again after the later weeks, JAN05.LGD is listed last; the folder's own listing is kept too.
    store.names = {"JAN12.LGD", "NOTES.LGD", "LOST.LGD", "START.LGD", "JAN05.LGD"};
    store.bytes = {{"JAN12.LGD", leagueFileBytes(test::sampleLeague())},
                   {"NOTES.LGD", "Bring the trophies\r\n"},
                   {"START.LGD", leagueFileBytes(start)},
                   {"JAN05.LGD", leagueFileBytes(early)}};
    store.failing = {"LOST.LGD"};

    const WeekFiles files = readWeekFiles(store);
    EXPECT_EQ(store.reads, 5);
    EXPECT_FALSE(files.listFailure);
    EXPECT_EQ(files.listed, store.names);
    EXPECT_EQ(namesOf(files),
              (std::vector<std::string>{"NOTES.LGD", "LOST.LGD", "START.LGD", "JAN05.LGD", "JAN12.LGD"}));
    ASSERT_NE(files.firstFailure(), nullptr);
    EXPECT_STREQ(files.firstFailure()->what(), "LOST.LGD cannot be read");
    const WeekFile* lost = files.find("LOST.LGD");
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->read());
    EXPECT_FALSE(lost->bowled());
    EXPECT_FALSE(files.find("NOTES.LGD")->bowled());
    EXPECT_TRUE(files.find("NOTES.LGD")->read());
    EXPECT_FALSE(files.find("START.LGD")->bowled()) << "no game bowled yet";
    EXPECT_TRUE(files.find("JAN05.LGD")->bowled());
    EXPECT_EQ(files.find("jan05.lgd"), nullptr) << "by the name as the folder lists it";
    ASSERT_NE(files.latestReadable(), nullptr);
    EXPECT_EQ(files.latestReadable()->name, "JAN12.LGD");

    store.listFails = true;
    const WeekFiles unlisted = readWeekFiles(store);
    ASSERT_TRUE(unlisted.listFailure);
    EXPECT_TRUE(unlisted.files.empty());
    EXPECT_EQ(unlisted.firstFailure(), &*unlisted.listFailure);
    EXPECT_EQ(unlisted.latestReadable(), nullptr);
}

TEST(SeasonFolder, WeeksAndRecordAreReadWhenFirstAskedForAndALaterVersionsRecordFailsEachTime) {
    const test::TempFolder folder;
    const SeasonFolder league(folder.path(), RecordAccess::read);
    // Written after the value was made, before it was first asked: the run reads the folder as it
    // then stands (the roster import writes START.LGD before its policies are stored).
    folder.write("START.LGD", leagueFileBytes(test::sampleLeague()));
    EXPECT_EQ(league.record(), nullptr) << "no record yet";
    EXPECT_EQ(namesOf(league.weekFiles()), std::vector<std::string>{"START.LGD"});
    folder.write("JAN05.LGD", leagueFileBytes(test::sampleLeague()));
    EXPECT_EQ(league.weekFiles().files.size(), 1u) << "read once";

    {
        SeasonDatabase db(seasonRecordIn(folder.path()), SeasonDatabase::Mode::create);
        db.setUserVersion(seasonRecordVersion + 1);
    }
    for (RecordAccess access : {RecordAccess::read, RecordAccess::write}) {
        const SeasonFolder later(folder.path(), access);
        EXPECT_THROW(later.record(), LaterRecordVersion);
        EXPECT_THROW(later.record(), LaterRecordVersion) << "the same failure again";
    }
    SeasonDatabase db(seasonRecordIn(folder.path()), SeasonDatabase::Mode::readOnly);
    EXPECT_EQ(db.userVersion(), seasonRecordVersion + 1) << "left as it was";
}

}  // namespace
}  // namespace veltro
