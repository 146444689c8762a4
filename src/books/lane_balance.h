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

// rounds[k] holds the pairings of the k-th week scheduled, `pairs` of them each; a full round robin
// is `roundsPerCycle` rounds, counted from the first. The rounds are best the circle method's in
// turn, rounds[0] its round `firstRound`, each round's pairings from the middle of the circle outwards
// (the phantom's left out): the spread then starts from a balanced design. The answer gives, for each
// round, the lane pair of each of its pairings. The same rounds and history always give the same answer.
std::vector<std::vector<int>> spreadOverLanePairs(const std::vector<std::vector<Pairing>>& rounds, int pairs,
                                                  int roundsPerCycle, int firstRound,
                                                  const LaneHistory& history);

}  // namespace veltro
