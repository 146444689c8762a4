#pragma once
// --export with the season record beside the data file: the week of that file (its games, matches
// and highs) joins the standings when the record holds it, and its points unearned against a bye are
// marked.
#include <filesystem>
#include <string>
#include <vector>

#include "context/options.h"
#include "exchange/screenless_run.h"

namespace veltro {

RunOutcome exportWithRecord(const DataExport& request);

// The teams whose points in the week of this file the record keeps as unearned against a bye; none
// when the folder has no record or it cannot be read (the page is then shown without the marks).
std::vector<int> unearnedTeamsOfWeek(const std::filesystem::path& folder, const std::string& file);

}  // namespace veltro
