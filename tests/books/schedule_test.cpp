// The lane schedule: the round robin over the teams with bowlers, the lane pairs visited evenly, the
// bye, position rounds from the standings, holidays skipped and the week the second half begins.
#include "books/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "books/schedule_balance.h"
#include "league/season_order.h"
#include "support/league_builder.h"

namespace veltro {
namespace {

using test::LeagueBuilder;

// A league of `bowling` teams with bowlers, made even by one team without any: the bye.
League leagueOf(int bowling) {
    // An odd count is rounded up to the next even one: 5 bowling teams make a league of 6, and 4
    // stay 4.
    const int teams = bowling + bowling % 2;
    League lg = LeagueBuilder().teams(teams, 3).buildNamed();
    if (bowling % 2 == 1) {
        // The last index goes to the bye. With its bowlers' names emptied the team counts as one
        // without bowlers, while its place in the league and on the lanes remains.
        for (std::string& name : lg.bowlerName[teams - 1]) name.clear();
        lg.teamName[teams - 1].clear();
    }
    return lg;
}

int day(const char* date) {
    return *dayOfDate(date);
}

// Weeks run from Tuesday 5 January 2027 in steps of seven days, so week 4 falls on 26 January.
// Position weeks are given by week number, not by index.
Schedule scheduleOf(const League& lg, int weeks, std::vector<int> positionWeeks = {}) {
    ScheduleRequest r;
    r.weeks = weeks;
    r.firstDay = day("2027-01-05");
    r.positionWeeks = std::move(positionWeeks);
    const MadeSchedule made = makeSchedule(lg, r);
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and so cannot stand
    // in a function that returns a schedule.
    EXPECT_EQ(made.problem, "");
    return made.schedule;
}

// Every lane holds one team, each once.
void expectAllLanesFilled(const League& lg, const ScheduledWeek& w) {
    const int teams = lg.lastTeam + 1;
    // This has to be an ASSERT: it leaves the helper when the lanes are empty, before the ends of
    // the set are dereferenced below.
    ASSERT_EQ(static_cast<int>(w.lanes.size()), teams) << "week " << w.number;
    std::set<int> seen(w.lanes.begin(), w.lanes.end());
    // As many lanes as teams, as many distinct entries as teams and a range of 0 to teams - 1
    // together prove that the lanes are a permutation of the team indexes.
    EXPECT_EQ(static_cast<int>(seen.size()), teams) << "week " << w.number;
    EXPECT_GE(*seen.begin(), 0);
    EXPECT_LT(*seen.rbegin(), teams);
}

struct Season {
    int bowling;
    int weeks;
};

class ScheduleRoundRobin : public testing::TestWithParam<Season> {};

TEST_P(ScheduleRoundRobin, EveryPairMeetsAsOftenAsTheWeeksAllowAndEveryLanePairIsVisitedEvenly) {
    const auto [bowling, weeks] = GetParam();
    const League lg = leagueOf(bowling);
    const Schedule s = scheduleOf(lg, weeks);
    ASSERT_EQ(static_cast<int>(s.weeks.size()), weeks);

    // With 11 bowling teams the circle has 12 places and 11 rounds, and 5 lane pairs have two real
    // teams on them.
    const int circle = bowling + bowling % 2;  // with the phantom that gives the bye
    const int pairs = bowling / 2;             // lane pairs of the bowling teams
    std::map<std::pair<int, int>, int> meetings;
    std::map<std::pair<int, int>, int> onPair;  // team, lane pair
    std::map<int, int> bowled, byes;
    for (const ScheduledWeek& w : s.weeks) {
        expectAllLanesFilled(lg, w);
        // Neighbouring lanes are opponents, so the walk goes two lanes at a time and lane / 2 is
        // the index of the pair, counted from 0.
        for (std::size_t lane = 0; lane < w.lanes.size(); lane += 2) {
            const int a = w.lanes[lane];
            const int b = w.lanes[lane + 1];
            if (isByeTeam(lg, a) || isByeTeam(lg, b)) {
                // The bye is bowled on the lanes after the bowling pairs.
                EXPECT_EQ(static_cast<int>(lane) / 2, pairs) << "week " << w.number;
                // The bye is credited to the opponent that sits out. Such a week adds nothing to
                // its meetings, its visits or its weeks bowled.
                ++byes[isByeTeam(lg, a) ? b : a];
                continue;
            }
            // The smaller index goes first, so that a v b and b v a are counted under one key
            // whichever lane a team stands on.
            ++meetings[{std::min(a, b), std::max(a, b)}];
            for (int t : {a, b}) {
                ++onPair[{t, static_cast<int>(lane) / 2}];
                ++bowled[t];
            }
        }
    }

    // Each round of the circle is one week, so a pair meets once in every full turn of the rounds,
    // and the turn under way decides which pairs have met once more.
    const int turns = weeks / (circle - 1);
    // With 11 teams over 12 weeks, 12 / 11 gives one full turn and one week over. That week's 5
    // real pairs are the ones that meet a second time.
    const int rest = weeks % (circle - 1);
    int onceMore = 0;
    for (int a = 0; a < bowling; ++a) {
        for (int b = a + 1; b < bowling; ++b) {
            // Indexing the map yields 0 for a pair that has not met, which the short season needs:
            // 36 teams over 12 weeks complete no turn, and most pairs stay at 0.
            const int met = meetings[{a, b}];
            EXPECT_TRUE(met == turns || met == turns + 1) << a << " v " << b << " met " << met;
            onceMore += met - turns;
        }
    }
    const int realPairsARound = bowling / 2;
    // The check on single pairs allows one meeting more but not how often that happens. The sum
    // pins it down: 36 teams over 12 weeks must give 12 x 18 = 216 extra meetings.
    EXPECT_EQ(onceMore, rest * realPairsARound);

    // Lane pairs: within one week of an even share, whatever the season's length.
    for (int t = 0; t < bowling; ++t) {
        // The weeks bowled divided by the pairs, rounded up, and one more as tolerance. 10 teams
        // over 30 weeks: (30 + 4) / 5 = 6, so at most 7 visits to one pair.
        const int share = (bowled[t] + pairs - 1) / pairs + 1;
        for (int p = 0; p < pairs; ++p) {
            // The inner parentheses are needed: the preprocessor would otherwise split the macro's
            // arguments at the comma between the braces.
            EXPECT_LE((onPair[{t, p}]), share) << "team " << t << " on lane pair " << p;
        }
    }
    if (bowling % 2 == 1) {
        // A lower bound that also holds in a turn under way: 33 weeks / 12 asks for 2 byes, 12
        // weeks / 12 for one.
        for (int t = 0; t < bowling; ++t) EXPECT_GE(byes[t], weeks / circle) << "team " << t;
    }
}

// The seasons cover whole turns (4 teams, 12 weeks), a turn broken off (10 teams, 30 weeks), less
// than one turn (36 teams, 12 weeks) and an odd number of teams.
INSTANTIATE_TEST_SUITE_P(Leagues, ScheduleRoundRobin,
                         testing::Values(Season{4, 12}, Season{4, 9}, Season{10, 9}, Season{10, 30},
                                         Season{11, 33}, Season{11, 12}, Season{36, 35}, Season{36, 12}),
                         [](const auto& season) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ, hence forms like 10teams30weeks.
                             return std::to_string(season.param.bowling) + "teams" +
                                    std::to_string(season.param.weeks) + "weeks";
                         });

// Each team's visits to each pair of lanes the bowling teams use (the bye's lanes left out), counted
// over the weeks [from, to).
std::map<int, std::vector<int>> visitsOf(const League& lg, const Schedule& s, std::size_t from,
                                         std::size_t to, int pairs) {
    std::map<int, std::vector<int>> visits;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        if (!isByeTeam(lg, t)) visits[t].assign(static_cast<std::size_t>(pairs), 0);
    }
    for (std::size_t k = from; k < to; ++k) {
        const std::vector<int16>& lanes = s.weeks[k].lanes;
        for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
            if (static_cast<int>(lane / 2) < pairs) ++visits[lanes[lane]][lane / 2];
        }
    }
    return visits;
}

int spreadOf(const std::vector<int>& visits) {
    const auto [low, high] = std::minmax_element(visits.begin(), visits.end());
    return *high - *low;
}

// Every league from 2 to 36 teams with bowlers over every season from 1 to 52 weeks. Each full round
// robin has every team within one visit of even on the pairs of lanes, and so has every season of
// whole round robins; a season that ends inside a round robin is searched for its balance, which not
// every one of them allows (five teams over two weeks: the four who bowl the first week cannot all
// change pairs the second without a team meeting the same opponent again). The balance the schedule
// states is the one counted here. Where the schedule falls short it says so, and the shortfall is held
// to what the search reaches, so that a schedule less even than today fails: four teams on two pairs,
// where in any three weeks running some team is on one pair all three (each week decides only which
// of its two pairings bowls on 1-2, and the four teams' turns cover every choice of three weeks); the
// even leagues of 22, 28 and 34 teams, for which no round robin within one is found yet; the seasons
// that end inside a round robin within two of even but not one; and a few small leagues whose teams
// can have three weeks running on one pair.
// Of the 52 season lengths of each league, those the search leaves more than one visit from even (423
// of the 1,820 seasons in all; 504 before the weeks after the last full round robin could take other
// rounds of it). One test a league, so that the table runs side by side.
const std::map<int, int> seasonsShortOf{{4, 27},  {5, 21},  {6, 10},  {7, 15},  {8, 10},  {9, 12},  {10, 11},
                                        {11, 10}, {12, 13}, {13, 8},  {14, 15}, {15, 7},  {16, 17}, {17, 12},
                                        {18, 11}, {19, 12}, {20, 14}, {21, 10}, {22, 17}, {23, 8},  {24, 12},
                                        {25, 10}, {26, 11}, {27, 10}, {28, 13}, {29, 13}, {30, 13}, {31, 12},
                                        {32, 14}, {33, 15}, {34, 18}, {35, 12}, {36, 10}};

class ScheduleLanePairsOf : public testing::TestWithParam<int> {};

TEST_P(ScheduleLanePairsOf, WithinOneOfEvenForEverySeasonLength) {
    const std::set<int> roundShort{22, 28, 34};
    const std::set<int> runsShort{4, 6, 8};
    const int bowling = GetParam();
    int seasonsShort = 0;  // seasons past one of even
    const League lg = leagueOf(bowling);
    const int pairs = bowling / 2;
    const int perRound = bowling + bowling % 2 - 1;  // weeks of one round robin
    for (int weeks = 1; weeks <= 52; ++weeks) {
        SCOPED_TRACE(std::to_string(bowling) + " teams, " + std::to_string(weeks) + " weeks");
        const Schedule s = scheduleOf(lg, weeks);
        int seasonSpread = 0;
        for (const auto& [team, visits] : visitsOf(lg, s, 0, s.weeks.size(), pairs))
            seasonSpread = std::max(seasonSpread, spreadOf(visits));
        int roundSpread = 0;
        for (int from = 0; from + perRound <= weeks; from += perRound) {
            for (const auto& [team, visits] : visitsOf(lg, s, from, from + perRound, pairs))
                roundSpread = std::max(roundSpread, spreadOf(visits));
        }
        EXPECT_EQ(scheduleBalance(lg, s).withinOne, seasonSpread <= 1 && roundSpread <= 1);
        if (bowling == 4) {
            EXPECT_LE(roundSpread, 3);
        } else if (roundShort.contains(bowling)) {
            EXPECT_LE(roundSpread, 2);
        } else {
            EXPECT_LE(roundSpread, 1);
            if (weeks % perRound == 0) {
                EXPECT_LE(seasonSpread, 1);
            }
        }
        EXPECT_LE(seasonSpread, 4);
        if (seasonSpread > 1) ++seasonsShort;
        if (pairs < 2) continue;  // one pair of lanes: every week on it
        std::map<int, int> lastPair, run;
        int longest = 0;
        for (const ScheduledWeek& w : s.weeks) {
            for (std::size_t lane = 0; lane < w.lanes.size(); ++lane) {
                const int t = w.lanes[lane];
                const int p = static_cast<int>(lane) / 2;
                run[t] = lastPair.contains(t) && lastPair[t] == p ? run[t] + 1 : 1;
                lastPair[t] = p;
                if (p < pairs) longest = std::max(longest, run[t]);
            }
        }
        EXPECT_LE(longest, runsShort.contains(bowling) ? 3 : 2);
    }
    const auto known = seasonsShortOf.find(bowling);
    EXPECT_LE(seasonsShort, known == seasonsShortOf.end() ? 0 : known->second);
}

INSTANTIATE_TEST_SUITE_P(EveryLeague, ScheduleLanePairsOf, testing::Range(2, 37),
                         [](const testing::TestParamInfo<int>& league) {
                             return std::to_string(league.param) + "Teams";
                         });

// The seasons leagues asked about: 28 weeks of 8 teams, seven visits to each pair; 9 weeks of 10
// teams, 2-2-2-2-1, and two round robins of them, 4-4-4-3-3.
TEST(ScheduleLanePairs, TheSeasonsLeaguesAskedAbout) {
    for (const auto& [bowling, weeks] : {std::pair{8, 28}, std::pair{10, 9}, std::pair{10, 18}}) {
        SCOPED_TRACE(std::to_string(bowling) + " teams, " + std::to_string(weeks) + " weeks");
        const League lg = leagueOf(bowling);
        const Schedule s = scheduleOf(lg, weeks);
        for (const auto& [team, visits] : visitsOf(lg, s, 0, s.weeks.size(), bowling / 2))
            EXPECT_LE(spreadOf(visits), 1) << "team " << team;
        EXPECT_TRUE(scheduleBalance(lg, s).withinOne);
    }
}

TEST(ScheduleLanePairs, ATeamDoesNotStayOnOnePairWeekAfterWeek) {
    for (int bowling : {10, 11, 36}) {
        const League lg = leagueOf(bowling);
        const Schedule s = scheduleOf(lg, 30);
        std::map<int, int> lastPair, run;
        int longest = 0;
        for (const ScheduledWeek& w : s.weeks) {
            for (std::size_t lane = 0; lane < w.lanes.size(); ++lane) {
                const int t = w.lanes[lane];
                const int p = static_cast<int>(lane) / 2;
                // A team found on last week's pair lengthens its run, and a move starts again at
                // 1.
                run[t] = lastPair.contains(t) && lastPair[t] == p ? run[t] + 1 : 1;
                lastPair[t] = p;
                // The bye and the pair it is bowled on are left out. With 11 teams, pairs 0 to 4
                // count and pair 5 does not.
                if (!isByeTeam(lg, t) && p < bowling / 2) longest = std::max(longest, run[t]);
            }
        }
        EXPECT_LE(longest, 2) << bowling << " teams";
    }
}

TEST(ScheduleDates, WeeklyFromTheFirstDateWithTheHolidaysSkipped) {
    const League lg = leagueOf(4);
    ScheduleRequest r;
    r.weeks = 4;
    r.firstDay = day("2026-12-15");
    // Two holidays fall on bowling days and push the second week from 22 December to 5 January.
    // The one on Wednesday meets no bowling day and must change nothing.
    r.holidays = {day("2026-12-22"), day("2026-12-29"), day("2027-01-06")};  // the last is a Wednesday
    const Schedule s = makeSchedule(lg, r).schedule;
    std::vector<std::string> dates;
    for (const ScheduledWeek& w : s.weeks) dates.push_back(isoDay(w.day));
    EXPECT_EQ(dates, (std::vector<std::string>{"2026-12-15", "2027-01-05", "2027-01-12", "2027-01-19"}));

    EXPECT_EQ(isoDay(dayAfter(s, day("2026-12-15"))), "2027-01-05");
    EXPECT_EQ(isoDay(dayAfter(s, day("2027-01-05"))), "2027-01-12");
    EXPECT_EQ(monthOfDay(day("2027-01-05")), "JAN");
    EXPECT_EQ(dayOfMonth(day("2027-01-05")), "05");

    // Without a last date the first week is next. Otherwise the search is strictly later than the
    // date, which need not be a bowling day: after Wednesday 6 January comes week 3 on the 12th.
    EXPECT_EQ(weekAfter(s, std::nullopt)->number, 1);
    EXPECT_EQ(weekAfter(s, day("2026-12-15"))->number, 2);
    EXPECT_EQ(weekAfter(s, day("2027-01-06"))->number, 3);
    // Past the last week there is none, and the result is a null pointer. The lookup by exact day
    // below answers the same way for a day between two weeks.
    EXPECT_EQ(weekAfter(s, day("2027-01-19")), nullptr);
    EXPECT_EQ(weekOn(s, day("2027-01-12"))->number, 3);
    EXPECT_EQ(weekOn(s, day("2027-01-13")), nullptr);
}

TEST(SchedulePositionRound, PairedByTheStandingsWhenItsWeekComes) {
    League lg = leagueOf(5);  // five teams and the bye
    const Schedule s = scheduleOf(lg, 6, {4});
    const ScheduledWeek& week4 = s.weeks[3];
    EXPECT_TRUE(week4.positionRound);
    // The lanes stay empty when the schedule is made, because the pairing depends on standings not
    // known until the week comes. The week after it is already paired.
    EXPECT_TRUE(week4.lanes.empty());
    EXPECT_FALSE(s.weeks[4].lanes.empty());
    EXPECT_EQ(scheduleLine(lg, week4), "4 2027-01-26  position round: 1st v 2nd, 3rd v 4th ...");

    // Games won decide, then season pins: 3 first, 1 second, 4 and 0 level on games won.
    const std::array<single, 5> won{10, 14, 2, 16, 10};
    const std::array<single, 5> pins{3000, 3100, 2900, 3200, 3050};
    for (int t = 0; t < 5; ++t) {
        // Teams 4 and 0 both have 10 games won, so the pins decide: 3050 puts team 4 ahead of team
        // 0 with 3000. Team 5, the bye, comes last.
        teamFigures(lg, t).gamesWon() = won[t];
        teamFigures(lg, t).grandTotal() = pins[t];
    }
    EXPECT_EQ(standingsOrder(lg), (std::vector<int>{3, 1, 4, 0, 2, 5}));
    // The last of the five meets the bye.
    EXPECT_EQ(lanesOfWeek(lg, week4), (std::vector<int16>{3, 1, 4, 0, 2, 5}));
}

TEST(SchedulePositionRound, DoesNotUseUpARoundOfTheRoundRobin) {
    const League lg = leagueOf(4);
    const Schedule plain = scheduleOf(lg, 3);
    const Schedule withPosition = scheduleOf(lg, 4, {2});
    std::set<std::pair<int, int>> met;
    for (const ScheduledWeek& w : withPosition.weeks) {
        // The position week has no lanes and adds no pair here. The other three weeks give two
        // pairs apiece, 6 in all, which is 4 x 3 / 2.
        for (std::size_t lane = 0; lane < w.lanes.size(); lane += 2) {
            met.insert(
                {std::min(w.lanes[lane], w.lanes[lane + 1]), std::max(w.lanes[lane], w.lanes[lane + 1])});
        }
    }
    EXPECT_EQ(met.size(), 6U);  // every pair of the four, once
    // The second round, bowled in week 2 of the plain season, moves to week 3 with the same lanes
    // when week 2 is a position round.
    EXPECT_EQ(plain.weeks[1].lanes, withPosition.weeks[2].lanes);
}

TEST(ScheduleLine, TheWeekAsThePrintedScheduleShowsIt) {
    League lg = leagueOf(3);
    lg.teamName[0] = "Aces";
    lg.teamName[1] = "Kings";
    lg.teamName[2] = "Queens";
    ScheduledWeek w;
    w.number = 3;
    w.day = day("2027-01-19");
    // The lanes hold team indexes. Index 3 is the bye that the fourth place of a three-team league
    // becomes, and it is printed as such in place of a name.
    w.lanes = {0, 1, 2, 3};
    EXPECT_EQ(scheduleLine(lg, w), "3 2027-01-19  1-2 Aces v Kings  3-4 Queens v bye");
}

TEST(ScheduleRefused, WhatCannotBeScheduled) {
    ScheduleRequest r;
    r.weeks = 4;
    r.firstDay = day("2027-01-05");
    EXPECT_EQ(makeSchedule(leagueOf(1), r).problem, "the league needs two teams with bowlers for a schedule");
    // One request is changed from step to step. Four weeks from week 5 are weeks 5 to 8, so a
    // position round in week 9 is refused.
    r.firstWeek = 5;
    r.positionWeeks = {9};
    EXPECT_EQ(makeSchedule(leagueOf(4), r).problem,
              "position week 9 is not one of the weeks scheduled (5 to 8)");
    // The bad position week must go first, or it would be the reason for the refusal and the
    // second-half rule would not be tested.
    r.positionWeeks = {};
    // The second half may not begin with the first week scheduled. Week 7, set further down, is
    // accepted and stands at index 7 - 5 = 2.
    r.secondHalfWeek = 5;
    EXPECT_NE(makeSchedule(leagueOf(4), r).problem, "");
    r.secondHalfWeek = 7;
    const Schedule s = makeSchedule(leagueOf(4), r).schedule;
    ASSERT_EQ(s.weeks.size(), 4U);
    EXPECT_EQ(s.weeks.front().number, 5);
    EXPECT_TRUE(s.weeks[2].secondHalfBegins);
    // The flag marks the week in which the half begins, not the weeks that follow it, so the count
    // must be exactly one.
    EXPECT_EQ(std::count_if(s.weeks.begin(), s.weeks.end(), [](const auto& w) { return w.secondHalfBegins; }),
              1);
}

}  // namespace
}  // namespace veltro
