#include "publish/week_export.h"

#include <filesystem>
#include <optional>

#include "books/week_figures.h"
#include "exchange/data_export.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "record/recorded_weeks.h"

namespace veltro {

RunOutcome exportWithRecord(const DataExport& request) {
    const std::filesystem::path file = request.dataFile;
    const RecordedSeason season = recordedSeason(file.parent_path().empty() ? "." : file.parent_path());
    std::optional<WeekFigures> week;
    if (const RecordedWeek* w = findWeek(season, file.filename().string()); w && w->week) {
        // A file changed by hand since the record wrote it is not the week the record kept.
        std::string bytes;
        try {
            bytes = FolderStore(file.parent_path().empty() ? "." : file.parent_path())
                        .readFile(file.filename().string());
        } catch (const DeviceFailure&) {
            // exportData says why the file cannot be read.
        }
        if (bytes == w->bytes) week = weekFigures(*w->week, w->entry);
    }
    RunOutcome run = exportData(request, week ? &*week : nullptr);
    // A record that cannot be read leaves the week out, and says why.
    if (!season.problem.empty()) run.err += "veltro5: " + season.problem + "; the week is left out\n";
    return run;
}

}  // namespace veltro
