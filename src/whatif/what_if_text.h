#pragma once
// The comparison as text for the terminal: the columns and their rules, then the final standings, the
// prize places, the season's high games and the week-by-week changes, the league's column first.
#include <string>
#include <vector>

#include "whatif/what_if_comparison.h"

namespace veltro {

std::string whatIfText(const WhatIfComparison& c, const std::vector<WhatIfColumn>& columns,
                       const std::string& replayedFrom);

}  // namespace veltro
