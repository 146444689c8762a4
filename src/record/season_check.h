#pragma once
// `veltro5 --check-season`: the season replayed from its record, from the set-up on, and each week file
// it gives held against the one in the folder, one line a week.
#include <filesystem>
#include <string>

#include "exchange/screenless_run.h"

namespace veltro {

// The one outcome of a run without a screen: exit status 0 every week file agrees, 1 one differs or
// is missing, 2 no record to check.
using SeasonCheck = RunOutcome;

SeasonCheck checkSeason(const std::filesystem::path& folder);

// The check's last line: what it proves, and what it does not.
inline constexpr const char* whatTheCheckProves =
    "Each week file was held against the season record's replay of the weeks as typed: a mistake typed "
    "on the night agrees too (--correct puts one right).\n";

// Where two week files first differ, as the check says it: "line 214, expected "x", found "y"";
// empty when they agree.
std::string firstDifference(const std::string& expected, const std::string& found);

}  // namespace veltro
