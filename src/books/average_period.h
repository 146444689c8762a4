#pragma once
// The average period and the refresh before a week. In a league with an average period a bowler may
// keep a book average until averagePeriodGames games are bowled; in a mixed league each bowler's sex
// decides the high-game lists they enter. The refresh brings every average and handicap up to date
// from the season figures, and where a sex or a calculate-or-keep answer is still open it asks the
// caller, so that the same refresh runs behind a screen and without one.
#include <functional>
#include <string>

#include "league/league.h"
#include "league/week_entry.h"

namespace veltro {

// A book average is typed in a field of three characters and taken when it is not 0 and not above 300.
inline constexpr int16 bookAverageLength = 3;
inline bool isBookAverage(single v) {
    return v != 0 && v <= 300;
}

struct AverageModeAnswer {
    int16 modeAnswer = 0;  // 1 calculate, 2 keep bookAverage, 0 no answer
    single bookAverage = 0;
};

// The questions the refresh asks about a person by name. An unset question is not asked, and an
// answer of 0 leaves the person as they were, to be asked again at the next refresh.
struct PeriodQuestions {
    std::function<int16(const std::string& name)> sex;  // a sexCode, or 0
    std::function<AverageModeAnswer(const std::string& name)> averageMode;
};

// An answer stored at once; no answer (0) changes nothing.
void storeSex(BowlerFigures person, int16 answer);
void storeAverageMode(BowlerFigures person, const AverageModeAnswer& answer);

// Every regular bowler's and listed substitute's average and handicap from the season figures, the
// standings marked out of date and the week's working sub count reset to the list. A person whose
// games have reached the period is calculated from then on; the open questions are asked in team and
// slot order, then down the sub list (week.chosenSub names the sub being asked about). A question
// that throws leaves the answers already given stored. With no questions (a run without a screen) a
// sex or an average mode still unknown stays unknown, and such a bowler's average is calculated, as a
// refresh after Escape leaves it.
void refreshForWeek(League& lg, WeekEntry& week, const PeriodQuestions& ask);

}  // namespace veltro
