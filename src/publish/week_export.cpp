#include "publish/week_export.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "books/halves.h"
#include "books/week_figures.h"
#include "exchange/data_export.h"
#include "league/season_order.h"
#include "league/text.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "publish/next_week.h"
#include "record/policy_store.h"
#include "record/recorded_weeks.h"
#include "record/schedule_store.h"
#include "record/season_folder.h"

namespace veltro {

std::vector<int> unearnedTeamsOfWeek(const SeasonFolder& league, const std::string& file) {
    try {
        return unearnedTeamsOfWeekFile(league, file);
    } catch (const DeviceFailure&) {
        return {};
    }
}

bool weekOfSecondHalf(const WeekFiles& files, const std::string& file,
                      const std::vector<TeamStanding>& firstHalf) {
    // Shown without the first half when a file cannot be read.
    if (files.firstFailure() != nullptr) return false;
    try {
        std::vector<const WeekFile*> weeks;
        std::vector<std::vector<TeamStanding>> standings;
        for (const WeekFile& w : files.files) {
            if (!w.bowled()) continue;
            weeks.push_back(&w);
            standings.push_back(standingFigures(*leagueForExport(w.bytes)).standings);
        }
        for (std::size_t at = secondHalfBegins(standings, firstHalf); at < weeks.size(); ++at) {
            if (upperCase(weeks[at]->name) == upperCase(file)) return true;
        }
    } catch (const DeviceFailure&) {
        // Shown without the first half.
    }
    return false;
}

std::optional<std::vector<TeamStanding>> firstHalfOfWeek(const SeasonFolder& league,
                                                         const std::string& file) {
    try {
        std::optional<std::vector<TeamStanding>> firstHalf = readFirstHalf(league);
        if (firstHalf && weekOfSecondHalf(league.weekFiles(), file, *firstHalf)) return firstHalf;
    } catch (const DeviceFailure&) {
        // Shown without the first half.
    }
    return std::nullopt;
}

std::filesystem::path exportFolder(const DataExport& request) {
    const std::filesystem::path file = request.dataFile;
    return file.parent_path().empty() ? "." : file.parent_path();
}

RunOutcome exportWithRecord(const DataExport& request, const SeasonFolder& league) {
    const std::filesystem::path file = request.dataFile;
    const std::filesystem::path& folder = league.path();
    const RecordedSeason season = recordedSeason(league);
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
    if (const std::optional<Schedule> schedule = scheduleOfFolder(league);
        schedule && request.format != "csv") {
        try {
            const std::unique_ptr<League> lg =
                leagueForExport(FolderStore(folder).readFile(file.filename().string()));
            next = nextScheduledWeek(*schedule, *lg, daysBowledIn(league.weekFiles()));
        } catch (const DeviceFailure&) {
            // exportData says why the file cannot be read.
        }
    }
    const std::optional<std::vector<TeamStanding>> firstHalf =
        request.format == "csv" ? std::nullopt : firstHalfOfWeek(league, file.filename().string());
    RunOutcome run =
        exportData(request, unearnedTeamsOfWeek(league, file.filename().string()), week ? &*week : nullptr,
                   next ? &*next : nullptr, firstHalf ? &*firstHalf : nullptr);
    // A record that cannot be read leaves the week out, and says why.
    if (!season.problem.empty()) run.err += "veltro5: " + season.problem + "; the week is left out\n";
    return run;
}

}  // namespace veltro
