/*
 * Turns the stored scores of a league and the marks of the typed week into the results of that
 * week, changing neither. weekFigures goes through the teams with their bowlers, then the
 * substitutes, then the lane pairs, and last copies the week's highs from the entry. For each pair
 * it calls match, which works out games and points won afresh from the team scores. anyMarked
 * searches the finished result.
 */
#include "books/week_figures.h"

#include <algorithm>

#include "books/derived_figures.h"
#include "league/numbers.h"
#include "league/rules.h"

namespace veltro {
namespace {

WeekBowler weekBowler(const std::string& name, single handicap, ConstBowlerFigures f) {
    return {name,       handicap,       {f.game(1), f.game(2), f.game(3)},
            f.series(), f.grandTotal(), f.gamesBowled(),
            f.average()};
}

Taken taken(long double odd, long double even) {
    if (odd == even) return Taken::tie;
    return odd > even ? Taken::oddLane : Taken::evenLane;
}

// The pair as the close of the week settles it: a game each, halves on a tie, and with points at
// stake one more game to the side with more points.
WeekMatch match(const League& lg, const WeekMarks& marks, int lane, int odd, int even) {
    WeekMatch m;
    m.lane = lane + 1;
    m.oddTeam = odd;
    m.evenTeam = even;
    const ConstTeamFigures a = teamFigures(lg, odd);
    const ConstTeamFigures b = teamFigures(lg, even);
    // Adds the worth of one contest to a running pair of totals, games won or points alike; a tie
    // gives each side half.
    const auto share = [](single& oddSide, single& evenSide, Taken t, long double worth) {
        if (t == Taken::tie) {
            oddSide = toSingle(oddSide + worth / 2);
            evenSide = toSingle(evenSide + worth / 2);
        } else if (t == Taken::oddLane) {
            oddSide = toSingle(oddSide + worth);
        } else {
            evenSide = toSingle(evenSide + worth);
        }
    };
    for (int g = 0; g < 3; ++g) {
        m.games[g] = taken(teamGameWithHandicap(a, g + 1), teamGameWithHandicap(b, g + 1));
        share(m.oddWon, m.evenWon, m.games[g], 1);
        if (lg.pointsPerGame > 0) share(m.oddPoints, m.evenPoints, m.games[g], lg.pointsPerGame);
    }
    m.series = taken(a.seriesWithHandicap(), b.seriesWithHandicap());
    if (lg.pointsForSeries > 0) share(m.oddPoints, m.evenPoints, m.series, lg.pointsForSeries);
    m.points = static_cast<long double>(lg.pointsPerGame) + lg.pointsForSeries > 0;
    // With 2 points a game and 3 for the series, a side taking two games has 4 points; the other,
    // with one game and the series, has 5 and gets the extra game, so both end at 2 won.
    if (m.points) share(m.oddWon, m.evenWon, taken(m.oddPoints, m.evenPoints), 1);
    // Against a bye the close of the week takes back each game the team did not earn.
    m.oddUnearned = marks.unearned[static_cast<std::size_t>(odd)];
    m.evenUnearned = marks.unearned[static_cast<std::size_t>(even)];
    // Only games won are reduced, one for each mark; the points stay as shared out above, and the
    // extra game has already been decided by them.
    for (std::size_t g = 0; g < 4; ++g) {
        if (m.oddUnearned[g]) m.oddWon = toSingle(m.oddWon - 1.0L);
        if (m.evenUnearned[g]) m.evenWon = toSingle(m.evenWon - 1.0L);
    }
    return m;
}

}  // namespace

WeekFigures weekFigures(const League& lg, const WeekEntry& week) {
    WeekFigures f;
    f.dateBowled = lg.dateBowled;
    f.handicapLeague = isHandicapLeague(lg);
    // A lastTeam of -1 gives no teams and no matches; the upper limit keeps the team index inside
    // the league's tables.
    const int lastTeam = std::clamp<int>(lg.lastTeam, -1, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        const ConstTeamFigures team = teamFigures(lg, t);
        WeekTeam row;
        row.team = t;
        row.name = lg.teamName[t];
        for (int g = 0; g < 3; ++g) row.games[g] = teamGameWithHandicap(team, g + 1);
        row.series = team.seriesWithHandicap();
        row.grandTotal = team.grandTotal();
        row.gamesBowled = team.gamesBowled();
        // The average stays unset until a game is bowled, which also avoids dividing by zero.
        if (row.gamesBowled > 0) row.average = seasonAverage(row.grandTotal, row.gamesBowled);
        // The week's subs in the slots above the team's own are listed with the substitutes.
        for (int b = 1; b <= bowlers; ++b) {
            const ConstSlotFigures s = bowlerFigures(lg, t, b);
            const RowMark mark = week.marks.row[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)];
            if (mark != RowMark::none) {
                // A marked row is listed whatever its slot's series holds. The given score stands
                // for all three games, so 140 shows a series of 420, while season pins, games
                // bowled and average still come from the slot.
                const single score =
                    week.marks.scoreOf[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)];
                WeekBowler given = weekBowler(lg.bowlerName[t][b], s.handicapUsed(), s);
                given.games = {score, score, score};
                given.series = toSingle(3.0L * score);
                given.mark = mark;
                row.bowlers.push_back(std::move(given));
            } else if (s.series() > 0) {
                // An unmarked bowler with no pins in the series gets no row.
                row.bowlers.push_back(weekBowler(lg.bowlerName[t][b], s.handicapUsed(), s));
            }
        }
        f.teams.push_back(std::move(row));
    }
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        const ConstBowlerFigures sub = subFigures(lg, s);
        // A listed sub without pins this week is left out, so there may be fewer rows than
        // subCount.
        if (weekPins(sub) > 0) f.subs.push_back(weekBowler(lg.subName[s], sub.handicap(), sub));
    }
    for (int lane = 0; lane + 1 <= lastTeam; lane += 2) {
        const int a = lg.laneTeam[lane];
        const int b = lg.laneTeam[lane + 1];
        // match uses both numbers as indexes, so a pair with either lane outside 0 to lastTeam is
        // passed over whole.
        if (a < 0 || a > lastTeam || b < 0 || b > lastTeam) continue;
        f.matches.push_back(match(lg, week.marks, lane, a, b));
    }
    f.highs = {
        {"High Handicap game", week.weekHighHcpGameName, week.weekHighHcpGame},
        {"High Handicap Series", week.weekHighHcpSeriesName, week.weekHighHcpSeries},
        {"Most Pins over average", week.weekOverAverageName, static_cast<long double>(week.weekOverAverage)},
        {"Most Pins over Series", week.weekOverSeriesName, static_cast<long double>(week.weekOverSeries)}};
    return f;
}

// Looks at the team rows only; the substitutes' rows are built without setting a mark.
bool anyMarked(const WeekFigures& w, RowMark mark) {
    for (const WeekTeam& t : w.teams) {
        for (const WeekBowler& b : t.bowlers) {
            if (b.mark == mark) return true;
        }
    }
    return false;
}

}  // namespace veltro
