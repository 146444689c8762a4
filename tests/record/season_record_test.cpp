// The season record kept as a secretary works: weeks typed through the program's keys, then the
// record read with the sqlite3 shell and the season replayed from it against the week files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editing/edit_flow.h"
#include "league/data_file.h"
#include "platform/season_database.h"
#include "record/record_store.h"
#include "record/season_check.h"
#include "support/league_builder.h"
#include "support/printing_module.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

std::string shellOutput(const std::filesystem::path& db, const std::string& sql) {
    const std::string command = "sqlite3 -batch -separator '|' '" + db.string() + "' \"" + sql + "\" 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Three weeks as a secretary types them in one evening's run: a blind score in the first, a new
// substitute in the second who bowls again from the list in the third, each week saved.
constexpr const char* threeWeeks =
    "{Enter}{Enter}"
    "1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}Y"
    "{Enter}150{Enter}160{Enter}170{Enter}-140{Enter}-140{Enter}-140{Enter}Y"
    "{Enter}180{Enter}190{Enter}200{Enter}155{Enter}165{Enter}175{Enter}Y"
    "3{Enter}JAN{Enter}12{Enter}"
    "1{Enter}y{Enter}Jan 19{Enter}y{Enter}2{Enter}1{Enter}Y"
    "1{Enter}Ned New{Enter}180{Enter}170{Enter}160{Enter}150{Enter}150{Enter}150{Enter}"
    "20{Enter}140{Enter}130{Enter}120{Enter}Y"
    "{Enter}161{Enter}162{Enter}163{Enter}171{Enter}172{Enter}173{Enter}Y"
    "3{Enter}JAN{Enter}19{Enter}"
    "1{Enter}y{Enter}Jan 26{Enter}y{Enter}1{Enter}2{Enter}Y"
    "1{Enter}1{Enter}201{Enter}202{Enter}203{Enter}0{Enter}0{Enter}0{Enter}145{Enter}146{Enter}147{Enter}Y"
    "{Enter}190{Enter}191{Enter}192{Enter}181{Enter}182{Enter}183{Enter}Y"
    "3{Enter}JAN{Enter}26{Enter}";

// Each week's games per bowler as the record's view gives them, one line each.
constexpr const char* typedGames =
    "JAN12.LGD|Jan 12|1|Bowler 1.1|150|160|170|0\n"
    "JAN12.LGD|Jan 12|1|Bowler 1.2|-140|-140|-140|3\n"
    "JAN12.LGD|Jan 12|2|Bowler 2.1|180|190|200|0\n"
    "JAN12.LGD|Jan 12|2|Bowler 2.2|155|165|175|0\n"
    "JAN19.LGD|Jan 19|2|Bowler 2.1|180|170|160|0\n"
    "JAN19.LGD|Jan 19|2|Bowler 2.2|150|150|150|0\n"
    "JAN19.LGD|Jan 19|2|Ned New|140|130|120|0\n"
    "JAN19.LGD|Jan 19|1|Bowler 1.1|161|162|163|0\n"
    "JAN19.LGD|Jan 19|1|Bowler 1.2|171|172|173|0\n"
    "JAN26.LGD|Jan 26|1|Bowler 1.1|201|202|203|0\n"
    "JAN26.LGD|Jan 26|1|Ned New|145|146|147|0\n"
    "JAN26.LGD|Jan 26|2|Bowler 2.1|190|191|192|0\n"
    "JAN26.LGD|Jan 26|2|Bowler 2.2|181|182|183|0\n";

class SeasonRecordTyped : public ::testing::Test {
protected:
    void SetUp() override {
        s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams()).keys(threeWeeks).run();
        ASSERT_EQ(s.keysLeft(), 0) << s.dump();
        ASSERT_FALSE(s.fileBytes("JAN26.LGD").empty()) << s.dump();
    }
    std::filesystem::path record() const { return s.folder() / "season.sqlite"; }
    Scenario s;
};

TEST_F(SeasonRecordTyped, TheShellReadsTheWeeksAsTyped) {
    EXPECT_EQ(shellOutput(record(), "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(shellOutput(record(), "PRAGMA journal_mode"), "wal\n");
    EXPECT_EQ(shellOutput(record(),
                          "SELECT week_file, date_bowled, team, name, game1, game2, game3, blinds "
                          "FROM week_games ORDER BY event, rowid"),
              typedGames);
    // The season per bowler as the standing sheet has it: the three games each began the run with, then
    // the typed weeks; blind scores are no games of the bowler's.
    EXPECT_EQ(shellOutput(record(),
                          "SELECT name, games, pins, average FROM season_bowlers "
                          "WHERE name IN ('Bowler 1.2', 'Ned New') ORDER BY name"),
              "Bowler 1.2|6|996|166\nNed New|6|828|138\n");
    EXPECT_EQ(shellOutput(record(),
                          "SELECT kind, week_file FROM events WHERE kind IN ('baseline', 'save') "
                          "ORDER BY id"),
              "baseline|JAN05.LGD\nsave|JAN12.LGD\nsave|JAN19.LGD\nsave|JAN26.LGD\n");
}

// The weeks are replayed by their own arithmetic: nothing that reaches a week file is left to the
// changes kept beside a week, a refresh or a load.
TEST_F(SeasonRecordTyped, EveryWeekIsExplainedByItsGames) {
    SeasonDatabase db(record(), SeasonDatabase::Mode::readWrite);
    int weeks = 0;
    for (const SeasonEvent& e : readEvents(db, false)) {
        if (std::holds_alternative<WeekEvent>(e.data)) ++weeks;
        for (const FigureChange& c : e.changes) {
            EXPECT_FALSE(reachesWeekFile(c)) << e.kind << " " << e.id << ": " << c.item << "[" << c.i << "]["
                                             << c.j << "][" << c.k << "] " << c.before << " -> " << c.after;
        }
    }
    EXPECT_EQ(weeks, 3);
}

// SQLite is the system's library, loaded when a record is first opened: one that cannot be loaded,
// or a file of that name that is some other library, is a failure named as such, never a crash.
TEST_F(SeasonRecordTyped, ALibraryThatIsNotSqliteIsRefusedByName) {
    const std::filesystem::path libraries = s.folder() / "libraries";
    std::filesystem::create_directories(libraries);
    const std::filesystem::path stand_in = libraries / "libsqlite3.so.0";
    struct Case {
        const char* what;
        std::string expected;
    };
    for (const Case& c : {Case{"not a library", "the season record's library cannot be loaded: "},
                          Case{"another library", "libsqlite3.so.0 has no sqlite3_"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(stand_in);
        if (std::string(c.what) == "not a library") {
            std::ofstream(stand_in) << "not a library\n";
        } else {
            std::filesystem::copy_file(test::builtPrintingModule(), stand_in);
        }
        const test::ProgramRun run = test::runVeltro({"--check-season", s.folder().string()},
                                                     {{"LD_LIBRARY_PATH", libraries.string()}});
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The same folder with the system's SQLite.
    EXPECT_EQ(test::runVeltro({"--check-season", s.folder().string()}).exitStatus, 0);
}

TEST_F(SeasonRecordTyped, TheCheckAgreesAndThenNamesTheFileEditedByHand) {
    const test::ProgramRun agreed = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(agreed.out, "JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD agrees\nJAN26.LGD agrees\n" +
                              std::string(whatTheCheckProves));
    EXPECT_EQ(agreed.err, "");
    EXPECT_EQ(agreed.exitStatus, 0);

    // Bowler 2.2's season pins in JAN19.LGD, one digit changed in an editor.
    std::string bytes = s.fileBytes("JAN19.LGD");
    const League saved = [&] {
        League lg;
        readLeagueBytes(lg, bytes);
        return lg;
    }();
    const std::string pins =
        " " + std::to_string(static_cast<int>(bowlerFigures(saved, 1, 2).grandTotal())) + " ";
    const std::size_t at = bytes.rfind(pins);
    ASSERT_NE(at, std::string::npos);
    const std::string edited =
        " " + std::to_string(static_cast<int>(bowlerFigures(saved, 1, 2).grandTotal()) + 9) + " ";
    bytes.replace(at, pins.size(), edited);
    const int line =
        static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n')) + 1;
    std::ofstream(s.folder() / "JAN19.LGD", std::ios::binary) << bytes;

    const test::ProgramRun differed = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(differed.out, "JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD differs: line " +
                                std::to_string(line) + ", expected \"" + pins + "\", found \"" + edited +
                                "\"\nJAN26.LGD agrees\n" + std::string(whatTheCheckProves));
    EXPECT_EQ(differed.exitStatus, 1);
}

// Counts the week files read whole.
class CountingStore : public FolderStore {
public:
    using FolderStore::FolderStore;
    std::string readFile(std::string_view name) override {
        read.emplace_back(name);
        return FolderStore::readFile(name);
    }
    std::vector<std::string> read;
};

// The menu orders the season from the week files themselves, as in a folder without a record: opening
// the record would cost more than the reading it spared.
TEST_F(SeasonRecordTyped, TheDataFileMenuReadsTheWeekFilesAsWithoutARecord) {
    Scenario again(s.folder());
    CountingStore counting(s.folder());
    again.useFiles(counting);
    again.keys("{Enter}").run();
    EXPECT_EQ(again.text(6, 20, 9), "JAN26.LGD") << again.dump();
    EXPECT_EQ(again.cell(6, 20).bg, 7) << "the week furthest into the season is selected";
    EXPECT_EQ(counting.read.size(), 4u);
}

// A record made by an earlier version, as that version left it: without the tables added since. The
// check brings it up to this version, one version after the other, and keeps what it held; a record
// of a later version is refused, untouched.
TEST_F(SeasonRecordTyped, ARecordOfAnEarlierVersionIsBroughtUpToThisOne) {
    // A record of version 4 has no corrections; its week_games view is the plain one, which this
    // program's view (over the corrections) replaces.
    const std::string correctionTables =
        "DROP TABLE corrections; DROP TABLE corrected_files; DROP VIEW week_games; "
        "CREATE VIEW week_games AS SELECT e.week_file AS week_file FROM events e WHERE 0;";
    const std::string tablesAfter2 =
        "DROP TABLE schedule_lanes; DROP TABLE schedule_weeks; DROP TABLE schedule_holidays; "
        "DROP TABLE first_half; DROP TABLE mail_sender;";
    const std::string policyTables =
        "DROP TABLE policies; DROP TABLE marks; DROP TABLE week_byes; "
        "DROP TABLE unearned;";
    const std::string tables =
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN "
        "('policies', 'marks', 'week_byes', 'unearned', 'schedule_weeks', "
        "'schedule_lanes', 'schedule_holidays', 'first_half', 'mail_sender', 'corrections', "
        "'corrected_files') ORDER BY name";
    const std::string allTables =
        "corrected_files\ncorrections\nfirst_half\nmail_sender\nmarks\npolicies\nschedule_holidays\n"
        "schedule_lanes\nschedule_weeks\nunearned\nweek_byes\n";
    const std::string thisVersion = std::to_string(seasonRecordVersion) + "\n";
    // Each week's rows of games, through the view the corrections' step makes.
    const std::string weekGames = "SELECT week_file, count(*) FROM week_games GROUP BY week_file";
    const std::string agrees = "JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD agrees\nJAN26.LGD agrees\n" +
                               std::string(whatTheCheckProves);
    ASSERT_EQ(shellOutput(record(), tables), allTables);
    ASSERT_EQ(shellOutput(record(), "PRAGMA user_version"), thisVersion);
    const std::string gamesByWeek = shellOutput(record(), weekGames);
    ASSERT_NE(gamesByWeek.find("JAN26.LGD|"), std::string::npos) << gamesByWeek;

    // Version 4: the schedule and the mail sender kept, no corrections yet.
    ASSERT_EQ(
        shellOutput(record(), correctionTables + " INSERT INTO schedule_holidays VALUES ('2027-02-16');"
                                                 " INSERT INTO mail_sender VALUES (1, 'sec@league.example', "
                                                 "'2027-01-05T20:00'); PRAGMA user_version = 4;"),
        "");
    ASSERT_EQ(shellOutput(record(), weekGames), "");
    test::ProgramRun check = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    EXPECT_EQ(check.out, agrees);
    EXPECT_EQ(shellOutput(record(), "PRAGMA user_version"), thisVersion);
    EXPECT_EQ(shellOutput(record(), tables), allTables);
    EXPECT_EQ(shellOutput(record(), weekGames), gamesByWeek);
    EXPECT_EQ(shellOutput(record(), "SELECT date FROM schedule_holidays"), "2027-02-16\n");
    EXPECT_EQ(shellOutput(record(), "SELECT address FROM mail_sender"), "sec@league.example\n");

    // Version 2: the policies kept, no schedule nor mail sender yet.
    ASSERT_EQ(shellOutput(record(), correctionTables + " " + tablesAfter2 +
                                        " INSERT INTO policies VALUES (1, '2027-01-05T20:00', 'average-10', "
                                        "1, 0, 'none', 1, 'points'); PRAGMA user_version = 2;"),
              "");
    check = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    EXPECT_EQ(check.out, agrees);
    EXPECT_EQ(shellOutput(record(), "PRAGMA user_version"), thisVersion);
    EXPECT_EQ(shellOutput(record(), tables), allTables);
    EXPECT_EQ(shellOutput(record(), weekGames), gamesByWeek);
    EXPECT_EQ(shellOutput(record(), "SELECT absentee FROM policies"), "average-10\n");

    // Version 1: the events alone.
    ASSERT_EQ(shellOutput(record(), correctionTables + " " + tablesAfter2 + " " + policyTables +
                                        " PRAGMA user_version = 1;"),
              "");
    check = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    EXPECT_EQ(check.out, agrees);
    EXPECT_EQ(shellOutput(record(), "PRAGMA user_version"), thisVersion);
    EXPECT_EQ(shellOutput(record(), tables), allTables);
    EXPECT_EQ(shellOutput(record(), weekGames), gamesByWeek);

    // A later version than this program's.
    const std::string later = std::to_string(seasonRecordVersion + 1);
    ASSERT_EQ(shellOutput(record(), "PRAGMA user_version = " + later + ";"), "");
    check = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(check.exitStatus, 2);
    EXPECT_NE(check.err.find("is not a season record this program knows"), std::string::npos) << check.err;
    EXPECT_EQ(shellOutput(record(), "PRAGMA user_version"), later + "\n");
}

TEST(SeasonRecordCheck, AFolderWithoutARecordIsAUsageError) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams());
    const test::ProgramRun run = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("has no season record"), std::string::npos) << run.err;
    EXPECT_EQ(s.folderNames(), std::vector<std::string>{"JAN05.LGD"}) << "a check writes nothing";
}

// The sample league's folder of old week files, loaded and saved once: the record is begun from its
// files, and each bowler's derived weekly pins and games add up to his season in the last file.
TEST(SeasonRecordBegun, TheSampleLeaguesWeeksAddUpToTheSeason) {
    Scenario s;
    League last;
    for (const char* name : {"START.LGD", "SEP04.LGD", "SEP11.LGD", "SEP18.LGD"}) {
        std::ifstream in(std::filesystem::path(VELTRO_EXAMPLES_DIR) / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        s.writeFile(name, bytes);
        if (std::string(name) == "SEP18.LGD") readLeagueBytes(last, bytes);
    }
    const std::string before = s.fileBytes("SEP18.LGD");
    s.keys("{Enter}{Enter}3{Enter}SEP{Enter}25{Enter}").run();
    ASSERT_FALSE(s.fileBytes("SEP25.LGD").empty()) << s.dump();
    EXPECT_EQ(s.fileBytes("SEP18.LGD"), before) << "the old files are only read";

    const std::filesystem::path record = s.folder() / "season.sqlite";
    EXPECT_EQ(
        shellOutput(record,
                    "SELECT kind, week_file FROM events WHERE kind IN ('baseline', 'derived') ORDER BY id"),
        "baseline|START.LGD\nderived|SEP04.LGD\nderived|SEP11.LGD\nderived|SEP18.LGD\n");
    // START.LGD holds no games, so the derived weeks are the whole season.
    int checked = 0;
    for (int t = 0; t <= last.lastTeam; ++t) {
        for (int slot = 1; slot <= last.bowlersPerTeam; ++slot) {
            const ConstSlotFigures b = bowlerFigures(last, t, slot);
            const std::string sql =
                "SELECT sum(pins), sum(games) FROM derived_games WHERE team = " + std::to_string(t) +
                " AND slot = " + std::to_string(slot);
            // Whole numbers, kept as INTEGER.
            EXPECT_EQ(shellOutput(record, sql), std::to_string(static_cast<int>(b.grandTotal())) + "|" +
                                                    std::to_string(static_cast<int>(b.gamesBowled())) + "\n")
                << last.bowlerName[t][slot];
            ++checked;
        }
    }
    EXPECT_EQ(checked, 32);
    const test::ProgramRun run = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(run.out,
              "START.LGD agrees\nSEP04.LGD agrees\nSEP11.LGD agrees\nSEP18.LGD agrees\nSEP25.LGD agrees\n" +
                  std::string(whatTheCheckProves));
    EXPECT_EQ(run.exitStatus, 0);
}

// A save the last run left waiting in the record (killed between the record's commit and the end of
// the save): the next start says, in whole sentences inside its box, whether the week file got there.
TEST_F(SeasonRecordTyped, TheNextStartSaysWhatItFoundOfASaveCutShort) {
    const auto trimmed = [](std::string row) {
        row = row.substr(4, 71);  // inside the box's sides
        row.erase(0, row.find_first_not_of(' '));
        row.erase(row.find_last_not_of(' ') + 1);
        return row;
    };
    // The last save's events and the save itself marked as waiting for their file, as a kill leaves them.
    const std::string waiting =
        "UPDATE events SET pending = 1 WHERE id > (SELECT max(id) FROM events WHERE kind = 'save' AND "
        "id < (SELECT max(id) FROM events WHERE kind = 'save'))";
    struct Case {
        const char* what;
        bool fileThere;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"the file in place", true, "JAN26.LGD was saved before the program stopped: the season record",
         "has it too."},
        {"the file not written", false, "JAN26.LGD was not saved before the program stopped: the season",
         "record leaves it out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(shellOutput(record(), waiting), "");
        if (!c.fileThere) std::filesystem::remove(s.folder() / "JAN26.LGD");
        Scenario again(s.folder());
        again.keys("{Enter}").run();
        EXPECT_EQ(trimmed(again.row(9)), "The last run stopped while saving") << again.dump();
        EXPECT_EQ(trimmed(again.row(11)), c.first) << again.dump();
        EXPECT_EQ(trimmed(again.row(12)), c.second) << again.dump();
        EXPECT_EQ(trimmed(again.row(13)), "");
        again.keys("{Enter}").run();
        EXPECT_EQ(shellOutput(record(), "SELECT count(*) FROM events WHERE pending = 1"), "0\n");
    }
    const test::ProgramRun run = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(run.out,
              "JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD agrees\n" + std::string(whatTheCheckProves));
    EXPECT_EQ(run.exitStatus, 0);
}

// The changes by hand a secretary makes between weeks, each kept as an event with the week file it
// went into, and replayed: a bowler's season pins corrected through Edit Scores, a high game changed,
// the team standings zeroed, then the week saved.
TEST_F(SeasonRecordTyped, CorrectionsHighGamesAndZeroedStandingsAreKeptAndReplayed) {
    {
        Scenario again(s.folder());
        again.keys("{Enter}{Enter}")
            .keys("4{Enter}2{Enter}1{Enter}1{Enter}2{Enter}8{Enter}2000{Enter}5{Enter}")  // Bowler 1.1's pins
            .keys("6{Enter}5{Enter}Tom Tate{Enter}245{Enter}{Esc}")                       // high game 5
            .keys("8{Enter}y")                                                            // zeroed
            .keys("3{Enter}FEB{Enter}02{Enter}")
            .run();
        ASSERT_EQ(again.keysLeft(), 0) << again.dump();
        const League saved = test::savedLeague(again, "FEB02.LGD");
        ASSERT_EQ(bowlerFigures(saved, 0, 1).grandTotal(), 2000) << again.dump();
        ASSERT_EQ(saved.highName[5], "Tom Tate");
        const League before = test::savedLeague(again, "JAN26.LGD");
        ASSERT_GT(teamFigures(before, 0).gamesWon() + teamFigures(before, 1).gamesWon(), 0);
        ASSERT_EQ(teamFigures(saved, 0).gamesWon() + teamFigures(saved, 1).gamesWon(), 0);
    }
    EXPECT_EQ(shellOutput(record(),
                          "SELECT kind, week_file, made <> '' FROM events WHERE id > "
                          "(SELECT max(id) FROM events WHERE week_file = 'JAN26.LGD') "
                          "AND kind IN ('edit', 'high-games', 'zero-standings', 'save') ORDER BY id"),
              "edit|FEB02.LGD|1\nhigh-games|FEB02.LGD|1\nzero-standings|FEB02.LGD|1\nsave|FEB02.LGD|1\n");
    // Each change holds the figure as it was and as it was made.
    EXPECT_EQ(shellOutput(record(),
                          "SELECT c.after FROM changes c JOIN events e ON e.id = c.event "
                          "WHERE e.kind = 'edit' AND e.week_file = 'FEB02.LGD' AND c.after = 2000"),
              "2000.0\n");
    EXPECT_NE(shellOutput(record(),
                          "SELECT count(*) FROM changes c JOIN events e ON e.id = c.event "
                          "WHERE e.kind = 'high-games' AND c.after = 'Tom Tate'"),
              "0\n");

    const test::ProgramRun run = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(run.out,
              "JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD agrees\nJAN26.LGD agrees\nFEB02.LGD agrees\n" +
                  std::string(whatTheCheckProves));
    EXPECT_EQ(run.exitStatus, 0);

    // The week agrees by these events: each one taken out of a copy of the record, the replay no
    // longer makes the file (and the copy as it was still agrees).
    for (const std::string kind : {"none", "edit", "high-games", "zero-standings"}) {
        SCOPED_TRACE(kind);
        const std::filesystem::path copy = s.folder() / "without.sqlite";
        std::filesystem::remove(copy);
        ASSERT_EQ(shellOutput(record(), "VACUUM INTO '" + copy.string() + "'"), "");
        const std::string events =
            "SELECT id FROM events WHERE week_file = 'FEB02.LGD' AND kind = '" + kind + "'";
        ASSERT_EQ(shellOutput(copy, "DELETE FROM changes WHERE event IN (" + events +
                                        "); DELETE FROM events WHERE id IN (" + events + ")"),
                  "");
        std::filesystem::rename(record(), s.folder() / "kept.sqlite");
        std::filesystem::rename(copy, record());
        const test::ProgramRun without = test::runVeltro({"--check-season", s.folder().string()});
        std::filesystem::rename(s.folder() / "kept.sqlite", record());
        const bool differs = without.out.find("FEB02.LGD differs") != std::string::npos;
        EXPECT_EQ(differs, kind != "none") << without.out;
        EXPECT_EQ(without.exitStatus, kind == "none" ? 0 : 1);
    }
}

}  // namespace
}  // namespace veltro
