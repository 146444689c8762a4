/*
 * Brings averages and handicaps up to date before a week, first settling the open questions about
 * each person. refreshForWeek goes through the teams and then the substitutes, stores each answer
 * through storeSex or storeAverageMode, and only then refreshes that person's figures, so an
 * answer already counts in the refresh that asked for it.
 */
#include "books/average_period.h"

#include <algorithm>

#include "books/weekly_computation.h"
#include "league/rules.h"

namespace veltro {
namespace {

bool isSexKnown(single sex) {
    return sex == sexCode::male || sex == sexCode::female;
}

}  // namespace

void storeSex(BowlerFigures person, int16 answer) {
    if (answer != 0) person.sex() = answer;
}

void storeAverageMode(BowlerFigures person, const AverageModeAnswer& answer) {
    // The book average is taken only with a keep answer; with any other answer the average already
    // there is not touched here.
    if (answer.modeAnswer == averageModeCode::keep) person.average() = answer.bookAverage;
    if (answer.modeAnswer != 0) person.averageMode() = answer.modeAnswer;
}

void refreshForWeek(League& lg, WeekEntry& week, const PeriodQuestions& ask) {
    lg.standingsSorted = 0;
    week.workingSubCount = lg.subCount;
    const bool mixed = !isNotMixed(lg);
    const bool period = !keepsNoBookAverages(lg);
    const auto askSex = [&](BowlerFigures person, const std::string& name) {
        if (ask.sex && mixed && !isSexKnown(person.sex())) storeSex(person, ask.sex(name));
    };
    const auto askMode = [&](BowlerFigures person, const std::string& name) {
        if (ask.averageMode) storeAverageMode(person, ask.averageMode(name));
    };

    // Both counts come from the league record and are held to the table sizes before they serve as
    // indexes.
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) {
            const SlotFigures row = bowlerFigures(lg, t, slot);
            askSex(row, lg.bowlerName[t][slot]);
            if (period) {
                // With a period of 9, a bowler with 9 games goes over to calculate unasked, while
                // one with 8 is asked if the mode is still open.
                if (row.gamesBowled() >= lg.averagePeriodGames) {
                    row.averageMode() = averageModeCode::calculate;
                } else if (row.averageMode() == averageModeCode::notAsked) {
                    askMode(row, lg.bowlerName[t][slot]);
                }
            }
            refreshBowler(lg, t, slot);
        }
    }

    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        week.chosenSub = static_cast<single>(s);
        const BowlerFigures sub = subFigures(lg, s);
        askSex(sub, lg.subName[s]);
        if (period) {
            if (sub.gamesBowled() >= lg.averagePeriodGames) sub.averageMode() = averageModeCode::calculate;
            if (sub.averageMode() == averageModeCode::notAsked) askMode(sub, lg.subName[s]);
        }
        refreshSub(lg, s);
    }
}

}  // namespace veltro
