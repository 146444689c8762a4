#include "publish/week_export.h"

#include <filesystem>
#include <optional>

#include "books/week_figures.h"
#include "exchange/data_export.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "publish/next_week.h"
#include "record/policy_store.h"
#include "record/recorded_weeks.h"
#include "record/season_folder.h"

namespace veltro {

std::vector<int> unearnedTeamsOfWeek(const std::filesystem::path& folder, const std::string& file) {
    try {
        return unearnedTeamsOfWeekFile(folder, file);
    } catch (const DeviceFailure&) {
        return {};
    }
}

std::filesystem::path exportFolder(const DataExport& request) {
    const std::filesystem::path file = request.dataFile;
    return file.parent_path().empty() ? "." : file.parent_path();
}

RunOutcome exportWithRecord(const DataExport& request, const SeasonFolder& league) {
    const std::filesystem::path file = request.dataFile;
    const std::filesystem::path& folder = league.path();
    const RecordedSeason season = recordedSeason(folder);
    std::optional<WeekFigures> week;
    if (const RecordedWeek* w = findWeek(season, file.filename().string()); w && w->week) {
        // A file changed by hand since the record wrote it is not the week the record kept.
        std::string bytes;
        try {
            bytes = FolderStore(folder).readFile(file.filename().string());
        } catch (const DeviceFailure&) {
            // exportData says why the file cannot be read.
        }
        if (bytes == w->bytes) week = weekFigures(*w->week, w->entry);
    }
    std::optional<ScheduledWeek> next;
    if (const std::optional<Schedule> schedule = scheduleOfFolder(folder);
        schedule && request.format != "csv") {
        try {
            const std::unique_ptr<League> lg =
                leagueForExport(FolderStore(folder).readFile(file.filename().string()));
            next = nextScheduledWeek(*schedule, *lg, daysBowledIn(league.weekFiles()));
        } catch (const DeviceFailure&) {
            // exportData says why the file cannot be read.
        }
    }
    RunOutcome run = exportData(request, unearnedTeamsOfWeek(folder, file.filename().string()),
                                week ? &*week : nullptr, next ? &*next : nullptr);
    // A record that cannot be read leaves the week out, and says why.
    if (!season.problem.empty()) run.err += "veltro5: " + season.problem + "; the week is left out\n";
    return run;
}

}  // namespace veltro
