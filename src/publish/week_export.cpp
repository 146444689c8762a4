#include "publish/week_export.h"

#include <filesystem>
#include <optional>

#include "books/week_figures.h"
#include "exchange/data_export.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "record/policy_store.h"
#include "record/recorded_weeks.h"

namespace veltro {

std::vector<int> unearnedTeamsOfWeek(const std::filesystem::path& folder, const std::string& file) {
    try {
        return unearnedTeamsOfWeekFile(folder, file);
    } catch (const DeviceFailure&) {
        return {};
    }
}

RunOutcome exportWithRecord(const DataExport& request) {
    const std::filesystem::path file = request.dataFile;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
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
    RunOutcome run =
        exportData(request, unearnedTeamsOfWeek(folder, file.filename().string()), week ? &*week : nullptr);
    // A record that cannot be read leaves the week out, and says why.
    if (!season.problem.empty()) run.err += "veltro5: " + season.problem + "; the week is left out\n";
    return run;
}

}  // namespace veltro
