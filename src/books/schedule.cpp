/*
 * Makes a season's schedule and answers questions about it. makeSchedule splits the teams into
 * those with bowlers and byes, pairs the first kind by the circle method, spreads each week's
 * pairings over the lane pairs by least cost, and appends the byes. The lane choice depends on the
 * weeks placed before it, so weeks must be placed in order. A position round is stored without
 * lanes; lanesOfWeek works them from the standings when asked. Days are whole numbers counted from
 * 1 January 1970.
 */
#include "books/schedule.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>

namespace veltro {
namespace {

// Stands for the missing opponent when an odd number of teams bowl, and for "no team left alone";
// being negative, it can't match a team's index.
constexpr int phantom = -1;

int teamCount(const League& lg) {
    // lastTeam is an index, hence the one added; the clamp gives at least one team and at most
    // maxTeamIndex.
    return std::clamp<int>(lg.lastTeam, 0, maxTeamIndex - 1) + 1;
}

// The cheapest way to give each row its own column (the Hungarian method, rows no more than columns).
std::vector<int> cheapestAssignment(const std::vector<std::vector<std::int64_t>>& cost) {
    // Only as many columns as there are rows are looked at, so the caller gives one pairing for
    // each lane pair. Rows and columns count from 1 here: u and v are their prices, owner[j] is
    // the row holding column j (0 when free), and way[j] is the column reached just before j.
    const int n = static_cast<int>(cost.size());
    // A quarter of the largest value leaves room for the additions and subtractions below.
    constexpr std::int64_t infinite = std::numeric_limits<std::int64_t>::max() / 4;
    std::vector<std::int64_t> u(n + 1), v(n + 1);
    std::vector<int> owner(n + 1), way(n + 1);
    for (int i = 1; i <= n; ++i) {
        // The new row enters through the made-up column 0, and the search widens from there until
        // it meets a free column.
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
                // The cost less both prices, which stays at zero or above for every row and
                // column; the search relies on that.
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
            // Moving the prices by delta makes the next column free to reach while the assignments
            // already made keep a reduced cost of zero.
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
        // Back along the path, each column takes the row of the one before it. With costs {1, 2}
        // and {1, 5}, row 1 first holds column 1; row 2 then takes it and row 1 moves to column 2,
        // for a total of 3 instead of 6.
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

using Pairing = std::array<int, 2>;

// The rounds of the circle method: the first team stays put while the others turn one place a round.
std::vector<std::vector<Pairing>> circleRounds(std::vector<int> teams) {
    // The count must be even. Each two teams then meet once in n - 1 rounds: teams 0 1 2 3 give
    // 0-3 and 2-1, then 2-0 and 3-1, then 0-1 and 3-2.
    const int n = static_cast<int>(teams.size());
    std::vector<std::vector<Pairing>> rounds;
    for (int r = 0; r < n - 1; ++r) {
        std::vector<Pairing> round;
        for (int i = 0; i < n / 2; ++i) {
            Pairing p{teams[i], teams[n - 1 - i]};
            // Each team takes the odd lane about as often as the even one.
            if ((r + i) % 2 == 1) std::swap(p[0], p[1]);
            round.push_back(p);
        }
        rounds.push_back(std::move(round));
        // The last team moves to second place and the others after the first shift down by one.
        std::rotate(teams.begin() + 1, teams.end() - 1, teams.end());
    }
    return rounds;
}

// Spreads the season's pairings over the lane pairs, week by week: a team never goes over its even
// share of a lane pair so far if it can help it, avoids the pair it bowled on the week before, and
// otherwise takes the pair it has bowled on least.
class LaneSpreader {
public:
    // Teams are looked up by their number, so `teams` must exceed the highest one. A last pair of
    // -1 matches no lane pair, so the first week carries no penalty for a repeat.
    LaneSpreader(int pairs, int teams)
        : pairs_(pairs),
          count_(static_cast<std::size_t>(teams), std::vector<int>(pairs, 0)),
          last_(static_cast<std::size_t>(teams), -1),
          bowled_(static_cast<std::size_t>(teams), 0) {}

    // The lane pair of each pairing.
    std::vector<int> place(const std::vector<Pairing>& week) {
        // A pairing costs what both its teams cost on that lane pair. All costs are worked before
        // any count changes, so the order of pairings within the week doesn't alter them.
        std::vector<std::vector<std::int64_t>> cost(week.size(), std::vector<std::int64_t>(pairs_, 0));
        for (std::size_t i = 0; i < week.size(); ++i) {
            for (int l = 0; l < pairs_; ++l) {
                for (int t : week[i]) cost[i][l] += costOf(t, l);
            }
        }
        const std::vector<int> lane = cheapestAssignment(cost);
        for (std::size_t i = 0; i < week.size(); ++i) {
            for (int t : week[i]) {
                ++count_[t][lane[i]];
                last_[t] = lane[i];
                ++bowled_[t];
            }
        }
        return lane;
    }

private:
    std::int64_t costOf(int t, int l) const {
        const std::vector<int>& c = count_[t];
        // The weeks bowled, this one included, divided by the pairs and rounded up. With 3 pairs
        // and 4 weeks bowled the share is 2, so a pair already used twice is one over and costs
        // 100000 before the rest.
        const int share = (bowled_[t] + 1 + pairs_ - 1) / pairs_;
        const std::int64_t over = std::max(0, c[l] + 1 - share);
        const std::int64_t above = c[l] - *std::min_element(c.begin(), c.end());
        // The cube makes imbalance grow quickly: two above the least used pair costs 800, still
        // under the 1000 for a repeat, but three above costs 2700 and outweighs it.
        return over * 100000 + (last_[t] == l ? 1000 : 0) + above * above * above * 100;
    }

    int pairs_;
    std::vector<std::vector<int>> count_;
    std::vector<int> last_;
    std::vector<int> bowled_;
};

struct TeamsOfLeague {
    std::vector<int> bowling;  // teams with bowlers, in team order
    std::vector<int> byes;     // teams without
};

TeamsOfLeague teamsOf(const League& lg) {
    TeamsOfLeague teams;
    for (int t = 0; t < teamCount(lg); ++t) (isByeTeam(lg, t) ? teams.byes : teams.bowling).push_back(t);
    return teams;
}

// The lanes of a week whose bowling pairs are in lane-pair order: the team left without an opponent
// (the phantom's) meets the first bye team on the next pair, and the other bye teams fill the rest.
std::vector<int16> lanesFrom(const std::vector<Pairing>& placed, int alone, const TeamsOfLeague& teams) {
    std::vector<int16> lanes;
    for (const Pairing& p : placed) {
        lanes.push_back(static_cast<int16>(p[0]));
        lanes.push_back(static_cast<int16>(p[1]));
    }
    std::size_t bye = 0;
    // With no bye team in the league, the team left alone gets no lanes that week. With one, that
    // bye is used up here and the loop below starts at the next.
    if (alone != phantom && !teams.byes.empty()) {
        lanes.push_back(static_cast<int16>(alone));
        lanes.push_back(static_cast<int16>(teams.byes[bye++]));
    }
    for (; bye < teams.byes.size(); ++bye) lanes.push_back(static_cast<int16>(teams.byes[bye]));
    return lanes;
}

std::chrono::year_month_day dateOf(int day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

// Takes 0 to 99; higher digits are dropped.
std::string twoDigit(unsigned n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

// A name of blanks alone counts as no bowler, and with no bowlers per team every team is a bye.
bool isByeTeam(const League& lg, int t) {
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxBowlersPerTeam);
    for (int slot = 1; slot <= bowlers; ++slot) {
        if (lg.bowlerName[t][slot].find_first_not_of(' ') != std::string::npos) return false;
    }
    return true;
}

// A refused request returns with `problem` set and the schedule still empty, since every check
// comes before the building.
MadeSchedule makeSchedule(const League& lg, const ScheduleRequest& request) {
    MadeSchedule made;
    const TeamsOfLeague teams = teamsOf(lg);
    if (teams.bowling.size() < 2) {
        made.problem = "the league needs two teams with bowlers for a schedule";
        return made;
    }
    if (request.weeks < 1) {
        made.problem = "a schedule needs one week or more";
        return made;
    }
    const int last = request.firstWeek + request.weeks - 1;
    for (int w : request.positionWeeks) {
        if (w < request.firstWeek || w > last) {
            made.problem = "position week " + std::to_string(w) + " is not one of the weeks scheduled (" +
                           std::to_string(request.firstWeek) + " to " + std::to_string(last) + ")";
            return made;
        }
    }
    // Zero means that no second half is asked for.
    if (request.secondHalfWeek != 0 &&
        (request.secondHalfWeek <= request.firstWeek || request.secondHalfWeek > last)) {
        made.problem = "the second half must begin at one of the weeks after the first scheduled (" +
                       std::to_string(request.firstWeek + 1) + " to " + std::to_string(last) + ")";
        return made;
    }

    std::vector<int> circle = teams.bowling;
    if (circle.size() % 2 == 1) circle.push_back(phantom);
    const auto rounds = circleRounds(circle);
    // Rounded down, this equals the pairings left once the phantom's is taken out: five teams make
    // three pairings a round, one with the phantom, and two lane pairs. cheapestAssignment needs
    // the two numbers equal.
    const int pairs = static_cast<int>(teams.bowling.size() / 2);
    LaneSpreader spreader(pairs, maxTeamIndex + 1);

    Schedule& s = made.schedule;
    s.holidays = request.holidays;
    // The binary search in the week loop needs them in order.
    std::sort(s.holidays.begin(), s.holidays.end());
    int day = request.firstDay;
    std::size_t round = 0;
    // A holiday pushes the week on by seven days without using up its number, so the season ends
    // later but keeps its count of weeks.
    for (int n = request.firstWeek; n <= last; ++n) {
        while (std::binary_search(s.holidays.begin(), s.holidays.end(), day)) day += 7;
        ScheduledWeek w;
        w.number = n;
        w.day = day;
        w.secondHalfBegins = n == request.secondHalfWeek;
        w.positionRound = std::find(request.positionWeeks.begin(), request.positionWeeks.end(), n) !=
                          request.positionWeeks.end();
        // A position round takes no round of the circle and leaves the lane counts alone, so the
        // next ordinary week carries on where the last one stopped.
        if (!w.positionRound) {
            std::vector<Pairing> bowling;
            int alone = phantom;
            // A season longer than the circle starts again at the first round.
            for (const Pairing& p : rounds[round % rounds.size()]) {
                if (p[0] == phantom || p[1] == phantom) {
                    alone = p[0] == phantom ? p[1] : p[0];
                } else {
                    bowling.push_back(p);
                }
            }
            ++round;
            const std::vector<int> lane = spreader.place(bowling);
            std::vector<Pairing> placed(bowling.size());
            // No two pairings share a lane pair, so each place is filled exactly once.
            for (std::size_t i = 0; i < bowling.size(); ++i) placed[lane[i]] = bowling[i];
            w.lanes = lanesFrom(placed, alone, teams);
        }
        s.weeks.push_back(std::move(w));
        day += 7;
    }
    return made;
}

std::vector<int> standingsOrder(const League& lg) {
    // The same exchange sort as the standing sheet's, so that teams level on both keys come out in
    // the sheet's order too.
    std::vector<int> order;
    for (int t = 0; t < teamCount(lg); ++t) order.push_back(t);
    const auto key = [&](int t) {
        // One game won weighs as much as 100000 pins, so pins settle the order of teams level on
        // games.
        return static_cast<long double>(teamFigures(lg, t).gamesWon()) * 100000 +
               teamFigures(lg, t).grandTotal();
    };
    // Level teams are not exchanged with each other, yet a swap can carry one past another: keys
    // 1, 1, 2 come out with the first two teams reversed. A stable sort would give a different
    // order.
    for (std::size_t b = 0; b + 1 < order.size(); ++b) {
        for (std::size_t c = b + 1; c < order.size(); ++c) {
            if (key(order[b]) < key(order[c])) std::swap(order[b], order[c]);
        }
    }
    return order;
}

// First meets second, third meets fourth, and with an odd number the lowest team is left for a
// bye. The result follows the standings at the moment of the call.
std::vector<int16> positionLanes(const League& lg) {
    TeamsOfLeague teams = teamsOf(lg);
    std::vector<int> ranked;
    for (int t : standingsOrder(lg)) {
        if (!isByeTeam(lg, t)) ranked.push_back(t);
    }
    std::vector<Pairing> placed;
    for (std::size_t i = 0; i + 1 < ranked.size(); i += 2) placed.push_back({ranked[i], ranked[i + 1]});
    const int alone = ranked.size() % 2 == 1 ? ranked.back() : phantom;
    return lanesFrom(placed, alone, teams);
}

std::vector<int16> lanesOfWeek(const League& lg, const ScheduledWeek& week) {
    return week.positionRound ? positionLanes(lg) : week.lanes;
}

// Takes the weeks in stored order; without a last day the first one is returned. The pointer is
// into the schedule's own list, so it lasts only while that list is unchanged; null means no week
// is left.
const ScheduledWeek* weekAfter(const Schedule& schedule, std::optional<int> lastDay) {
    for (const ScheduledWeek& w : schedule.weeks) {
        if (!lastDay || w.day > *lastDay) return &w;
    }
    return nullptr;
}

const ScheduledWeek* weekOn(const Schedule& schedule, int day) {
    for (const ScheduledWeek& w : schedule.weeks) {
        if (w.day == day) return &w;
    }
    return nullptr;
}

// A plain search, so the holidays need not be sorted here.
int dayAfter(const Schedule& schedule, int lastDay) {
    int day = lastDay + 7;
    while (std::find(schedule.holidays.begin(), schedule.holidays.end(), day) != schedule.holidays.end())
        day += 7;
    return day;
}

std::string isoDay(int day) {
    const auto d = dateOf(day);
    return std::to_string(static_cast<int>(d.year())) + "-" + twoDigit(static_cast<unsigned>(d.month())) +
           "-" + twoDigit(static_cast<unsigned>(d.day()));
}

std::string monthOfDay(int day) {
    static constexpr std::array<const char*, 12> names{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return names[static_cast<unsigned>(dateOf(day).month()) - 1];
}

std::string dayOfMonth(int day) {
    return twoDigit(static_cast<unsigned>(dateOf(day).day()));
}

std::string scheduleLine(const League& lg, const ScheduledWeek& week) {
    std::string line = std::to_string(week.number) + " " + isoDay(week.day);
    if (week.positionRound && week.lanes.empty()) return line + "  position round: 1st v 2nd, 3rd v 4th ...";
    // A bye team that has been given a name keeps it; only a blank one prints as "bye".
    const auto name = [&](int t) {
        const std::string& n = lg.teamName[static_cast<std::size_t>(t)];
        return isByeTeam(lg, t) && n.find_first_not_of(' ') == std::string::npos ? std::string("bye") : n;
    };
    // Lanes are printed from 1, so entries 0 and 1 are lanes 1-2. A last entry without a partner
    // is not printed.
    for (std::size_t lane = 0; lane + 1 < week.lanes.size(); lane += 2) {
        line += "  " + std::to_string(lane + 1) + "-" + std::to_string(lane + 2) + " " +
                name(week.lanes[lane]) + " v " + name(week.lanes[lane + 1]);
    }
    return line;
}

}  // namespace veltro
