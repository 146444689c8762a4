/*
 * Builds a full-size league by arithmetic alone, so that each run measures the same data.
 * largestLeague derives names, totals and averages from the team, bowler and substitute numbers.
 * enterWeekScores then adds one week of games to a league whose lastTeam and bowlersPerTeam are
 * already set, and takes each bowler's handicap as it stands at that moment.
 */
#include "largest_league.h"

#include <string>

namespace veltro::bench {
namespace {

// A name of exactly `width` characters, different for every n.
std::string nameOf(const char* stem, int n, std::size_t width) {
    std::string s = std::string(stem) + " " + std::to_string(n);
    // Pads a short name with x and cuts a long one, so the number survives only where stem and
    // number fit the width. "Team 1" at width 20 gains fourteen x's.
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
    // The highest team index, not a count: 35 means 36 teams, and loops over teams include it.
    lg.lastTeam = 35;
    lg.bowlersPerTeam = 5;
    lg.subCount = 54;
    lg.pointsPerGame = 2;
    lg.pointsForSeries = 1;
    lg.averagePeriodOn = ruleFlag::no;
    lg.mixedLeague = ruleFlag::yes;
    lg.averagePeriodGames = 0;
    lg.scratchLeague = ruleFlag::no;  // a handicap league
    lg.teamHandicapSupplied = "N";
    lg.pageEject = "Y";
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = nameOf("Team", t + 1, 20);
        lg.laneTeam[t] = static_cast<int16>(t);
        teamFigures(lg, t).grandTotal() = static_cast<single>(36000 + 97 * t);
        teamFigures(lg, t).gamesWon() = static_cast<single>(20 + t % 17);
        teamFigures(lg, t).gamesBowled() = 48;
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            const int average = 120 + (t * 7 + b * 13) % 100;
            const auto row = bowlerFigures(lg, t, b);
            // The factor 5 matches bowlersPerTeam, which keeps the numbers distinct: team 0 has 1
            // to 5, team 1 has 6 to 10.
            lg.bowlerName[t][b] = nameOf("Bowler", t * 5 + b, 20);
            row.gamesBowled() = 36;
            // The extra pins stay below 36, so the total divided by the games still truncates to
            // the stored average. Team 0, bowler 1: average 133, total 4788 + 1 = 4789.
            row.grandTotal() = static_cast<single>(36 * average + (t + b) % 30);
            row.average() = static_cast<single>(average);
            row.averageMode() = averageModeCode::calculate;
            row.sex() = (t + b) % 2 == 0 ? sexCode::male : sexCode::female;
        }
    }
    for (int s = 1; s <= maxSubNumber; ++s) {
        const int average = 110 + (s * 11) % 110;
        const auto sub = subFigures(lg, s);
        lg.subName[s] = nameOf("Substitute", s, 20);
        sub.gamesBowled() = 9;
        sub.grandTotal() = static_cast<single>(9 * average + s % 9);
        sub.average() = static_cast<single>(average);
        sub.sex() = s % 2 == 0 ? sexCode::male : sexCode::female;
        sub.averageMode() = averageModeCode::calculate;
    }
    for (int i = 1; i <= highEntries; ++i) {
        lg.highName[i] = nameOf("High", i, 20);
        // Three pins less for each entry, so the list is already in descending order: 297, 294,
        // 291.
        lg.highScore[i] = static_cast<int16>(300 - i * 3);
    }
    return lg;
}

void enterWeekScores(League& lg) {
    for (int t = 0; t <= lg.lastTeam; ++t) {
        const TeamFigures team = teamFigures(lg, t);
        single scratch[3] = {0, 0, 0};
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            const SlotFigures row = bowlerFigures(lg, t, b);
            for (int g = 0; g < 3; ++g) {
                // Scores run from 100 to 259; team 0, bowler 1 gets 117, 140 and 163.
                const single pins = static_cast<single>(100 + (t * 31 + b * 17 + g * 23) % 160);
                row.game(g + 1) = pins;
                scratch[g] += pins;
            }
            row.handicapUsed() = row.handicap();
        }
        team.game(1) = scratch[0];
        team.game(2) = scratch[1];
        team.game(3) = scratch[2];
        team.seriesScratch() = scratch[0] + scratch[1] + scratch[2];
    }
}

}  // namespace veltro::bench
