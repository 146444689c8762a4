/*
 * Raises a bowler's running highs by one week's games; only maxima are kept, so the order of weeks
 * does not matter.
 */
#include "books/bowler_highs.h"

#include <algorithm>

namespace veltro {

void addWeek(BowlerHighs& highs, ConstBowlerFigures week) {
    single series = 0;
    int bowled = 0;
    for (const single g : week.games()) {
        if (g <= 0) continue;
        ++bowled;
        series += g;
        highs.scratchGame = std::max(highs.scratchGame, g);
        highs.handicapGame = std::max(highs.handicapGame, g + week.handicapUsed());
    }
    if (bowled == 0) return;
    highs.any = true;
    highs.scratchSeries = std::max(highs.scratchSeries, series);
    // Handicap counts once per game bowled: 150, 160 and a blind score with handicap 20 give 310 +
    // 40.
    highs.handicapSeries =
        std::max(highs.handicapSeries, series + week.handicapUsed() * static_cast<single>(bowled));
}

}  // namespace veltro
