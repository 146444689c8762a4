// The league's absentee, vacancy and bye policies worked through a week by hand, and the rules held
// against the association limits on a small league.
#include "books/policies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/sheet_entry.h"
#include "books/weekly_computation.h"
#include "support/league_builder.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::setGames;

// Two teams of two at 80 % of 200, three games in: averages 150 and 180 (handicaps 40 and 16) on team
// 1, 200 and 100 (0 and 80) on team 2; team 1 on the first lane.
League leagueAfterAWeek(const LeagueBuilder& rules = LeagueBuilder()) {
    League lg = rules.buildNamed();
    // refreshBowler comes last because it works out the average and handicap from the pins and
    // games just stored: 450 pins in 3 games give 150, and 80 % of the 50 pins up to the base of
    // 200 gives 40.
    const auto season = [&](int t, int slot, single pins) {
        bowlerFigures(lg, t, slot).grandTotal() = pins;
        bowlerFigures(lg, t, slot).gamesBowled() = 3;
        refreshBowler(lg, t, slot);
    };
    season(0, 1, 450);
    season(0, 2, 540);
    season(1, 1, 600);
    season(1, 2, 300);
    lg.laneTeam[0] = 0;
    lg.laneTeam[1] = 1;
    return lg;
}

LeaguePolicies policies(const std::vector<std::pair<std::string, std::string>>& given) {
    LeaguePolicies p;
    // storePolicyOption returns an empty text when it takes a value. A refused one fails the test
    // under the option's name but does not stop it, and the remaining options are still stored.
    for (const auto& [name, value] : given) EXPECT_EQ(storePolicyOption(p, name, value), "") << name;
    return p;
}

// Team t's sheet on `lane` begun, bowler 2 bowling these games unless marked, each row in `marks`
// marked as asked, then totalled and folded in.
SheetTotals bowlLane(League& lg, WeekEntry& week, const LeaguePolicies& p, int lane,
                     std::array<single, 3> secondBowler, const std::vector<std::pair<int, RowMark>>& marks,
                     int weeksAbsent = 0) {
    // The lane is set before beginTeamEntry, and the team is read from the week only after it.
    // Rows are marked before the sheet is totalled, since markEntry gives the marked row its score
    // and handicap and the totals must include them.
    week.currentLane = static_cast<int16>(lane);
    week.firstSlotToClear = 1;
    beginTeamEntry(lg, week);
    seatWeekSubs(lg, week);
    const int t = week.currentTeam;
    setGames(lg, t, 2, secondBowler[0], secondBowler[1], secondBowler[2]);
    for (const auto& [slot, mark] : marks) markEntry(lg, week.marks, p, t, slot, mark, weeksAbsent);
    clearTeamHandicap(lg, t);
    const SheetTotals totals = totalSheet(lg, t, week.lastSlot);
    processTeamWeek(lg, week);
    return totals;
}

TEST(AbsenteePolicy, AverageLessTenWithHandicapCountsForTheTeamOnly) {
    League lg = leagueAfterAWeek();
    WeekEntry week;
    beginWeek(lg, week);
    const LeaguePolicies p = policies({{"absentee", "average-10"}});
    // Bowler 1 (average 150, handicap 40) absent: 140 a game with his 40; bowler 2 bowls 170 180 190 (16).
    const SheetTotals totals = bowlLane(lg, week, p, 0, {170, 180, 190}, {{1, RowMark::absent}});
    // The absentee's row gives 140 a game beside bowler 2's 170, 180 and 190; the handicaps 40 +
    // 16 add 56 to each game. The three games with handicap, 366 + 376 + 386, make the 1128 below.
    EXPECT_EQ(totals.scratch, (std::array<int16, 3>{310, 320, 330}));
    EXPECT_EQ(totals.withHandicap, (std::array<int16, 3>{366, 376, 386}));
    EXPECT_EQ(teamFigures(lg, 0).seriesWithHandicap(), 1128);
    EXPECT_EQ(teamFigures(lg, 0).grandTotal(), 1128);
    EXPECT_EQ(week.marks.row[0][1], RowMark::absent);
    EXPECT_EQ(week.marks.scoreOf[0][1], 140);
    // His own record never takes the absentee score: 450 pins in 3 games, 150; no high game of his.
    const ConstSlotFigures absent = bowlerFigures(lg, 0, 1);
    EXPECT_EQ(absent.grandTotal(), 450);
    EXPECT_EQ(absent.gamesBowled(), 3);
    EXPECT_EQ(absent.average(), 150);
    EXPECT_NE(week.weekHighHcpGameName, lg.bowlerName[0][1]);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).average(), 180);  // 1080 / 6
}

TEST(AbsenteePolicy, RulesGiveTheirScoreAndHandicap) {
    const League lg = leagueAfterAWeek();
    const ConstSlotFigures avg150 = bowlerFigures(lg, 0, 1);
    struct Case {
        std::vector<std::pair<std::string, std::string>> given;
        int score;
        single handicap;
    };
    // From an average of 150, 150 - 10 = 140 and 90 % of 150 = 135. The handicap stays the
    // bowler's own 40 whatever score is given, unlike a vacancy's, which follows its score; it is
    // 0 when the option says no.
    const std::vector<Case> cases = {
        {{{"absentee", "average-10"}}, 140, 40},
        {{{"absentee", "percent-90"}}, 135, 40},
        {{{"absentee", "score-125"}, {"absentee-handicap", "no"}}, 125, 0},
        {{{"absentee", "average-10"}, {"absentee-handicap", "no"}}, 140, 0},
    };
    for (const Case& c : cases) {
        const MarkedRow m = markedRow(lg, policies(c.given), RowMark::absent, avg150, 0);
        EXPECT_EQ(m.mark, RowMark::absent) << c.given[0].second;
        EXPECT_EQ(m.score, c.score) << c.given[0].second;
        EXPECT_EQ(m.handicapUsed, c.handicap) << c.given[0].second;
    }
    // No rule, or an average that leaves no pins: nothing is given and the row stays as typed.
    EXPECT_EQ(markedRow(lg, {}, RowMark::absent, avg150, 0).mark, RowMark::none);
    // 150 - 200 is below zero, so the mark comes back as none and no score is given.
    EXPECT_EQ(markedRow(lg, policies({{"absentee", "average-200"}}), RowMark::absent, avg150, 0).mark,
              RowMark::none);
}

TEST(AbsenteePolicy, AfterItsWeeksTheTeamTakesTheVacancyScore) {
    League lg = leagueAfterAWeek();
    WeekEntry week;
    beginWeek(lg, week);
    // The limit is reached when the weeks already missed equal absentee-weeks: with 2 set, 2
    // missed weeks turn the absent mark into a vacant one, and 1 leaves it absent.
    const LeaguePolicies p =
        policies({{"absentee", "average-10"}, {"absentee-weeks", "2"}, {"vacancy", "score-120"}});
    // Two weeks absent already: 120 a game with the vacancy's handicap, (200 - 120) x 80 % = 64.
    const SheetTotals totals = bowlLane(lg, week, p, 0, {170, 180, 190}, {{1, RowMark::absent}}, 2);
    EXPECT_EQ(week.marks.row[0][1], RowMark::vacant);
    EXPECT_EQ(totals.scratch, (std::array<int16, 3>{290, 300, 310}));
    EXPECT_EQ(totals.withHandicap, (std::array<int16, 3>{370, 380, 390}));
    EXPECT_EQ(bowlerFigures(lg, 0, 1).average(), 150);
    // One week absent: still his own absentee score.
    EXPECT_EQ(markedRow(lg, p, RowMark::absent, bowlerFigures(lg, 0, 1), 1).mark, RowMark::absent);
}

TEST(VacancyPolicy, ScoreWithTheHandicapItsScoreWouldGive) {
    League lg = leagueAfterAWeek();
    WeekEntry week;
    beginWeek(lg, week);
    const LeaguePolicies p = policies({{"vacancy", "score-120"}});
    // Team 2's second place (average 100, handicap 80) vacant: 120 a game with 64.
    bowlLane(lg, week, p, 0, {170, 180, 190}, {});
    // The steps of bowlLane written out for team 2, so that the handicap set by markEntry can be
    // checked before the sheet is totalled. Slot 1 gets games here and slot 2 only the mark.
    week.currentLane = 1;
    week.firstSlotToClear = 1;
    beginTeamEntry(lg, week);
    seatWeekSubs(lg, week);
    setGames(lg, 1, 1, 200, 210, 220);
    ASSERT_EQ(markEntry(lg, week.marks, p, 1, 2, RowMark::vacant, 0), RowMark::vacant);
    // The row's handicap follows the score given, (200 - 120) x 80 % = 64, and replaces the 80
    // that the average of 100 earns.
    EXPECT_EQ(bowlerFigures(lg, 1, 2).handicapUsed(), 64);
    clearTeamHandicap(lg, 1);
    const SheetTotals totals = totalSheet(lg, 1, week.lastSlot);
    // 200 + 120 = 320; the bowler averaging 200 has no handicap, so only the vacancy's 64 is
    // added: 384.
    EXPECT_EQ(totals.scratch, (std::array<int16, 3>{320, 330, 340}));
    EXPECT_EQ(totals.withHandicap, (std::array<int16, 3>{384, 394, 404}));
    processTeamWeek(lg, week);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).gamesBowled(), 3);
    EXPECT_EQ(bowlerFigures(lg, 1, 2).average(), 100);

    // The handicap is 0 when the option says no and also in a scratch league, whatever the policy.
    // With no vacancy rule at all the mark comes back as none.
    EXPECT_EQ(vacancyHandicap(lg, policies({{"vacancy", "score-120"}, {"vacancy-handicap", "no"}})), 0);
    EXPECT_EQ(vacancyHandicap(LeagueBuilder().scratch().build(), p), 0);
    EXPECT_EQ(markedRow(lg, {}, RowMark::vacant, bowlerFigures(lg, 1, 2), 0).mark, RowMark::none);
}

// Team 2 is the bye: it bowls nothing. Team 1's target is (150 - 10) + (180 - 10) = 310 a game, 930 the
// series; one point a game and one for the series.
struct ByeWeek {
    League lg = leagueAfterAWeek(LeagueBuilder().points(1, 1));
    WeekEntry week;
    void bowl(const LeaguePolicies& p, std::array<single, 3> first, std::array<single, 3> second) {
        // Both lanes are totalled and folded in before closeWeekWithPolicies, which settles the
        // points from the two teams' finished figures. Team 2 goes through the same steps with no
        // games typed. Each test makes its own ByeWeek, since the league keeps what a bowl call
        // adds.
        beginWeek(lg, week);
        week.currentLane = 0;
        week.firstSlotToClear = 1;
        beginTeamEntry(lg, week);
        seatWeekSubs(lg, week);
        setGames(lg, 0, 1, first[0], first[1], first[2]);
        setGames(lg, 0, 2, second[0], second[1], second[2]);
        clearTeamHandicap(lg, 0);
        totalSheet(lg, 0, week.lastSlot);
        processTeamWeek(lg, week);
        week.currentLane = 1;
        beginTeamEntry(lg, week);
        seatWeekSubs(lg, week);
        clearTeamHandicap(lg, 1);
        totalSheet(lg, 1, week.lastSlot);
        processTeamWeek(lg, week);
        closeWeekWithPolicies(lg, week, p);
    }
};

TEST(ByePolicy, EarnedGamesOnlyAndTheRestMarkedUnearned) {
    ByeWeek w;
    // Games 300 (short of 310), 310 and 350; series 960 over 930: two games and the fourth point.
    w.bowl(policies({{"bye", "earn-10"}}), {150, 150, 170}, {150, 160, 180});
    // The 310 meets the target exactly and still earns its point. The three points are game 2,
    // game 3 and the series.
    EXPECT_EQ(teamFigures(w.lg, 0).gamesWon(), 3);
    EXPECT_EQ(teamFigures(w.lg, 1).gamesWon(), 0);
    // Entries 0 to 2 are the games and 3 is the series; true means not earned.
    EXPECT_EQ(w.week.marks.unearned[0], (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(teamFigures(w.lg, 0).gamesBowled(), 4);
}

TEST(ByePolicy, NothingEarnedBelowTheTarget) {
    ByeWeek w;
    // Each game is 140 + 150 = 290, short of 310, and the series is 870, short of 930. The points
    // lost do not go to the bye team.
    w.bowl(policies({{"bye", "earn-10"}}), {140, 140, 140}, {150, 150, 150});
    EXPECT_EQ(teamFigures(w.lg, 0).gamesWon(), 0);
    EXPECT_EQ(w.week.marks.unearned[0], (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(teamFigures(w.lg, 1).gamesWon(), 0);
}

TEST(ByePolicy, PointsAsTodayTakeEverything) {
    ByeWeek w;
    // The same scores as in the test above, but with default policies: no target applies, and the
    // team takes all three games and the series against an opponent with no pins.
    w.bowl({}, {140, 140, 140}, {150, 150, 150});
    EXPECT_EQ(teamFigures(w.lg, 0).gamesWon(), 4);
    EXPECT_FALSE(w.week.marks.anyUnearned());
}

TEST(RuleFindings, EachLimitNamedWithItsReason) {
    // Base 200 with a 200 average, 120 %, no points, an absentee score above a 150 average, and a
    // vacancy without handicap in a handicap league.
    League lg = leagueAfterAWeek(LeagueBuilder().handicap(200, 1.2));
    const LeaguePolicies p =
        policies({{"absentee", "score-190"}, {"vacancy", "score-120"}, {"vacancy-handicap", "no"}});
    const std::vector<std::string> found = ruleFindings(lg, p);
    // An assert, because the lines below index found up to 4 and could not run on a shorter list.
    // The rfind calls with position 0 check how each finding begins, so the words after that may
    // change freely.
    ASSERT_EQ(found.size(), 5U);
    EXPECT_EQ(found[0].rfind("handicap base 200 is not above the highest average, 200 (Bowler 2.1)", 0), 0U)
        << found[0];
    EXPECT_EQ(found[1].rfind("handicap percentage 120 is outside 0-100", 0), 0U) << found[1];
    EXPECT_EQ(found[2].rfind("absentee score score-190 gives some bowlers more than their average", 0), 0U);
    EXPECT_EQ(found[3].rfind("vacancy score 120 has no handicap in a handicap league", 0), 0U);
    EXPECT_EQ(found[4].rfind("points per game and for the series are both 0", 0), 0U);

    const League sound = leagueAfterAWeek(LeagueBuilder().handicap(220, 0.9).points(1, 1));
    EXPECT_TRUE(
        ruleFindings(sound, policies({{"absentee", "average-10"}, {"vacancy", "score-120"}})).empty());
    // A scratch league has no handicap to check.
    EXPECT_EQ(ruleFindings(leagueAfterAWeek(LeagueBuilder().scratch().points(1, 0)), p).size(), 1U);
}

TEST(PolicyOptions, ValuesTakenOrRefused) {
    struct Case {
        std::string name, value;
        bool taken;
    };
    // At the edges, a percentage of 0 and a score of 301, one above a perfect game, are refused,
    // as are a rule without its number, a letter in place of the number and negative weeks. A
    // vacancy takes a score but no average.
    const std::vector<Case> cases = {
        {"absentee", "average-10", true},
        {"absentee", "percent-90", true},
        {"absentee", "score-150", true},
        {"absentee", "none", true},
        {"absentee", "percent-0", false},
        {"absentee", "score-301", false},
        {"absentee", "average", false},
        {"absentee", "average-x", false},
        {"vacancy", "score-120", true},
        {"vacancy", "average-10", false},
        {"bye", "earn-10", true},
        {"bye", "points", true},
        {"bye", "earn", false},
        {"absentee-weeks", "3", true},
        {"absentee-weeks", "-1", false},
        {"absentee-handicap", "no", true},
        {"vacancy-handicap", "maybe", false},
    };
    for (const Case& c : cases) {
        LeaguePolicies p;
        EXPECT_EQ(storePolicyOption(p, c.name, c.value).empty(), c.taken) << c.name << "=" << c.value;
    }
    LeaguePolicies p = policies({{"absentee", "percent-90"}, {"vacancy", "score-120"}, {"bye", "earn-10"}});
    EXPECT_EQ(absenteeText(p) + " " + vacancyText(p) + " " + byeText(p), "percent-90 score-120 earn-10");
    EXPECT_FALSE(anyPolicySet({}));
    EXPECT_TRUE(anyPolicySet(p));
}

TEST(PolicyExplanation, NamesThePolicyBehindTheFigure) {
    const LeaguePolicies p =
        policies({{"absentee", "average-10"}, {"vacancy", "score-120"}, {"bye", "earn-10"}});
    EXPECT_EQ(
        markExplanation(p, RowMark::absent, 140, 40),
        "absentee score 140 a game: the bowler's average less 10 pins, with a handicap of 40; counts for "
        "the team only");
    EXPECT_EQ(markExplanation(p, RowMark::vacant, 120, 64).rfind("vacancy score 120 a game", 0), 0U);
    // The call takes the target before the pins bowled, 310 then 300, while the sentence names the
    // pins first.
    EXPECT_EQ(unearnedExplanation(p, 1, 310, 300),
              "game 1 against the bye unearned: 300 pins did not reach the team's average less 10 pins a "
              "bowler, 310");
}

}  // namespace
}  // namespace veltro
