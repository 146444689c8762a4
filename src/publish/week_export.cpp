/*
 * Adds to an export of one data file what the season record and the folder's other week files know
 * about it. exportWithRecord gathers the recorded week, the next scheduled week, the first half's
 * standings and the teams with unearned points, then hands them to exportData in a single call.
 * Each part is optional: where a DeviceFailure is caught here, that part is dropped and the export
 * goes on. firstHalfOfWeek reads the stored first half and lets weekOfSecondHalf decide whether it
 * applies to the file.
 */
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

namespace veltro {

std::vector<int> unearnedTeamsOfWeek(const std::filesystem::path& folder, const std::string& file) {
    try {
        return unearnedTeamsOfWeekFile(folder, file);
    } catch (const DeviceFailure&) {
        return {};
    }
}

bool weekOfSecondHalf(const std::filesystem::path& folder, const std::string& file,
                      const std::vector<TeamStanding>& firstHalf) {
    try {
        struct Week {
            std::string file;
            SeasonPlace place;
            std::vector<TeamStanding> standings;
        };
        FolderStore store(folder);
        std::vector<Week> weeks;
        for (const std::string& name : store.listDataFiles()) {
            const std::string bytes = store.readFile(name);
            const SeasonPlace place = seasonPlaceOf(bytes);
            // Files without a readable place or a game bowled are no weeks of the season; counted
            // in, they would shift the positions compared below.
            if (!place.readable || place.gamesBowled <= 0) continue;
            weeks.push_back({name, place, standingFigures(*leagueForExport(bytes)).standings});
        }
        std::stable_sort(weeks.begin(), weeks.end(),
                         [](const Week& a, const Week& b) { return earlierInSeason(a.place, b.place); });
        // Built in the order of the sorted weeks, so an index into one list is valid in the other.
        std::vector<std::vector<TeamStanding>> standings;
        for (const Week& w : weeks) standings.push_back(w.standings);
        // With four weeks and a second half beginning at index 2, only weeks[2] and weeks[3] are
        // compared with the file. An index at or past the end leaves the loop unentered and the
        // answer false.
        for (std::size_t at = secondHalfBegins(standings, firstHalf); at < weeks.size(); ++at) {
            if (upperCase(weeks[at].file) == upperCase(file)) return true;
        }
    } catch (const DeviceFailure&) {
        // Shown without the first half.
    }
    return false;
}

std::optional<std::vector<TeamStanding>> firstHalfOfWeek(const std::filesystem::path& folder,
                                                         const std::string& file) {
    try {
        std::optional<std::vector<TeamStanding>> firstHalf = readFirstHalf(folder);
        // The walk through the folder's files, which reads each of them, is made only when a first
        // half is stored.
        if (firstHalf && weekOfSecondHalf(folder, file, *firstHalf)) return firstHalf;
    } catch (const DeviceFailure&) {
        // Shown without the first half.
    }
    return std::nullopt;
}

RunOutcome exportWithRecord(const DataExport& request) {
    const std::filesystem::path file = request.dataFile;
    // A bare file name has an empty parent path; the current folder stands for it.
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
    std::optional<ScheduledWeek> next;
    // A CSV export asks for neither the next week nor, below, the first half.
    if (const std::optional<Schedule> schedule = scheduleOfFolder(folder);
        schedule && request.format != "csv") {
        try {
            const std::unique_ptr<League> lg =
                leagueForExport(FolderStore(folder).readFile(file.filename().string()));
            next = nextScheduledWeek(*schedule, *lg, daysBowledIn(folder));
        } catch (const DeviceFailure&) {
            // exportData says why the file cannot be read.
        }
    }
    const std::optional<std::vector<TeamStanding>> firstHalf =
        request.format == "csv" ? std::nullopt : firstHalfOfWeek(folder, file.filename().string());
    // The pointers lead into this function's own optionals, which outlive the call; a null one
    // tells exportData that the part is absent.
    RunOutcome run =
        exportData(request, unearnedTeamsOfWeek(folder, file.filename().string()), week ? &*week : nullptr,
                   next ? &*next : nullptr, firstHalf ? &*firstHalf : nullptr);
    // A record that cannot be read leaves the week out, and says why.
    if (!season.problem.empty()) run.err += "veltro5: " + season.problem + "; the week is left out\n";
    return run;
}

}  // namespace veltro
