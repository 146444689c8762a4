/*
 * Works out the current team table and finds the week at which a season's second half starts.
 * Weeks are matched against the kept first-half table, with a fall in games counted as the
 * fallback.
 */
#include "books/halves.h"

#include <algorithm>
#include <memory>

#include "books/standings.h"

namespace veltro {

bool standingsBegun(const League& lg) {
    // Team 0 is looked at even when lastTeam is negative.
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex - 1);
    for (int t = 0; t <= lastTeam; ++t) {
        if (teamFigures(lg, t).gamesBowled() != 0 || teamFigures(lg, t).gamesWon() != 0) return true;
    }
    return false;
}

std::vector<TeamStanding> currentStandings(const League& lg) {
    // The order is worked on a copy: the league's own order stays as it was until the sheet asks.
    auto sorted = std::make_unique<League>(lg);
    orderStandings(*sorted);
    return standingFigures(*sorted).standings;
}

namespace {

bool sameStandings(const std::vector<TeamStanding>& a, const std::vector<TeamStanding>& b) {
    if (a.size() != b.size()) return false;
    // Matched by team, not by place, so tied teams listed in another order still compare equal.
    for (const TeamStanding& row : a) {
        const auto same = std::find_if(b.begin(), b.end(), [&row](const TeamStanding& other) {
            return other.team == row.team && other.won == row.won && other.lost == row.lost &&
                   other.totalPins == row.totalPins;
        });
        if (same == b.end()) return false;
    }
    return true;
}

long double gamesIn(const std::vector<TeamStanding>& standings) {
    long double games = 0;
    for (const TeamStanding& row : standings) games += static_cast<long double>(row.won) + row.lost;
    return games;
}

}  // namespace

std::size_t secondHalfBegins(const std::vector<std::vector<TeamStanding>>& weeks,
                             const std::vector<TeamStanding>& firstHalf) {
    // Searched backwards, so the latest match wins; a match in the last week returns weeks.size().
    for (std::size_t at = weeks.size(); at-- > 0;) {
        if (sameStandings(weeks[at], firstHalf)) return at + 1;
    }
    for (std::size_t at = 1; at < weeks.size(); ++at) {
        // Totals of 60, 64 and 4 games give 2, the first week after the standings fell.
        if (gamesIn(weeks[at]) < gamesIn(weeks[at - 1])) return at;
    }
    return weeks.size();
}

}  // namespace veltro
