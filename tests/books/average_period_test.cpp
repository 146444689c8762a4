// The average period and the refresh's questions, asked through the caller with no screen.
#include "books/average_period.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/weekly_computation.h"
#include "support/league_builder.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::setGames;

// Whom the refresh asked, in order, and what it answers each.
struct Asked {
    std::vector<std::string> sex;
    std::vector<std::string> mode;
};

PeriodQuestions answering(Asked& asked, int16 sex, AverageModeAnswer mode) {
    return {[&asked, sex](const std::string& name) {
                asked.sex.push_back(name);
                return sex;
            },
            [&asked, mode](const std::string& name) {
                asked.mode.push_back(name);
                return mode;
            }};
}

// A mixed league keeping book averages for 6 games: one bowler with a kept 170 after 3 games, one
// already past the period, one never asked, and a sub never asked.
League periodLeague() {
    League lg = LeagueBuilder().teams(2, 1).mixed().averagePeriod(6).subs(1).buildNamed();
    lg.subName[1] = "Sam Sub";
    const SlotFigures kept = bowlerFigures(lg, 0, 1);
    kept.sex() = sexCode::female;
    kept.averageMode() = averageModeCode::keep;
    kept.average() = 170;
    kept.gamesBowled() = 3;
    kept.grandTotal() = 450;
    const SlotFigures seasoned = bowlerFigures(lg, 1, 1);
    seasoned.gamesBowled() = 6;
    seasoned.grandTotal() = 900;
    return lg;
}

TEST(RefreshForWeek, AsksOnlyWhatIsOpenInTeamSlotThenSubOrderAndStoresTheAnswers) {
    League lg = periodLeague();
    WeekEntry week;
    Asked asked;
    refreshForWeek(lg, week, answering(asked, sexCode::male, {averageModeCode::keep, 180}));

    EXPECT_EQ(asked.sex, (std::vector<std::string>{"Bowler 2.1", "Sam Sub"}));
    EXPECT_EQ(asked.mode, (std::vector<std::string>{"Sam Sub"})) << "a bowler past the period is not asked";
    const ConstSlotFigures seasoned = bowlerFigures(lg, 1, 1);
    EXPECT_EQ(seasoned.sex(), sexCode::male);
    EXPECT_EQ(seasoned.averageMode(), averageModeCode::calculate);
    EXPECT_EQ(seasoned.average(), 150);
    const ConstBowlerFigures sub = subFigures(lg, 1);
    EXPECT_EQ(sub.averageMode(), averageModeCode::keep);
    EXPECT_EQ(sub.average(), 180);
    EXPECT_EQ(sub.handicapUsed(), 16);
    EXPECT_EQ(week.chosenSub, 1);
    const ConstSlotFigures kept = bowlerFigures(lg, 0, 1);
    EXPECT_EQ(kept.average(), 170) << "a kept average stands during the period";
    EXPECT_EQ(kept.handicapUsed(), 24);
}

TEST(RefreshForWeek, NoAnswerOrNoQuestionsLeaveThePersonOpen) {
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask ? "answered with nothing" : "asked nothing");
        League lg = periodLeague();
        WeekEntry week;
        Asked asked;
        refreshForWeek(lg, week, ask ? answering(asked, 0, {}) : PeriodQuestions{});
        EXPECT_EQ(asked.sex.size(), ask ? 2U : 0U);
        EXPECT_EQ(subFigures(lg, 1).sex(), 0);
        EXPECT_EQ(subFigures(lg, 1).averageMode(), averageModeCode::notAsked);
        EXPECT_EQ(bowlerFigures(lg, 1, 1).averageMode(), averageModeCode::calculate);
    }
}

// The week that takes a kept average to the period's games ends it: from then on it is calculated.
TEST(TheAveragePeriod, EndsWhenTheGamesReachIt) {
    League lg = periodLeague();
    WeekEntry week;
    refreshForWeek(lg, week, {});
    week.currentTeam = 0;
    week.lastSlot = 1;
    setGames(lg, 0, 1, 150, 150, 150);
    processTeamWeek(lg, week);

    const ConstSlotFigures f = bowlerFigures(lg, 0, 1);
    EXPECT_EQ(f.gamesBowled(), 6);
    EXPECT_EQ(f.averageMode(), averageModeCode::calculate);
    EXPECT_EQ(f.average(), 150);
    EXPECT_EQ(f.handicap(), 40);

    refreshForWeek(lg, week, {});
    EXPECT_EQ(f.handicapUsed(), 40);
}

}  // namespace
}  // namespace veltro
