#pragma once
// The prize fund's arithmetic: each bowler's figures as the end-of-season entry takes them, the
// record they make, and the bills and coins of each amount returned.
#include <array>

#include "league/prize_fund.h"

namespace veltro {

// The five figures typed for a bowler: wins, amount per win, place money, high team money, charges.
using PrizeFigures = std::array<single, 5>;
namespace prizeFigure {
inline constexpr int wins = 0;
inline constexpr int highTeam = 3;
}  // namespace prizeFigure
// A money figure above this is refused.
inline constexpr single prizeMoneyLimit = 99;

// Wins x amount per win + place money + high team money.
long double prizeSubtotal(const PrizeFigures& f);
// The subtotal less the charges.
long double prizeReturned(const PrizeFigures& f);

// A bowler's prize record, as storePrize leaves it (fields by prizeField).
using PrizeRecord = std::array<single, 8>;
// The money of the record's wins (wins x amount per win), and its place and high team money together.
long double prizeWinMoney(const PrizeRecord& r);
long double prizePlaceAndTeam(const PrizeRecord& r);
// The amounts returned to every regular bowler slot of the league, added up as the sheet adds them.
single prizeFundReturned(const PrizeFund& fund, const League& lg);

// The record of team t's bowler b from the figures, the amount returned broken down into the fund's
// counts.
void storePrize(PrizeFund& fund, int t, int b, const PrizeFigures& f);

// Adds the twenties, tens, fives, ones, quarters, dimes, nickels and pennies of one amount to the fund's
// counts. Worked in 32-bit reals, so that an amount such as 1.15 (kept as 1.1499999) keeps its cent; a
// negative amount gives zero or negative counts.
void breakDownAmount(PrizeFund& fund, single amount);

}  // namespace veltro
