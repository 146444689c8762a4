/*
 * Joins a week file's bytes with the season record's entry for that file, and makes the figures
 * without the recorded week when there is none or its bytes differ.
 */
#include "publish/folder_week.h"

#include "exchange/data_export.h"
#include "platform/device_failure.h"
#include "record/recorded_weeks.h"
#include "record/schedule_store.h"

namespace veltro {

FolderWeek folderWeek(const std::filesystem::path& folder, const std::string& file,
                      const std::string& bytes) {
    FolderWeek w;
    w.books = leagueForExport(bytes);
    const RecordedSeason season = recordedSeason(folder);
    w.problem = season.problem;
    std::optional<std::vector<TeamStanding>> firstHalf;
    try {
        firstHalf = readFirstHalf(folder);
    } catch (const DeviceFailure& f) {
        // A first half that cannot be read only leaves firstHalf empty, and the figures are still
        // made; a problem already met in the season record is kept over this one.
        if (w.problem.empty()) w.problem = f.what();
    }
    const RecordedWeek* recorded = findWeek(season, file);
    if (recorded && recorded->week && recorded->bytes == bytes) {
        w.figures = seasonWeek(*w.books, &*recorded->week, &recorded->entry, std::move(firstHalf));
    } else {
        w.figures = seasonWeek(*w.books, nullptr, nullptr, std::move(firstHalf));
    }
    return w;
}

}  // namespace veltro
