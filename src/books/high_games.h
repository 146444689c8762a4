#pragma once
// The season's three best results in twelve categories, entries 1-36 of highName / highScore in
// groups of three, best first: team scratch and handicap game and series (1-12), then the same four
// for men (13-24) and for women (25-36). Ties share a place by joining the holders' names.
#include <string>
#include <string_view>

#include "league/league.h"

namespace veltro {

// First entry of each group.
namespace highGroup {
inline constexpr int teamScratchGame = 1;
inline constexpr int teamHandicapGame = 4;
inline constexpr int teamScratchSeries = 7;
inline constexpr int teamHandicapSeries = 10;
inline constexpr int menScratchGame = 13;
inline constexpr int menHandicapGame = 16;
inline constexpr int menScratchSeries = 19;
inline constexpr int menHandicapSeries = 22;
inline constexpr int womenScratchGame = 25;
inline constexpr int womenHandicapGame = 28;
inline constexpr int womenScratchSeries = 31;
inline constexpr int womenHandicapSeries = 34;
}  // namespace highGroup

// The first six characters of each name around a "+".
std::string joinNames(std::string_view a, std::string_view b);

// Places one result into the group that starts at entry `first`. The value is compared as it is and
// stored rounded to whole pins; a holder already in the group is moved, never listed twice by a rise.
void placeHighScore(League& lg, int first, long double value, const std::string& name);

// Brings the lists up to date with the week just closed: teams 0 .. lastTeam in index order and their
// regular bowlers in slot order (substitutes never enter). A bowler whose sex is not 2 enters the
// men's groups and one whose sex is not 1 the women's, so a bowler without a sex enters both.
void updateHighScores(League& lg);

}  // namespace veltro
