#pragma once
// `veltro5 --what-if RULE... [--from-week=WEEK-FILE] [--html=OUT] [LEAGUE-FOLDER]`: the season replayed
// from its record under each rule set given, beside the league's own, as text (and as a page). Only
// reads the folder: the league's files and record stay as they were.
#include <filesystem>
#include <string>
#include <vector>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "whatif/what_if_comparison.h"

namespace veltro {

RunOutcome whatIfRun(const WhatIfRequest& request, const std::filesystem::path& folder);

// The columns of the comparison for these events: the league's own, then one a set, each with its
// findings. `from` is the week event the sets begin at (0: the first week).
std::vector<WhatIfColumn> whatIfColumns(const std::vector<SeasonEvent>& events,
                                        const LeaguePolicies& policies, const std::vector<RuleSet>& sets,
                                        std::int64_t from);

}  // namespace veltro
