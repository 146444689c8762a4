/*
 * Reads the folder's data files, places them in the season by their contents rather than their
 * names, and loads the league from the one furthest on. An unreadable file is left out of both the
 * choice and the count of weeks.
 */
#include "calendar/folder_season.h"

#include <algorithm>
#include <vector>

#include "books/setup_rules.h"
#include "league/data_file.h"
#include "league/season_order.h"
#include "league/text.h"
#include "platform/device_failure.h"

namespace veltro {

FolderSeason readFolderSeason(FileStore& store) {
    struct Found {
        std::string name;
        std::string bytes;
        SeasonPlace place;
    };
    std::vector<Found> files;
    for (const std::string& name : store.listDataFiles()) {
        try {
            std::string bytes = store.readFile(name);
            SeasonPlace place = seasonPlaceOf(bytes);
            if (place.readable) files.push_back({name, std::move(bytes), place});
        } catch (const DeviceFailure&) {
        }
    }
    // Files that share a place keep their listing order, so of two equals at the end the one
    // listed later is loaded.
    std::stable_sort(files.begin(), files.end(),
                     [](const Found& a, const Found& b) { return earlierInSeason(a.place, b.place); });
    FolderSeason season;
    if (files.empty()) return season;
    readLeagueBytes(season.league, files.back().bytes);
    season.latestFile = files.back().name;
    season.weeksSaved = static_cast<int>(std::count_if(
        files.begin(), files.end(), [](const Found& f) { return upperCase(f.name) != startFileName; }));
    return season;
}

}  // namespace veltro
