#pragma once
// The end-of-season prize money: the entry screen for every bowler, the bill-and-coin breakdown of each
// amount returned, and the prize fund menu that prints the sheet and the labels.
#include "context/app.h"

namespace veltro {

// Utility choice 1: every regular bowler slot, team by team, then the prize fund menu. Escape ends the
// entry at once; the bowlers it did not reach keep their earlier records.
void enterPrizeMoney(App& app);
// Prints the sheet or the labels until Q, which returns to the utility menu.
void prizeFundMenu(App& app);
// Wins times the amount per win, to the cent: half a win at an odd number of cents leaves half a cent,
// which is paid up. Worked on the figures as typed, so that the single just below $3.33 does not make
// 26.5 wins $88.24.
long double winningsOf(single wins, single perWin);

// Adds the twenties, tens, fives, ones, quarters, dimes, nickels and pennies of one amount to the fund's
// counts. The amount is taken to the nearest cent, so that one held a hair below its cent (1.15 as
// 1.1499999, 264.74 as 264.73999) pays that cent and the counts add up to the amount; a negative amount
// gives zero or negative counts (each division truncates toward zero and each remainder keeps the sign).
void breakDownAmount(PrizeFund& fund, single amount);

}  // namespace veltro
