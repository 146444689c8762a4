#pragma once
// The figures of the standing sheet, apart from their printing: the standings in order, the season's
// high games, every regular bowler by team and the substitutes. The sheet prints them and the exports
// write them, so both show the same numbers for the same league. Names are the stored code page 437
// bytes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"

namespace veltro {

struct TeamStanding {
    std::string team;
    single won = 0;
    single lost = 0;  // not kept: whatever the games bowled leave over the games won
    single totalPins = 0;
    std::optional<long double> average;  // whole part of pins / games; none before a game is bowled
    bool unearned = false;               // points of the week not earned against a bye ("u")
};

// A regular bowler's or a substitute's season figures; both records keep them in the same fields.
struct PlayerFigures {
    std::string name;
    single handicap = 0;  // printed in a handicap league only
    single totalPins = 0;
    single games = 0;
    single average = 0;
    single sex = 0;  // 1 male, 2 female, anything else not given; the sheet does not print it
};

struct TeamBowlers {
    std::string team;
    std::vector<PlayerFigures> bowlers;  // slots 1 .. bowlersPerTeam
};

// The high-game lists: groups of twelve entries (teams; bowlers, or men in a mixed league; women in a
// mixed league only), each of four lists of three places. A scratch league shows only the scratch lists.
enum class HighGroupKind { teams, bowlers, women };
enum class HighListKind { scratchGame, handicapGame, scratchSeries, handicapSeries };

struct HighEntry {
    std::string name;
    int16 score = 0;
};
struct HighList {
    HighListKind kind;
    std::array<HighEntry, 3> places;  // first to third
};
struct HighGroup {
    HighGroupKind kind;
    std::vector<HighList> lists;
};

struct StandingFigures {
    bool handicapLeague = false;
    bool mixedLeague = false;
    std::vector<TeamStanding> standings;  // first place first
    std::vector<HighGroup> highGames;
    std::vector<TeamBowlers> teams;   // in team-number order
    std::vector<PlayerFigures> subs;  // sub numbers 1 .. subCount
    bool subsListed = false;          // the league counts subs: the sheet has its subs' part
};

// The figures as the sheet prints them from this league. The standings order must be current
// (sortStandings); nothing in the league changes.
StandingFigures standingFigures(const League& lg);

}  // namespace veltro
