#pragma once
// The prize fund as the end-of-season entry leaves it: one record per regular bowler slot and the bills
// and coins counted for the amounts accepted in the latest run of the entry. Kept only while the program
// runs; never written to the data file.
#include <array>
#include <cstdint>

#include "league/league.h"

namespace veltro {

// Fields of a bowler's prize record; field 0 is not used.
namespace prizeField {
inline constexpr int wins = 1;
inline constexpr int perWin = 2;
inline constexpr int place = 3;
inline constexpr int highTeam = 4;
inline constexpr int charges = 5;
inline constexpr int subtotal = 6;  // wins x amount per win + place money + high team money
inline constexpr int returned = 7;  // the subtotal less the charges
}  // namespace prizeField

// Twenties, tens, fives, ones, quarters, dimes, nickels, pennies.
inline constexpr int denominations = 8;
// A count of one bill or coin over the whole league: 180 bowlers at $9999 need 89820 twenties, more
// than 16 bits hold.
using DenominationCount = std::int32_t;

struct PrizeFund {
    // [team 0 .. 36][slot 0 .. 5][field 0 .. 7]; slot 0 is not used.
    std::array<std::array<std::array<single, 8>, maxBowlersPerTeam + 1>, maxTeamIndex + 1> prize{};
    std::array<DenominationCount, denominations> denominationCount{};
};

}  // namespace veltro
