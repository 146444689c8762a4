#pragma once
// The comparison as one web page in the site's style, for the league meeting: the columns and their
// rules, the final standings as a chart of places and as a table, then a table each of the prize
// places, the season's high games and the week-by-week changes.
#include <string>
#include <vector>

#include "whatif/what_if_comparison.h"

namespace veltro {

std::string whatIfPage(const WhatIfComparison& c, const std::vector<WhatIfColumn>& columns,
                       const std::string& replayedFrom);

}  // namespace veltro
