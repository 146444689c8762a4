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
// Adds the twenties, tens, fives, ones, quarters, dimes, nickels and pennies of one amount to the fund's
// counts. Worked in 32-bit reals, so that an amount such as 1.15 (kept as 1.1499999) keeps its cent; a
// negative amount gives zero or negative counts.
void breakDownAmount(PrizeFund& fund, single amount);

}  // namespace veltro
