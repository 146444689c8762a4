#pragma once
// The lanes of the weeks bowled, as the season record has them typed: week 1 first, a week whose lanes
// the record does not know (taken from a file, or no record at all) left empty.
#include <filesystem>
#include <vector>

#include "league/league.h"

namespace veltro {

std::vector<std::vector<int16>> bowledLanes(const std::filesystem::path& folder);

}  // namespace veltro
