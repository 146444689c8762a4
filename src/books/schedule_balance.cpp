/*
 * Measures how evenly a schedule treats the teams that have bowlers, and words the result as
 * printed lines. Meetings, byes and the number of lane pairs in use are gathered in a first pass
 * over the weeks; visits follow in a second, since their rows can be padded to equal length only
 * once that number is known. Visits are judged over all the weeks that have lanes and again over
 * each full round robin, and both judgments lower the same flag. The printing takes its counts
 * from that result and the names from the league, so both calls need the same league.
 */
#include "books/schedule_balance.h"

#include <algorithm>

namespace veltro {
namespace {

// The highest count less the lowest: 3, 2, 3 gives 1. An empty list must leave early, as it has no
// element to dereference.
int spreadOf(const std::vector<int>& counts) {
    if (counts.empty()) return 0;
    const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
    return *high - *low;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string number(int n) {
    return std::to_string(n);
}

// Cut or padded to exactly `width` characters, so the columns after it line up; cutting first also
// keeps the unsigned subtraction from wrapping.
std::string teamLabel(const League& lg, int t, std::size_t width) {
    std::string label = number(t + 1) + " " + lg.teamName[static_cast<std::size_t>(t)];
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (label.size() > width) label.resize(width);
    return label + std::string(width - label.size(), ' ');
}

}  // namespace

ScheduleBalance scheduleBalance(const League& lg, const Schedule& schedule) {
    ScheduleBalance b;
    const int teams = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex - 1) + 1;
    // Team index to its place in b.rows, -1 for a bye team: with team 1 the bye among four, this
    // holds 0, -1, 1, 2. The met and visit tables are indexed by this place, not by team.
    std::vector<int> row(static_cast<std::size_t>(teams), -1);
    for (int t = 0; t < teams; ++t) {
        if (isByeTeam(lg, t)) continue;
        row[t] = static_cast<int>(b.rows.size());
        TeamBalance r;
        r.team = t;
        b.rows.push_back(std::move(r));
    }
    const int bowling = static_cast<int>(b.rows.size());
    // The range is tested before row is read, so a lane entry outside the league counts as no
    // opponent.
    const auto known = [&](int t) { return t >= 0 && t < teams && row[t] >= 0; };
    for (TeamBalance& r : b.rows) r.met.assign(static_cast<std::size_t>(bowling), 0);

    // The counts of one run of weeks, each team's visits per lane pair.
    const auto visitsOver = [&](std::size_t from, std::size_t to, std::vector<std::vector<int>>& visits) {
        for (std::size_t k = from; k < to; ++k) {
            const std::vector<int16>& lanes = schedule.weeks[k].lanes;
            for (std::size_t lane = 0; lane + 1 < lanes.size(); lane += 2) {
                const int x = lanes[lane];
                const int y = lanes[lane + 1];
                if (!known(x) || !known(y)) continue;
                const std::size_t p = lane / 2;
                for (int t : {x, y}) {
                    auto& v = visits[static_cast<std::size_t>(row[t])];
                    // A team's row reaches only as far as the highest pair it visited. It must be
                    // padded to b.pairs before its spread is taken, or pairs never visited would
                    // not count as zeros.
                    if (v.size() <= p) v.resize(p + 1, 0);
                    ++v[p];
                }
            }
        }
    };

    std::vector<std::size_t> counted;
    for (std::size_t k = 0; k < schedule.weeks.size(); ++k) {
        const ScheduledWeek& w = schedule.weeks[k];
        // A week without lanes stays out of `counted`, so the round robins below run on across the
        // gap.
        if (w.lanes.empty()) {
            ++b.weeksUnpaired;
            continue;
        }
        counted.push_back(k);
        for (std::size_t lane = 0; lane + 1 < w.lanes.size(); lane += 2) {
            const int x = w.lanes[lane];
            const int y = w.lanes[lane + 1];
            if (known(x) && known(y)) {
                // Two bowling teams on lanes 5 and 6 are at pair 2 and make this at least 3; a
                // pair with a bye does not widen the table.
                b.pairs = std::max(b.pairs, static_cast<int>(lane / 2) + 1);
                ++b.rows[row[x]].met[row[y]];
                ++b.rows[row[y]].met[row[x]];
            } else {
                for (int t : {x, y}) {
                    if (known(t)) ++b.rows[row[t]].byes;
                }
            }
        }
    }
    b.weeksCounted = static_cast<int>(counted.size());

    std::vector<std::vector<int>> season(b.rows.size());
    for (std::size_t k : counted) visitsOver(k, k + 1, season);
    for (std::size_t r = 0; r < b.rows.size(); ++r) {
        TeamBalance& t = b.rows[r];
        t.onPair = season[r];
        t.onPair.resize(static_cast<std::size_t>(b.pairs), 0);
        t.pairSpread = spreadOf(t.onPair);
        std::vector<int> opponents;
        for (std::size_t o = 0; o < t.met.size(); ++o) {
            // A team's own entry is left out, as its zero would swell the spread.
            if (o != r) opponents.push_back(t.met[o]);
        }
        t.metSpread = spreadOf(opponents);
        if (t.pairSpread > 1) b.withinOne = false;
    }

    // Each full round robin on its own: a round robin is as many weeks as the circle has rounds.
    const int perRound = bowling + bowling % 2 - 1;
    // Five or six teams both need 5 weeks. With no bowling team perRound is -1, which must not
    // reach the unsigned step; a single pair has no spread to judge.
    if (perRound > 0 && b.pairs > 1) {
        // Twelve counted weeks at 5 a round give two blocks; the last two weeks are judged only in
        // the season's figures.
        for (std::size_t from = 0; from + static_cast<std::size_t>(perRound) <= counted.size();
             from += static_cast<std::size_t>(perRound)) {
            ++b.roundsCounted;
            std::vector<std::vector<int>> visits(b.rows.size());
            for (std::size_t i = from; i < from + static_cast<std::size_t>(perRound); ++i)
                visitsOver(counted[i], counted[i] + 1, visits);
            for (std::vector<int>& v : visits) {
                v.resize(static_cast<std::size_t>(b.pairs), 0);
                if (spreadOf(v) > 1) b.withinOne = false;
            }
        }
    }
    return b;
}

std::vector<std::string> balanceLines(const League& lg, const ScheduleBalance& b) {
    constexpr std::size_t nameWidth = 22;
    std::vector<std::string> lines;
    lines.push_back("Visits to each pair of lanes");
    std::string head = std::string(nameWidth, ' ');
    for (int p = 0; p < b.pairs; ++p) head += rightAligned(number(2 * p + 1) + "-" + number(2 * p + 2), 6);
    head += "   bye  spread";
    lines.push_back(head);
    for (const TeamBalance& t : b.rows) {
        std::string line = teamLabel(lg, t.team, nameWidth);
        for (int v : t.onPair) line += rightAligned(number(v), 6);
        // The widths 6 and 8 match the heading's "   bye" and "  spread".
        line += rightAligned(number(t.byes), 6) + rightAligned(number(t.pairSpread), 8);
        lines.push_back(line);
    }
    lines.emplace_back();
    lines.push_back("Meetings with each opponent");
    head = std::string(nameWidth, ' ');
    for (const TeamBalance& t : b.rows) head += rightAligned(number(t.team + 1), 4);
    head += "  spread";
    lines.push_back(head);
    for (std::size_t r = 0; r < b.rows.size(); ++r) {
        const TeamBalance& t = b.rows[r];
        std::string line = teamLabel(lg, t.team, nameWidth);
        for (std::size_t o = 0; o < t.met.size(); ++o)
            line += rightAligned(o == r ? "-" : number(t.met[o]), 4);
        line += rightAligned(number(t.metSpread), 8);
        lines.push_back(line);
    }
    lines.emplace_back();
    std::string over = "over the " + number(b.weeksCounted) + (b.weeksCounted == 1 ? " week" : " weeks");
    if (b.roundsCounted > 0) over += " and over each full round robin";
    if (b.withinOne) {
        lines.push_back("Every team's visits to the pairs of lanes are within one of each other, " + over +
                        ".");
    } else {
        lines.push_back("Not every team's visits to the pairs of lanes are within one of each other " + over +
                        ":");
        lines.push_back("this is as close as the schedule could bring them.");
    }
    if (b.weeksUnpaired > 0) {
        lines.push_back("Not counted: " + number(b.weeksUnpaired) +
                        (b.weeksUnpaired == 1 ? " position round" : " position rounds") +
                        " paired by the standings when its week comes.");
    }
    return lines;
}

}  // namespace veltro
