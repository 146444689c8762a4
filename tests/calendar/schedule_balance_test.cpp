// The balance of a lane schedule as the secretary sees it, run as a shell runs the program: the table
// of --show-schedule --balance against counts made here from the weeks it prints, the schedule made
// again from week 10 after a team dropped out, and a position round bowled keeping its pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "books/schedule.h"
#include "league/data_file.h"
#include "league/season_order.h"
#include "record/schedule_store.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/scenario.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;
using test::LeagueBuilder;
using test::runVeltro;

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The pairings of a printed week, "3 2027-01-19  1-2 Team 1 v Team 4  3-4 ...": lane pair and names.
struct Printed {
    int pair;
    std::string a, b;
};
std::vector<Printed> pairingsOf(const std::string& line) {
    std::vector<Printed> out;
    static const std::regex pairing(R"(  (\d+)-\d+ (.+?) v (.+?)(?=  \d+-\d+ |$))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), pairing); it != std::sregex_iterator();
         ++it)
        out.push_back({(std::stoi((*it)[1]) - 1) / 2, (*it)[2], (*it)[3]});
    return out;
}

// The numbers after a team's name on its row of a table, "3 Team 3       7  7 ...".
std::vector<std::string> rowOf(const std::vector<std::string>& lines, std::size_t from,
                               const std::string& team) {
    for (std::size_t at = from; at < lines.size(); ++at) {
        if (lines[at].starts_with(team + " ")) {
            std::istringstream in(lines[at].substr(22));
            std::vector<std::string> cells;
            for (std::string cell; in >> cell;) cells.push_back(cell);
            return cells;
        }
    }
    return {};
}

// Nine weeks of a league of ten teams saved a week apart from 2027-01-05, each file with the games the
// week bowled; the ninth is the league as it stands.
void saveNineWeeks(const fs::path& folder, const League& league) {
    for (int week = 1; week <= 9; ++week) {
        League lg = league;
        const int day = *dayOfDate("2027-01-05") + 7 * (week - 1);
        lg.dateBowled = isoDay(day);
        for (int t = 0; t <= lg.lastTeam; ++t)
            teamFigures(lg, t).gamesBowled() = static_cast<single>(4 * week);
        writeFile(folder / (monthOfDay(day) + dayOfMonth(day) + ".LGD"), leagueFileBytes(lg));
    }
}

TEST(ScheduleBalance, TheTableCountsWhatThePrintedWeeksShow) {
    test::TempFolder f;
    const League lg = LeagueBuilder().name("Balance Eight").teams(8, 2).buildNamed();
    writeFile(f.path() / "START.LGD", leagueFileBytes(lg));
    const test::ProgramRun made =
        runVeltro({"--schedule", "--weeks=28", "--first-date=2027-01-05", f.path().string()});
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    const test::ProgramRun shown = runVeltro({"--show-schedule", "--balance", f.path().string()});
    ASSERT_EQ(shown.exitStatus, 0) << shown.err;
    const std::vector<std::string> lines = linesOf(shown.out);
    ASSERT_GT(lines.size(), 28U);

    std::map<std::string, std::vector<int>> onPair;
    std::map<std::string, std::map<std::string, int>> met;
    for (std::size_t at = 0; at < 28; ++at) {
        for (const Printed& p : pairingsOf(lines[at])) {
            for (const std::string& t : {p.a, p.b}) {
                onPair[t].resize(4, 0);
                ++onPair[t][p.pair];
            }
            ++met[p.a][p.b];
            ++met[p.b][p.a];
        }
    }
    ASSERT_EQ(onPair.size(), 8U) << shown.out;
    const std::size_t visits =
        std::find(lines.begin(), lines.end(), "Visits to each pair of lanes") - lines.begin();
    const std::size_t meetings =
        std::find(lines.begin(), lines.end(), "Meetings with each opponent") - lines.begin();
    ASSERT_LT(visits, meetings) << shown.out;
    EXPECT_EQ(lines[visits + 1].substr(22), "   1-2   3-4   5-6   7-8   bye  spread");
    for (int t = 1; t <= 8; ++t) {
        const std::string team = "Team " + std::to_string(t);
        SCOPED_TRACE(team);
        const std::vector<std::string> row = rowOf(lines, visits, std::to_string(t) + " " + team);
        ASSERT_EQ(row.size(), 6U);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(row[p], std::to_string(onPair[team][p]));
        EXPECT_EQ(row[4], "0");  // no bye with eight teams
        const auto [low, high] = std::minmax_element(onPair[team].begin(), onPair[team].end());
        EXPECT_EQ(row[5], std::to_string(*high - *low));
        EXPECT_LE(*high - *low, 1) << "28 weeks are four round robins: seven visits to each pair";

        const std::vector<std::string> meets = rowOf(lines, meetings, std::to_string(t) + " " + team);
        ASSERT_EQ(meets.size(), 9U);
        for (int o = 1; o <= 8; ++o) {
            EXPECT_EQ(meets[o - 1], o == t ? "-" : std::to_string(met[team]["Team " + std::to_string(o)]));
            if (o != t) {
                EXPECT_EQ(met[team]["Team " + std::to_string(o)], 4) << "four round robins";
            }
        }
        EXPECT_EQ(meets[8], "0");
    }
    EXPECT_NE(
        shown.out.find("Every team's visits to the pairs of lanes are within one of each other, over the "
                       "28 weeks and over each full round robin."),
        std::string::npos)
        << shown.out;
    // Without --balance the weeks alone, as before; the sheet has the table after the weeks.
    const test::ProgramRun plain = runVeltro({"--show-schedule", f.path().string()});
    EXPECT_EQ(plain.out, shown.out.substr(0, plain.out.size()));
    EXPECT_EQ(linesOf(plain.out).size(), 28U);
    const std::string printed = test::bytesOfFile(f.path() / "PRINTER.TXT");
    EXPECT_NE(printed.find("\r\n\r\nVisits to each pair of lanes\r\n"), std::string::npos) << printed;
}

TEST(ScheduleBalance, MadeAgainFromWeekTenAfterATeamDroppedOut) {
    test::TempFolder f;
    League lg = LeagueBuilder().name("Drop Ten").teams(10, 2).buildNamed();
    ScheduleRequest r;
    r.weeks = 20;
    r.firstDay = *dayOfDate("2027-01-05");
    r.positionWeeks = {20};
    const Schedule first = makeSchedule(lg, r).schedule;
    writeSchedule(f.path(), first);
    // Team 7 leaves after week 9: its bowlers are taken off.
    saveNineWeeks(f.path(), lg);
    {
        League now = lg;
        for (std::string& name : now.bowlerName[6]) name.clear();
        now.dateBowled = "2027-03-02";
        for (int t = 0; t <= now.lastTeam; ++t) teamFigures(now, t).gamesBowled() = 36;
        writeFile(f.path() / "MAR02.LGD", leagueFileBytes(now));
    }
    const test::ProgramRun run = runVeltro({"--schedule", "--from-week=10", f.path().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    const auto kept = readSchedule(f.path());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->weeks.size(), 20U);
    for (int w = 0; w < 9; ++w) {
        EXPECT_EQ(kept->weeks[w].lanes, first.weeks[w].lanes) << "week " << w + 1;
        EXPECT_EQ(kept->weeks[w].day, first.weeks[w].day);
    }
    EXPECT_TRUE(kept->weeks[19].positionRound) << "the position round kept";
    std::map<std::pair<int, int>, int> meetings;
    for (int w = 9; w < 19; ++w) {
        const ScheduledWeek& week = kept->weeks[w];
        EXPECT_EQ(isoDay(week.day), isoDay(first.weeks[w].day)) << "the dates kept";
        ASSERT_EQ(week.lanes.size(), 10U);
        // Team 7 is the bye: on the lanes after the four pairs that bowl, with the team left over.
        EXPECT_TRUE(week.lanes[8] == 6 || week.lanes[9] == 6) << "week " << w + 1;
        for (std::size_t lane = 0; lane < 8; lane += 2)
            ++meetings[{std::min(week.lanes[lane], week.lanes[lane + 1]),
                        std::max(week.lanes[lane], week.lanes[lane + 1])}];
    }
    // Ten weeks of nine teams: a round robin and one week more, so no two teams meet more than twice.
    for (const auto& [pair, n] : meetings) EXPECT_LE(n, 2) << pair.first + 1 << " v " << pair.second + 1;
    // The whole season printed, the weeks kept included.
    const std::vector<std::string> lines = linesOf(run.out);
    EXPECT_EQ(lines[0], scheduleLine(lg, first.weeks[0]));
    EXPECT_EQ(lines[8], scheduleLine(lg, first.weeks[8]));

    // A week bowled cannot be made again.
    const test::ProgramRun refused = runVeltro({"--schedule", "--from-week=9", f.path().string()});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find("week 9 is bowled already"), std::string::npos) << refused.err;
    const test::ProgramRun none = runVeltro({"--schedule", "--from-week=x", f.path().string()});
    EXPECT_EQ(none.exitStatus, 2);
}

TEST(ScheduleBalance, APositionRoundBowledKeepsItsPairs) {
    const League lg = LeagueBuilder().name("Position Four").teams(4, 2).buildNamed();
    ScheduleRequest r;
    r.weeks = 3;
    r.firstDay = *dayOfDate("2027-01-05");
    r.positionWeeks = {1};
    test::Scenario s;
    s.withLeagueFile("START.LGD", lg);
    writeSchedule(s.folder(), makeSchedule(lg, r).schedule);
    // Week 1 on the date offered, the pairs typed in place of the ones the standings offer (Team 2 v
    // Team 1, Team 4 v Team 3), each bowler's handicap and three games, saved.
    std::string keys = "{Enter}{Enter}1{Enter}{Enter}y{Enter}";
    for (int team : {2, 1, 4, 3}) keys += std::to_string(team) + "{Enter}";
    keys += "Y";
    for (int lane = 0; lane < 4; ++lane) {
        keys += "{Enter}";
        for (int b = 0; b < 2; ++b) {
            keys += "0{Enter}";
            for (int g = 0; g < 3; ++g) keys += std::to_string(150 + 10 * lane + g) + "{Enter}";
        }
        keys += "Y";
    }
    s.keys(keys + "3{Enter}JAN{Enter}05{Enter}").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();

    const test::ProgramRun shown = runVeltro({"--show-schedule", s.folder().string()});
    ASSERT_EQ(shown.exitStatus, 0) << shown.err;
    EXPECT_EQ(linesOf(shown.out)[0], "1 2027-01-05  1-2 Team 2 v Team 1  3-4 Team 4 v Team 3") << shown.out;

    // Made again from week 2, the schedule keeps the pairs week 1 was bowled on.
    const test::ProgramRun again = runVeltro({"--schedule", "--from-week=2", s.folder().string()});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    const auto kept = readSchedule(s.folder());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->weeks[0].positionRound);
    EXPECT_EQ(kept->weeks[0].lanes, (std::vector<int16>{1, 0, 3, 2}));
}

}  // namespace
}  // namespace veltro
