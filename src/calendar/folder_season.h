#pragma once
// The season a league folder holds, as a run without a screen finds it: the week furthest into the
// season (the file the data-file menu offers last), loaded, and how many weeks have been saved since
// the set-up.
#include <filesystem>
#include <string>

#include "league/league.h"
#include "record/week_files.h"

namespace veltro {

struct FolderSeason {
    League league;
    std::string latestFile;  // "" when the folder holds no readable data file
    int weeksSaved = 0;      // readable week files other than START.LGD
};

// From the folder's data files; a file that cannot be read is passed over.
FolderSeason readFolderSeason(const WeekFiles& files);

}  // namespace veltro
