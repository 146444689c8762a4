#pragma once
// A bowler's own high game and high series over the weeks whose games are kept, scratch and with the
// handicap bowled with. A blind or absentee score (kept negative) and a game not bowled (0) are no
// games of the bowler's, so they never count.
#include "league/league.h"

namespace veltro {

struct BowlerHighs {
    bool any = false;  // a game of the bowler's counted
    single scratchGame = 0;
    single handicapGame = 0;
    single scratchSeries = 0;
    single handicapSeries = 0;
};

// The bowler's week, as the week's computation left it, added to the highs.
void addWeek(BowlerHighs& highs, ConstBowlerFigures week);

}  // namespace veltro
