#pragma once
// Leagues for tests, built in one place: the rules through a LeagueBuilder, the small league most
// computation tests start from, the sample league most flows load, and the figures of a bowler as one
// value to compare.
#include <array>
#include <string>

#include "league/league.h"

namespace veltro::test {

// The rules of a test league. It starts as two teams of two bowlers, a handicap of 80 % of 200, no
// points, not mixed, no book-average period, the team handicap made by the bowlers', no page eject.
class LeagueBuilder {
public:
    LeagueBuilder();

    LeagueBuilder& name(std::string leagueName);
    LeagueBuilder& officers(std::string president, std::string secretary, std::string association);
    LeagueBuilder& dateBowled(std::string date);
    LeagueBuilder& teams(int teams, int bowlersPerTeam);
    LeagueBuilder& subs(int count);
    LeagueBuilder& handicap(int16 base, double fraction);
    // Scratch: no handicap rule, as the rules form leaves it.
    LeagueBuilder& scratch();
    LeagueBuilder& mixed(bool yes = true);
    // A book average may be kept for this many games; 0 is no period, as the rules form takes it.
    LeagueBuilder& averagePeriod(single games);
    LeagueBuilder& points(single perGame, single forSeries);
    LeagueBuilder& teamHandicapTyped();
    LeagueBuilder& pageEject();

    // The league with these rules and nothing else.
    League build() const { return lg_; }
    // The same with its teams named "Team 1" ..., their bowlers "Bowler 1.1" ..., on lanes in team order.
    League buildNamed() const;

private:
    League lg_;
};

// Two teams of two named bowlers, base 200 at 80 %, not mixed, no average-keeping period.
inline League smallLeague() {
    return LeagueBuilder().buildNamed();
}

// Two teams of two named bowlers, each with three games behind him (a season of 465 to 510 pins), so
// that no handicap is asked on the sheet; bowled on Jan 5 2027.
League twoSeasonedTeams();

// The sample league's rules: four teams of three, two points a game and one for the series, mixed,
// a page eject, named "Tuesday Mixed".
LeagueBuilder sampleRules();
// The league as a secretary has it after a few weeks: figures on every line of its teams (up to four
// teams of three) and two substitutes, under the sample's rules or others.
League sampleLeague(const LeagueBuilder& rules = sampleRules());
// The sample league at the largest size: 36 teams of 5 bowlers and 54 subs, not mixed, so that loading
// it asks nothing. Its standing sheet runs over several pages and its final average sheet pauses for
// the next page.
League fullestLeague();

inline void setGames(League& lg, int t, int slot, float g1, float g2, float g3) {
    const SlotFigures row = bowlerFigures(lg, t, slot);
    row.game(1) = g1;
    row.game(2) = g2;
    row.game(3) = g3;
}

// The figures a regular bowler's slot and a substitute's entry both keep (all but sex and average
// mode), in the order they are stored, to compare two records as a whole.
inline std::array<single, 9> weekAndSeason(ConstBowlerFigures f) {
    return {f.handicapUsed(), f.game(1),       f.game(2),    f.game(3),     f.series(),
            f.average(),      f.gamesBowled(), f.handicap(), f.grandTotal()};
}

}  // namespace veltro::test
