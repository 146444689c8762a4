#include "support/scenario.h"

namespace veltro::test {

League sampleLeague() {
    League lg;
    lg.leagueName = "Tuesday Mixed";
    lg.leaguePresident = "Ann Baker";
    lg.leagueSecretary = "Carl Dunn";
    lg.association = "County Bowling Assn";
    lg.dateBowled = "Jan 5";
    lg.handicapPercent = 0.8;
    lg.handicapBase = 200;
    lg.lastTeam = 3;
    lg.bowlersPerTeam = 3;
    lg.subCount = 2;
    lg.pointsPerGame = 2;
    lg.pointsForSeries = 1;
    lg.averagePeriodOn = 1;
    lg.mixedLeague = 2;
    lg.averagePeriodGames = 0;
    lg.scratchLeague = 1;
    lg.teamHandicapSupplied = "N";
    lg.pageEject = "Y";

    const char* teams[] = {"Pin Pals", "Gutter Kings", "Strike Force", "Lucky Lanes"};
    const char* bowlers[4][3] = {{"Al Ames", "Bea Bell", "Cy Cole"},
                                 {"Di Dale", "Ed Eton", "Flo Ford"},
                                 {"Gus Gray", "Hal Hunt", "Ida Innes"},
                                 {"Jo Judd", "Kit Kemp", "Lou Lane"}};
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = teams[t];
        teamFigures(lg, t).grandTotal() = static_cast<single>(5400 + 37 * t);
        teamFigures(lg, t).gamesBowled() = 12;
        teamFigures(lg, t).gamesWon() = static_cast<single>(4 + t) + (t == 1 ? 0.5F : 0.0F);
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            lg.bowlerName[t][b] = bowlers[t][b - 1];
            bowlerFigures(lg, t, b).average() = static_cast<single>(140 + 7 * t + 3 * b);
            bowlerFigures(lg, t, b).gamesBowled() = 9;
            bowlerFigures(lg, t, b).grandTotal() = static_cast<single>(9 * (140 + 7 * t + 3 * b) + b);
            bowlerFigures(lg, t, b).averageMode() = 1;
            bowlerFigures(lg, t, b).sex() = static_cast<single>(1 + (b + t) % 2);
        }
    }
    const char* subs[] = {"Max Moss", "Nell Nash"};
    for (int s = 1; s <= 2; ++s) {
        lg.subName[s] = subs[s - 1];
        subFigures(lg, s).average() = static_cast<single>(150 + s);
        subFigures(lg, s).gamesBowled() = 3;
        subFigures(lg, s).grandTotal() = static_cast<single>(3 * (150 + s));
        subFigures(lg, s).sex() = static_cast<single>(s);
        subFigures(lg, s).averageMode() = 1;
    }
    lg.highName[1] = "Al Ames";
    lg.highScore[1] = 212;
    lg.highName[13] = "Bea Bell";
    lg.highScore[13] = 198;
    return lg;
}

}  // namespace veltro::test
