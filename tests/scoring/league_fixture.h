#pragma once
// A small league for the scoring tests: two teams of two bowlers, base 200 at 80 %, not mixed, no
// average-keeping period.
#include <string>

#include "league/league.h"

namespace veltro::test {

inline void setUpSmallLeague(League& lg) {
    lg.handicapBase = 200;
    lg.handicapPercent = 80 / 100.0;
    lg.lastTeam = 1;
    lg.bowlersPerTeam = 2;
    lg.mixedLeague = 1;
    lg.averagePeriodOn = 1;
    lg.averagePeriodGames = 0;
    lg.scratchLeague = 1;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = "Team " + std::to_string(t + 1);
        lg.laneTeam[t] = static_cast<int16>(t);
        for (int slot = 1; slot <= lg.bowlersPerTeam; ++slot) {
            lg.bowlerName[t][slot] = "Bowler " + std::to_string(t + 1) + "." + std::to_string(slot);
        }
    }
}

inline void setGames(League& lg, int t, int slot, float g1, float g2, float g3) {
    bowlerFigures(lg, t, slot).game(1) = g1;
    bowlerFigures(lg, t, slot).game(2) = g2;
    bowlerFigures(lg, t, slot).game(3) = g3;
}

}  // namespace veltro::test
