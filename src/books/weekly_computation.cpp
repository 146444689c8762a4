#include "books/weekly_computation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "books/derived_figures.h"
#include "books/high_games.h"
#include "books/policies.h"
#include "books/standings.h"
#include "league/numbers.h"
#include "league/rules.h"

namespace veltro {
namespace {

// A blind score counts for the team only: the bowler's own record takes it as nothing.
void dropBlindScores(SlotFigures row) {
    for (single& game : row.games()) {
        if (game < 0) game = 0;
    }
}

int gamesAboveZero(ConstSlotFigures row) {
    int n = 0;
    for (single game : row.games()) n += game > 0 ? 1 : 0;
    return n;
}

long double averageOf(single grandTotal, single gamesBowled) {
    return seasonAverage(grandTotal, gamesBowled);
}

// Ties keep the earlier holder: teams come in lane order and bowlers in slot order.
void noteWeekHighs(WeekEntry& w, ConstSlotFigures row, const std::string& name) {
    const long double hcp = row.handicapUsed();
    const long double avg = row.average();
    for (const long double p : row.games()) {
        if (p + hcp > w.weekHighHcpGame) {
            w.weekHighHcpGameName = name;
            w.weekHighHcpGame = toSingle(p + hcp);
        }
        if (p - avg > w.weekOverAverage) {
            w.weekOverAverage = toInt16(p - avg);
            w.weekOverAverageName = name;
        }
    }
    const long double series = row.series();
    if (series + 3 * hcp > w.weekHighHcpSeries) {
        w.weekHighHcpSeries = toSingle(series + 3 * hcp);
        w.weekHighHcpSeriesName = name;
    }
    if (series - 3 * avg > w.weekOverSeries) {
        w.weekOverSeries = toInt16(series - 3 * avg);
        w.weekOverSeriesName = name;
    }
}

void foldSubstitute(const League& lg, SlotFigures slotRow, BowlerFigures sub) {
    slotRow.series() = toSingle(weekPins(slotRow));
    for (int g = 1; g <= 3; ++g) sub.game(g) = slotRow.game(g);
    sub.gamesBowled() += static_cast<single>(gamesAboveZero(slotRow));
    if (sub.gamesBowled() != 0) {
        if (sub.gamesBowled() >= lg.averagePeriodGames) sub.averageMode() = averageModeCode::calculate;
        sub.series() = slotRow.series();
        sub.grandTotal() = toSingle(static_cast<long double>(sub.grandTotal()) + sub.series());
        if (!keepsItsAverage(sub)) {
            sub.average() = toSingle(averageOf(sub.grandTotal(), sub.gamesBowled()));
        }
    }
    if (sub.average() != 0) sub.handicap() = handicapFromAverage(lg, sub.average());
}

void foldBowler(const League& lg, SlotFigures row) {
    row.grandTotal() = toSingle(static_cast<long double>(row.grandTotal()) + row.series());
    row.gamesBowled() += static_cast<single>(gamesAboveZero(row));
    if (row.gamesBowled() == 0) return;
    if (row.gamesBowled() >= lg.averagePeriodGames) row.averageMode() = averageModeCode::calculate;
    bool newHandicap = true;
    if (!keepsItsAverage(row)) {
        row.average() = toSingle(averageOf(row.grandTotal(), row.gamesBowled()));
        newHandicap = row.average() != 0;
    }
    if (newHandicap) row.handicap() = handicapFromAverage(lg, row.average());
    row.handicapSeries() = toSingle(static_cast<long double>(row.handicapUsed()) * 3);
    if (row.handicap() < 0) row.handicap() = 0;
}

bool isTeam(int t) {
    return t >= 0 && t <= maxTeamIndex;
}

// The games won of one pair of lanes: a game each (halves on a tie), and when the league gives
// points, one more game to the side with more points.
void settlePair(League& lg, int a, int b) {
    single oddLanePoints = 0;
    single evenLanePoints = 0;
    const TeamFigures rowA = teamFigures(lg, a);
    const TeamFigures rowB = teamFigures(lg, b);
    for (int g = 1; g <= 3; ++g) {
        const long double scoreA = teamGameWithHandicap(rowA, g);
        const long double scoreB = teamGameWithHandicap(rowB, g);
        if (scoreA == scoreB) {
            rowA.gamesWon() += 0.5F;
            rowB.gamesWon() += 0.5F;
            if (lg.pointsPerGame > 0) {
                oddLanePoints = toSingle(oddLanePoints + static_cast<long double>(lg.pointsPerGame) / 2);
                evenLanePoints = toSingle(evenLanePoints + static_cast<long double>(lg.pointsPerGame) / 2);
            }
        } else if (scoreA > scoreB) {
            rowA.gamesWon() += 1;
            if (lg.pointsPerGame > 0) oddLanePoints += lg.pointsPerGame;
        } else {
            rowB.gamesWon() += 1;
            if (lg.pointsPerGame > 0) evenLanePoints += lg.pointsPerGame;
        }
    }
    if (lg.pointsForSeries > 0) {
        const single seriesA = rowA.seriesWithHandicap();
        const single seriesB = rowB.seriesWithHandicap();
        if (seriesA == seriesB) {
            oddLanePoints = toSingle(oddLanePoints + static_cast<long double>(lg.pointsForSeries) / 2);
            evenLanePoints = toSingle(evenLanePoints + static_cast<long double>(lg.pointsForSeries) / 2);
        } else if (seriesA > seriesB) {
            oddLanePoints += lg.pointsForSeries;
        } else {
            evenLanePoints += lg.pointsForSeries;
        }
    }
    if (static_cast<long double>(lg.pointsPerGame) + lg.pointsForSeries > 0) {
        if (oddLanePoints == evenLanePoints) {
            rowA.gamesWon() += 0.5F;
            rowB.gamesWon() += 0.5F;
        } else if (oddLanePoints > evenLanePoints) {
            rowA.gamesWon() += 1;
        } else {
            rowB.gamesWon() += 1;
        }
    }
}

}  // namespace

// The percentage is held as the double nearest the fraction typed, and for 60, 70, 85 or 95 % that
// double lies a hair below the decimal: multiplied as it stands, 85 % of 20 pins is 16.99.. and a pin is
// lost. So the product is worked on the decimal as typed, the fraction in hundred-thousandths (the
// rules form's four characters give a percentage at most three decimals, "33.3" or ".125"): times the
// difference it is exact, and only the division drops the fraction of a pin.
constexpr long double percentScale = 100000;

single handicapFromAverage(const League& lg, long double average) {
    const long double typed = std::nearbyint(static_cast<long double>(lg.handicapPercent) * percentScale);
    // Dropping the fraction before the division leaves the whole part the same and the division exact.
    const long double h = wholePart(wholePart((lg.handicapBase - average) * typed) / percentScale);
    return h > 0 ? toSingle(h) : 0.0F;
}

SheetTotals totalSheet(League& lg, int t, int lastSlot) {
    const TeamFigures team = teamFigures(lg, t);
    const bool supplied = isTeamHandicapSupplied(lg);
    for (int slot = 1; slot <= lastSlot; ++slot) {
        const SlotFigures row = bowlerFigures(lg, t, slot);
        if (!supplied) {
            // A blind score counts as a game bowled, so its bowler's handicap counts too.
            for (int g = 1; g <= 3; ++g) {
                if (row.game(g) != 0) {
                    team.gameHandicap(g) =
                        toSingle(static_cast<long double>(team.gameHandicap(g)) + row.handicapUsed());
                }
            }
        }
        row.series() = toSingle(std::fabs(static_cast<long double>(row.game(1))) +
                                std::fabs(static_cast<long double>(row.game(2))) +
                                std::fabs(static_cast<long double>(row.game(3))));
    }

    SheetTotals totals;
    for (int g = 0; g < 3; ++g) {
        for (int slot = 1; slot <= lastSlot; ++slot) {
            totals.scratch[g] =
                toInt16(totals.scratch[g] +
                        std::fabs(static_cast<long double>(bowlerFigures(lg, t, slot).game(g + 1))));
        }
    }
    team.seriesScratch() = static_cast<single>(totals.scratch[0] + totals.scratch[1] + totals.scratch[2]);
    team.handicapSeries() = toSingle(static_cast<long double>(team.gameHandicap(1)) + team.gameHandicap(2) +
                                     team.gameHandicap(3));
    // Each game with handicap is whole pins before the series is summed.
    for (int g = 0; g < 3; ++g) {
        totals.withHandicap[g] =
            toInt16(static_cast<long double>(totals.scratch[g]) + team.gameHandicap(g + 1));
    }
    team.seriesWithHandicap() =
        static_cast<single>(totals.withHandicap[0] + totals.withHandicap[1] + totals.withHandicap[2]);
    for (int g = 0; g < 3; ++g) team.game(g + 1) = totals.scratch[g];
    return totals;
}

void processTeamWeek(League& lg, WeekEntry& w) {
    const int t = w.currentTeam;
    if (!isTeam(t)) return;
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    // Before the averages take this week's games: a bye's target is the averages bowled on.
    noteByeTarget(lg, w, t, std::min<int>(w.lastSlot, maxSlot));

    for (int slot = 1; slot <= bowlers; ++slot) {
        const SlotFigures row = bowlerFigures(lg, t, slot);
        dropBlindScores(row);
        row.series() = toSingle(weekPins(row));
        noteWeekHighs(w, row, lg.bowlerName[t][slot]);
    }

    const TeamFigures team = teamFigures(lg, t);
    team.grandTotal() =
        toSingle(static_cast<long double>(team.grandTotal()) + team.handicapSeries() + team.seriesScratch());

    // A week's sheet never has more rows than a team has slots.
    const int lastSlot = std::min<int>(w.lastSlot, maxSlot);
    for (int slot = 1; slot <= lastSlot; ++slot) {
        const SlotFigures row = bowlerFigures(lg, t, slot);
        dropBlindScores(row);
        if (slot > bowlers) {
            const int s = toInt16(lg.weekSubNumber[slot - bowlers]);
            if (s < 0 || s > maxSubNumber) continue;  // no such entry on the list: nothing to credit
            foldSubstitute(lg, row, subFigures(lg, s));
        } else {
            foldBowler(lg, row);
        }
    }
}

void closeWeek(League& lg, const WeekEntry& week) {
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const bool pointsAtStake = static_cast<long double>(lg.pointsPerGame) + lg.pointsForSeries > 0;
    for (int t = 0; t <= lastTeam; ++t) {
        if (teamFigures(lg, t).game(1) == 0) continue;
        teamFigures(lg, t).gamesBowled() += pointsAtStake ? 4.0F : 3.0F;
    }

    lg.subCount = week.workingSubCount;

    updateHighScores(lg);

    for (int lane = 0; lane + 1 <= lastTeam; lane += 2) {
        const int a = lg.laneTeam[lane];
        const int b = lg.laneTeam[lane + 1];
        if (!isTeam(a) || !isTeam(b)) continue;
        settlePair(lg, a, b);
    }

    orderStandings(lg);
}

void refreshBowler(League& lg, int t, int slot) {
    if (!isTeam(t) || slot < 1 || slot > maxSlot) return;
    const SlotFigures row = bowlerFigures(lg, t, slot);
    if (!keepsItsAverage(row) && row.gamesBowled() != 0) {
        row.average() = toSingle(averageOf(row.grandTotal(), row.gamesBowled()));
    }
    if (row.average() != 0) row.handicapUsed() = handicapFromAverage(lg, row.average());
    if (row.handicapUsed() <= 0) row.handicapUsed() = 0;
    row.handicap() = row.handicapUsed();
}

void refreshSub(League& lg, int s) {
    if (s < 0 || s > maxSubNumber) return;
    const BowlerFigures sub = subFigures(lg, s);
    if (!keepsItsAverage(sub) && sub.gamesBowled() != 0) {
        sub.average() = toSingle(averageOf(sub.grandTotal(), sub.gamesBowled()));
    }
    if (sub.average() != 0) sub.handicapUsed() = handicapFromAverage(lg, sub.average());
    if (sub.handicapUsed() <= 0) sub.handicapUsed() = 0;
    sub.handicap() = sub.handicapUsed();
}

}  // namespace veltro
