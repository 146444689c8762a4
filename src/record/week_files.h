#pragma once
// The data files of a league folder read once, in season order: every run that needs the folder's
// weeks (the site, the mail, the next week's pairings, the rules, the calendar, the season check, a
// record begun from the files) takes them from here instead of listing and reading the folder itself.
#include <optional>
#include <string>
#include <vector>

#include "league/season_order.h"
#include "platform/device_failure.h"
#include "platform/files.h"

namespace veltro {

struct WeekFile {
    std::string name;                      // as the folder lists it, "JAN12.LGD"
    std::string bytes;                     // the whole file; empty when it could not be read
    SeasonPlace place;                     // not readable when the file could not be read
    std::optional<DeviceFailure> failure;  // why the file could not be read, when it could not

    bool read() const { return !failure; }
    // A week with a game bowled: not START.LGD before the first game, not a file the reader refuses.
    bool bowled() const { return place.readable && place.gamesBowled > 0; }
};

struct WeekFiles {
    // Season order (earlierInSeason), files of one place in the folder's modification order.
    std::vector<WeekFile> files;
    std::vector<std::string> listed;           // the names as the folder lists them, oldest first
    std::optional<DeviceFailure> listFailure;  // why the folder could not be listed, when it could not

    // The file of that name as the folder lists it; none when the folder does not list it.
    const WeekFile* find(const std::string& name) const;
    // The failure of the list, or else of the first file that could not be read; none when all was read.
    const DeviceFailure* firstFailure() const;
    // The file furthest into the season that the reader makes sense of; none when there is none.
    const WeekFile* latestReadable() const;
};

// Lists the folder's data files and reads each one; a failure is kept with the file (or the list),
// never thrown, so that each run decides what a file it cannot read means to it.
WeekFiles readWeekFiles(FileStore& store);

}  // namespace veltro
