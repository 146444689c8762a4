#pragma once
// The one record of all state: the league's rules, its teams with their bowlers, the substitute list,
// the figures of the week and of the season, the high-game list, the standings order and the run state.
// Every table has a fixed capacity; nothing is ever stored outside it.
#include <array>
#include <cstdint>
#include <string>

namespace veltro {

using int16 = std::int16_t;
using single = float;

inline constexpr int maxTeamIndex = 36;   // teams 0 .. 35, one spare row
inline constexpr int maxSlot = 10;        // slot 0 is the team's row; 5 bowlers and up to 5 subs
inline constexpr int maxSubNumber = 54;   // substitutes 1 .. 54
inline constexpr int maxHighEntry = 39;   // high-game entries 1 .. 36 are used
inline constexpr int maxFileEntry = 216;  // data-file menu entries 1 .. 216
inline constexpr int highEntries = 36;

// Fields of a bowler slot (1 .. 10) of `sheet`, and fields 0-8 of `subSheet`.
namespace field {
inline constexpr int handicapUsed = 0;
inline constexpr int game1 = 1;
inline constexpr int game2 = 2;
inline constexpr int game3 = 3;
inline constexpr int series = 4;
inline constexpr int average = 5;
inline constexpr int gamesBowled = 6;
inline constexpr int handicap = 7;
inline constexpr int grandTotal = 8;
inline constexpr int handicapSeries = 9;
inline constexpr int averageMode = 11;  // bowler slots only
inline constexpr int sex = 12;          // bowler slots only
}  // namespace field

// A substitute keeps sex before averageMode.
namespace subField {
inline constexpr int sex = 9;
inline constexpr int averageMode = 10;
}  // namespace subField

// Fields of the team row (slot 0) of `sheet`.
namespace teamField {
inline constexpr int teamGrandTotal = 1;
inline constexpr int seriesScratch = 2;
inline constexpr int seriesWithHandicap = 3;
inline constexpr int teamGame1 = 4;
inline constexpr int teamGame2 = 5;
inline constexpr int teamGame3 = 6;
inline constexpr int gamesWon = 7;
}  // namespace teamField

// Columns of `teamExtra`.
namespace extra {
inline constexpr int teamHandicapGame1 = 1;
inline constexpr int teamHandicapGame2 = 2;
inline constexpr int teamHandicapGame3 = 3;
inline constexpr int teamHandicapSeries = 4;
inline constexpr int teamGamesBowled = 6;
}  // namespace extra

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
    int16 averagePeriodOn = 0;  // 2 = a book average is kept for averagePeriodGames games
    int16 mixedLeague = 0;      // 2 = mixed
    single averagePeriodGames = 0;
    single scratchLeague = 0;          // 2.0 = scratch, 1.0 = handicap
    std::string teamHandicapSupplied;  // "Y" or "N"
    std::string pageEject;             // "Y" or "N"

    // Teams and bowlers.
    std::array<std::string, maxTeamIndex + 1> teamName{};
    std::array<std::array<std::string, maxSlot + 1>, maxTeamIndex + 1> bowlerName{};
    std::array<std::array<std::array<single, 13>, maxSlot + 1>, maxTeamIndex + 1> sheet{};
    std::array<std::array<single, 7>, maxTeamIndex + 1> teamExtra{};

    // Substitutes, numbered from 1; entry 0 is a working entry.
    std::array<std::string, maxSubNumber + 1> subName{};
    std::array<std::array<single, 11>, maxSubNumber + 1> subSheet{};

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

    // Run state of the program, never written to the data file.
    single saveState = 0;  // 2.0 nothing unsaved, 1.0 changed, 0.0 Input Scores abandoned
    int16 savedThisRun = 0;
    int16 recapPending = 0;
    int16 rulesEditMode = 0;
    int16 saveReturns = 0;
    std::string saveFileName;
    std::array<std::string, maxFileEntry + 1> fileList{};
};

inline int numberOfTeams(const League& lg) {
    return lg.lastTeam + 1;
}

}  // namespace veltro
