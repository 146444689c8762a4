/*
 * Turns confirmed score sheets into season figures. processTeamWeek takes one team at a time: it
 * first notes the week's highs against the averages the bowlers came in with, then adds pins and
 * games and works out new averages and handicaps. closeWeek follows the last team, because it
 * compares the finished team rows of paired lanes to hand out games won before the standings are
 * sorted. refreshBowler and refreshSub later derive the handicap to play with from the stored
 * totals. Those totals are running sums, so each sheet must be folded in only once.
 */
#include "scoring/weekly_computation.h"

#include <algorithm>
#include <array>

#include "league/numbers.h"
#include "scoring/high_games.h"
#include "scoring/standings.h"
#include "screen/boxes.h"

namespace veltro {
namespace {

using Row = std::array<single, 13>;

// The same indices serve a sheet row and a substitute's entry, which lets foldSubstitute copy the
// games straight across.
constexpr std::array<int, 3> gameFields = {field::game1, field::game2, field::game3};

single toSingle(long double v) {
    return static_cast<single>(v);
}

// A blind score counts for the team only: the bowler's own record takes it as nothing.
void dropBlindScores(Row& row) {
    for (int f : gameFields) {
        if (row[f] < 0) row[f] = 0;
    }
}

long double seriesOf(const Row& row) {
    return static_cast<long double>(row[field::game1]) + row[field::game2] + row[field::game3];
}

// A game of 0 is taken as not bowled, so 150, 0 and 180 count as two games.
int gamesAboveZero(const Row& row) {
    int n = 0;
    for (int f : gameFields) n += row[f] > 0 ? 1 : 0;
    return n;
}

// gamesBowled must not be 0; the callers test it first. 1000 pins in 6 games give 166, the
// fraction being cut off.
long double averageOf(single grandTotal, single gamesBowled) {
    return wholePart(static_cast<long double>(grandTotal) / gamesBowled);
}

// Ties keep the earlier holder: teams come in lane order and bowlers in slot order.
void noteWeekHighs(WeekEntry& w, const Row& row, const std::string& name) {
    // Both figures are still those the week was bowled with, since foldBowler replaces the average
    // only after this has run.
    const long double hcp = row[field::handicapUsed];
    const long double avg = row[field::average];
    for (int f : gameFields) {
        const long double p = row[f];
        if (p + hcp > w.weekHighHcpGame) {
            w.weekHighHcpGameName = name;
            w.weekHighHcpGame = toSingle(p + hcp);
        }
        if (p - avg > w.weekOverAverage) {
            w.weekOverAverage = toInt16(p - avg);
            w.weekOverAverageName = name;
        }
    }
    const long double series = row[field::series];
    if (series + 3 * hcp > w.weekHighHcpSeries) {
        w.weekHighHcpSeries = toSingle(series + 3 * hcp);
        w.weekHighHcpSeriesName = name;
    }
    if (series - 3 * avg > w.weekOverSeries) {
        w.weekOverSeries = toInt16(series - 3 * avg);
        w.weekOverSeriesName = name;
    }
}

// The first pass of processTeamWeek stops at the regular bowlers, so a substitute's series is
// formed here before it is added to the total.
void foldSubstitute(League& lg, Row& slotRow, std::array<single, 11>& sub) {
    slotRow[field::series] = toSingle(seriesOf(slotRow));
    for (int f : gameFields) sub[f] = slotRow[f];
    sub[field::gamesBowled] += static_cast<single>(gamesAboveZero(slotRow));
    if (sub[field::gamesBowled] != 0) {
        // Mode 2 keeps the average as it stands until enough games are in. With averagePeriodGames
        // at 9, a substitute with 7 games who bowls 3 more reaches 10, so the mode becomes 1 and
        // the average is worked out below from the total pins.
        if (sub[field::gamesBowled] >= lg.averagePeriodGames) sub[subField::averageMode] = 1;
        sub[field::series] = slotRow[field::series];
        sub[field::grandTotal] =
            toSingle(static_cast<long double>(sub[field::grandTotal]) + sub[field::series]);
        if (sub[subField::averageMode] != 2) {
            sub[field::average] = toSingle(averageOf(sub[field::grandTotal], sub[field::gamesBowled]));
        }
    }
    // An average of 0 counts as having none, and the handicap already on record is left alone.
    if (sub[field::average] != 0) sub[field::handicap] = handicapFromAverage(lg, sub[field::average]);
}

// The row's series must already hold this week's total, which processTeamWeek sets in its first
// pass.
void foldBowler(League& lg, Row& row) {
    row[field::grandTotal] = toSingle(static_cast<long double>(row[field::grandTotal]) + row[field::series]);
    row[field::gamesBowled] += static_cast<single>(gamesAboveZero(row));
    // Without a single game there is nothing to divide by, so average and handicap stay as they
    // were.
    if (row[field::gamesBowled] == 0) return;
    if (row[field::gamesBowled] >= lg.averagePeriodGames) row[field::averageMode] = 1;
    // A kept average (mode 2) still yields a fresh handicap; a calculated one does so only when it
    // is not 0.
    bool newHandicap = true;
    if (row[field::averageMode] != 2) {
        row[field::average] = toSingle(averageOf(row[field::grandTotal], row[field::gamesBowled]));
        newHandicap = row[field::average] != 0;
    }
    if (newHandicap) row[field::handicap] = handicapFromAverage(lg, row[field::average]);
    // The series handicap belongs to the week just bowled, so it comes from handicapUsed and not
    // from the new handicap stored above: 20 gives 60.
    row[field::handicapSeries] = toSingle(static_cast<long double>(row[field::handicapUsed]) * 3);
    if (row[field::handicap] < 0) row[field::handicap] = 0;
}

bool isTeam(int t) {
    return t >= 0 && t <= maxTeamIndex;
}

// The games won of one pair of lanes: a game each (halves on a tie), and when the league gives
// points, one more game to the side with more points.
void settlePair(League& lg, int a, int b) {
    single oddLanePoints = 0;
    single evenLanePoints = 0;
    auto& rowA = lg.sheet[a][0];
    auto& rowB = lg.sheet[b][0];
    const std::array<std::array<int, 2>, 3> games = {{{teamField::teamGame1, extra::teamHandicapGame1},
                                                      {teamField::teamGame2, extra::teamHandicapGame2},
                                                      {teamField::teamGame3, extra::teamHandicapGame3}}};
    for (const auto& [game, handicap] : games) {
        const long double scoreA = static_cast<long double>(rowA[game]) + lg.teamExtra[a][handicap];
        const long double scoreB = static_cast<long double>(rowB[game]) + lg.teamExtra[b][handicap];
        if (scoreA == scoreB) {
            rowA[teamField::gamesWon] += 0.5F;
            rowB[teamField::gamesWon] += 0.5F;
            if (lg.pointsPerGame > 0) {
                oddLanePoints = toSingle(oddLanePoints + static_cast<long double>(lg.pointsPerGame) / 2);
                evenLanePoints = toSingle(evenLanePoints + static_cast<long double>(lg.pointsPerGame) / 2);
            }
        } else if (scoreA > scoreB) {
            rowA[teamField::gamesWon] += 1;
            if (lg.pointsPerGame > 0) oddLanePoints += lg.pointsPerGame;
        } else {
            rowB[teamField::gamesWon] += 1;
            if (lg.pointsPerGame > 0) evenLanePoints += lg.pointsPerGame;
        }
    }
    if (lg.pointsForSeries > 0) {
        const single seriesA = rowA[teamField::seriesWithHandicap];
        const single seriesB = rowB[teamField::seriesWithHandicap];
        if (seriesA == seriesB) {
            oddLanePoints = toSingle(oddLanePoints + static_cast<long double>(lg.pointsForSeries) / 2);
            evenLanePoints = toSingle(evenLanePoints + static_cast<long double>(lg.pointsForSeries) / 2);
        } else if (seriesA > seriesB) {
            oddLanePoints += lg.pointsForSeries;
        } else {
            evenLanePoints += lg.pointsForSeries;
        }
    }
    // With 2 points per game and 2 for the series, a side that wins two games but loses the series
    // has 4 points against 2 + 2 = 4. The extra game is then halved, and the pair ends the week at
    // 2.5 and 1.5 games won.
    if (static_cast<long double>(lg.pointsPerGame) + lg.pointsForSeries > 0) {
        if (oddLanePoints == evenLanePoints) {
            rowA[teamField::gamesWon] += 0.5F;
            rowB[teamField::gamesWon] += 0.5F;
        } else if (oddLanePoints > evenLanePoints) {
            rowA[teamField::gamesWon] += 1;
        } else {
            rowB[teamField::gamesWon] += 1;
        }
    }
}

}  // namespace

single handicapFromAverage(const League& lg, long double average) {
    // With a base of 200 and 80 %, an average of 163 leaves 37 pins, 29.6 after the percentage,
    // and so a handicap of 29. An average above the base makes the product negative.
    const long double h =
        wholePart((lg.handicapBase - average) * static_cast<long double>(lg.handicapPercent));
    return h > 0 ? toSingle(h) : 0.0F;
}

void processTeamWeek(App& app) {
    League& lg = app.league;
    WeekEntry& w = app.week;
    const int t = w.currentTeam;
    cls(app.ui);
    if (!isTeam(t)) return;
    auto& team = lg.sheet[t];
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);

    // This pass must finish before the folding below, which overwrites the averages the highs are
    // measured against.
    for (int slot = 1; slot <= bowlers; ++slot) {
        Row& row = team[slot];
        dropBlindScores(row);
        row[field::series] = toSingle(seriesOf(row));
        noteWeekHighs(w, row, lg.bowlerName[t][slot]);
    }

    auto& teamRow = team[0];
    // The team's pins come from its own row, so the blind scores dropped from the bowlers' rows
    // still count here.
    teamRow[teamField::teamGrandTotal] =
        toSingle(static_cast<long double>(teamRow[teamField::teamGrandTotal]) +
                 lg.teamExtra[t][extra::teamHandicapSeries] + teamRow[teamField::seriesScratch]);

    // A week's sheet never has more rows than a team has slots.
    const int lastSlot = std::min<int>(w.lastSlot, maxSlot);
    for (int slot = 1; slot <= lastSlot; ++slot) {
        Row& row = team[slot];
        dropBlindScores(row);
        if (slot > bowlers) {
            // Substitutes sit after the regular bowlers: with 5 bowlers, slot 6 is the week's
            // substitute 1 and slot 7 is substitute 2.
            const int s = toInt16(lg.weekSubNumber[slot - bowlers]);
            if (s < 0 || s > maxSubNumber) continue;  // no such entry on the list: nothing to credit
            foldSubstitute(lg, row, lg.subSheet[s]);
        } else {
            foldBowler(lg, row);
        }
    }
}

void closeWeek(App& app) {
    League& lg = app.league;
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const bool pointsAtStake = static_cast<long double>(lg.pointsPerGame) + lg.pointsForSeries > 0;
    for (int t = 0; t <= lastTeam; ++t) {
        // A first game of 0 marks a team that did not bowl, and its games bowled do not grow.
        if (lg.sheet[t][0][teamField::teamGame1] == 0) continue;
        // The fourth game is the one settlePair awards on points, so games bowled and games won
        // stay on the same scale.
        lg.teamExtra[t][extra::teamGamesBowled] += pointsAtStake ? 4.0F : 3.0F;
    }

    showStandBy(app.ui);
    // askWeekSubs accepts list numbers only up to subCount, so raising it makes this week's new
    // substitutes available for choosing.
    lg.subCount = app.week.workingSubCount;

    updateHighScores(app);

    // lastTeam is an index, so 5 means six teams and the pairs 0-1, 2-3 and 4-5. With an odd
    // number of teams the last lane has no partner and settles nothing.
    for (int lane = 0; lane + 1 <= lastTeam; lane += 2) {
        const int a = lg.laneTeam[lane];
        const int b = lg.laneTeam[lane + 1];
        if (!isTeam(a) || !isTeam(b)) continue;
        settlePair(lg, a, b);
    }

    lg.standingsSorted = 0;
    sortStandings(app);
}

// Unlike foldBowler, this also sets handicapUsed, the figure the next sheet is reckoned with. A
// bowler without an average keeps the handicapUsed already there, and slot 0 is refused because it
// is the team's own row.
void refreshBowler(App& app, int t, int slot) {
    League& lg = app.league;
    if (!isTeam(t) || slot < 1 || slot > maxSlot) return;
    Row& row = lg.sheet[t][slot];
    if (row[field::averageMode] != 2 && row[field::gamesBowled] != 0) {
        row[field::average] = toSingle(averageOf(row[field::grandTotal], row[field::gamesBowled]));
    }
    if (row[field::average] != 0) row[field::handicapUsed] = handicapFromAverage(lg, row[field::average]);
    if (row[field::handicapUsed] <= 0) row[field::handicapUsed] = 0;
    row[field::handicap] = row[field::handicapUsed];
}

// Follows the same steps as refreshBowler on a list entry, but index 0 is accepted here.
void refreshSub(App& app, int s) {
    League& lg = app.league;
    if (s < 0 || s > maxSubNumber) return;
    auto& sub = lg.subSheet[s];
    if (sub[subField::averageMode] != 2 && sub[field::gamesBowled] != 0) {
        sub[field::average] = toSingle(averageOf(sub[field::grandTotal], sub[field::gamesBowled]));
    }
    if (sub[field::average] != 0) sub[field::handicapUsed] = handicapFromAverage(lg, sub[field::average]);
    if (sub[field::handicapUsed] <= 0) sub[field::handicapUsed] = 0;
    sub[field::handicap] = sub[field::handicapUsed];
}

}  // namespace veltro
