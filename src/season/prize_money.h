#pragma once
// The end-of-season prize money: the entry screen for every bowler, the bill-and-coin breakdown of each
// amount returned, and the prize fund menu that prints the sheet and the labels.
#include "books/prize_money.h"
#include "context/app.h"

namespace veltro {

// Utility choice 1: every regular bowler slot, team by team, then the prize fund menu. Escape ends the
// entry at once; the bowlers it did not reach keep their earlier records.
void enterPrizeMoney(App& app);
// Prints the sheet or the labels until Q, which returns to the utility menu.
void prizeFundMenu(App& app);

}  // namespace veltro
