// The season replayed under other rules: a small league worked by hand under 80 % and 90 % of 200, an
// absence and a bye under other policies, the league's own rules giving its files for random seasons,
// and nothing in the folder written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "books/policies.h"
#include "frame/command_line.h"
#include "league/rules.h"
#include "platform/season_database.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/replay.h"
#include "record/season_record.h"
#include "support/file_bytes.h"
#include "support/league_builder.h"
#include "support/random_season.h"
#include "support/run_program.h"
#include "support/scenario.h"
#include "support/temp_folder.h"
#include "whatif/rule_set.h"
#include "whatif/what_if_run.h"

namespace veltro {
namespace {

using test::Scenario;

// Team 1's two bowlers' rows, then team 2's, three games each: one week typed and saved. The league
// (two seasoned teams) bowls with 80 % of 200: handicaps 36 and 32 for team 1, 28 and 24 for team 2,
// so team 1 gives 16 pins a game more; at 90 % they are 40, 36, 31 and 27, 18 pins more.
struct Week {
    std::string date;  // "Jan 12"
    std::string file;  // "JAN12"
    std::array<std::array<int, 3>, 4> rows;
};

std::string weekKeys(const Week& w, bool first) {
    std::string k = first ? "1{Enter}" : "1{Enter}y{Enter}";
    k += w.date + "{Enter}y{Enter}1{Enter}2{Enter}Y";
    for (int team = 0; team < 2; ++team) {
        k += "{Enter}";
        for (int row = 0; row < 2; ++row) {
            for (int g : w.rows[static_cast<std::size_t>(2 * team + row)]) k += std::to_string(g) + "{Enter}";
        }
        k += "Y";
    }
    return k + "3{Enter}" + w.file.substr(0, 3) + "{Enter}" + w.file.substr(3) + "{Enter}";
}

void typeSeason(Scenario& s, const std::vector<Week>& weeks) {
    std::string keys = "{Enter}{Enter}";
    for (std::size_t n = 0; n < weeks.size(); ++n) keys += weekKeys(weeks[n], n == 0);
    s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams()).keys(keys).run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    ASSERT_FALSE(s.fileBytes(weeks.back().file + ".LGD").empty()) << s.dump();
}

bool lists(const std::string& out, const std::string& text) {
    return out.find(text) != std::string::npos;
}

// Each file of the folder, by name, with its size and a hash of its bytes: a difference names the file.
std::map<std::string, std::string> bytesOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        out[std::filesystem::relative(e.path(), folder).string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return out;
}

// The line of the run's text that begins with `start`, "" when none does.
std::string lineStarting(const std::string& out, const std::string& start) {
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        if (line.starts_with(start)) return line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

// Team 1 300, 300, 300 scratch; team 2 317, 250, 350. Game 1 with handicap: 368 to 369 at 80 % (team 2),
// 376 to 375 at 90 % (team 1).
const Week turningWeek{
    "Jan 12", "JAN12", {{{150, 150, 150}, {150, 150, 150}, {160, 125, 175}, {157, 125, 175}}}};

TEST(WhatIf, NinetyPercentTurnsTheGameThePlacesAndThePrizePlaces) {
    Scenario s;
    typeSeason(s, {turningWeek});
    const test::TempFolder elsewhere;
    const std::filesystem::path page = elsewhere / "what-if.html";
    const std::map<std::string, std::string> before = bytesOf(s.folder());
    // The base of 220 at 80 % keeps team 1's 16 pins a game: nothing turns in its column.
    const test::ProgramRun run =
        test::runVeltro({"--what-if=90 %", "--handicap=90", "--what-if=220", "--handicap-base=220",
                         "--absentee=average-10", "--html=" + page.string(), s.folder().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string& out = run.out;
    EXPECT_NE(lineStarting(out, "90 %: --handicap=90"), "") << out;
    EXPECT_NE(lineStarting(out, "220: --handicap-base=220 --absentee=average-10"), "") << out;
    EXPECT_TRUE(
        lists(out, "  --absentee: no bowler was absent in the weeks replayed, so it changes nothing\n"))
        << out;

    EXPECT_TRUE(lineStarting(out, "JAN12  Team 1, games won").ends_with("league: 1 | 90 %: 2 | 220: 1"))
        << out;
    EXPECT_TRUE(lineStarting(out, "JAN12  Team 2, games won").ends_with("league: 2 | 90 %: 1 | 220: 2"))
        << out;
    EXPECT_TRUE(lineStarting(out, "JAN12  Bowler 2.1, handicap").ends_with("league: 28 | 90 %: 31 | 220: 44"))
        << out;
    // Place, games won and pins with handicap: 900 + 3 x 68 (76 at 90 %, 100 at 220) and 917 + 3 x 52.
    EXPECT_EQ(lineStarting(out, "Team 1 "),
              "Team 1                    2    1   1104     1    2   1128     2    1   1200");
    EXPECT_EQ(lineStarting(out, "Team 2 "),
              "Team 2                    1    2   1073     2    1   1091     1    2   1169");
    EXPECT_TRUE(lineStarting(out, "  first place").ends_with("league: Team 2 | 90 %: Team 1 | 220: Team 2"))
        << out;
    EXPECT_TRUE(lineStarting(out, "  teams' handicap game, first")
                    .ends_with("league: Team 2 402 | 90 %: Team 2 408 | 220: Team 2 434"))
        << out;

    // Nothing in the folder is written, the record included; the page is where it was asked for.
    EXPECT_EQ(bytesOf(s.folder()), before);
    std::ifstream in(page, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(lists(html, "<svg")) << "the final standings as a chart of places";

    // A folder whose name SQLite would read as more than a name is read the same, and left as it was.
    const std::filesystem::path odd = elsewhere / "spring league #2 ?%ä";
    std::filesystem::copy(s.folder(), odd, std::filesystem::copy_options::recursive);
    const std::map<std::string, std::string> oddBefore = bytesOf(odd);
    const test::ProgramRun again =
        test::runVeltro({"--what-if=90 %", "--handicap=90", "--what-if=220", "--handicap-base=220",
                         "--absentee=average-10", odd.string()});
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(again.out, out);
    EXPECT_EQ(bytesOf(odd), oddBefore);
    EXPECT_TRUE(lists(html, "<th>90 %</th>")) << html;
    EXPECT_TRUE(lists(html, "<td>Team 1</td><td>games won</td><td>1</td><td>2</td><td>1</td>")) << html;
}

// A file of rule sets, one named and one not, and a second week replayed under them from itself on.
TEST(WhatIf, RuleSetsFromAFileFromAWeekOn) {
    Scenario s;
    Week second = turningWeek;
    second.date = "Jan 19";
    second.file = "JAN19";
    typeSeason(s, {turningWeek, second});
    const test::TempFolder elsewhere;
    elsewhere.write("sets.txt", "# the spring vote\nseries point: --points-for-series=1\n\n--handicap=90\n");
    // The series point goes to team 1 (1104 to 1073 with handicap): two games won each, and team 1
    // first on its pins.
    const test::ProgramRun all =
        test::runVeltro({"--what-if-file=" + (elsewhere / "sets.txt").string(), s.folder().string()});
    ASSERT_EQ(all.exitStatus, 0) << all.err;
    EXPECT_NE(lineStarting(all.out, "series point: --points-for-series=1"), "") << all.out;
    EXPECT_NE(lineStarting(all.out, "set 2: --handicap=90"), "") << all.out;
    EXPECT_TRUE(
        lineStarting(all.out, "JAN12  Team 1, games won").ends_with("league: 1 | series point: 2 | set 2: 2"))
        << all.out;

    const test::ProgramRun later =
        test::runVeltro({"--what-if", "--handicap=90", "--from-week=JAN19.LGD", s.folder().string()});
    ASSERT_EQ(later.exitStatus, 0) << later.err;
    EXPECT_TRUE(lists(later.out, "replayed from JAN19.LGD on")) << later.out;
    EXPECT_EQ(lineStarting(later.out, "JAN12 "), "") << "the week before stays as it was";
    EXPECT_NE(lineStarting(later.out, "JAN19  Team 1, series with handicap"), "") << later.out;

    elsewhere.write("bad.txt", "ok: --handicap=90\nworse: --handicap=90 --average-games=3\n");
    const test::ProgramRun bad =
        test::runVeltro({"--what-if-file=" + (elsewhere / "bad.txt").string(), s.folder().string()});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_TRUE(
        lists(bad.err, "bad.txt line 2: --average-games is not a rule --what-if replays the season under"))
        << bad.err;
}

// The week files the record began from kept only their totals: the comparison says they stay as they were.
TEST(WhatIf, WeeksTakenFromTheFilesAreNamed) {
    Scenario s;
    League opening = test::LeagueBuilder().teams(2, 2).buildNamed();
    opening.dateBowled = "Dec 29 2026";
    s.withLeagueFile("DEC29.LGD", opening);
    typeSeason(s, {turningWeek});
    const test::ProgramRun run = test::runVeltro({"--what-if", "--handicap=90", s.folder().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(lists(run.out,
                      "\nTaken from the folder's files when the season record began, without their games, so "
                      "kept as they were: JAN05.LGD\n"))
        << run.out;
}

// Team 1's second bowler absent, his blind 140s typed; the league's 80 % leaves game 1 to team 2 by a
// pin (358 to 359), while 90 % of his average of 160 gives him 144 a game and team 1 the game.
TEST(WhatIf, AnAbsenteeRuleGivesTheAbsentBowlerItsScore) {
    Scenario s;
    typeSeason(
        s, {{"Jan 12", "JAN12", {{{150, 150, 150}, {-140, -140, -140}, {160, 125, 175}, {147, 125, 175}}}}});
    const test::ProgramRun run = test::runVeltro({"--what-if", "--absentee=percent-90", s.folder().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(lineStarting(run.out, "JAN12  Team 1, games won").ends_with("league: 1 | what if: 2"))
        << run.out;
    EXPECT_TRUE(lineStarting(run.out, "JAN12  Team 1, series with handicap")
                    .ends_with("league: 1074 | what if: 1086"))
        << run.out;
    EXPECT_TRUE(lineStarting(run.out, "  first place").ends_with("league: Team 2 | what if: Team 1"))
        << run.out;
    // The absent bowler's own figures take no score either way.
    EXPECT_EQ(lineStarting(run.out, "JAN12  Bowler 1.2, series"), "") << run.out;

    const test::ProgramRun bye = test::runVeltro({"--what-if", "--bye=earn-10", s.folder().string()});
    EXPECT_TRUE(lists(bye.out, "  --bye: no team had a bye in the weeks replayed, so it changes nothing\n"))
        << bye.out;
    EXPECT_TRUE(lists(bye.out, "  nothing differs\n")) << bye.out;
}

// A league that gives an absent bowler his average less 10: team 1's second bowler, marked absent on
// the sheet, bowls 150 a game and team 1 takes game 1 (368 to 362); a score of 100 a game loses it
// (318), and no absentee rule leaves the 150s as the blind scores typed.
TEST(WhatIf, AnAbsenceMarkedOnTheSheetTakesTheSetsScore) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", test::twoSeasonedTeams());
    LeaguePolicies p;
    p.absentee = AbsenteeRule::averageLess;
    p.absenteeValue = 10;
    storePoliciesInFolder(s.folder(), p);
    s.keys("{Enter}{Enter}1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}Y")
        .keys("{Enter}150{Enter}150{Enter}150{Enter}A{Enter}Y")
        .keys("{Enter}160{Enter}125{Enter}175{Enter}150{Enter}125{Enter}175{Enter}Y")
        .keys("3{Enter}JAN{Enter}12{Enter}")
        .run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    ASSERT_FALSE(s.fileBytes("JAN12.LGD").empty()) << s.dump();

    const test::ProgramRun run = test::runVeltro(
        {"--what-if=100", "--absentee=score-100", "--what-if=none", "--absentee=none", s.folder().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(lineStarting(run.out,
                           "league: --handicap=80 --handicap-base=200 --points-per-game=0 "
                           "--points-for-series=0 --absentee=average-10"),
              "")
        << run.out;
    EXPECT_TRUE(lineStarting(run.out, "JAN12  Team 1, games won").ends_with("league: 2 | 100: 1 | none: 2"))
        << run.out;
    EXPECT_TRUE(lineStarting(run.out, "JAN12  Team 1, series with handicap")
                    .ends_with("league: 1104 | 100: 954 | none: 1104"))
        << run.out;
}

// Team 2 bowls nothing: a bye. Team 1's 300, 280 and 310 take every game under the league's points; made
// to earn them at its averages less 10 pins a bowler (155 + 160 - 20 = 295), it misses game 2.
TEST(WhatIf, AByeEarnedTakesOnlyTheGamesThatReachTheTarget) {
    Scenario s;
    typeSeason(s, {{"Jan 12", "JAN12", {{{150, 140, 160}, {150, 140, 150}, {0, 0, 0}, {0, 0, 0}}}}});
    const test::ProgramRun run = test::runVeltro({"--what-if=earned", "--bye=earn-10", s.folder().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(lineStarting(run.out, "JAN12  Team 1, games won").ends_with("league: 3 | earned: 2"))
        << run.out;
    EXPECT_EQ(lineStarting(run.out, "JAN12  Team 2, games won"), "") << "the bye takes nothing either way";

    // Each set's --check-rules findings are shown with it.
    const test::ProgramRun low =
        test::runVeltro({"--what-if=160", "--handicap-base=160", s.folder().string()});
    EXPECT_TRUE(lists(low.out,
                      "\n160: --handicap-base=160\n  check-rules: handicap base 160 is not above the "
                      "highest average, 170 (Bowler 2.2)"))
        << low.out;
}

TEST(WhatIf, RefusesWhatItCannotReplay) {
    Scenario s;
    typeSeason(s, {turningWeek});
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--what-if", "--handicap=abc"}, "--handicap: 'abc' is not a percentage (0 to 100)"},
        {{"--what-if", "--scratch", "--handicap=90"}, "--scratch: a scratch league has no handicap"},
        {{"--what-if", "--handicap=90", "--from-week=MAR01.LGD"},
         "--from-week: MAR01.LGD is not a week in the season record"},
        {{"--what-if", "--html=" + (s.folder() / "JAN12.LGD").string()},
         "--html does not write over a data file"},
    };
    const std::map<std::string, std::string> before = bytesOf(s.folder());
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(s.folder().string());
        const test::ProgramRun run = test::runVeltro(args);
        EXPECT_EQ(run.exitStatus, 2) << c.said;
        EXPECT_TRUE(lists(run.err, c.said)) << run.err;
    }
    EXPECT_EQ(bytesOf(s.folder()), before);
    const std::filesystem::path empty = s.folder() / "no-record";
    std::filesystem::create_directory(empty);
    const test::ProgramRun none = test::runVeltro({"--what-if", "--handicap=90", empty.string()});
    EXPECT_EQ(none.exitStatus, 2);
    EXPECT_TRUE(lists(none.err, "has no season record")) << none.err;
}

// Each --what-if begins a set; the rules after it are its own, and one given before the first is the
// first set's. The rules and the what-if's own options belong to no other run.
TEST(WhatIf, TheCommandLineGivesEachSetItsRules) {
    const CommandLine two = readCommandLine(
        {"veltro5", "--what-if=A", "--handicap=90", "--what-if=B", "--bye=earn-10", "--html=a.html", "club"},
        nullptr);
    ASSERT_EQ(two.action, Action::whatIf) << two.problem;
    ASSERT_EQ(two.options.whatIf.sets.size(), 2u);
    EXPECT_EQ(two.options.whatIf.sets[0].name, "A");
    EXPECT_EQ(two.options.whatIf.sets[0].given,
              (std::vector<std::pair<std::string, std::string>>{{"handicap", "90"}}));
    EXPECT_EQ(two.options.whatIf.sets[1].name, "B");
    EXPECT_EQ(two.options.whatIf.sets[1].given,
              (std::vector<std::pair<std::string, std::string>>{{"bye", "earn-10"}}));
    EXPECT_EQ(two.options.whatIf.html, "a.html");
    EXPECT_EQ(two.options.leagueFolder, "club");

    const CommandLine before = readCommandLine({"veltro5", "--scratch", "--what-if", "club"}, nullptr);
    ASSERT_EQ(before.action, Action::whatIf) << before.problem;
    ASSERT_EQ(before.options.whatIf.sets.size(), 1u);
    EXPECT_EQ(before.options.whatIf.sets[0].given.size(), 1u);

    EXPECT_EQ(readCommandLine({"veltro5", "--from-week=JAN12.LGD", "club"}, nullptr).action,
              Action::badUsage);
    EXPECT_EQ(readCommandLine({"veltro5", "--what-if", "--absentee=sometimes", "club"}, nullptr).action,
              Action::badUsage);
}

std::vector<SeasonEvent> eventsIn(const std::filesystem::path& folder, LeaguePolicies& policies) {
    const std::unique_ptr<SeasonDatabase> db = openSeasonRecord(folder, RecordAccess::read);
    policies = readPolicies(*db);
    return withCorrections(readEvents(*db, false));
}

RuleSet ruleSet(std::vector<std::pair<std::string, std::string>> given) {
    RuleSet set;
    set.given = std::move(given);
    EXPECT_EQ(readRuleSet(set), "");
    return set;
}

// Random weeks, now and then a bowler absent on a blind score: under the league's own rules, given as
// options, the replay gives every week file byte for byte; under 90 % from the third week on, the
// weeks before it stay as they are.
TEST(WhatIf, TheLeaguesOwnRulesGiveItsFilesForRandomSeasons) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> game(90, 260);
        std::uniform_int_distribution<int> chance(0, 9);
        std::vector<Week> weeks;
        for (int n = 0; n < 4; ++n) {
            const int day = 2 + 7 * n;
            Week w{"Feb " + std::to_string(day),
                   "FEB" + std::string(day < 10 ? "0" : "") + std::to_string(day),
                   {}};
            for (auto& row : w.rows) {
                const bool absent = chance(random) == 0;
                const int blind = game(random) % 60 + 110;
                for (int& g : row) g = absent ? -blind : game(random);
            }
            weeks.push_back(w);
        }
        Scenario s;
        typeSeason(s, weeks);
        LeaguePolicies policies;
        const std::vector<SeasonEvent> events = eventsIn(s.folder(), policies);
        const RuleSet own = ruleSet({{"handicap", "80"},
                                     {"handicap-base", "200"},
                                     {"points-per-game", "0"},
                                     {"points-for-series", "0"},
                                     {"absentee", "none"},
                                     {"bye", "points"}});
        const std::vector<WhatIfColumn> columns = whatIfColumns(events, policies, {own}, 0);
        ASSERT_EQ(columns.size(), 2u);
        for (const WhatIfColumn& c : columns) {
            const std::map<std::string, std::string> files = weekFileBytes(c.season);
            ASSERT_EQ(files.size(), weeks.size() + 1) << "seed " << seed;
            for (const auto& [file, bytes] : files)
                EXPECT_EQ(bytes, s.fileBytes(file)) << file << " seed " << seed;
        }
        EXPECT_TRUE(compareColumns(columns).weeks.empty());

        std::int64_t third = 0;
        int seen = 0;
        for (const SeasonEvent& e : events) {
            if (std::holds_alternative<WeekEvent>(e.data) && ++seen == 3) third = e.id;
        }
        const std::vector<WhatIfColumn> laterColumns =
            whatIfColumns(events, policies, {ruleSet({{"handicap", "90"}})}, third);
        const std::map<std::string, std::string> later = weekFileBytes(laterColumns[1].season);
        for (const Week& w : weeks) {
            const std::string file = w.file + ".LGD";
            if (file == weeks[2].file + ".LGD" || file == weeks[3].file + ".LGD") {
                EXPECT_NE(later.at(file), s.fileBytes(file)) << file;
            } else {
                EXPECT_EQ(later.at(file), s.fileBytes(file)) << file;
            }
        }
    }
}

// Random seasons with every step the secretary takes (policies, byes, subs, changes by hand, position
// rounds, a second half): under the league's own rules and policies, given as a rule set, the replay
// gives each week file byte for byte; under other rules it gives a season all the same.
TEST(WhatIf, TheLeaguesOwnRulesGiveItsFilesForEveryKindOfRandomSeason) {
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        const test::SeasonShape shape = test::randomSeason(seed);
        const test::TempFolder folder;
        ASSERT_EQ(test::typeSeason(shape, folder.path(), false), "") << shape.describe();
        LeaguePolicies policies;
        const std::vector<SeasonEvent> events = eventsIn(folder.path(), policies);
        RuleSet own;
        own.scratch = isScratch(shape.start);
        if (!isScratch(shape.start)) {
            own.handicapPercent = shape.start.handicapPercent;
            own.handicapBase = shape.start.handicapBase;
        }
        own.pointsPerGame = shape.start.pointsPerGame;
        own.pointsForSeries = shape.start.pointsForSeries;
        own.policies = {{"absentee", absenteeText(policies)},
                        {"absentee-weeks", std::to_string(policies.absenteeWeeks)},
                        {"vacancy", vacancyText(policies)},
                        {"bye", byeText(policies)}};
        const RuleSet other = ruleSet({{"handicap", "95"},
                                       {"handicap-base", "230"},
                                       {"absentee", "percent-85"},
                                       {"vacancy", "score-110"},
                                       {"bye", "earn-5"}});
        const std::vector<WhatIfColumn> columns = whatIfColumns(events, policies, {own, other}, 0);
        const std::map<std::string, std::string> files = weekFileBytes(columns[1].season);
        EXPECT_GT(files.size(), static_cast<std::size_t>(shape.weeks)) << shape.describe();
        for (const auto& [file, bytes] : files) {
            EXPECT_EQ(bytes, test::bytesOfFile(folder / file)) << file << "\n" << shape.describe();
        }
        EXPECT_TRUE(compareColumns({columns[0], columns[1]}).weeks.empty()) << shape.describe();
        EXPECT_EQ(columns[2].season.saves.size(), columns[0].season.saves.size()) << shape.describe();
    }
}

}  // namespace
}  // namespace veltro
