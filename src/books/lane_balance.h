#pragma once
// The lane pair of every pairing of a season's round robin, chosen so that each team visits each pair
// as evenly as the season allows: within one over the whole season and over each full round robin,
// never three weeks running on one pair. Teams of a pairing stay together; only the pairs of lanes
// they are given change.
#include <array>
#include <vector>

namespace veltro {

using Pairing = std::array<int, 2>;

// What the weeks kept before the ones being spread left each team with (teams by index).
struct LaneHistory {
    std::vector<std::vector<int>> visits;  // [team][lane pair], bowled against an opponent
    std::vector<int> lastPair;             // the pair of the week before, -1 for none (or the bye)
    std::vector<int> pairBefore;           // the pair of the week before that
};

// A history of nothing, for `teams` teams and `pairs` lane pairs.
LaneHistory emptyHistory(int teams, int pairs);

// circle[r] holds the pairings of round r of the circle method (the phantom's left out), `pairs` of
// them each, from the middle of the circle outwards; a full round robin is all of its rounds. Week k
// is best its round firstRound + k in turn: the spread then starts from a balanced design. With
// roundsFree (nothing bowled before) the weeks after the last full round robin may take other rounds
// of it not yet taken, where that spreads the pairs better. The same input always gives the same answer.
struct LaneSpread {
    std::vector<std::vector<int>> lanes;  // [week][pairing of its round] -> lane pair
    std::vector<int> rounds;              // [week] -> its round of the circle
};
LaneSpread spreadOverLanePairs(const std::vector<std::vector<Pairing>>& circle, int weeks, int pairs,
                               int firstRound, const LaneHistory& history, bool roundsFree);

}  // namespace veltro
