#include "largest_league.h"

#include <string>

namespace veltro::bench {
namespace {

// A name of exactly `width` characters, different for every n.
std::string nameOf(const char* stem, int n, std::size_t width) {
    std::string s = std::string(stem) + " " + std::to_string(n);
    s.resize(width, 'x');
    return s;
}

}  // namespace

League largestLeague() {
    League lg;
    lg.leagueName = nameOf("Thursday Night Mixed", 1, 27);
    lg.leaguePresident = nameOf("Pat President", 1, 20);
    lg.leagueSecretary = nameOf("Sam Secretary", 1, 20);
    lg.association = nameOf("County Bowling Association", 1, 27);
    lg.dateBowled = "Jan 26";
    lg.handicapPercent = 0.9;
    lg.handicapBase = 210;
    lg.lastTeam = 35;
    lg.bowlersPerTeam = 5;
    lg.subCount = 54;
    lg.pointsPerGame = 2;
    lg.pointsForSeries = 1;
    lg.averagePeriodOn = 1;
    lg.mixedLeague = 2;
    lg.averagePeriodGames = 0;
    lg.scratchLeague = 1;
    lg.teamHandicapSupplied = "N";
    lg.pageEject = "Y";
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = nameOf("Team", t + 1, 20);
        lg.laneTeam[t] = static_cast<int16>(t);
        lg.sheet[t][0][teamField::teamGrandTotal] = static_cast<single>(36000 + 97 * t);
        lg.sheet[t][0][teamField::gamesWon] = static_cast<single>(20 + t % 17);
        lg.teamExtra[t][extra::teamGamesBowled] = 48;
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            const int average = 120 + (t * 7 + b * 13) % 100;
            auto& row = lg.sheet[t][b];
            lg.bowlerName[t][b] = nameOf("Bowler", t * 5 + b, 20);
            row[field::gamesBowled] = 36;
            row[field::grandTotal] = static_cast<single>(36 * average + (t + b) % 30);
            row[field::average] = static_cast<single>(average);
            row[field::averageMode] = 1;
            row[field::sex] = static_cast<single>(1 + (t + b) % 2);
        }
    }
    for (int s = 1; s <= maxSubNumber; ++s) {
        const int average = 110 + (s * 11) % 110;
        auto& sub = lg.subSheet[s];
        lg.subName[s] = nameOf("Substitute", s, 20);
        sub[field::gamesBowled] = 9;
        sub[field::grandTotal] = static_cast<single>(9 * average + s % 9);
        sub[field::average] = static_cast<single>(average);
        sub[subField::sex] = static_cast<single>(1 + s % 2);
        sub[subField::averageMode] = 1;
    }
    for (int i = 1; i <= highEntries; ++i) {
        lg.highName[i] = nameOf("High", i, 20);
        lg.highScore[i] = static_cast<int16>(300 - i * 3);
    }
    return lg;
}

void enterWeekScores(League& lg) {
    for (int t = 0; t <= lg.lastTeam; ++t) {
        auto& team = lg.sheet[t];
        single scratch[3] = {0, 0, 0};
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            auto& row = team[b];
            for (int g = 0; g < 3; ++g) {
                const single pins = static_cast<single>(100 + (t * 31 + b * 17 + g * 23) % 160);
                row[field::game1 + g] = pins;
                scratch[g] += pins;
            }
            row[field::handicapUsed] = row[field::handicap];
        }
        team[0][teamField::teamGame1] = scratch[0];
        team[0][teamField::teamGame2] = scratch[1];
        team[0][teamField::teamGame3] = scratch[2];
        team[0][teamField::seriesScratch] = scratch[0] + scratch[1] + scratch[2];
    }
}

}  // namespace veltro::bench
