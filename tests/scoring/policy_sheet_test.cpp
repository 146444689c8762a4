// A week under the league's absentee, vacancy and bye policies, typed as a secretary types it: the
// marks on the score sheet, the recap and standing sheets, the saved week file, the season record and
// its replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/data_export.h"
#include "league/data_file.h"
#include "platform/season_database.h"
#include "record/figure_explanation.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/season_check.h"
#include "support/printout.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::Scenario;

// Four teams of two at 80 % of 200, a point a game and one for the series: Aces Ann 150 (40) and Art
// 160 (32); Bees Ben 170 (24) and a new bowler with no average; Cats Cy 180 (16) and Cal 140 (48);
// Dogs, the bye, with nobody.
League fourTeams() {
    League lg = LeagueBuilder().name("Policy League").dateBowled("Jan 5").teams(4, 2).points(1, 1).build();
    const char* teams[] = {"Aces", "Bees", "Cats", "Dogs"};
    struct Bowler {
        const char* name;
        float pins;
    };
    const Bowler bowlers[4][2] = {{{"Ann Able", 1350}, {"Art Adams", 1440}},
                                  {{"Ben Bell", 1530}, {"Bo Brown", 0}},
                                  {{"Cy Cole", 1620}, {"Cal Cross", 1260}},
                                  {{"", 0}, {"", 0}}};
    for (int t = 0; t <= 3; ++t) {
        lg.teamName[t] = teams[t];
        for (int b = 1; b <= 2; ++b) {
            const Bowler& p = bowlers[t][b - 1];
            lg.bowlerName[t][b] = p.name;
            if (p.pins == 0) continue;
            bowlerFigures(lg, t, b).gamesBowled() = 9;
            bowlerFigures(lg, t, b).grandTotal() = p.pins;
            bowlerFigures(lg, t, b).average() = p.pins / 9;
            bowlerFigures(lg, t, b).averageMode() = 1;
        }
    }
    return lg;
}

LeaguePolicies leaguePolicies() {
    LeaguePolicies p;
    p.absentee = AbsenteeRule::averageLess;
    p.absenteeValue = 10;
    p.vacancy = VacancyRule::fixedScore;
    p.vacancyScore = 120;
    p.bye = ByeRule::earn;
    p.byeLess = 10;
    return p;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines) {
        if (l.rfind(start, 0) == 0) return true;
    }
    return false;
}

TEST(PolicyWeek, MarkedOnTheSheetThePrintoutsTheFileAndTheRecord) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", fourTeams());
    storePoliciesInFolder(s.folder(), leaguePolicies());
    std::string acesSheet;
    std::string acesMarkRow;
    s.keys("{Enter}{Enter}").keys("1{Enter}").keys("Jan 12{Enter}y{Enter}");
    s.keys("1{Enter}2{Enter}3{Enter}4{Enter}Y");
    // Aces: no subs; Ann absent, Art 180 170 160.
    s.keys("{Enter}A{Enter}180{Enter}170{Enter}160{Enter}");
    const std::size_t acesConfirm = static_cast<std::size_t>(s.keysLeft()) - 0;
    s.keys("Y");
    // Bees: Ben 170 180 190; the new bowler's handicap left empty, his place vacant.
    s.keys("{Enter}170{Enter}180{Enter}190{Enter}{Enter}V{Enter}");
    s.keys("Y");
    // Cats: Cy 160 150 150, Cal 150 150 140; Dogs bowl nothing.
    s.keys("{Enter}160{Enter}150{Enter}150{Enter}150{Enter}150{Enter}140{Enter}Y");
    s.keys("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y");
    s.keys("5{Enter}x").keys("2{Enter}x").keys("3{Enter}JAN{Enter}12{Enter}");
    s.terminal().beforeKey = [&](int key) {
        if (static_cast<std::size_t>(key) != acesConfirm) return;
        acesSheet = s.row(7) + "\n" + s.row(8);
        acesMarkRow = s.row(13);  // below the totals of two rows
    };
    s.run();

    // The sheet: Ann's games shown as blind scores, and the free row saying what was given.
    EXPECT_NE(acesSheet.find("Ann Able"), std::string::npos) << acesSheet;
    EXPECT_NE(acesSheet.find("-140"), std::string::npos) << acesSheet;
    EXPECT_NE(acesMarkRow.find("Ann Able absent: 140 a game"), std::string::npos) << acesMarkRow;

    // The saved file: the team counts the scores, the bowlers' own records never do.
    League lg;
    readLeagueBytes(lg, s.fileBytes("JAN12.LGD"));
    EXPECT_EQ(teamFigures(lg, 0).grandTotal(), 1146);  // 320 310 300 + 72 a game
    EXPECT_EQ(teamFigures(lg, 1).grandTotal(), 1164);  // 290 300 310 + 88 a game
    EXPECT_EQ(bowlerFigures(lg, 0, 1).grandTotal(), 1350);
    EXPECT_EQ(bowlerFigures(lg, 0, 1).gamesBowled(), 9);
    EXPECT_EQ(bowlerFigures(lg, 0, 1).average(), 150);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).gamesBowled(), 0);
    // Cats against the bye: two games and the fourth point earned, one game unearned.
    EXPECT_EQ(teamFigures(lg, 2).gamesWon(), 3);
    EXPECT_EQ(teamFigures(lg, 3).gamesWon(), 0);

    // The printouts: the marked lines, the "u" and the legend.
    const std::vector<std::string> lines = test::linesOf(s.printout());
    EXPECT_TRUE(
        hasLine(lines, "Ann Able                 40  140a 140a 140a  420a      1350      9        150"))
        << s.printout();
    EXPECT_TRUE(
        hasLine(lines, "Bo Brown                 64  120v 120v 120v  360v         0      0          0"));
    EXPECT_TRUE(hasLine(lines, "Cats                                         3 u   1       1092        273"));
    EXPECT_TRUE(hasLine(lines, "Aces                                         1     3       1146        286"));
    // Each legend names the marks its own sheet shows, on a line of its own under a rule: the recap's
    // rows, the standing sheet's "u".
    const auto legend = std::find(lines.begin(), lines.end(), "a: absentee score   v: vacancy score");
    ASSERT_NE(legend, lines.end()) << s.printout();
    EXPECT_EQ(*std::prev(legend), std::string(79, '='));
    const auto standingLegend = std::find(legend, lines.end(), "u: points unearned against a bye");
    ASSERT_NE(standingLegend, lines.end()) << s.printout();
    EXPECT_EQ(*std::prev(standingLegend), std::string(79, '='));
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("absentee score") != std::string::npos; }),
        1);

    // The record keeps the marks, and its replay gives the saved file byte for byte.
    SeasonDatabase db(seasonRecordIn(s.folder()), SeasonDatabase::Mode::readOnly);
    Statement marks(db, "SELECT name, mark FROM marks ORDER BY team");
    std::vector<std::string> kept;
    while (marks.step()) kept.push_back(marks.text(0) + " " + marks.text(1));
    EXPECT_EQ(kept, (std::vector<std::string>{"Ann Able absent", "Bo Brown vacant"}));
    EXPECT_EQ(absentWeeksIn(db, 0, "Ann Able"), 1);
    const SeasonCheck check = checkSeason(s.folder());
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;

    // The web page of the week marks Cats' games won; the week before has no mark.
    EXPECT_EQ(unearnedTeamsOfWeekFile(s.folder(), "JAN12.LGD"), std::vector<int>{2});
    EXPECT_TRUE(unearnedTeamsOfWeekFile(s.folder(), "JAN05.LGD").empty());
    const League week = *leagueForExport(s.fileBytes("JAN12.LGD"));
    const std::string page = standingsHtml(week, standingFigures(week), {2});
    EXPECT_NE(page.find("<td>Cats</td><td class=\"n\">3&nbsp;u</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<p>u: points unearned against a bye</p>"), std::string::npos);
    EXPECT_EQ(standingsHtml(week, standingFigures(week)).find("&nbsp;u"), std::string::npos);
    // The page --export makes of that week has the mark and the week that was bowled, both.
    const test::ProgramRun exported = test::runVeltro({"--export=html", (s.folder() / "JAN12.LGD").string()});
    ASSERT_EQ(exported.exitStatus, 0) << exported.err;
    EXPECT_NE(exported.out.find("<td>Cats</td><td class=\"n\">3&nbsp;u</td>"), std::string::npos)
        << exported.out;
    const auto weekAt = exported.out.find("<section id=\"week\">");
    ASSERT_NE(weekAt, std::string::npos) << exported.out;
    EXPECT_EQ(exported.out.find("games are not kept"), std::string::npos) << exported.out;
    EXPECT_NE(exported.out.find("Ann Able", weekAt), std::string::npos) << exported.out;
}

// The explanations name the policy behind each figure of the week above, worked by hand: Ann's 150
// less 10 with her 40; the vacancy's 120 with 80 % of (200 - 120); Cats' target (180 - 10) + (140 - 10)
// = 300 a game, which game 3 (150 + 140) missed.
TEST(PolicyWeek, TheExplanationsNameThePolicy) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", fourTeams());
    storePoliciesInFolder(s.folder(), leaguePolicies());
    s.keys("{Enter}{Enter}1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}3{Enter}4{Enter}Y");
    s.keys("{Enter}A{Enter}180{Enter}170{Enter}160{Enter}Y");
    s.keys("{Enter}170{Enter}180{Enter}190{Enter}{Enter}V{Enter}Y");
    s.keys("{Enter}160{Enter}150{Enter}150{Enter}150{Enter}150{Enter}140{Enter}Y");
    s.keys("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y");
    s.keys("3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_EQ(s.keysLeft(), 0) << s.dump();
    const auto explain = [&](const std::string& name, const std::string& figure) {
        const ExplanationOutcome said = explainFigureRun({"JAN12.LGD", name, figure}, s.folder());
        EXPECT_EQ(said.exitStatus, 0) << said.err;
        return said.out;
    };
    EXPECT_EQ(explain("Ann Able", "series"),
              "Series 420 in JAN12 for the team (absentee score 140 a game: the bowler's average less 10 "
              "pins, with a handicap of 40; counts for the team only), the bowler's own figures unchanged; "
              "with handicap 540 (40 a game)\n");
    EXPECT_NE(explain("Bo Brown", "series")
                  .find("vacancy score 120 a game: the league's vacancy score, with a handicap of 64 worked "
                        "from that score as from an average; counts for the team only"),
              std::string::npos);
    const std::string won = explain("Cats", "games-won");
    EXPECT_NE(won.find("\nGame 3 against the bye unearned: 290 pins did not reach the team's average less 10 "
                       "pins a bowler, 300\n"),
              std::string::npos)
        << won;
    // The week's games won are the books' own: two games and the fourth point earned, game 3 not.
    EXPECT_EQ(won.rfind("Games won 3 of 4 in JAN12 against team 4 Dogs:", 0), 0U) << won;
    EXPECT_NE(won.find(", game 3 354 to 0 not earned against the bye,"), std::string::npos) << won;
    EXPECT_EQ(won.find("Game 1 against"), std::string::npos) << won;
    EXPECT_EQ(won.find("series against"), std::string::npos) << won;
    // A bowler who bowled is told as before, with no policy.
    EXPECT_EQ(explain("Art Adams", "series").find("score"), std::string::npos);
}

// One week of absentee score a season: Ann absent in the first week takes her 140; absent again the
// next week, the team takes the vacancy score, 120 with its handicap of 64.
TEST(PolicyWeek, AnAbsenteePastHerWeeksTakesTheVacancyScore) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", fourTeams());
    LeaguePolicies p = leaguePolicies();
    p.absenteeWeeks = 1;
    p.bye = ByeRule::points;
    storePoliciesInFolder(s.folder(), p);
    const auto week = [&](const std::string& date) {
        s.keys("1{Enter}").keys(date + "{Enter}y{Enter}");
        s.keys("1{Enter}2{Enter}3{Enter}4{Enter}Y");
        s.keys("{Enter}A{Enter}180{Enter}170{Enter}160{Enter}Y");
        s.keys("{Enter}170{Enter}180{Enter}190{Enter}{Enter}170{Enter}170{Enter}170{Enter}Y");
        s.keys("{Enter}160{Enter}150{Enter}150{Enter}150{Enter}150{Enter}140{Enter}Y");
        s.keys("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y");
        s.keys("5{Enter}x");
    };
    s.keys("{Enter}{Enter}");
    week("Jan 12");
    s.keys("3{Enter}JAN{Enter}12{Enter}");
    week("Jan 19");
    s.keys("3{Enter}JAN{Enter}19{Enter}");
    s.run();
    League first;
    readLeagueBytes(first, s.fileBytes("JAN12.LGD"));
    League second;
    readLeagueBytes(second, s.fileBytes("JAN19.LGD"));
    // Aces' pins: Ann's 140 and Art's 510 with 40 + 32 a game; then 120 and 510 with 64 and Art's new
    // handicap, (200 - 1950 / 12 = 162) x 80 % = 30, a game.
    EXPECT_EQ(teamFigures(first, 0).grandTotal(), 420 + 510 + 216);
    EXPECT_EQ(teamFigures(second, 0).grandTotal(), teamFigures(first, 0).grandTotal() + 360 + 510 + 282);
    EXPECT_EQ(bowlerFigures(second, 0, 1).average(), 150);
    const std::vector<std::string> lines = test::linesOf(s.printout());
    EXPECT_TRUE(hasLine(lines, "Ann Able                 40  140a 140a 140a  420a")) << s.printout();
    EXPECT_TRUE(hasLine(lines, "Ann Able                 64  120v 120v 120v  360v")) << s.printout();
    SeasonDatabase db(seasonRecordIn(s.folder()), SeasonDatabase::Mode::readOnly);
    EXPECT_EQ(absentWeeksIn(db, 0, "Ann Able"), 1);
    EXPECT_EQ(checkSeason(s.folder()).exitStatus, 0);
}

TEST(PolicyWeek, ALeagueWithoutPoliciesShowsNoMarkHint) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", fourTeams());
    s.keys("{Enter}{Enter}").keys("1{Enter}").keys("Jan 12{Enter}y{Enter}");
    s.keys("1{Enter}2{Enter}3{Enter}4{Enter}Y{Enter}A{Enter}");
    s.run();
    EXPECT_EQ(s.row(13).find("absent"), std::string::npos) << s.dump();
    // "A" is no number: the game is stored as 0, as it always was.
    EXPECT_EQ(bowlerFigures(s.league(), 0, 1).game(1), 0);
}

}  // namespace
}  // namespace veltro

namespace veltro {
namespace {

// A on a bowler with no average yet, in a league whose absentee score is worked from the average: the
// beep comes with the reason on the free row, and the row waits for the blind score.
TEST(PolicyWeek, AbsentOnABowlerWithNoAverageYetSaysWhy) {
    Scenario s;
    s.withLeagueFile("JAN05.LGD", fourTeams());
    storePoliciesInFolder(s.folder(), leaguePolicies());
    s.keys("{Enter}{Enter}1{Enter}Jan 12{Enter}y{Enter}1{Enter}2{Enter}3{Enter}4{Enter}Y");
    s.keys("{Enter}150{Enter}150{Enter}150{Enter}160{Enter}160{Enter}160{Enter}Y");
    s.keys("{Enter}170{Enter}180{Enter}190{Enter}{Enter}A{Enter}").run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_GE(s.beeps(), 1);
    EXPECT_NE(s.row(13).find("no average yet: type the blind score"), std::string::npos) << s.dump();
    EXPECT_NE(s.row(8).find("Bo Brown"), std::string::npos) << s.dump();
}

}  // namespace
}  // namespace veltro
