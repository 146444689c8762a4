#pragma once
// A season as members read it on the site and in the mail: long and accented names, an absentee, a
// vacancy and a bye, two position rounds, a bowler who leaves and a newcomer in his place, and a
// second half. Typed through the program's keys from JAN12.LGD (two weeks in), saved as JAN19.LGD and
// JAN26.LGD; the standing sheet printed at the end.
#include <string>

#include "support/scenario.h"

namespace veltro::test {

// The names as the site shows them (UTF-8).
inline constexpr const char* queens = "Queens of the Lanes";
inline constexpr const char* ninos = "Los Ni\xC3\xB1os de Pe\xC3\xB1\x61rol";
inline constexpr const char* muller = "M\xC3\xBCller's Pinbusters";
inline constexpr const char* leaver = "Bartholomew Ashworth";
inline constexpr const char* newcomer = "Nan Newcombe-Ortiz";

void typeMembersSeason(Scenario& s);

}  // namespace veltro::test
