#include "books/prize_money.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veltro {

long double prizeSubtotal(const PrizeFigures& f) {
    return static_cast<long double>(f[0]) * f[1] + f[2] + f[3];
}

long double prizeReturned(const PrizeFigures& f) {
    return (static_cast<long double>(f[0]) * f[1] + f[2]) + (static_cast<long double>(f[3]) - f[4]);
}

long double prizeWinMoney(const PrizeRecord& r) {
    return static_cast<long double>(r[prizeField::wins]) * r[prizeField::perWin];
}

long double prizePlaceAndTeam(const PrizeRecord& r) {
    return static_cast<long double>(r[prizeField::place]) + r[prizeField::highTeam];
}

single prizeFundReturned(const PrizeFund& fund, const League& lg) {
    single total = 0;
    const int lastTeam = std::min<int>(lg.lastTeam, maxTeamIndex);
    const int lastSlot = std::min<int>(lg.bowlersPerTeam, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= lastSlot; ++b) {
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
    breakDownAmount(fund, record[prizeField::returned]);
}

void breakDownAmount(PrizeFund& fund, single amount) {
    const single a = amount + 0.00001F;
    const single dollarPart = std::trunc(a);
    const single fraction = a - dollarPart;
    const single hundredths = fraction * 100.0F;
    auto cents = static_cast<std::int32_t>(std::trunc(hundredths));
    auto dollars = static_cast<std::int32_t>(dollarPart);

    std::array<DenominationCount, denominations> count{};
    constexpr std::array<std::int32_t, 3> bills = {20, 10, 5};
    for (std::size_t i = 0; i < bills.size(); ++i) {
        count[i] = dollars / bills[i];
        dollars %= bills[i];
    }
    count[3] = dollars;
    constexpr std::array<std::int32_t, 3> coins = {25, 10, 5};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        count[4 + i] = cents / coins[i];
        cents %= coins[i];
    }
    count[7] = cents;
    for (std::size_t d = 0; d < count.size(); ++d) {
        fund.denominationCount[d] += count[d];
    }
}

}  // namespace veltro
