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
        lg.sheet[t][0][teamField::teamGrandTotal] = static_cast<single>(5400 + 37 * t);
        lg.teamExtra[t][extra::teamGamesBowled] = 12;
        lg.sheet[t][0][teamField::gamesWon] = static_cast<single>(4 + t) + (t == 1 ? 0.5F : 0.0F);
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            lg.bowlerName[t][b] = bowlers[t][b - 1];
            lg.sheet[t][b][field::average] = static_cast<single>(140 + 7 * t + 3 * b);
            lg.sheet[t][b][field::gamesBowled] = 9;
            lg.sheet[t][b][field::grandTotal] = static_cast<single>(9 * (140 + 7 * t + 3 * b) + b);
            lg.sheet[t][b][field::averageMode] = 1;
            lg.sheet[t][b][field::sex] = static_cast<single>(1 + (b + t) % 2);
        }
    }
    const char* subs[] = {"Max Moss", "Nell Nash"};
    for (int s = 1; s <= 2; ++s) {
        lg.subName[s] = subs[s - 1];
        lg.subSheet[s][field::average] = static_cast<single>(150 + s);
        lg.subSheet[s][field::gamesBowled] = 3;
        lg.subSheet[s][field::grandTotal] = static_cast<single>(3 * (150 + s));
        lg.subSheet[s][subField::sex] = static_cast<single>(s);
        lg.subSheet[s][subField::averageMode] = 1;
    }
    lg.highName[1] = "Al Ames";
    lg.highScore[1] = 212;
    lg.highName[13] = "Bea Bell";
    lg.highScore[13] = 198;
    return lg;
}

League fullestLeague() {
    League lg = sampleLeague();
    lg.lastTeam = 35;
    lg.bowlersPerTeam = 5;
    lg.subCount = 54;
    lg.mixedLeague = 1;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = "Team number " + std::to_string(t + 1);
        lg.sheet[t][0][teamField::teamGrandTotal] = static_cast<single>(5000 + 11 * t);
        lg.sheet[t][0][teamField::gamesWon] = static_cast<single>(t % 7);
        lg.teamExtra[t][extra::teamGamesBowled] = 12;
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            lg.bowlerName[t][b] = "Bowler " + std::to_string(100 * t + b);
            lg.sheet[t][b][field::average] = static_cast<single>(120 + (t + b) % 60);
            lg.sheet[t][b][field::gamesBowled] = 9;
            lg.sheet[t][b][field::grandTotal] = static_cast<single>(9 * (120 + (t + b) % 60));
            lg.sheet[t][b][field::averageMode] = 1;
        }
    }
    for (int s = 1; s <= maxSubNumber; ++s) {
        lg.subName[s] = "Substitute " + std::to_string(s);
        lg.subSheet[s][field::average] = static_cast<single>(130 + s);
        lg.subSheet[s][field::gamesBowled] = 3;
        lg.subSheet[s][field::grandTotal] = static_cast<single>(3 * (130 + s));
        lg.subSheet[s][subField::averageMode] = 1;
    }
    return lg;
}

}  // namespace veltro::test
