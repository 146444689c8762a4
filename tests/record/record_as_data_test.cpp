// The season record read as data by the programs a secretary has at hand: the sqlite3 shell and
// Python's sqlite3, on a league whose names have accents. Names come back as typed, whole numbers as
// INTEGER, the season per bowler as the standing sheet has it, and the questions docs/season-record.md
// gives as examples answer as it says.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "platform/season_database.h"
#include "record/record_store.h"
#include "support/league_builder.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;
namespace fs = std::filesystem;

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string shell(const fs::path& db, const std::string& sql) {
    return commandOutput("sqlite3 -batch -separator '|' " + quoted(db.string()) + " " + quoted(sql));
}

// The same question through Python's sqlite3, its rows printed as the shell prints them.
std::string python(const fs::path& db, const std::string& sql) {
    const std::string script =
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "for row in db.execute(sys.argv[2]):\n"
        "    print('|'.join('' if v is None else str(v) for v in row))\n";
    return commandOutput("python3 -c " + quoted(script) + " " + quoted(db.string()) + " " + quoted(sql));
}

// The questions of the documentation's examples, in its order: each ```sql block of its section.
std::vector<std::string> documentedQuestions() {
    std::ifstream in(fs::path(VELTRO_DOCS_DIR) / "season-record.md");
    std::vector<std::string> out;
    std::string line;
    bool inSection = false;
    bool inBlock = false;
    std::string block;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line.find("The record as data") != std::string::npos;
        if (!inSection) continue;
        if (line == "```sql") {
            inBlock = true;
            block.clear();
        } else if (inBlock && line == "```") {
            inBlock = false;
            out.push_back(block);
        } else if (inBlock) {
            block += line + "\n";
        }
    }
    return out;
}

// José Müller and Renée Çelik in code page 437, as the data files keep them.
const std::string jose = "Jos\x82 M\x81ller";
const std::string renee =
    "Ren\x82"
    "e \x80"
    "elik";

League accentedLeague() {
    League lg = test::twoSeasonedTeams();
    lg.bowlerName[0][1] = jose;
    lg.bowlerName[1][2] = renee;
    return lg;
}

// Two weeks: in the first Bowler 1.2 is absent (the league's absentee policy gives the games), in the
// second everyone bowls.
constexpr const char* twoWeeks =
    "{Enter}{Enter}"
    "1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}Y"
    "{Enter}150{Enter}160{Enter}170{Enter}A{Enter}Y"
    "{Enter}180{Enter}190{Enter}200{Enter}155{Enter}165{Enter}175{Enter}Y"
    "3{Enter}JAN{Enter}12{Enter}"
    "1{Enter}y{Enter}Jan 19{Enter}y{Enter}1{Enter}2{Enter}Y"
    "{Enter}201{Enter}202{Enter}203{Enter}171{Enter}172{Enter}173{Enter}Y"
    "{Enter}161{Enter}162{Enter}163{Enter}181{Enter}182{Enter}183{Enter}Y"
    "3{Enter}JAN{Enter}19{Enter}";

class RecordAsData : public ::testing::Test {
protected:
    void SetUp() override {
        s.withLeagueFile("JAN05.LGD", accentedLeague());
        ASSERT_EQ(test::runVeltro({"--set-rules", "--absentee=average-10", s.folder().string()}).exitStatus,
                  0);
        s.keys(twoWeeks).run();
        ASSERT_EQ(s.keysLeft(), 0) << s.dump();
        ASSERT_FALSE(s.fileBytes("JAN19.LGD").empty()) << s.dump();
    }
    fs::path record() const { return s.folder() / "season.sqlite"; }
    Scenario s;
};

TEST_F(RecordAsData, NamesComeBackAsTypedAndWholeNumbersAsIntegers) {
    const std::string names =
        "SELECT name FROM bowlers WHERE event = (SELECT event FROM season_start) ORDER BY team, slot";
    const std::string typed = "José Müller\nBowler 1.2\nBowler 2.1\nRenée Çelik\n";
    EXPECT_EQ(shell(record(), names), typed);
    EXPECT_EQ(python(record(), names), typed);
    const std::string types =
        "SELECT DISTINCT typeof(game1), typeof(series), typeof(handicap) FROM week_games "
        "UNION ALL SELECT DISTINCT typeof(games), typeof(pins), typeof(average) FROM season_bowlers";
    EXPECT_EQ(shell(record(), types), "integer|integer|integer\ninteger|integer|integer\n");
    // In the tables too: a whole number is an INTEGER, a fraction (the handicap percentage) a REAL.
    EXPECT_EQ(shell(record(), "SELECT DISTINCT typeof(pins), typeof(games) FROM bowlers"),
              "integer|integer\n");
    EXPECT_EQ(shell(record(), "SELECT DISTINCT typeof(handicap_percent) FROM rules"), "real\n");
    // The program reads its own text back as it wrote it: the week files agree with the replay.
    const test::ProgramRun check = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    EXPECT_EQ(check.out.rfind("JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD agrees\n", 0), 0u) << check.out;
}

TEST_F(RecordAsData, TheDocumentedQuestionsAnswerThroughTheShellAndPython) {
    const std::vector<std::string> questions = documentedQuestions();
    const std::vector<std::string> answers = {
        // A bowler's game log.
        "JAN12.LGD|Jan 12|150|160|170|480\nJAN19.LGD|Jan 19|201|202|203|606\n",
        // Who was absent when.
        "Jan 12|1|Bowler 1.2\n",
        // The week's highs.
        "Jan 12|game|Bowler 2.1|200\nJan 12|series|Bowler 2.1|570\nJan 19|game|José Müller|203\n"
        "Jan 19|series|José Müller|606\n",
        // A team's series by week.
        "Jan 12|1065\nJan 19|1032\n",
        // The averages' course, from the three games each began with.
        "Jan 12|Bowler 1.2|160\nJan 19|Bowler 1.2|166\nJan 12|Bowler 2.1|177\nJan 19|Bowler 2.1|172\n"
        "Jan 12|José Müller|157\nJan 19|José Müller|172\nJan 12|Renée Çelik|167\nJan 19|Renée Çelik|172\n",
    };
    ASSERT_EQ(questions.size(), answers.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE(questions[i]);
        EXPECT_EQ(shell(record(), questions[i]), answers[i]);
        EXPECT_EQ(python(record(), questions[i]), answers[i]);
    }
}

// Every bowler's games, pins and average in season_bowlers are the week file's (the standing sheet's),
// the games and pins the league began with included.
TEST_F(RecordAsData, TheSeasonPerBowlerIsTheStandingSheets) {
    League lg;
    readLeagueBytes(lg, s.fileBytes("JAN19.LGD"));
    std::string expected;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        for (int slot = 1; slot <= lg.bowlersPerTeam; ++slot) {
            const ConstSlotFigures f = bowlerFigures(lg, t, slot);
            const int games = static_cast<int>(f.gamesBowled());
            const int pins = static_cast<int>(f.grandTotal());
            expected += std::to_string(t + 1) + "|" + recordTextOf(lg.bowlerName[t][slot]) + "|" +
                        std::to_string(games) + "|" + std::to_string(pins) + "|" +
                        std::to_string(static_cast<int>(f.average())) + "\n";
        }
    }
    EXPECT_EQ(shell(record(),
                    "SELECT team, name, games, pins, average FROM season_bowlers WHERE sub = 0 "
                    "ORDER BY team, (SELECT slot FROM bowlers b WHERE b.name = season_bowlers.name LIMIT 1)"),
              expected);
}

// A record of version 5 kept its names as code page 437 bytes: the next opening for writing converts
// them, and the replay still agrees with the week files.
TEST_F(RecordAsData, ARecordOfVersion5IsConvertedToUtf8) {
    {
        SeasonDatabase db(record(), SeasonDatabase::Mode::readWrite);
        for (const char* table : {"bowlers", "games", "marks", "derived_games"}) {
            for (const std::string& name : {jose, renee}) {
                Statement u(db, std::string("UPDATE ") + table + " SET name = ?1 WHERE name = ?2");
                u.bindUtf8(1, name).bindUtf8(2, recordTextOf(name)).run();
            }
        }
        db.exec("DROP VIEW week_marks; DROP VIEW week_highs; PRAGMA user_version = 5");
    }
    EXPECT_NE(python(record(), "SELECT name FROM bowlers").find("Could not decode"), std::string::npos)
        << "the record as version 5 left it";
    const test::ProgramRun check = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    EXPECT_EQ(check.out.rfind("JAN05.LGD agrees\nJAN12.LGD agrees\nJAN19.LGD agrees\n", 0), 0u) << check.out;
    EXPECT_EQ(shell(record(), "PRAGMA user_version"), std::to_string(seasonRecordVersion) + "\n");
    EXPECT_EQ(python(record(), "SELECT DISTINCT name FROM games ORDER BY name"),
              "Bowler 1.2\nBowler 2.1\nJosé Müller\nRenée Çelik\n");
    EXPECT_EQ(shell(record(), "SELECT name FROM week_marks"), "Bowler 1.2\n");
}

// A record of version 6 kept no standing figures: climbing to this version it takes them from the
// season replayed, so season_bowlers gives what it gives a record that kept them from its saves.
TEST_F(RecordAsData, ARecordOfVersion6TakesTheStandingFiguresFromTheReplay) {
    const std::string bowlers =
        "SELECT team, sub, name, weeks, games, pins, average, derived, handicap FROM season_bowlers "
        "ORDER BY team, sub, name";
    const std::string kept = shell(record(), bowlers);
    ASSERT_NE(kept.find("José Müller|"), std::string::npos) << kept;
    {
        SeasonDatabase db(record(), SeasonDatabase::Mode::readWrite);
        db.exec("DROP VIEW season_bowlers; DROP TABLE standing_figures; PRAGMA user_version = 6");
    }
    const test::ProgramRun check = test::runVeltro({"--check-season", s.folder().string()});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    EXPECT_EQ(shell(record(), "PRAGMA user_version"), std::to_string(seasonRecordVersion) + "\n");
    EXPECT_EQ(shell(record(), "SELECT DISTINCT file FROM standing_figures ORDER BY file"),
              "JAN12.LGD\nJAN19.LGD\n");
    EXPECT_EQ(shell(record(), bowlers), kept);
}

}  // namespace
}  // namespace veltro
