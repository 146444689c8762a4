#pragma once
// --export with the season record beside the data file: the week of that file (its games, matches
// and highs) joins the standings when the record holds it, and its points unearned against a bye are
// marked.
#include <filesystem>
#include <string>
#include <vector>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "record/season_folder.h"

namespace veltro {

// The folder of the data file exported, whose season record the export reads.
std::filesystem::path exportFolder(const DataExport& request);
RunOutcome exportWithRecord(const DataExport& request, const SeasonFolder& league);

// The teams whose points in the week of this file the record keeps as unearned against a bye; none
// when the folder has no record or it cannot be read (the page is then shown without the marks).
std::vector<int> unearnedTeamsOfWeek(const std::filesystem::path& folder, const std::string& file);

}  // namespace veltro
