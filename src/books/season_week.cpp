/*
 * Assembles a week's output value from the books and, where given, the typed week. seasonWeek
 * first makes sure the ranking is current, then builds the standing figures from it, and only then
 * lets markUnearned flag the finished rows. The week's own figures and the first half are added
 * after that. The legend functions read just the finished figures, so a mark is explained only
 * when a row carries it.
 */
#include "books/season_week.h"

#include <algorithm>
#include <memory>

#include "books/standings.h"

namespace veltro {
namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "   ") + p;
    return out;
}

}  // namespace

void markUnearned(std::vector<TeamStanding>& standings, const League& lg, const WeekMarks& marks) {
    const int lastTeam = std::clamp<int>(lg.lastTeam, -1, maxTeamIndex);
    for (TeamStanding& row : standings) {
        for (int t = 0; t <= lastTeam; ++t) {
            // Rows stand in ranking order and carry no team number, so the stored name leads back
            // to the marks.
            if (lg.teamName[t] != row.team) continue;
            const auto& u = marks.unearned[static_cast<std::size_t>(t)];
            if (std::find(u.begin(), u.end(), true) != u.end()) row.unearned = true;
        }
    }
}

SeasonWeek seasonWeek(const League& books, const League* weekBooks, const WeekEntry* entry,
                      std::optional<std::vector<TeamStanding>> firstHalf) {
    SeasonWeek w;
    if (books.standingsSorted == 1) {
        w.standing = standingFigures(books);
    } else {
        auto sorted = std::make_unique<League>(books);
        orderStandings(*sorted);
        w.standing = standingFigures(*sorted);
    }
    if (entry) markUnearned(w.standing.standings, books, entry->marks);
    // An entry without weekBooks still gives the "u" marks above, but no week figures.
    if (weekBooks && entry) w.week = weekFigures(*weekBooks, *entry);
    if (firstHalf && !firstHalf->empty()) w.firstHalf = std::move(firstHalf);
    return w;
}

std::string recapLegend(const WeekFigures& w) {
    std::vector<std::string> parts;
    if (anyMarked(w, RowMark::absent)) parts.emplace_back("a: absentee score");
    if (anyMarked(w, RowMark::vacant)) parts.emplace_back("v: vacancy score");
    return joined(parts);
}

std::string standingLegend(const StandingFigures& f) {
    const bool u =
        std::any_of(f.standings.begin(), f.standings.end(), [](const TeamStanding& t) { return t.unearned; });
    return u ? "u: points unearned against a bye" : "";
}

}  // namespace veltro
