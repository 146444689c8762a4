#pragma once
// The league's own rules for a missing bowler, an empty place and a bye week, beyond the rules form:
// kept in the season record, never in the week file. Each defaults to what the program did before any
// was set, so a league that sets none keeps its old books. books/policies.h applies them.
#include <array>

#include "league/league.h"

namespace veltro {

enum class AbsenteeRule { none, averageLess, percentOfAverage, fixedScore };
enum class VacancyRule { none, fixedScore };
enum class ByeRule { points, earn };

struct LeaguePolicies {
    AbsenteeRule absentee = AbsenteeRule::none;
    int absenteeValue = 0;         // N pins, P %, or the score, as the rule says
    bool absenteeHandicap = true;  // the absent bowler's handicap counts for the team
    int absenteeWeeks = 0;         // at most this many weeks a season per bowler; 0 for no limit
    VacancyRule vacancy = VacancyRule::none;
    int vacancyScore = 0;
    bool vacancyHandicap = true;  // a handicap worked from the vacancy score as from an average
    ByeRule bye = ByeRule::points;
    int byeLess = 0;  // earn: each game and the series must beat the average less N pins

    bool operator==(const LeaguePolicies&) const = default;
};

// Whether any policy differs from the old program's behaviour.
inline bool anyPolicySet(const LeaguePolicies& p) {
    return !(p == LeaguePolicies{});
}

// What a row of the score sheet stands for when the program filled in its score.
enum class RowMark { none, absent, vacant };

// The week's marks, for the sheets printed after it: the rows filled in from a policy, and the games
// (1 .. 3, and 4 for the series) a team facing a bye did not earn. Working data of the week only.
struct WeekMarks {
    std::array<std::array<RowMark, maxSlot + 1>, maxTeamIndex + 1> row{};
    std::array<std::array<single, maxSlot + 1>, maxTeamIndex + 1> scoreOf{};  // each game's score given
    std::array<std::array<bool, 4>, maxTeamIndex + 1> unearned{};  // 4: the series (the fourth point)
    // Each team's whole averages of the rows that bowled, and how many, for a bye's target.
    std::array<single, maxTeamIndex + 1> averageSum{};
    std::array<int16, maxTeamIndex + 1> rowsBowled{};

    bool anyRow(RowMark kind) const {
        for (const auto& team : row) {
            for (RowMark m : team) {
                if (m == kind) return true;
            }
        }
        return false;
    }
    bool anyUnearned() const {
        for (const auto& team : unearned) {
            for (bool u : team) {
                if (u) return true;
            }
        }
        return false;
    }
};

}  // namespace veltro
