#include "books/lane_balance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace veltro {
namespace {

// A small generator of its own, so that a schedule comes out the same with every compiler and library.
class Steps {
public:
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    double fraction() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

private:
    std::uint64_t state_ = 0x5EA5017ULL;
};

// The cheapest way to give each row its own column (the Hungarian method, rows no more than columns).
std::vector<int> cheapestAssignment(const std::vector<std::vector<std::int64_t>>& cost) {
    const int n = static_cast<int>(cost.size());
    constexpr std::int64_t infinite = std::numeric_limits<std::int64_t>::max() / 4;
    std::vector<std::int64_t> u(n + 1), v(n + 1);
    std::vector<int> owner(n + 1), way(n + 1);
    for (int i = 1; i <= n; ++i) {
        owner[0] = i;
        int j0 = 0;
        std::vector<std::int64_t> least(n + 1, infinite);
        std::vector<bool> used(n + 1, false);
        do {
            used[j0] = true;
            const int i0 = owner[j0];
            std::int64_t delta = infinite;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j]) continue;
                const std::int64_t here = cost[i0 - 1][j - 1] - u[i0] - v[j];
                if (here < least[j]) {
                    least[j] = here;
                    way[j] = j0;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    j1 = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[owner[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            j0 = j1;
        } while (owner[j0] != 0);
        do {
            const int j1 = way[j0];
            owner[j0] = owner[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    std::vector<int> column(n);
    for (int j = 1; j <= n; ++j) column[owner[j] - 1] = j - 1;
    return column;
}

// A balanced round robin of sixteen teams on eight pairs, found by search: the pair of each pairing
// (from the middle of the circle outwards) in the round whose middle is each of the fifteen places.
// The patterned starter leaves this count short, as it does every count of pairs two more than a
// multiple of three.
constexpr int eightPairs[15][8] = {
    {1, 2, 5, 6, 4, 7, 3, 0}, {1, 0, 4, 5, 2, 6, 3, 7}, {7, 5, 6, 0, 2, 4, 1, 3}, {2, 3, 7, 1, 6, 0, 4, 5},
    {4, 5, 7, 0, 3, 2, 6, 1}, {3, 1, 4, 6, 0, 5, 7, 2}, {6, 2, 5, 1, 0, 4, 3, 7}, {7, 5, 6, 2, 3, 1, 4, 0},
    {4, 5, 2, 6, 0, 3, 1, 7}, {2, 4, 5, 0, 1, 6, 7, 3}, {6, 0, 7, 1, 4, 5, 3, 2}, {0, 7, 6, 3, 2, 5, 4, 1},
    {5, 3, 1, 4, 2, 6, 7, 0}, {0, 3, 2, 1, 5, 6, 7, 4}, {5, 4, 6, 2, 0, 7, 1, 3}};

// The table of a balanced round robin for so many pairs, when there is one.
const int* designFor(int pairs) {
    return pairs == 8 ? &eightPairs[0][0] : nullptr;
}

constexpr std::int64_t barred = 1000000;
constexpr std::int64_t runOfThree = 1000;

// Visits beyond the even share of a team that bowls `games` times on `pairs` pairs: none when every
// pair has the share rounded down or up.
int beyondShare(int visits, int games, int pairs) {
    const int low = games / pairs;
    const int high = (games + pairs - 1) / pairs;
    return std::max(0, visits - high) + std::max(0, low - visits);
}

// The search: a pairing whose team is off its share (over the season or its round robin) or three
// weeks on one pair is moved to the pair of another pairing of its week where that helps most, and
// now and then to any, until nothing is off or the steps run out; the best spread met is kept.
class Spread {
public:
    Spread(const std::vector<std::vector<Pairing>>& rounds, int pairs, int roundsPerCycle, int firstRound,
           const LaneHistory& history)
        : rounds_(rounds),
          firstRound_(firstRound),
          pairs_(pairs),
          perCycle_(std::max(1, roundsPerCycle)),
          fullCycles_(static_cast<int>(rounds.size()) / perCycle_),
          teams_(static_cast<int>(history.visits.size())),
          history_(history) {
        const std::size_t teams = static_cast<std::size_t>(teams_);
        lane_.resize(rounds.size());
        onPair_.assign(rounds.size(), std::vector<int>(teams, -1));
        season_.assign(teams, std::vector<int>(static_cast<std::size_t>(pairs_), 0));
        seasonGames_.assign(teams, 0);
        for (int t = 0; t < teams_; ++t) {
            for (int p = 0; p < pairs_ && p < static_cast<int>(history.visits[t].size()); ++p) {
                season_[t][p] = history.visits[t][p];
                seasonGames_[t] += history.visits[t][p];
            }
        }
        cycle_.assign(static_cast<std::size_t>(fullCycles_) * teams, std::vector<int>(pairs_, 0));
        cycleGames_.assign(static_cast<std::size_t>(fullCycles_) * teams, 0);
        // The start, for rounds that are the circle's in turn: pairing i (the teams i places either side
        // of the round's middle) on pair i gives every team but the one that stays put two weeks on each
        // pair in a round robin, and one on the pair of the middle; with an even count the team that
        // stays put is moved off the first pair week by week, the pairing whose pair it takes chosen by
        // the patterned starter of the round's middle (x and -x, for the distance 2x), which leaves each
        // team within one of even over the round robin (all but a few when the rounds are a multiple
        // of three). With an even count each round robin turns the pairs, so that the pair a team bowls
        // on once moves on, and the season stays within one as well.
        const int m = perCycle_;
        if (m == 2 * pairs_ - 1 && !rounds.empty() && static_cast<int>(rounds.front().size()) == pairs_)
            design_ = designFor(pairs_);
        std::vector<int> swapWith(static_cast<std::size_t>(m), 0);
        if (pairs_ >= 2 && static_cast<int>(rounds.empty() ? 0 : rounds.front().size()) == pairs_ &&
            m == 2 * pairs_ - 1) {
            for (int j = 1; j < pairs_; ++j) {
                const int x = j * pairs_ % m;
                swapWith[static_cast<std::size_t>(x)] = j;
                swapWith[static_cast<std::size_t>((m - x) % m)] = j;
            }
        }
        for (std::size_t k = 0; k < rounds.size(); ++k) {
            const int cycle = static_cast<int>(k) / perCycle_;
            const int round = (firstRound + static_cast<int>(k)) % m;
            const int middle = ((-1 - round) % m + m) % m;
            const int j = swapWith[static_cast<std::size_t>(middle)];
            for (std::size_t i = 0; i < rounds[k].size(); ++i) {
                int base = static_cast<int>(i);
                if (design_) {
                    base = design_[middle * pairs_ + static_cast<int>(i)];
                } else if (j != 0 && base == 0) {
                    base = j;
                } else if (j != 0 && base == j) {
                    base = 0;
                }
                const int p = (base + (m == 2 * pairs_ + 1 ? 0 : cycle)) % pairs_;
                lane_[k].push_back(p);
                for (int t : rounds[k][i]) {
                    onPair_[k][t] = p;
                    ++season_[t][p];
                    ++seasonGames_[t];
                    if (cycle < fullCycles_) {
                        ++cycle_[cycleRow(cycle, t)][p];
                        ++cycleGames_[cycleRow(cycle, t)];
                    }
                }
            }
        }
    }

    // The first round robin balanced (searched for when the start is not), the later ones the same
    // with the pairs turned, each by a turn not yet taken that starts no run of three across the
    // change, and the weeks after the last full round robin searched for the season's balance.
    void search() {
        if (pairs_ < 2 || rounds_.empty()) return;
        if (fullCycles_ > 0 && (!cycleEven(0) || (!design_ && runsWithin(0, perCycle_) > 0))) {
            const std::vector<std::vector<Pairing>> first(rounds_.begin(), rounds_.begin() + perCycle_);
            Spread one(first, pairs_, perCycle_, 0, history_);
            one.lane_ = std::vector<std::vector<int>>(lane_.begin(), lane_.begin() + perCycle_);
            one.recount();
            one.anneal(0, false);
            for (int k = 0; k < perCycle_; ++k) lane_[k] = one.lane_[k];
        }
        const int rounds = static_cast<int>(rounds_.size());
        // With an odd count every team has two weeks on each pair in each round robin, so the pairs
        // need no new names, and as they are the weeks run on from one round robin into the next
        // without a third week on one pair. With an even count each round robin gives the pairs new
        // names, no pair the name it had in a round robin since the names last came round (rows of a
        // Latin square), so the pair a team bowls on once moves on; of those the names that start the
        // fewest runs across the change.
        const bool renamed = perCycle_ != 2 * pairs_ + 1;
        const std::size_t n = static_cast<std::size_t>(pairs_);
        Names named(n, std::vector<bool>(n, false));
        for (std::size_t x = 0; x < n; ++x) named[x][x] = true;
        // With few pairs the last names of a Latin square are forced, and a greedy choice can leave
        // a run of three to the end: the names are then searched for, round robin by round robin.
        long budget = 200000;
        const bool searched = renamed && pairs_ <= 6 && nameFrom(1, named, 1, budget);
        for (int c = 1; renamed && !searched && c * perCycle_ < rounds; ++c) {
            if (std::all_of(named.begin(), named.end(), [](const auto& row) {
                    return std::find(row.begin(), row.end(), false) == row.end();
                }))
                named.assign(n, std::vector<bool>(n, false));
            const std::vector<int> name = cheapestAssignment(namingCost(c, named));
            for (std::size_t x = 0; x < n; ++x) named[x][static_cast<std::size_t>(name[x])] = true;
            giveNames(c, name);
        }
        recount();
        const int from = fullCycles_ * perCycle_;
        if (from < rounds) {
            anneal(from, false);
            // Short of even: the weeks after the last full round robin made again week by week, each
            // from the round and the pairs that keep its teams nearest their shares, then searched.
            if (total() > 0)
                tryAgain([&] {
                    weekByWeek(from);
                    anneal(from, true);
                });
            if (total() > 0 && !circle_.empty()) tryAgain([&] { exactly(from); });
        }
    }

    // Another try at the spread, kept only where it comes out better.
    template <typename Try>
    void tryAgain(Try attempt) {
        const std::vector<std::vector<int>> lanes = lane_;
        const std::vector<int> taken = roundOf_;
        const long cost = total();
        attempt();
        if (total() >= cost) {
            lane_ = lanes;
            roundOf_ = taken;
            for (int k = fullCycles_ * perCycle_; !circle_.empty() && k < static_cast<int>(rounds_.size());
                 ++k)
                rounds_[k] = circle_[roundOf_[k]];
            recount();
        }
    }

    // The weeks after the last full round robin may take any rounds of `circle` not taken already in
    // that round robin, so the search may change which come (the meetings stay those of a round robin).
    void freeRounds(const std::vector<std::vector<Pairing>>& circle) {
        circle_ = circle;
        roundOf_.clear();
        const int m = static_cast<int>(circle_.size());
        for (std::size_t k = 0; k < rounds_.size(); ++k)
            roundOf_.push_back((firstRound_ + static_cast<int>(k)) % std::max(1, m));
    }

    const std::vector<std::vector<int>>& lanes() const { return lane_; }
    const std::vector<int>& roundsTaken() const { return roundOf_; }

private:
    using Names = std::vector<std::vector<bool>>;  // [name in the first round robin][name now]: used

    // What each new name of each pair would cost round robin c: a name used since the names last
    // came round is barred; a run of three across the change costs much, of two a little.
    std::vector<std::vector<std::int64_t>> namingCost(int c, const Names& named) const {
        const std::size_t n = static_cast<std::size_t>(pairs_);
        const int at = c * perCycle_;
        const int rounds = static_cast<int>(rounds_.size());
        std::vector<std::vector<std::int64_t>> cost(n, std::vector<std::int64_t>(n, 0));
        for (std::size_t x = 0; x < n; ++x) {
            for (std::size_t y = 0; y < n; ++y) {
                if (named[x][y]) cost[x][y] = barred;
            }
        }
        for (int i = 0; i < pairs_; ++i) {
            const std::size_t x = static_cast<std::size_t>(lane_[0][i]);
            for (int t : rounds_[at][i]) {
                const int before = pairAt(at - 1, t);
                if (before < 0) continue;
                const std::size_t y = static_cast<std::size_t>(before);
                cost[x][y] += 1;
                if (pairAt(at - 2, t) == before) cost[x][y] += runOfThree;
                // On the same pair again the week after: the same name, so the same risk.
                if (at + 1 < rounds && perCycle_ > 1) {
                    for (int i2 = 0; i2 < pairs_; ++i2) {
                        const auto& p2 = rounds_[at + 1][i2];
                        if ((p2[0] == t || p2[1] == t) && lane_[1][i2] == lane_[0][i])
                            cost[x][y] += runOfThree;
                    }
                }
            }
        }
        return cost;
    }

    void giveNames(int c, const std::vector<int>& name) {
        const int at = c * perCycle_;
        const int rounds = static_cast<int>(rounds_.size());
        for (int k = at; k < std::min(rounds, at + perCycle_); ++k) {
            for (int i = 0; i < pairs_; ++i) {
                lane_[k][i] = name[static_cast<std::size_t>(lane_[k - at][i])];
                setPair(k, i, lane_[k][i]);
            }
        }
    }

    // The names of round robin c and those after it with no run of three, depth first.
    bool nameFrom(int c, Names named, int used, long& budget) {
        if (c * perCycle_ >= static_cast<int>(rounds_.size())) return true;
        const std::size_t n = static_cast<std::size_t>(pairs_);
        if (used == pairs_) {
            named.assign(n, std::vector<bool>(n, false));
            used = 0;
        }
        const auto cost = namingCost(c, named);
        std::vector<std::pair<std::int64_t, std::vector<int>>> choices;
        std::vector<int> name(n);
        for (std::size_t x = 0; x < n; ++x) name[x] = static_cast<int>(x);
        do {
            std::int64_t sum = 0;
            for (std::size_t x = 0; x < n; ++x) sum += cost[x][static_cast<std::size_t>(name[x])];
            if (sum < runOfThree) choices.emplace_back(sum, name);
        } while (std::next_permutation(name.begin(), name.end()));
        std::stable_sort(choices.begin(), choices.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [sum, choice] : choices) {
            if (--budget < 0) return false;
            giveNames(c, choice);
            Names next = named;
            for (std::size_t x = 0; x < n; ++x) next[x][static_cast<std::size_t>(choice[x])] = true;
            if (nameFrom(c + 1, next, used + 1, budget)) return true;
        }
        return false;
    }

    std::size_t cycleRow(int cycle, int t) const {
        return static_cast<std::size_t>(cycle) * static_cast<std::size_t>(teams_) +
               static_cast<std::size_t>(t);
    }

    // Swaps of two pairings' pairs within the rounds from `from` on, cooling, until nothing is off its
    // share or three weeks running; the best met is kept.
    void anneal(int from, bool changeRounds) {
        long cost = total();
        long bestCost = cost;
        std::vector<std::vector<int>> best = lane_;
        std::vector<int> bestRounds = roundOf_;
        const int free = static_cast<int>(rounds_.size()) - from;
        const int tail = fullCycles_ * perCycle_;  // the first week a round may be changed in
        // Enough steps to settle any season that settles at all; one that cannot is cut off. The
        // second search, from the weeks made again, is given a sixteenth as many.
        const long steps = std::min(400000L, 3000L * free * pairs_ + 20000L) / (changeRounds ? 16 : 1);
        // Rounds of the round robin under way that no week has taken yet.
        const bool roundsFree = changeRounds && !circle_.empty() && tail < static_cast<int>(rounds_.size());
        std::vector<bool> taken(circle_.size(), false);
        if (roundsFree) {
            for (int k = tail; k < static_cast<int>(rounds_.size()); ++k) taken[roundOf_[k]] = true;
        }
        Steps random;
        for (long step = 0; step < steps && bestCost > 0; ++step) {
            // Cooling from about one wrong visit's worth: worse moves are taken less and less often.
            const double heat = 0.6 * std::pow(0.02, static_cast<double>(step) / static_cast<double>(steps));
            const int k = from + random.below(free);
            if (roundsFree && k >= tail && random.below(8) == 0) {
                // A week given a round not yet taken, its pairings on the pairs of the week's.
                const int was = roundOf_[k];
                int u = random.below(static_cast<int>(circle_.size()));
                if (taken[u]) continue;
                const long change = takeRound(k, u);
                if (change > 0 && random.fraction() >= std::exp(-static_cast<double>(change) / heat)) {
                    takeRound(k, was);
                    continue;
                }
                taken[was] = false;
                taken[u] = true;
                cost += change;
                if (cost < bestCost) {
                    bestCost = cost;
                    best = lane_;
                    bestRounds = roundOf_;
                }
                continue;
            }
            const int i = random.below(pairs_);
            int j = random.below(pairs_ - 1);
            if (j >= i) ++j;
            const long change = swapCost(k, i, j);
            if (change > 0 && random.fraction() >= std::exp(-static_cast<double>(change) / heat)) continue;
            swap(k, i, j);
            cost += change;
            if (cost < bestCost) {
                bestCost = cost;
                best = lane_;
                bestRounds = roundOf_;
            }
        }
        lane_ = best;
        roundOf_ = bestRounds;
        for (int k = from; roundsFree && k < static_cast<int>(rounds_.size()); ++k)
            rounds_[k] = circle_[roundOf_[k]];
        recount();
    }

    // The weeks from `from` on, one at a time: each takes, of the rounds it may take, the one whose
    // pairings go on the pairs at the least cost, the cost of a team on a pair being how far past its
    // share for the season that puts it, a third week running there, and how often it has been there.
    void weekByWeek(int from) {
        const int rounds = static_cast<int>(rounds_.size());
        std::vector<int> games = seasonGames_;
        for (int k = from; k < rounds; ++k) {
            for (std::size_t i = 0; i < rounds_[k].size(); ++i) {
                for (int t : rounds_[k][i]) {
                    --season_[t][lane_[k][i]];
                    onPair_[k][t] = -1;
                }
            }
        }
        std::vector<bool> taken(circle_.size(), false);
        const int m = static_cast<int>(circle_.size());
        for (int k = from; k < rounds; ++k) {
            std::vector<int> choices;
            if (m == 0) {
                choices.push_back(-1);
            } else {
                for (int r = 0; r < m; ++r) {
                    const int u = (roundOf_[k] + r) % m;
                    if (!taken[u]) choices.push_back(u);
                }
            }
            std::int64_t bestCost = -1;
            std::vector<int> bestLanes;
            int bestRound = -1;
            for (int u : choices) {
                const std::vector<Pairing>& round = u < 0 ? rounds_[k] : circle_[u];
                const std::size_t n = round.size();
                std::vector<std::vector<std::int64_t>> cost(n, std::vector<std::int64_t>(n, 0));
                for (std::size_t i = 0; i < n; ++i) {
                    for (int p = 0; p < pairs_; ++p) {
                        std::int64_t c = 0;
                        for (int t : round[i]) {
                            const int high = (games[t] + pairs_ - 1) / pairs_;
                            if (season_[t][p] + 1 > high) c += runOfThree;
                            if (pairAt(k - 1, t) == p && pairAt(k - 2, t) == p) c += runOfThree;
                            if (pairAt(k - 1, t) == p) c += 1;
                            c += 4 * season_[t][p];
                        }
                        cost[i][static_cast<std::size_t>(p)] = c;
                    }
                }
                const std::vector<int> lanes = cheapestAssignment(cost);
                std::int64_t sum = 0;
                for (std::size_t i = 0; i < n; ++i) sum += cost[i][static_cast<std::size_t>(lanes[i])];
                if (bestCost < 0 || sum < bestCost) {
                    bestCost = sum;
                    bestLanes = lanes;
                    bestRound = u;
                }
            }
            if (bestRound >= 0) {
                taken[bestRound] = true;
                rounds_[k] = circle_[bestRound];
                roundOf_[k] = bestRound;
            }
            lane_[k] = bestLanes;
            for (std::size_t i = 0; i < rounds_[k].size(); ++i) {
                for (int t : rounds_[k][i]) {
                    ++season_[t][lane_[k][i]];
                    onPair_[k][t] = lane_[k][i];
                }
            }
        }
        recount();
    }

    // The weeks from `from` on searched depth first for a spread within one over the season and with
    // no third week running on one pair: rounds of the circle in order, each week's pairings on the
    // pairs no team of theirs has had its share of, a bounded number of steps. Where none is found
    // within the steps, the weeks are left as they were.
    void exactly(int from) {
        const int rounds = static_cast<int>(rounds_.size());
        const std::vector<std::vector<int>> lanes = lane_;
        const std::vector<int> taken = roundOf_;
        for (int k = from; k < rounds; ++k) {
            for (std::size_t i = 0; i < rounds_[k].size(); ++i) {
                for (int t : rounds_[k][i]) {
                    --season_[t][lane_[k][i]];
                    onPair_[k][t] = -1;
                }
            }
        }
        // The most visits a team may have on a pair: its share of the most games it can bowl.
        std::vector<int> most(static_cast<std::size_t>(teams_), 0);
        for (int t = 0; t < teams_; ++t) {
            int before = 0;
            for (int p = 0; p < pairs_; ++p) before += season_[t][p];
            most[t] = (before + rounds - from + pairs_ - 1) / pairs_;
        }
        long steps = 40000;
        if (!deeper(from, 0, most, steps)) {
            lane_ = lanes;
            roundOf_ = taken;
            for (int k = from; k < rounds; ++k) rounds_[k] = circle_[roundOf_[k]];
        }
        recount();
    }

    bool deeper(int k, int firstUnused, const std::vector<int>& most, long& steps) {
        const int rounds = static_cast<int>(rounds_.size());
        if (k == rounds) {
            // Every week placed: no team short of its share, then the whole season judged.
            for (int t = 0; t < teams_; ++t) {
                int games = 0;
                for (int p = 0; p < pairs_; ++p) games += season_[t][p];
                for (int p = 0; p < pairs_; ++p) {
                    if (season_[t][p] < games / pairs_) return false;
                }
            }
            const auto season = season_;
            const auto onPair = onPair_;
            recount();
            const bool even = total() == 0;
            season_ = season;
            onPair_ = onPair;
            return even;
        }
        const int m = static_cast<int>(circle_.size());
        // Rounds in order, so that each set of rounds is tried once; enough left for the weeks after.
        for (int u = firstUnused; u + (rounds - k) <= m; ++u) {
            rounds_[k] = circle_[u];
            roundOf_[k] = u;
            lane_[k].assign(rounds_[k].size(), -1);
            std::vector<bool> used(static_cast<std::size_t>(pairs_), false);
            if (placePairing(k, 0, used, most, steps)) return true;
            if (steps < 0) return false;
        }
        return false;
    }

    bool placePairing(int k, std::size_t i, std::vector<bool>& used, const std::vector<int>& most,
                      long& steps) {
        if (--steps < 0) return false;
        if (i == rounds_[k].size()) return deeper(k + 1, roundOf_[k] + 1, most, steps);
        const Pairing& pr = rounds_[k][i];
        for (int p = 0; p < pairs_; ++p) {
            if (used[p]) continue;
            if (season_[pr[0]][p] >= most[pr[0]] || season_[pr[1]][p] >= most[pr[1]]) continue;
            if (runsOn(k, pr[0], p) > 0 || runsOn(k, pr[1], p) > 0) continue;
            used[p] = true;
            lane_[k][i] = p;
            for (int t : pr) {
                ++season_[t][p];
                onPair_[k][t] = p;
            }
            // Found, the weeks stay as placed.
            if (placePairing(k, i + 1, used, most, steps)) return true;
            for (int t : pr) {
                --season_[t][p];
                onPair_[k][t] = -1;
            }
            used[p] = false;
            if (steps < 0) return false;
        }
        return false;
    }

    // The runs of three that team t on pair p in round k would be part of.
    long runsOn(int k, int t, int p) const {
        const int last = static_cast<int>(rounds_.size()) - 1;
        const auto on = [&](int j) { return j <= last && pairAt(j, t) == p; };
        return (on(k - 2) && on(k - 1) ? 1 : 0) + (on(k - 1) && on(k + 1) ? 1 : 0) +
               (on(k + 1) && on(k + 2) ? 1 : 0);
    }

    // What team t's visits cost over the season, the weeks running on one pair left out.
    long seasonCost(int t) const {
        long cost = 0;
        for (int p = 0; p < pairs_; ++p) cost += beyondShare(season_[t][p], seasonGames_[t], pairs_);
        return cost;
    }

    // Week k (after the last full round robin) given round u of the circle, each pairing on the pair
    // of the week's pairing in its place; the change in cost.
    long takeRound(int k, int u) {
        std::vector<int> touched;
        for (const Pairing& p : rounds_[k]) touched.insert(touched.end(), p.begin(), p.end());
        for (const Pairing& p : circle_[u]) touched.insert(touched.end(), p.begin(), p.end());
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        long change = 0;
        for (int t : touched) change -= seasonCost(t) + runsAround(k, t);
        for (std::size_t i = 0; i < rounds_[k].size(); ++i) {
            for (int t : rounds_[k][i]) {
                --season_[t][lane_[k][i]];
                --seasonGames_[t];
                onPair_[k][t] = -1;
            }
        }
        rounds_[k] = circle_[u];
        roundOf_[k] = u;
        for (std::size_t i = 0; i < rounds_[k].size(); ++i) {
            for (int t : rounds_[k][i]) {
                ++season_[t][lane_[k][i]];
                ++seasonGames_[t];
                onPair_[k][t] = lane_[k][i];
            }
        }
        for (int t : touched) change += seasonCost(t) + runsAround(k, t);
        return change;
    }

    bool cycleEven(int c) const {
        for (int t = 0; t < teams_; ++t) {
            const std::size_t row = cycleRow(c, t);
            for (int p = 0; p < pairs_; ++p) {
                if (beyondShare(cycle_[row][p], cycleGames_[row], pairs_) > 0) return false;
            }
        }
        return true;
    }

    long runsWithin(int from, int to) const {
        long runs = 0;
        for (int t = 0; t < teams_; ++t) {
            for (int k = from; k < to; ++k) runs += threeRunningTo(k, t) ? 1 : 0;
        }
        return runs;
    }

    bool twoRunningTo(int k, int t) const {
        const int p = pairAt(k, t);
        return p >= 0 && p == pairAt(k - 1, t);
    }

    // The counts from the lanes as they stand.
    void recount() {
        const std::size_t teams = static_cast<std::size_t>(teams_);
        onPair_.assign(rounds_.size(), std::vector<int>(teams, -1));
        season_.assign(teams, std::vector<int>(static_cast<std::size_t>(pairs_), 0));
        seasonGames_.assign(teams, 0);
        for (int t = 0; t < teams_; ++t) {
            for (int p = 0; p < pairs_ && p < static_cast<int>(history_.visits[t].size()); ++p) {
                season_[t][p] = history_.visits[t][p];
                seasonGames_[t] += history_.visits[t][p];
            }
        }
        cycle_.assign(static_cast<std::size_t>(fullCycles_) * teams, std::vector<int>(pairs_, 0));
        cycleGames_.assign(static_cast<std::size_t>(fullCycles_) * teams, 0);
        for (std::size_t k = 0; k < rounds_.size(); ++k) {
            const int cycle = static_cast<int>(k) / perCycle_;
            for (std::size_t i = 0; i < rounds_[k].size(); ++i) {
                const int p = lane_[k][i];
                for (int t : rounds_[k][i]) {
                    onPair_[k][t] = p;
                    ++season_[t][p];
                    ++seasonGames_[t];
                    if (cycle < fullCycles_) {
                        ++cycle_[cycleRow(cycle, t)][p];
                        ++cycleGames_[cycleRow(cycle, t)];
                    }
                }
            }
        }
    }

    // The pair of team t in round k; before the first round, the history's.
    int pairAt(int k, int t) const {
        if (k >= 0) return onPair_[k][t];
        if (k == -1) return history_.lastPair[t];
        return k == -2 ? history_.pairBefore[t] : -1;
    }

    bool threeRunningTo(int k, int t) const {
        const int p = pairAt(k, t);
        return p >= 0 && p == pairAt(k - 1, t) && p == pairAt(k - 2, t);
    }

    // The runs of three of team t in the windows that hold round k.
    long runsAround(int k, int t) const {
        const int last = static_cast<int>(rounds_.size()) - 1;
        long runs = 0;
        for (int to = k; to <= std::min(k + 2, last); ++to) runs += threeRunningTo(to, t) ? 1 : 0;
        return runs;
    }

    long beyond(int k, int t, int p, int add) const {
        long cost = beyondShare(season_[t][p] + add, seasonGames_[t], pairs_);
        const int cycle = k / perCycle_;
        if (cycle < fullCycles_) {
            const std::size_t row = cycleRow(cycle, t);
            cost += beyondShare(cycle_[row][p] + add, cycleGames_[row], pairs_);
        }
        return cost;
    }

    long moveCost(int k, int t, int from, int to) const {
        return beyond(k, t, from, -1) + beyond(k, t, to, 1) - beyond(k, t, from, 0) - beyond(k, t, to, 0);
    }

    long swapCost(int k, int i, int j) {
        const int a = lane_[k][i];
        const int b = lane_[k][j];
        long change = 0;
        for (int t : rounds_[k][i]) change += moveCost(k, t, a, b) - runsAround(k, t);
        for (int t : rounds_[k][j]) change += moveCost(k, t, b, a) - runsAround(k, t);
        setPair(k, i, b);
        setPair(k, j, a);
        for (int t : rounds_[k][i]) change += runsAround(k, t);
        for (int t : rounds_[k][j]) change += runsAround(k, t);
        setPair(k, i, a);
        setPair(k, j, b);
        return change;
    }

    void setPair(int k, int i, int p) {
        for (int t : rounds_[k][i]) onPair_[k][t] = p;
    }

    void move(int k, int t, int from, int to) {
        --season_[t][from];
        ++season_[t][to];
        const int cycle = k / perCycle_;
        if (cycle < fullCycles_) {
            --cycle_[cycleRow(cycle, t)][from];
            ++cycle_[cycleRow(cycle, t)][to];
        }
    }

    void swap(int k, int i, int j) {
        const int a = lane_[k][i];
        const int b = lane_[k][j];
        for (int t : rounds_[k][i]) move(k, t, a, b);
        for (int t : rounds_[k][j]) move(k, t, b, a);
        setPair(k, i, b);
        setPair(k, j, a);
        lane_[k][i] = b;
        lane_[k][j] = a;
    }

    long total() const {
        long cost = 0;
        for (int t = 0; t < teams_; ++t) {
            for (int p = 0; p < pairs_; ++p) cost += beyondShare(season_[t][p], seasonGames_[t], pairs_);
            for (int c = 0; c < fullCycles_; ++c) {
                const std::size_t row = cycleRow(c, t);
                for (int p = 0; p < pairs_; ++p)
                    cost += beyondShare(cycle_[row][p], cycleGames_[row], pairs_);
            }
            for (int k = 0; k < static_cast<int>(rounds_.size()); ++k) cost += threeRunningTo(k, t) ? 1 : 0;
        }
        return cost;
    }

    std::vector<std::vector<Pairing>> rounds_;  // the pairings of each week
    int firstRound_;
    // The rounds of one round robin that the weeks after the last full one may take in any order,
    // each at most once (none when the weeks before fix which come next), and the one each week has.
    std::vector<std::vector<Pairing>> circle_;
    std::vector<int> roundOf_;
    int pairs_;
    int perCycle_;
    int fullCycles_;
    int teams_;
    const int* design_ = nullptr;  // the first round robin from the table of a balanced one
    const LaneHistory& history_;
    std::vector<std::vector<int>> lane_;    // [round][pairing] -> lane pair
    std::vector<std::vector<int>> onPair_;  // [round][team] -> lane pair, -1 when not bowling
    std::vector<std::vector<int>> season_;  // [team][pair]
    std::vector<int> seasonGames_;          // [team]
    std::vector<std::vector<int>> cycle_;   // [cycle * teams + team][pair]
    std::vector<int> cycleGames_;
};

}  // namespace

LaneHistory emptyHistory(int teams, int pairs) {
    LaneHistory h;
    h.visits.assign(static_cast<std::size_t>(teams), std::vector<int>(static_cast<std::size_t>(pairs), 0));
    h.lastPair.assign(static_cast<std::size_t>(teams), -1);
    h.pairBefore.assign(static_cast<std::size_t>(teams), -1);
    return h;
}

LaneSpread spreadOverLanePairs(const std::vector<std::vector<Pairing>>& circle, int weeks, int pairs,
                               int firstRound, const LaneHistory& history, bool roundsFree) {
    const int m = static_cast<int>(circle.size());
    std::vector<std::vector<Pairing>> rounds;
    for (int k = 0; k < weeks && m > 0; ++k)
        rounds.push_back(circle[static_cast<std::size_t>((firstRound + k) % m)]);
    Spread spread(rounds, pairs, m, firstRound, history);
    spread.freeRounds(roundsFree ? circle : std::vector<std::vector<Pairing>>{});
    spread.search();
    LaneSpread out{spread.lanes(), spread.roundsTaken()};
    if (!roundsFree) {
        out.rounds.clear();
        for (int k = 0; k < static_cast<int>(rounds.size()); ++k) out.rounds.push_back((firstRound + k) % m);
    }
    return out;
}

}  // namespace veltro
