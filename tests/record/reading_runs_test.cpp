// The runs that only read the season record (--explain, --show-rules, --export) leave an older record
// as it was, version and tables, and read it as this program reads a current one; and the weeks the
// record only took from the folder's files are explained as far as their files go.
#include <gtest/gtest.h>

#include <string>

#include "editing/edit_flow.h"
#include "platform/season_database.h"
#include "publish/sample_weeks.h"
#include "record/figure_explanation.h"
#include "record/record_store.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

int versionOf(const std::filesystem::path& folder) {
    SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readOnly);
    return db.userVersion();
}

bool hasTable(const std::filesystem::path& folder, const std::string& name) {
    SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readOnly);
    Statement s(db, "SELECT count(*) FROM sqlite_master WHERE name = ?1");
    s.bind(1, name);
    return s.step() && s.integer(0) == 1;
}

TEST(ReadingRuns, AnOlderRecordIsReadAsItIsAndKeepsItsVersion) {
    test::Scenario s;
    test::typeSampleWeek(s);
    ASSERT_FALSE(testing::Test::HasFailure());
    const std::string folder = s.folder().string();
    const std::string week = (s.folder() / "SEP25.LGD").string();
    const auto runs = [&] {
        return std::vector<test::ProgramRun>{test::runVeltro({"--explain", week, "Al Ames", "series"}),
                                             test::runVeltro({"--show-rules", folder}),
                                             test::runVeltro({"--export=html", week})};
    };
    const std::vector<test::ProgramRun> current = runs();
    for (const test::ProgramRun& r : current) ASSERT_EQ(r.exitStatus, 0) << r.err;

    // The record as the version before the corrections of saved weeks left it.
    {
        SeasonDatabase db(seasonRecordIn(s.folder()), SeasonDatabase::Mode::readWrite);
        db.exec("DROP VIEW week_games; DROP TABLE corrected_files; DROP TABLE corrections");
        db.setUserVersion(4);
    }
    const std::vector<test::ProgramRun> older = runs();
    for (std::size_t i = 0; i < older.size(); ++i) {
        EXPECT_EQ(older[i].exitStatus, 0) << older[i].err;
        EXPECT_EQ(older[i].out, current[i].out) << "the same figures from the older record";
    }
    EXPECT_EQ(versionOf(s.folder()), 4);
    EXPECT_FALSE(hasTable(s.folder(), "corrections"));

    // A run that writes brings it up to date, as before.
    EXPECT_EQ(test::runVeltro({"--set-rules", "--absentee=average-10", folder}).exitStatus, 0);
    EXPECT_EQ(versionOf(s.folder()), seasonRecordVersion);
}

// SEP18.LGD was bowled before the record began: the record took it as it stood, so its averages,
// handicaps and standings are explained and its games are said to be unknown.
TEST(ReadingRuns, AWeekTakenFromItsFileIsExplainedAsFarAsTheFileGoes) {
    test::Scenario s;
    test::typeSampleWeek(s);
    const auto explain = [&](const std::string& name, const std::string& figure) {
        return explainFigureRun({"SEP18.LGD", name, figure}, s.folder());
    };
    const ExplanationOutcome average = explain("Al Ames", "average");
    EXPECT_EQ(average.exitStatus, 0) << average.err;
    EXPECT_EQ(average.out.rfind("Average ", 0), 0U) << average.out;
    const ExplanationOutcome series = explain("Al Ames", "series");
    EXPECT_EQ(series.exitStatus, 0) << series.err;
    EXPECT_EQ(
        series.out,
        "Series in SEP18: not known: SEP18.LGD was taken into the season record as it stood, and a week "
        "file keeps the season's totals, not the week's games\n");
    const ExplanationOutcome standing = explain("Pin Pals", "standing");
    EXPECT_EQ(standing.exitStatus, 0) << standing.err;
    EXPECT_EQ(standing.out.rfind("Standing: place ", 0), 0U) << standing.out;
    EXPECT_EQ(explain("Pin Pals", "games-won").out.rfind("Games won in SEP18: not known: ", 0), 0U);
}

// Nan New takes Di Dale's place through Edit Scores (the name, the season's figures cleared) and
// bowls her first week: her figures are explained from her own games, with none of Di's and no change
// by hand of hers.
TEST(ReadingRuns, ANewcomersFiguresStartAtHerFirstWeek) {
    const std::string toDiDale = std::string(test::toEditMenu) + "2{Enter}2{Enter}1{Enter}";
    const std::string diDaleAgain = "2{Enter}2{Enter}1{Enter}2{Enter}";
    const std::string newcomer = toDiDale + "1{Enter}Nan New{Enter}" + diDaleAgain + "7{Enter}0{Enter}" +
                                 diDaleAgain + "5{Enter}0{Enter}" + diDaleAgain + "8{Enter}0{Enter}" +
                                 diDaleAgain + "6{Enter}0{Enter}";
    std::string week = std::string(test::leaveAndSave) +
                       "1{Enter}y{Enter}Jan 12{Enter}{Enter}2{Enter}1{Enter}3{Enter}4{Enter}Y{Enter}" +
                       "35{Enter}150{Enter}160{Enter}170{Enter}";
    // Ed Eton and Flo Ford, then the other three teams, each of three bowlers.
    for (int b = 0; b < 2; ++b) week += "140{Enter}150{Enter}160{Enter}";
    week += "Y";
    for (int t = 0; t < 3; ++t) {
        week += "{Enter}";
        for (int b = 0; b < 3; ++b) week += "150{Enter}150{Enter}150{Enter}";
        week += "Y";
    }
    week += "3{Enter}JAN{Enter}12{Enter}";
    test::Scenario s;
    test::runFrom(s, newcomer + week);
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    ASSERT_FALSE(s.fileBytes("JAN12.LGD").empty()) << s.dump();
    const ExplanationOutcome said = explainFigureRun({"JAN12.LGD", "Nan New", ""}, s.folder());
    ASSERT_EQ(said.exitStatus, 0) << said.err;
    EXPECT_EQ(said.out.rfind("Average 160 = 480 pins / 3 games, rounded down, week JAN12\n", 0), 0U)
        << said.out;
    EXPECT_EQ(said.out.find("by hand"), std::string::npos) << said.out;
    EXPECT_NE(said.out.find("Series 480 in JAN12 = 150 + 160 + 170"), std::string::npos) << said.out;
}

// A record that holds rules and no week yet says so, naming no file.
TEST(ReadingRuns, ARecordWithNoWeekSaysSo) {
    test::Scenario s;
    s.withLeagueFile("START.LGD", test::sampleLeague());
    ASSERT_EQ(test::runVeltro({"--set-rules", "--absentee=average-10", s.folder().string()}).exitStatus, 0);
    const ExplanationOutcome said = explainFigureRun({"", "Al Ames", ""}, s.folder());
    EXPECT_EQ(said.exitStatus, 2);
    EXPECT_EQ(said.err, "veltro5: the season record holds no week yet\n");
}

}  // namespace
}  // namespace veltro
