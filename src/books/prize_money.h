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

// Wins times the amount per win, to the cent: half a win at an odd number of cents leaves half a cent,
// which is paid up. Worked on the figures as typed, so that the single just below $3.33 does not make
// 26.5 wins $88.24.
long double winningsOf(single wins, single perWin);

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
// counts. The amount is taken to the nearest cent, so that one held a hair below its cent (1.15 as
// 1.1499999, 264.74 as 264.73999) pays that cent and the counts add up to the amount; a negative amount
// gives zero or negative counts (each division truncates toward zero and each remainder keeps the sign).
void breakDownAmount(PrizeFund& fund, single amount);

}  // namespace veltro
