/*
 * Turns the five figures typed for a bowler into a prize record and keeps the count of bills and
 * coins that pays the amounts returned. storePrize leads: it works the sums in long double,
 * narrows them to single in the record, then passes the stored return to breakDownAmount. The
 * counts in the fund only add up, so storing the same bowler twice counts both amounts.
 * prizeFundReturned reads the finished records back for the league's total.
 */
#include "books/prize_money.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veltro {

long double winningsOf(single wins, single perWin) {
    // The figures as typed: the wins to the thousandth and the amount to the ten-thousandth of a dollar
    // (all their fields can hold), so that their product is exact, in ten-millionths of a dollar.
    const long double thousandths = std::nearbyint(static_cast<long double>(wins) * 1000);
    const long double tenThousandths = std::nearbyint(static_cast<long double>(perWin) * 10000);
    // Halves round away from zero: 26.5 wins at 3.33 give 26500 x 33300 / 100000 = 8824.5, so 8825
    // cents, or 88.25.
    const long double cents = std::round(thousandths * tenThousandths / 100000);
    return cents / 100;
}

long double prizeSubtotal(const PrizeFigures& f) {
    return winningsOf(f[0], f[1]) + f[2] + f[3];
}

long double prizeReturned(const PrizeFigures& f) {
    // The cast keeps the subtraction out of single precision. Charges above the winnings give a
    // negative return.
    return (winningsOf(f[0], f[1]) + f[2]) + (static_cast<long double>(f[3]) - f[4]);
}

long double prizeWinMoney(const PrizeRecord& r) {
    return winningsOf(r[prizeField::wins], r[prizeField::perWin]);
}

long double prizePlaceAndTeam(const PrizeRecord& r) {
    return static_cast<long double>(r[prizeField::place]) + r[prizeField::highTeam];
}

single prizeFundReturned(const PrizeFund& fund, const League& lg) {
    single total = 0;
    // lastTeam is an index, so team 0 counts too; both limits are capped to stay within the prize
    // array.
    const int lastTeam = std::min<int>(lg.lastTeam, maxTeamIndex);
    const int lastSlot = std::min<int>(lg.bowlersPerTeam, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= lastSlot; ++b) {
            // The total is narrowed to single after each addition, so the order of teams and slots
            // can affect its last digits.
            total =
                static_cast<single>(static_cast<long double>(total) + fund.prize[t][b][prizeField::returned]);
        }
    }
    return total;
}

void storePrize(PrizeFund& fund, int t, int b, const PrizeFigures& f) {
    auto& record = fund.prize[t][b];
    record[prizeField::wins] = f[0];
    record[prizeField::perWin] = f[1];
    record[prizeField::place] = f[2];
    record[prizeField::highTeam] = f[3];
    record[prizeField::charges] = f[4];
    record[prizeField::subtotal] = static_cast<single>(prizeSubtotal(f));
    record[prizeField::returned] = static_cast<single>(prizeReturned(f));
    // The stored single is broken down, not the long double, so that the counts agree with the
    // record.
    breakDownAmount(fund, record[prizeField::returned]);
}

void breakDownAmount(PrizeFund& fund, single amount) {
    // Far past any prize; it keeps the conversion to whole cents defined for whatever was typed.
    constexpr long double mostCents = 1e17L;
    const long double rounded = std::round(static_cast<long double>(amount) * 100);
    // NaN is caught before the clamp, which would let it through to an undefined integer
    // conversion.
    const auto total =
        static_cast<std::int64_t>(std::isnan(rounded) ? 0 : std::clamp(rounded, -mostCents, mostCents));
    std::int64_t dollars = total / 100;
    std::int64_t cents = total % 100;

    // Largest first, each remainder going on to the next: 88.25 gives four twenties, no ten, one
    // five, three ones and one quarter.
    std::array<DenominationCount, denominations> count{};
    constexpr std::array<std::int64_t, 3> bills = {20, 10, 5};
    for (std::size_t i = 0; i < bills.size(); ++i) {
        count[i] = static_cast<DenominationCount>(dollars / bills[i]);
        dollars %= bills[i];
    }
    count[3] = static_cast<DenominationCount>(dollars);
    constexpr std::array<std::int64_t, 3> coins = {25, 10, 5};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        count[4 + i] = static_cast<DenominationCount>(cents / coins[i]);
        cents %= coins[i];
    }
    count[7] = static_cast<DenominationCount>(cents);
    for (std::size_t d = 0; d < count.size(); ++d) {
        fund.denominationCount[d] += count[d];
    }
}

}  // namespace veltro
