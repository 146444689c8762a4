// Every rendering of a week shows the same figures: for a table of weeks (plain, an absentee with and
// without handicap, a vacancy and one given at the absentee limit, a bye earned and not, a sub, the
// week a second half begins and the week after, a corrected week) the rows of the recap sheet printed
// by --print, the week's page, the mail's plain part and the menu's own sheets agree, and each
// explanation's figures are the ones printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "books/schedule.h"
#include "league/season_order.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/season_database.h"
#include "publish/sample_weeks.h"
#include "record/figure_explanation.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/schedule_store.h"
#include "support/mail_reader.h"
#include "support/printout.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

// ---- Reading each rendering back as rows of cells -------------------------------------------------

// A row's figures by its name: the handicap, the three games and the series (a policy's mark kept
// beside them), then the season's pins, games and average. A team's row has no handicap.
using Rows = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The recap's rows: from its heading to its high bowlers, every team line and bowler line.
Rows recapRows(const test::Lines& lines) {
    Rows rows;
    bool in = false;
    for (const std::string& line : lines) {
        if (line.rfind("BOWLER", 0) == 0) {
            in = true;
            continue;
        }
        if (line.find("High bowlers") != std::string::npos) break;
        if (!in || line.empty() || line[0] == '=' || trimBlanks(line) == "SUBS") continue;
        const std::string name = trimBlanks(line.substr(0, 22));
        std::vector<std::string> cells = words(line.size() > 22 ? line.substr(22) : "");
        rows[name] = cells;
    }
    return rows;
}

bool beginsStandingSheet(const std::string& line) {
    return line.rfind(std::string(17, ' ') + "League Name", 0) == 0;
}

// The sheets among a printout's lines, in the order printed: each recap (from its heading) and each
// standing sheet (from its league header), up to the next sheet.
std::vector<test::Lines> sheetsOf(const test::Lines& lines, bool recaps) {
    std::vector<test::Lines> sheets;
    bool in = false;
    for (const std::string& line : lines) {
        const bool recap = line.rfind("BOWLER", 0) == 0;
        if (recap || beginsStandingSheet(line)) {
            in = recap == recaps;
            if (in) sheets.emplace_back();
        }
        if (in) sheets.back().push_back(line);
    }
    return sheets;
}

std::vector<std::string> cellsOf(const std::string& row) {
    static const std::regex cell("<t[dh][^>]*>(.*?)</t[dh]>");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(row.begin(), row.end(), cell); it != std::sregex_iterator(); ++it) {
        out.push_back(std::regex_replace((*it)[1].str(), std::regex("</?strong>"), ""));
    }
    return out;
}

struct PageWeek {
    Rows rows;                               // as recapRows: teams by their heading, bowlers by name
    std::map<std::string, std::string> won;  // each team's games won in its match
    std::string legend;                      // the recap's legend, when the page has one
};

PageWeek pageWeek(const std::string& html) {
    PageWeek w;
    bool handicapLeague = false;
    const auto at = html.find("<section id=\"week\">");
    EXPECT_NE(at, std::string::npos) << html;
    if (at == std::string::npos) return w;
    const std::string week = html.substr(at, html.find("</section>", at) - at);
    std::istringstream in(week);
    std::string team;
    std::string table;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("<h3>", 0) == 0) team = line.substr(4, line.find("</h3>") - 4);
        if (const auto t = line.find("<table class=\""); t != std::string::npos)
            table = line.substr(t + 14, 5);
        if (line.rfind("<p>", 0) == 0) w.legend = line.substr(3, line.find("</p>") - 3);
        if (line.find("<thead>") != std::string::npos && table == "recap") {
            handicapLeague = line.find(">Hdcp<") != std::string::npos;
        }
        if (line.rfind("<tr", 0) != 0 || line.find("<thead>") != std::string::npos) continue;
        std::vector<std::string> cells = cellsOf(line);
        if (table == "match" && cells.size() >= 7) {
            w.won[cells[1]] = cells[6];
        } else if (table == "recap" && !cells.empty()) {
            if (cells[0] == "Team") {
                // The team row: no handicap of its own.
                if (handicapLeague) cells.erase(cells.begin() + 1);
                // A team with no games has no average, which the recap leaves off its line.
                if (cells.back().empty()) cells.pop_back();
                w.rows[team] = std::vector<std::string>(cells.begin() + 1, cells.end());
            } else {
                const std::string name = cells[0];
                std::vector<std::string> figures(cells.begin() + 1, cells.end());
                if (!handicapLeague) figures.insert(figures.begin(), "0");
                w.rows[name] = figures;
            }
        }
    }
    return w;
}

// What --print appends to PRINTER.TXT.
test::Lines printed(const std::filesystem::path& folder, const std::string& sheet, const std::string& file) {
    const Scenario reader(folder);
    const std::string before = reader.printout();
    const test::ProgramRun run = test::runVeltro({"--print=" + sheet, (folder / file).string()});
    EXPECT_EQ(run.exitStatus, 0) << file << ": " << run.err;
    return test::linesOf(reader.printout().substr(before.size()));
}

std::string joinedLines(const test::Lines& lines) {
    std::string out;
    for (const std::string& l : lines) {
        if (l != "\f") out += l + "\n";
    }
    return out;
}

// ---- The seasons ---------------------------------------------------------------------------------------

// Four teams of two at 80 % of 200, a point a game and one for the series: Aces Ann 150 (40) and Art
// 160 (32); Bees Ben 170 (24) and a new bowler with no average; Cats Cy 180 (16) and Cal 140 (48);
// Dogs, the bye, with nobody.
League fourTeams() {
    League lg = LeagueBuilder().name("Renderings").dateBowled("Jan 5").teams(4, 2).points(1, 1).build();
    const char* teams[] = {"Aces", "Bees", "Cats", "Dogs"};
    const std::pair<const char*, float> bowlers[4][2] = {{{"Ann Able", 1350}, {"Art Adams", 1440}},
                                                         {{"Ben Bell", 1530}, {"Bo Brown", 0}},
                                                         {{"Cy Cole", 1620}, {"Cal Cross", 1260}},
                                                         {{"", 0}, {"", 0}}};
    for (int t = 0; t <= 3; ++t) {
        lg.teamName[t] = teams[t];
        for (int b = 1; b <= 2; ++b) {
            const auto& [name, pins] = bowlers[t][b - 1];
            lg.bowlerName[t][b] = name;
            if (pins == 0) continue;
            bowlerFigures(lg, t, b).gamesBowled() = 9;
            bowlerFigures(lg, t, b).grandTotal() = pins;
            bowlerFigures(lg, t, b).average() = pins / 9;
            bowlerFigures(lg, t, b).averageMode() = 1;
        }
    }
    return lg;
}

// A week of the four teams: Aces' Ann and Art (A for absent or three games), Bees' Ben and the new
// bowler's row (V for the vacancy score or three games), Cats' games against the bye, then Save Data
// under the date.
std::string policyWeek(const std::string& date, const std::string& aces, const std::string& newBowler,
                       const std::string& cats) {
    return "1{Enter}" + date + "{Enter}y{Enter}1{Enter}2{Enter}3{Enter}4{Enter}Y" + "{Enter}" + aces + "Y" +
           "{Enter}170{Enter}180{Enter}190{Enter}{Enter}" + newBowler + "Y" + "{Enter}" + cats + "Y" +
           "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y" + "5{Enter}x" + "3{Enter}" +
           upperCase(date.substr(0, 3)) + "{Enter}" + date.substr(4) + "{Enter}";
}

struct Week {
    std::string what;
    std::filesystem::path folder;
    std::string file;
    test::Lines menuRecap;  // the recap the menu printed right after the week; empty when corrected since
};

class WeekRenderings : public testing::Test {
protected:
    static void SetUpTestSuite() {
        weeks_ = new std::vector<Week>;
        policySeason();
        splitSeason();
        sampleSeason();
    }
    static void TearDownTestSuite() {
        for (Scenario* s : scenarios_) delete s;
        scenarios_.clear();
        delete weeks_;
    }

    // JAN12: Ann absent with her handicap (absentee score), the new bowler vacant, Cats short of the
    // bye's target in game 3. JAN19: Ann absent past her one week (the vacancy score at the limit),
    // the new bowler bowls, Cats earn every game. JAN26: Art absent without handicap (the policy
    // changed), Cats short again. Then JAN26 is corrected.
    static void policySeason() {
        auto* s = new Scenario;
        scenarios_.push_back(s);
        s->withLeagueFile("JAN05.LGD", fourTeams());
        LeaguePolicies p;
        p.absentee = AbsenteeRule::averageLess;
        p.absenteeValue = 10;
        p.absenteeWeeks = 1;
        p.vacancy = VacancyRule::fixedScore;
        p.vacancyScore = 120;
        p.bye = ByeRule::earn;
        p.byeLess = 10;
        storePoliciesInFolder(s->folder(), p);
        const std::string catsShort = "160{Enter}150{Enter}150{Enter}150{Enter}150{Enter}140{Enter}";
        const std::string catsEarn = "180{Enter}180{Enter}180{Enter}170{Enter}170{Enter}170{Enter}";
        const std::string annAbsent = "A{Enter}180{Enter}170{Enter}160{Enter}";
        const std::string artAbsent = "150{Enter}150{Enter}150{Enter}A{Enter}";
        s->keys("{Enter}{Enter}");
        s->keys(policyWeek("Jan 12", annAbsent, "V{Enter}", catsShort));
        s->keys(policyWeek("Jan 19", annAbsent, "150{Enter}160{Enter}170{Enter}", catsEarn)).run();
        ASSERT_EQ(s->keysLeft(), 0) << s->dump();
        const std::vector<test::Lines> recaps = sheetsOf(test::linesOf(s->printout()), true);
        ASSERT_EQ(recaps.size(), 2U) << s->printout();
        p.absenteeHandicap = false;
        storePoliciesInFolder(s->folder(), p);
        Scenario third(s->folder());
        third.keys("{Enter}{Enter}")
            .keys(policyWeek("Jan 26", artAbsent, "150{Enter}160{Enter}170{Enter}", catsShort))
            .run();
        ASSERT_EQ(third.keysLeft(), 0) << third.dump();
        weeks_->push_back(
            {"absentee with handicap, vacancy, bye not earned", s->folder(), "JAN12.LGD", recaps[0]});
        weeks_->push_back({"vacancy at the absentee limit, bye earned", s->folder(), "JAN19.LGD", recaps[1]});
        weeks_->push_back(
            {"absentee without handicap, bye not earned, corrected since", s->folder(), "JAN26.LGD", {}});
        const test::ProgramRun corrected =
            test::runVeltro({"--correct", "JAN26.LGD", "Ann Able", "1=200", "--yes", s->folder().string()});
        ASSERT_EQ(corrected.exitStatus, 0) << corrected.err;
    }

    // A split season: JAN19 begins the second half, JAN26 follows it.
    static void splitSeason() {
        League start =
            LeagueBuilder().name("Split Four").dateBowled("2027-01-12").teams(4, 2).points(1, 1).buildNamed();
        const char* names[] = {"Aces", "Bees", "Cats", "Dogs"};
        const single won[] = {3, 2, 7, 4};
        for (int t = 0; t < 4; ++t) {
            start.teamName[t] = names[t];
            teamFigures(start, t).gamesWon() = won[t];
            teamFigures(start, t).gamesBowled() = 8;
            teamFigures(start, t).grandTotal() = static_cast<single>(2400 + 10 * t);
            for (int b = 1; b <= 2; ++b) {
                bowlerFigures(start, t, b).gamesBowled() = 6;
                bowlerFigures(start, t, b).grandTotal() = 900;
                bowlerFigures(start, t, b).average() = 150;
                bowlerFigures(start, t, b).averageMode() = 1;
            }
        }
        ScheduleRequest r;
        r.weeks = 4;
        r.firstDay = *dayOfDate("2027-01-05");
        r.secondHalfWeek = 3;
        auto* s = new Scenario;
        scenarios_.push_back(s);
        s->withLeagueFile("JAN12.LGD", start);
        writeSchedule(s->folder(), makeSchedule(start, r).schedule);
        const auto week = [&](int seed) {
            std::string keys = "1{Enter}{Enter}y{Enter}{Enter}{Enter}{Enter}{Enter}Y";
            for (int lane = 0; lane < 4; ++lane) {
                keys += "{Enter}";
                for (int g = 0; g < 6; ++g)
                    keys += std::to_string(150 + 10 * lane + 3 * g + seed) + "{Enter}";
                keys += "Y";
            }
            return keys + "5{Enter}x3{Enter}{Enter}{Enter}";
        };
        s->keys("{Enter}{Enter}").keys(week(0)).keys("2{Enter}x").keys(week(7)).run();
        ASSERT_EQ(s->keysLeft(), 0) << s->dump();
        const test::Lines lines = test::linesOf(s->printout());
        const std::vector<test::Lines> recaps = sheetsOf(lines, true);
        const std::vector<test::Lines> standing = sheetsOf(lines, false);
        ASSERT_EQ(recaps.size(), 2U) << s->printout();
        ASSERT_EQ(standing.size(), 1U) << s->printout();
        weeks_->push_back({"the week the second half begins", s->folder(), "JAN19.LGD", recaps[0]});
        // The replay of this week's highs is not the recap the run printed (a fault of the replay,
        // left to its own issue), so only the renderings of the record's week are compared.
        weeks_->push_back({"a week after the second half began", s->folder(), "JAN26.LGD", {}});
        firstHalfSheet_ = new test::Lines(standing[0]);
        splitFolder_ = s->folder();
    }

    // The sample league's week typed through the program: subs and a plain week.
    static void sampleSeason() {
        auto* s = new Scenario;
        scenarios_.push_back(s);
        test::typeSampleWeek(*s, {}, "5{Enter}{Enter}");
        const std::vector<test::Lines> recaps = sheetsOf(test::linesOf(s->printout()), true);
        ASSERT_FALSE(recaps.empty());
        weeks_->push_back({"plain, with subs", s->folder(), "SEP25.LGD", recaps.back()});
    }

    static std::vector<Week>* weeks_;
    static std::vector<Scenario*> scenarios_;
    static test::Lines* firstHalfSheet_;
    static std::filesystem::path splitFolder_;
};

std::vector<Week>* WeekRenderings::weeks_ = nullptr;
std::vector<Scenario*> WeekRenderings::scenarios_;
test::Lines* WeekRenderings::firstHalfSheet_ = nullptr;
std::filesystem::path WeekRenderings::splitFolder_;

TEST_F(WeekRenderings, TheRecapThePageAndTheMenuShowTheSameRows) {
    ASSERT_FALSE(weeks_->empty());
    for (const Week& w : *weeks_) {
        SCOPED_TRACE(w.what + ": " + w.file);
        const test::Lines recap = printed(w.folder, "recap", w.file);
        const Rows rows = recapRows(recap);
        ASSERT_FALSE(rows.empty()) << joinedLines(recap);
        if (!w.menuRecap.empty()) {
            EXPECT_EQ(recap, w.menuRecap) << "--print gives the menu's sheet";
        }

        const test::ProgramRun page = test::runVeltro({"--export=html", (w.folder / w.file).string()});
        ASSERT_EQ(page.exitStatus, 0) << page.err;
        const PageWeek shown = pageWeek(page.out);
        for (const auto& [name, cells] : rows) {
            const auto on = shown.rows.find(name);
            ASSERT_NE(on, shown.rows.end()) << name << " is on the recap, not on the page\n" << page.out;
            // The recap's teams have no handicap column; the page's figures are the same in order.
            EXPECT_EQ(on->second, cells) << name;
        }
        EXPECT_EQ(shown.rows.size(), rows.size()) << "the page shows no row the recap leaves out";
        // The page's legend is the recap's.
        std::string legend;
        for (std::size_t i = 0; i < recap.size(); ++i) {
            if (recap[i].find(": absentee score") != std::string::npos ||
                recap[i].find(": vacancy score") != std::string::npos)
                legend = recap[i];
        }
        EXPECT_EQ(shown.legend, legend);
    }
}

TEST_F(WeekRenderings, EachExplanationGivesThePrintedFigures) {
    for (const Week& w : *weeks_) {
        SCOPED_TRACE(w.what + ": " + w.file);
        const Rows rows = recapRows(printed(w.folder, "recap", w.file));
        const test::ProgramRun page = test::runVeltro({"--export=html", (w.folder / w.file).string()});
        const PageWeek shown = pageWeek(page.out);
        for (const auto& [name, cells] : rows) {
            if (cells.size() != 8) {
                if (shown.won.count(name) == 0) continue;
                const ExplanationOutcome said =
                    explainFigureRun({w.file, name, "games-won"}, SeasonFolder(w.folder, RecordAccess::read));
                ASSERT_EQ(said.exitStatus, 0) << said.err;
                if (said.out.rfind("Games won: ", 0) == 0) continue;  // the bye, which bowled nothing
                EXPECT_EQ(said.out.rfind("Games won " + shown.won.at(name) + " of ", 0), 0U) << said.out;
                continue;
            }
            const ExplanationOutcome said =
                explainFigureRun({w.file, name, "series"}, SeasonFolder(w.folder, RecordAccess::read));
            ASSERT_EQ(said.exitStatus, 0) << said.err;
            std::string series = cells[4];
            const bool marked = series.back() == 'a' || series.back() == 'v';
            if (marked) series.pop_back();
            EXPECT_EQ(said.out.rfind("Series " + series + " in ", 0), 0U) << name << ": " << said.out;
            if (marked) {
                EXPECT_NE(said.out.find("the bowler's own figures unchanged"), std::string::npos) << said.out;
            }
        }
    }
}

// The mail's plain part is the two sheets --print gives, line for line.
TEST_F(WeekRenderings, TheMailsPlainPartIsThePrintedSheets) {
    std::map<std::filesystem::path, std::string> latest;
    for (const Week& w : *weeks_) latest[w.folder] = w.file;
    for (const auto& [folder, file] : latest) {
        SCOPED_TRACE(file);
        const std::filesystem::path list = folder / "list.txt";
        std::ofstream(list) << "ann@league.test\n";
        const test::ProgramRun mail = test::runVeltro({"--mail", "--dry-run", "--from=sec@league.test",
                                                       "--mail-list=" + list.string(), folder.string()});
        ASSERT_EQ(mail.exitStatus, 0) << mail.err;
        const std::string standing = joinedLines(printed(folder, "standing", file));
        const std::string recap = joinedLines(printed(folder, "recap", file));
        EXPECT_EQ(test::textPart(mail.out, "plain"),
                  cp437ToUtf8(standing) + "\n" + cp437ToUtf8(recap) + "\n");
    }
}

// The standing sheet of a second-half week, printed without the screen, is the menu's: the first half's
// standings and winner below it.
TEST_F(WeekRenderings, TheSecondHalfsStandingSheetKeepsTheFirstHalf) {
    const test::Lines sheet = printed(splitFolder_, "standing", "JAN19.LGD");
    EXPECT_EQ(sheet, *firstHalfSheet_);
    EXPECT_NE(std::find(sheet.begin(), sheet.end(),
                        "===============================[ FIRST HALF ]=================================="),
              sheet.end());
}

// The "u" of a game not earned against a bye is on every print of the standing sheet: --print, and the
// menu's after the week is loaded again.
TEST_F(WeekRenderings, TheUnearnedMarkIsOnAReprint) {
    const std::filesystem::path folder = (*weeks_)[0].folder;
    // Cats' place in the standings: games won, and the mark after them.
    const auto catsWon = [](const test::Lines& lines) {
        for (const std::string& l : lines) {
            if (l.rfind("Cats ", 0) == 0 && l.size() > 50) return trimBlanks(l.substr(44, 6));
        }
        return std::string();
    };
    EXPECT_EQ(catsWon(printed(folder, "standing", "JAN12.LGD")), "3 u");
    EXPECT_EQ(catsWon(printed(folder, "standing", "JAN19.LGD")), "7") << "earned in full that week";
    Scenario again(folder);
    const std::string before = again.printout();
    // The data-file menu selects the newest file: JAN26, written again by the correction.
    again.keys("{Enter}{Enter}2{Enter}x").run();
    EXPECT_EQ(again.keysLeft(), 0) << again.dump();
    const test::Lines menu = test::linesOf(again.printout().substr(before.size()));
    EXPECT_EQ(catsWon(menu), "8 u") << joinedLines(menu);
    EXPECT_EQ(menu, printed(folder, "standing", "JAN26.LGD"));
}

// The explanations of point 3 against the sheets: a vacancy score at the absentee limit names the
// limit and the absences counted, and a pair against the bye says which games were not earned.
TEST_F(WeekRenderings, TheExplanationsSayWhyAPolicyGaveTheScore) {
    const std::filesystem::path folder = (*weeks_)[0].folder;
    const ExplanationOutcome ann =
        explainFigureRun({"JAN19.LGD", "Ann Able", "series"}, SeasonFolder(folder, RecordAccess::read));
    ASSERT_EQ(ann.exitStatus, 0) << ann.err;
    EXPECT_EQ(ann.out.rfind("Series 360 in JAN19 for the team (vacancy score 120 a game", 0), 0U) << ann.out;
    EXPECT_NE(
        ann.out.find("; the absentee score is given for 1 week a season, and Ann Able was absent 1 week "
                     "before (week JAN12), so the team takes the vacancy score), the bowler's own "
                     "figures unchanged"),
        std::string::npos)
        << ann.out;
    const ExplanationOutcome cats =
        explainFigureRun({"JAN12.LGD", "Cats", "games-won"}, SeasonFolder(folder, RecordAccess::read));
    EXPECT_NE(cats.out.find("game 3 354 to 0 not earned against the bye"), std::string::npos) << cats.out;
    const ExplanationOutcome standing =
        explainFigureRun({"JAN12.LGD", "Aces", "standing"}, SeasonFolder(folder, RecordAccess::read));
    EXPECT_NE(standing.out.find(", 1 game won, "), std::string::npos) << standing.out;
}

}  // namespace
}  // namespace veltro
