#pragma once
// The prize money sheet (a line per bowler, the grand total and the bills and coins it takes) and the
// six-line prize labels, both from the records the prize money entry left.
#include "context/app.h"

namespace veltro {

void printPrizeMoneySheet(App& app);
// Offers test labels for lining up the stock first, then prints a label per bowler slot.
void printPrizeLabels(App& app);

}  // namespace veltro
