#pragma once
// --export with the season record beside the data file: the week of that file (its games, matches
// and highs) joins the standings when the record holds it, and its points unearned against a bye are
// marked.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "books/standing_figures.h"
#include "context/options.h"
#include "exchange/screenless_run.h"

namespace veltro {

RunOutcome exportWithRecord(const DataExport& request);

// The teams whose points in the week of this file the record keeps as unearned against a bye; none
// when the folder has no record or it cannot be read (the page is then shown without the marks).
std::vector<int> unearnedTeamsOfWeek(const std::filesystem::path& folder, const std::string& file);

// Whether the week of this file is in the second half of a season split with these first-half
// standings, by its place among the folder's weeks; false when the folder cannot be read.
bool weekOfSecondHalf(const std::filesystem::path& folder, const std::string& file,
                      const std::vector<TeamStanding>& firstHalf);

// The first half's final standings when the week of this file is in the second half of a split
// season; none when the season is not split, the file is of the first half, or the folder's record
// cannot be read.
std::optional<std::vector<TeamStanding>> firstHalfOfWeek(const std::filesystem::path& folder,
                                                         const std::string& file);

}  // namespace veltro
