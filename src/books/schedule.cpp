#include "books/schedule.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "books/lane_balance.h"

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

// What the weeks kept before the ones scheduled leave: each team's visits to the pairs of lanes that
// its teams bowl on now, its last two pairs, and how often each two teams have met.
struct SeasonSoFar {
    LaneHistory lanes;
    std::vector<std::vector<int>> meetings;  // [team][team]
};

SeasonSoFar seasonSoFar(const std::vector<ScheduledWeek>& weeks, const TeamsOfLeague& teams, int pairs) {
    constexpr int rows = maxTeamIndex + 1;
    SeasonSoFar so;
    so.lanes = emptyHistory(rows, pairs);
    so.meetings.assign(rows, std::vector<int>(rows, 0));
    const auto bowls = [&](int t) {
        return std::find(teams.bowling.begin(), teams.bowling.end(), t) != teams.bowling.end();
    };
    for (const ScheduledWeek& w : weeks) {
        if (w.lanes.empty()) continue;  // a position round whose pairs were never kept
        std::vector<int> pairOf(rows, -1);
        for (std::size_t lane = 0; lane + 1 < w.lanes.size(); lane += 2) {
            const int a = w.lanes[lane];
            const int b = w.lanes[lane + 1];
            if (a < 0 || b < 0 || a >= rows || b >= rows) continue;
            const int p = static_cast<int>(lane / 2);
            if (bowls(a) && bowls(b)) ++so.meetings[std::min(a, b)][std::max(a, b)];
            if (p >= pairs) continue;
            for (int t : {a, b}) {
                ++so.lanes.visits[t][p];
                pairOf[t] = p;
            }
        }
        so.lanes.pairBefore = so.lanes.lastPair;
        so.lanes.lastPair = pairOf;
    }
    return so;
}

// The round of the circle the schedule begins with: the one after which the teams' meetings over the
// whole season come out most even, the first round when nothing was bowled before.
int firstRound(const std::vector<std::vector<Pairing>>& rounds, int needed, const SeasonSoFar& before) {
    int best = 0;
    long bestCost = -1;
    for (int start = 0; start < static_cast<int>(rounds.size()); ++start) {
        std::vector<std::vector<int>> met = before.meetings;
        long cost = 0;
        for (int k = 0; k < needed; ++k) {
            for (const Pairing& p : rounds[static_cast<std::size_t>(start + k) % rounds.size()]) {
                if (p[0] == phantom || p[1] == phantom) continue;
                ++met[std::min(p[0], p[1])][std::max(p[0], p[1])];
            }
        }
        for (std::size_t a = 0; a < met.size(); ++a) {
            for (std::size_t b = a + 1; b < met.size(); ++b) {
                cost += static_cast<long>(met[a][b]) * met[a][b];
            }
        }
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = start;
        }
    }
    return best;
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
    if (request.secondHalfWeek != 0 &&
        (request.secondHalfWeek <= request.firstWeek || request.secondHalfWeek > last)) {
        made.problem = "the second half must begin at one of the weeks after the first scheduled (" +
                       std::to_string(request.firstWeek + 1) + " to " + std::to_string(last) + ")";
        return made;
    }

    // With an odd count the phantom stays put in the circle: each turn of the rounds then gives every
    // team two weeks on each pair of lanes and one bye, with the pairings already on even terms.
    std::vector<int> circle = teams.bowling;
    if (circle.size() % 2 == 1) circle.insert(circle.begin(), phantom);
    const auto rounds = circleRounds(circle);
    const int pairs = static_cast<int>(teams.bowling.size() / 2);
    int roundsNeeded = 0;
    for (int n = request.firstWeek; n <= last; ++n) {
        if (std::find(request.positionWeeks.begin(), request.positionWeeks.end(), n) ==
            request.positionWeeks.end())
            ++roundsNeeded;
    }
    const SeasonSoFar before = seasonSoFar(request.before, teams, pairs);
    const int start = firstRound(rounds, roundsNeeded, before);

    // Each round's bowling pairings, and the team each leaves alone (the phantom's opponent).
    std::vector<std::vector<Pairing>> circleBowling(rounds.size());
    std::vector<int> circleAlone(rounds.size(), phantom);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (const Pairing& p : rounds[r]) {
            if (p[0] == phantom || p[1] == phantom) {
                circleAlone[r] = p[0] == phantom ? p[1] : p[0];
            } else {
                circleBowling[r].push_back(p);
            }
        }
    }
    // With weeks kept before, the rounds come in turn from the one that evens their meetings out.
    const bool nothingBefore = std::none_of(request.before.begin(), request.before.end(),
                                            [](const ScheduledWeek& w) { return !w.lanes.empty(); });
    const LaneSpread spread = spreadOverLanePairs(circleBowling, std::max(0, roundsNeeded), pairs, start,
                                                  before.lanes, nothingBefore);
    std::vector<std::vector<Pairing>> bowling;
    std::vector<int> alone;
    for (int r : spread.rounds) {
        bowling.push_back(circleBowling[static_cast<std::size_t>(r)]);
        alone.push_back(circleAlone[static_cast<std::size_t>(r)]);
    }
    const std::vector<std::vector<int>>& lane = spread.lanes;

    Schedule& s = made.schedule;
    s.holidays = request.holidays;
    std::sort(s.holidays.begin(), s.holidays.end());
    int day = request.firstDay;
    std::size_t round = 0;
    for (int n = request.firstWeek; n <= last; ++n) {
        while (std::binary_search(s.holidays.begin(), s.holidays.end(), day)) day += 7;
        ScheduledWeek w;
        w.number = n;
        w.day = day;
        w.secondHalfBegins = n == request.secondHalfWeek;
        w.positionRound = std::find(request.positionWeeks.begin(), request.positionWeeks.end(), n) !=
                          request.positionWeeks.end();
        if (!w.positionRound) {
            std::vector<Pairing> placed(bowling[round].size());
            for (std::size_t i = 0; i < placed.size(); ++i) placed[lane[round][i]] = bowling[round][i];
            w.lanes = lanesFrom(placed, alone[round], teams);
            ++round;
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

void keepBowledLanes(std::vector<ScheduledWeek>& weeks, const std::vector<std::vector<int16>>& bowled) {
    for (ScheduledWeek& w : weeks) {
        if (w.number >= 1 && w.number <= static_cast<int>(bowled.size()) && !bowled[w.number - 1].empty())
            w.lanes = bowled[w.number - 1];
    }
}

std::vector<int16> lanesBowled(const League& week) {
    const int teams = teamCount(week);
    return {week.laneTeam.begin(), week.laneTeam.begin() + teams};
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
