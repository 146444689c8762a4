/*
 * Builds leagues whose figures a test can work out by hand: a small one with four teams of three
 * and two substitutes, and a crowded one made on top of it. The rules come from a LeagueBuilder;
 * names and totals are then written into the built League. Team numbers start at 0, bowler and
 * substitute numbers at 1, and most figures are computed from these numbers, so an expected value
 * follows from the slot alone.
 */
#include <algorithm>

#include "support/league_builder.h"

namespace veltro::test {

LeagueBuilder sampleRules() {
    return LeagueBuilder()
        .name("Tuesday Mixed")
        .officers("Ann Baker", "Carl Dunn", "County Bowling Assn")
        .dateBowled("Jan 5")
        .teams(4, 3)
        .subs(2)
        .points(2, 1)
        .mixed()
        .pageEject();
}

// When the rules allow more than the sample names, the slots past the fourth team and the third
// bowler stay as build() left them.
League sampleLeague(const LeagueBuilder& rules) {
    League lg = rules.build();
    const char* teams[] = {"Pin Pals", "Gutter Kings", "Strike Force", "Lucky Lanes"};
    const char* bowlers[4][3] = {{"Al Ames", "Bea Bell", "Cy Cole"},
                                 {"Di Dale", "Ed Eton", "Flo Ford"},
                                 {"Gus Gray", "Hal Hunt", "Ida Innes"},
                                 {"Jo Judd", "Kit Kemp", "Lou Lane"}};
    // The sample's names cover four teams of three; a league of other rules is cut to fit them.
    const int lastTeam = std::min<int>(lg.lastTeam, 3);
    const int lastBowler = std::min<int>(lg.bowlersPerTeam, 3);
    for (int t = 0; t <= lastTeam; ++t) {
        lg.teamName[t] = teams[t];
        const TeamFigures team = teamFigures(lg, t);
        team.grandTotal() = static_cast<single>(5400 + 37 * t);
        team.gamesBowled() = 12;
        // Wins come to 4, 5.5, 6 and 7, so one team has a figure that is not whole.
        team.gamesWon() = static_cast<single>(4 + t) + (t == 1 ? 0.5F : 0.0F);
        for (int b = 1; b <= lastBowler; ++b) {
            lg.bowlerName[t][b] = bowlers[t][b - 1];
            const SlotFigures bowler = bowlerFigures(lg, t, b);
            bowler.average() = static_cast<single>(140 + 7 * t + 3 * b);
            bowler.gamesBowled() = 9;
            // Nine games at the average plus b pins. As b is below nine, dividing by the games and
            // dropping the fraction gives the average back: team 1, bowler 2 has 153 and 9 * 153 +
            // 2 = 1379.
            bowler.grandTotal() = static_cast<single>(9 * (140 + 7 * t + 3 * b) + b);
            bowler.averageMode() = averageModeCode::calculate;
            bowler.sex() = (b + t) % 2 == 0 ? sexCode::male : sexCode::female;
        }
    }
    const char* subs[] = {"Max Moss", "Nell Nash"};
    for (int s = 1; s <= 2; ++s) {
        lg.subName[s] = subs[s - 1];
        const BowlerFigures sub = subFigures(lg, s);
        sub.average() = static_cast<single>(150 + s);
        sub.gamesBowled() = 3;
        sub.grandTotal() = static_cast<single>(3 * (150 + s));
        sub.sex() = s == 1 ? sexCode::male : sexCode::female;
        sub.averageMode() = averageModeCode::calculate;
    }
    lg.highName[1] = "Al Ames";
    lg.highScore[1] = 212;
    lg.highName[13] = "Bea Bell";
    lg.highScore[13] = 198;
    return lg;
}

// The loops overwrite the sample's names and totals, but what they do not set carries over: the
// sex of the sample's slots, and the high scores, whose names then match nobody on the teams.
League fullestLeague() {
    League lg = sampleLeague(sampleRules().teams(36, 5).subs(54).mixed(false));
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = "Team number " + std::to_string(t + 1);
        teamFigures(lg, t).grandTotal() = static_cast<single>(5000 + 11 * t);
        teamFigures(lg, t).gamesWon() = static_cast<single>(t % 7);
        teamFigures(lg, t).gamesBowled() = 12;
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            // The names stay distinct while b is below 100: team 2, bowler 3 becomes "Bowler 203".
            lg.bowlerName[t][b] = "Bowler " + std::to_string(100 * t + b);
            bowlerFigures(lg, t, b).average() = static_cast<single>(120 + (t + b) % 60);
            bowlerFigures(lg, t, b).gamesBowled() = 9;
            bowlerFigures(lg, t, b).grandTotal() = static_cast<single>(9 * (120 + (t + b) % 60));
            bowlerFigures(lg, t, b).averageMode() = 1;
        }
    }
    for (int s = 1; s <= maxSubNumber; ++s) {
        lg.subName[s] = "Substitute " + std::to_string(s);
        subFigures(lg, s).average() = static_cast<single>(130 + s);
        subFigures(lg, s).gamesBowled() = 3;
        subFigures(lg, s).grandTotal() = static_cast<single>(3 * (130 + s));
        subFigures(lg, s).averageMode() = 1;
    }
    return lg;
}

}  // namespace veltro::test
