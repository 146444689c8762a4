/*
 * Loads the latest readable data file and counts the weeks; without one, latestFile stays empty,
 * which callers test.
 */
#include "calendar/folder_season.h"

#include <algorithm>

#include "books/setup_rules.h"
#include "league/data_file.h"
#include "league/text.h"

namespace veltro {

FolderSeason readFolderSeason(const WeekFiles& files) {
    FolderSeason season;
    const WeekFile* latest = files.latestReadable();
    if (!latest) return season;
    readLeagueBytes(season.league, latest->bytes);
    season.latestFile = latest->name;
    season.weeksSaved =
        static_cast<int>(std::count_if(files.files.begin(), files.files.end(), [](const WeekFile& f) {
            // The start file is no week: START.LGD and three readable weeks give 3.
            return f.place.readable && upperCase(f.name) != startFileName;
        }));
    return season;
}

}  // namespace veltro
