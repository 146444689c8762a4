// The prize fund's arithmetic without the entry screen: a bowler's record, its bills and coins, and
// the fund's total over the league's bowler slots.
#include "books/prize_money.h"

#include <gtest/gtest.h>

#include "support/league_builder.h"

namespace veltro {
namespace {

TEST(PrizeRecord, FromTheFiveFiguresWithHalfAWin) {
    PrizeFund fund;
    // 10.5 wins at $2, $20 place, $7.50 high team, $2.82 charges.
    storePrize(fund, 1, 2, {10.5F, 2, 20, 7.5F, 2.82F});
    const PrizeRecord& r = fund.prize[1][2];
    EXPECT_EQ(r[prizeField::wins], 10.5F);
    EXPECT_EQ(prizeWinMoney(r), 21);
    EXPECT_EQ(prizePlaceAndTeam(r), 27.5L);
    EXPECT_EQ(r[prizeField::subtotal], 48.5F);
    EXPECT_FLOAT_EQ(r[prizeField::returned], 45.68F);
    // $45.68: two twenties, a five, two quarters, a dime, a nickel and three pennies.
    EXPECT_EQ(fund.denominationCount, (std::array<DenominationCount, denominations>{2, 0, 1, 0, 2, 1, 1, 3}));
}

TEST(PrizeFundReturned, AddsTheLeaguesBowlerSlotsOnly) {
    const League lg = test::LeagueBuilder().teams(2, 2).buildNamed();
    PrizeFund fund;
    storePrize(fund, 0, 1, {0, 0, 10, 0, 0});
    storePrize(fund, 1, 2, {0, 0, 5.25F, 0, 1});
    fund.prize[1][3][prizeField::returned] = 100;  // a slot the league does not have
    fund.prize[2][1][prizeField::returned] = 100;  // a team the league does not have
    EXPECT_EQ(prizeFundReturned(fund, lg), 14.25F);
}

}  // namespace
}  // namespace veltro
