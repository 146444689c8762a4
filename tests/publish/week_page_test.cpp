// The week on the exported page and in the CSV, against what the secretary printed and typed: the
// recap sheet's lines for the same week, the games won as the standings moved, and a folder without
// the week kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "publish/sample_weeks.h"
#include "support/file_bytes.h"
#include "support/printout.h"
#include "support/run_program.h"

namespace veltro {
namespace {

using test::Scenario;

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The rows of every table of one class inside the week's section: each row's cell texts.
std::vector<std::vector<std::string>> tableRows(const std::string& page, const std::string& cls) {
    const auto start = page.find("<section id=\"week\">");
    const std::string week = page.substr(start, page.find("</section>", start) - start);
    std::vector<std::vector<std::string>> rows;
    const std::regex table("<table class=\"" + cls + "\">([\\s\\S]*?)</table>");
    const std::regex row("<tr[^>]*>(.*?)</tr>");
    const std::regex cell("<t[dh][^>]*>(.*?)</t[dh]>");
    for (auto t = std::sregex_iterator(week.begin(), week.end(), table); t != std::sregex_iterator(); ++t) {
        const std::string body = (*t)[1].str().substr((*t)[1].str().find("<tbody>"));
        for (auto r = std::sregex_iterator(body.begin(), body.end(), row); r != std::sregex_iterator(); ++r) {
            const std::string cells = (*r)[1];
            std::vector<std::string> texts;
            for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator();
                 ++c) {
                texts.push_back(std::regex_replace((*c)[1].str(), std::regex("<[^>]*>"), ""));
            }
            rows.push_back(texts);
        }
    }
    return rows;
}

class SampleWeek : public testing::Test {
protected:
    void SetUp() override {
        // The recap printed straight after the week, as the secretary does before saving is forgotten.
        test::typeSampleWeek(s, {}, "5{Enter}{Enter}");
        ASSERT_FALSE(HasFailure());
    }
    test::ProgramRun exported(const std::string& format, const std::string& file) {
        return test::runVeltro({"--export=" + format, (s.folder() / file).string()});
    }
    Scenario s;
};

// Every line of the recap sheet, team and bowler, appears on the page with the same figures, in order.
TEST_F(SampleWeek, ThePageHoldsTheRecapSheetsLines) {
    const test::Lines lines = test::linesOf(s.printout());
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind("BOWLER", 0) != 0) ++i;
    ASSERT_LT(i, lines.size()) << s.printout();
    std::vector<std::vector<std::string>> printed;
    for (i += 2; i < lines.size() && lines[i].find("SUBS") == std::string::npos; ++i) {
        if (trim(lines[i]).empty() || lines[i].rfind("=====", 0) == 0) continue;
        const std::string name = trim(lines[i].substr(0, 22));
        std::vector<std::string> row{name};
        for (const std::string& w : words(lines[i].substr(22))) row.push_back(w);
        printed.push_back(row);
    }
    ASSERT_EQ(printed.size(), 8U * 5U) << "eight teams of four bowlers";

    const test::ProgramRun run = exported("html", "SEP25.LGD");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::vector<std::vector<std::string>> shown;
    std::string team;
    for (std::vector<std::string> row : tableRows(run.out, "recap")) {
        // The page's team row reads "Team" with no handicap; the sheet prints the team's name there.
        if (row[0] == "Team") {
            row.erase(row.begin() + 1);
            row[0] = printed[shown.size()][0];
        }
        shown.push_back(row);
    }
    EXPECT_EQ(shown, printed);
    // And the games are those typed.
    EXPECT_EQ(shown[1][2], std::to_string(test::sampleWeekGame(0, 0, 0)));
    EXPECT_EQ(shown[39][4], std::to_string(test::sampleWeekGame(7, 3, 2)));

    // The four highs, as the sheet's last lines print them.
    const std::vector<std::vector<std::string>> highs = tableRows(run.out, "highs");
    ASSERT_EQ(highs.size(), 4U);
    for (const auto& h : highs) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string& l) { return l.rfind(h[0], 0) == 0; });
        ASSERT_NE(line, lines.end()) << h[0];
        EXPECT_EQ(trim(line->substr(39, 30)), h[1]);
        EXPECT_EQ(trim(line->substr(69)), h[2]);
    }
}

// Each team's games won on the page are what the week added to its standing.
TEST_F(SampleWeek, TheMatchesWonAreWhatTheStandingsGained) {
    const auto wonBy = [&](const std::string& file) {
        std::map<std::string, double> won;
        const test::ProgramRun run = exported("csv", file);
        std::istringstream in(run.out);
        const std::regex standing("^(?:\xEF\xBB\xBF)?\"standings\",\\d+,\"([^\"]*)\",,([0-9.]+),");
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, standing)) won[m[1]] = std::stod(m[2]);
        }
        return won;
    };
    const std::map<std::string, double> before = wonBy("SEP18.LGD");
    const std::map<std::string, double> after = wonBy("SEP25.LGD");
    ASSERT_EQ(after.size(), 8U);

    const test::ProgramRun run = exported("html", "SEP25.LGD");
    int teams = 0;
    for (const auto& row : tableRows(run.out, "matches")) {
        if (row.size() < 7) continue;  // the line that says who took what
        ++teams;
        EXPECT_DOUBLE_EQ(std::stod(row[6]), after.at(row[1]) - before.at(row[1])) << row[1];
    }
    EXPECT_EQ(teams, 8);
    // Lanes 1 and 2: each game and the series named by its winner, from the typed games' totals.
    EXPECT_NE(run.out.find("Game 1: "), std::string::npos);
}

// The CSV has a row per bowler who bowled, with the three games typed.
TEST_F(SampleWeek, TheCsvHasTheWeeksGamesAsRows) {
    const test::ProgramRun run = exported("csv", "SEP25.LGD");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("\"sex\",\"game1\",\"game2\",\"game3\"\r\n"), std::string::npos);
    const std::string first = "\"game\",,\"Pin Pals\",\"Al Ames\",";
    const auto at = run.out.find(first);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string row = run.out.substr(at, run.out.find("\r\n", at) - at);
    const std::string games = std::to_string(test::sampleWeekGame(0, 0, 0)) + "," +
                              std::to_string(test::sampleWeekGame(0, 0, 1)) + "," +
                              std::to_string(test::sampleWeekGame(0, 0, 2));
    EXPECT_TRUE(row.ends_with("," + games)) << row;
    std::size_t rows = 0;
    for (auto p = run.out.find("\r\n\"game\","); p != std::string::npos;
         p = run.out.find("\r\n\"game\",", p + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, 32U);
    // Every row has the same fourteen cells, so that a spreadsheet reads one table.
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 13) << line;
    }
}

// A week the record took from an old file, and a file with no record at all: the page says the week's
// games are not kept for that file, and the CSV is the table it always was.
TEST_F(SampleWeek, AWeekNotKeptIsSaidSo) {
    const test::ProgramRun taken = exported("html", "SEP18.LGD");
    EXPECT_NE(taken.out.find("The week's games are not kept for SEP18.LGD"), std::string::npos) << taken.out;
    EXPECT_EQ(taken.out.find("<h3>Matches</h3>"), std::string::npos);

    Scenario bare;
    bare.writeFile("SEP18.LGD", test::bytesOfFile(std::filesystem::path(VELTRO_EXAMPLES_DIR) / "SEP18.LGD"));
    const test::ProgramRun none = test::runVeltro({"--export=html", (bare.folder() / "SEP18.LGD").string()});
    EXPECT_EQ(none.exitStatus, 0) << none.err;
    EXPECT_NE(none.out.find("The week's games are not kept for SEP18.LGD"), std::string::npos);
    const test::ProgramRun csv = test::runVeltro({"--export=csv", (bare.folder() / "SEP18.LGD").string()});
    EXPECT_EQ(csv.out.find("game1"), std::string::npos);
    EXPECT_EQ(csv.out.find("\"game\""), std::string::npos);

    // A week file changed by hand since the record wrote it is not the week the record kept.
    League edited;
    readLeagueBytes(edited, s.fileBytes("SEP25.LGD"));
    edited.teamName[0] = "Pin Pals Two";
    s.writeFile("SEP25.LGD", leagueFileBytes(edited));
    const test::ProgramRun changed = exported("html", "SEP25.LGD");
    EXPECT_NE(changed.out.find("The week's games are not kept for SEP25.LGD"), std::string::npos);
    EXPECT_NE(changed.out.find("Pin Pals Two"), std::string::npos);
}

}  // namespace
}  // namespace veltro
