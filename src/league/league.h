#pragma once
// The league's books: its rules, its teams with their bowlers, the substitute list, the figures of the
// week and of the season, the high-game list and the standings order. Every table has a fixed capacity;
// nothing is ever stored outside it. The figures tables are read and written through the named views
// below, which know where each figure sits.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

namespace veltro {

using int16 = std::int16_t;
using single = float;

// The league's limits: every screen, file and import takes them from here.
inline constexpr int maxTeams = 36;          // an even number of teams, from 2
inline constexpr int maxBowlersPerTeam = 5;  // regular bowlers; a sheet has as many rows again for subs
inline constexpr int maxSubNumber = 54;      // substitutes 1 .. 54
inline constexpr int maxSubsAtSetup = 36;    // the sub list a mid-season set-up may start with
inline constexpr int highEntries = 36;       // high-game entries 1 .. 36: twelve lists of three

// The tables' sizes.
inline constexpr int maxTeamIndex = maxTeams;          // teams 0 .. 35, one spare row
inline constexpr int maxSlot = 2 * maxBowlersPerTeam;  // slot 0 is the team's row, then bowlers and subs
inline constexpr int maxHighEntry = highEntries + 3;   // entries above 36 are never used

// The yes-or-no rules (scratchLeague, mixedLeague, averagePeriodOn) hold 2 for yes and 1 for no; a
// league whose rules were never entered holds 0, which is neither. league/rules.h asks them.
namespace ruleFlag {
inline constexpr int16 yes = 2;
inline constexpr int16 no = 1;
}  // namespace ruleFlag

// A bowler's sex; 0 while it is not known.
namespace sexCode {
inline constexpr int16 male = 1;
inline constexpr int16 female = 2;
}  // namespace sexCode

// Whether a bowler's average is calculated from the games or kept at a book average until the average
// period is over.
namespace averageModeCode {
inline constexpr int16 notAsked = 0;
inline constexpr int16 calculate = 1;
inline constexpr int16 keep = 2;
}  // namespace averageModeCode

struct League {
    // League rules, in the order the data file carries them.
    std::string leagueName;       // at most 27
    std::string leaguePresident;  // at most 20
    std::string leagueSecretary;  // at most 20
    std::string association;      // at most 27
    std::string dateBowled;       // at most 15
    double handicapPercent = 0;   // a fraction: 0.8 for 80 %
    int16 handicapBase = 0;
    int16 lastTeam = 0;  // number of teams - 1, odd
    int16 bowlersPerTeam = 0;
    single subCount = 0;
    single pointsPerGame = 0;
    single pointsForSeries = 0;
    int16 averagePeriodOn = 0;  // a ruleFlag: yes, a book average may be kept for averagePeriodGames games
    int16 mixedLeague = 0;      // a ruleFlag
    single averagePeriodGames = 0;
    single scratchLeague = 0;          // a ruleFlag: yes scratch, no handicap
    std::string teamHandicapSupplied;  // "Y" or "N"
    std::string pageEject;             // "Y" or "N"

    // Teams and bowlers.
    std::array<std::string, maxTeamIndex + 1> teamName{};
    std::array<std::array<std::string, maxSlot + 1>, maxTeamIndex + 1> bowlerName{};
    // Slot 0 of a team's sheet is the team's row (read through teamFigures, with its teamExtra row),
    // slots 1 .. 10 its bowlers (bowlerFigures).
    std::array<std::array<std::array<single, 13>, maxSlot + 1>, maxTeamIndex + 1> sheet{};
    std::array<std::array<single, 7>, maxTeamIndex + 1> teamExtra{};

    // Substitutes, numbered from 1; entry 0 is a working entry.
    std::array<std::string, maxSubNumber + 1> subName{};
    std::array<std::array<single, 11>, maxSubNumber + 1> subSheet{};  // read through subFigures

    // Season high-game list, entries 1 .. 36.
    std::array<std::string, maxHighEntry + 1> highName{};
    std::array<int16, maxHighEntry + 1> highScore{};

    // The current week's working data.
    std::array<int16, maxTeamIndex + 1> laneTeam{};
    std::array<single, maxTeamIndex + 1> weekSubCount{};
    std::array<single, 31> weekSubNumber{};

    // Standings order.
    std::array<std::string, 41> standingsName{};
    std::array<std::array<single, 3>, maxTeamIndex + 1> standingsKey{};
    int16 standingsSorted = 0;
};

// The views below name the figures of one row of the tables above. A view is a handle on the League's
// own storage, cheap to copy; a view over a const League gives const figures.

template <class Value, std::size_t N>
using FigureRow =
    std::conditional_t<std::is_const_v<Value>, const std::array<single, N>, std::array<single, N>>;

// A team's figures: its row of `sheet` and its row of `teamExtra`.
template <class Value>
class BasicTeamFigures {
public:
    BasicTeamFigures(FigureRow<Value, 13>& row, FigureRow<Value, 7>& extra)
        : row_(row.data()), extra_(extra.data()) {}
    template <class Other>
    BasicTeamFigures(const BasicTeamFigures<Other>& other) : row_(other.row_), extra_(other.extra_) {}

    // The season.
    Value& grandTotal() const { return row_[1]; }  // pins with handicap
    Value& gamesWon() const { return row_[7]; }
    Value& gamesBowled() const { return extra_[6]; }

    // The week: scratch pins of game n (1 .. 3) and the series, the team handicap of each game and of
    // the series, and the series with handicap.
    Value& game(int n) const { return row_[3 + n]; }
    std::span<Value, 3> games() const { return std::span<Value, 3>(row_ + 4, 3); }
    Value& seriesScratch() const { return row_[2]; }
    Value& gameHandicap(int n) const { return extra_[n]; }
    std::span<Value, 3> gameHandicaps() const { return std::span<Value, 3>(extra_ + 1, 3); }
    Value& handicapSeries() const { return extra_[4]; }
    Value& seriesWithHandicap() const { return row_[3]; }

private:
    template <class>
    friend class BasicTeamFigures;
    Value* row_;
    Value* extra_;
};
using TeamFigures = BasicTeamFigures<single>;
using ConstTeamFigures = BasicTeamFigures<const single>;

// A bowler's figures, a regular bowler's or a substitute's: the same week and season figures, while
// each record keeps the sex and the average mode in places of its own.
template <class Value>
class BasicBowlerFigures {
public:
    // A substitute's entry of `subSheet`.
    explicit BasicBowlerFigures(FigureRow<Value, 11>& sub) : BasicBowlerFigures(sub.data(), 9, 10) {}
    template <class Other>
    BasicBowlerFigures(const BasicBowlerFigures<Other>& other)
        : f_(other.f_), sexAt_(other.sexAt_), modeAt_(other.modeAt_) {}

    // The week: the handicap the games are bowled with, pins of game n (1 .. 3; a blind score is
    // negative) and the series.
    Value& handicapUsed() const { return f_[0]; }
    Value& game(int n) const { return f_[n]; }
    std::span<Value, 3> games() const { return std::span<Value, 3>(f_ + 1, 3); }
    Value& series() const { return f_[4]; }

    // The season, and the handicap it gives for the next week.
    Value& average() const { return f_[5]; }
    Value& gamesBowled() const { return f_[6]; }
    Value& handicap() const { return f_[7]; }
    Value& grandTotal() const { return f_[8]; }

    Value& sex() const { return f_[sexAt_]; }           // a sexCode
    Value& averageMode() const { return f_[modeAt_]; }  // an averageModeCode

protected:
    BasicBowlerFigures(Value* f, int sexAt, int modeAt) : f_(f), sexAt_(sexAt), modeAt_(modeAt) {}
    Value* f_;

private:
    template <class>
    friend class BasicBowlerFigures;
    int sexAt_;
    int modeAt_;
};
using BowlerFigures = BasicBowlerFigures<single>;
using ConstBowlerFigures = BasicBowlerFigures<const single>;

// A regular bowler's slot (1 .. 10) of `sheet`, which also keeps the week's handicap series.
template <class Value>
class BasicSlotFigures : public BasicBowlerFigures<Value> {
public:
    explicit BasicSlotFigures(FigureRow<Value, 13>& slot) : BasicBowlerFigures<Value>(slot.data(), 12, 11) {}
    template <class Other>
    BasicSlotFigures(const BasicSlotFigures<Other>& other) : BasicBowlerFigures<Value>(other) {}

    Value& handicapSeries() const { return this->f_[9]; }
};
using SlotFigures = BasicSlotFigures<single>;
using ConstSlotFigures = BasicSlotFigures<const single>;

inline TeamFigures teamFigures(League& lg, int t) {
    return {lg.sheet[t][0], lg.teamExtra[t]};
}
inline ConstTeamFigures teamFigures(const League& lg, int t) {
    return {lg.sheet[t][0], lg.teamExtra[t]};
}
inline SlotFigures bowlerFigures(League& lg, int t, int slot) {
    return SlotFigures(lg.sheet[t][slot]);
}
inline ConstSlotFigures bowlerFigures(const League& lg, int t, int slot) {
    return ConstSlotFigures(lg.sheet[t][slot]);
}
inline BowlerFigures subFigures(League& lg, int s) {
    return BowlerFigures(lg.subSheet[s]);
}
inline ConstBowlerFigures subFigures(const League& lg, int s) {
    return ConstBowlerFigures(lg.subSheet[s]);
}

inline int numberOfTeams(const League& lg) {
    return lg.lastTeam + 1;
}

}  // namespace veltro
