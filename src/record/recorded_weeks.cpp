/*
 * Rebuilds the season's week files from the event record by replaying its events in order and
 * taking a copy of the books at each event that wrote or took a file. One replay state is carried
 * through the whole loop, so what a file gets depends on all the events before it. The result
 * holds one entry per file name, in season order, and findWeek looks a name up in it. A device
 * failure comes back as text in the season's problem, not as an exception.
 */
#include "record/recorded_weeks.h"

#include <algorithm>
#include <map>
#include <memory>

#include "league/text.h"
#include "platform/device_failure.h"
#include "platform/season_database.h"
#include "record/record_store.h"
#include "record/replay.h"
#include "record/season_record.h"

namespace veltro {

RecordedSeason recordedSeason(const std::filesystem::path& folder) {
    RecordedSeason season;
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return season;
    try {
        {
            // The version is told before any reading: a later version's record is not read at all.
            SeasonDatabase kept(file, SeasonDatabase::Mode::readOnly);
            // Version 0 returns the season untouched, with no problem set, just as when there is
            // no file.
            if (kept.userVersion() == 0) return season;
            if (kept.userVersion() > seasonRecordVersion) {
                season.problem = "the season record was made by a later version of the program";
                return season;
            }
        }
        const std::unique_ptr<SeasonDatabase> handle = openSeasonRecord(folder, RecordAccess::read);
        SeasonDatabase& db = *handle;
        if (!hasEvents(db)) return season;
        season.kept = true;
        // The League is large: the replay's state lives on the heap.
        const auto st = std::make_unique<ReplayState>();
        // The week behind the books as they stand: the one typed since the last load, or the week of
        // the record's own save that the last load read back.
        const RecordedWeek* weekBehind = nullptr;
        // Stays true after a save, so a second save with no load between still takes the current
        // books as its week.
        bool typedSinceLoad = false;
        std::map<std::int64_t, std::size_t> bySave;
        std::map<std::string, std::size_t> byFile;
        // Held by pointer so that weekBehind stays valid when the vector grows.
        std::vector<std::unique_ptr<RecordedWeek>> written;
        // A week corrected since it was saved is read as last corrected, and so are the weeks after it.
        for (const SeasonEvent& e : withCorrections(readEvents(db, false))) {
            // Replayed first: the code below reads the league, last week and saved bytes as they
            // stand after this event.
            replayEvent(*st, e);
            if (const auto* load = std::get_if<LoadEvent>(&e.data)) {
                const auto found = bySave.find(load->fromEvent);
                // A load of a save that had no week of its own leaves none behind the books.
                weekBehind = found != bySave.end() && written[found->second]->week
                                 ? written[found->second].get()
                                 : nullptr;
                typedSinceLoad = false;
            } else if (std::holds_alternative<SetupEvent>(e.data) ||
                       std::holds_alternative<FileTakenEvent>(e.data)) {
                weekBehind = nullptr;
                typedSinceLoad = false;
            } else if (std::holds_alternative<WeekEvent>(e.data)) {
                typedSinceLoad = true;
            }
            std::string name;
            if (const auto* save = std::get_if<SaveEvent>(&e.data)) name = save->file;
            if (const auto* taken = std::get_if<FileTakenEvent>(&e.data); taken && taken->readable) {
                name = taken->file;
            }
            // A taken file that was not readable stops here too, but has already cleared the week
            // behind.
            if (name.empty()) continue;
            auto week = std::make_unique<RecordedWeek>();
            week->file = name;
            week->league = st->league;
            week->bytes = st->savedBytes[e.id];
            week->place = seasonPlaceOf(week->bytes);
            if (std::holds_alternative<SaveEvent>(e.data)) {
                if (typedSinceLoad) {
                    week->week = st->league;
                    week->entry = st->lastWeek;
                } else if (weekBehind) {
                    week->week = weekBehind->week;
                    week->entry = weekBehind->entry;
                }
            }
            bySave[e.id] = written.size();
            // A later event replaces an earlier one of the same name in any case: if "Week3" is at
            // 2 and "WEEK3" at 5, only 5 is returned.
            byFile[upperCase(name)] = written.size();
            written.push_back(std::move(week));
        }
        for (const auto& [name, at] : byFile) season.weeks.push_back(*written[at]);
        // Stable, so weeks of equal place keep the name order of the map.
        std::stable_sort(
            season.weeks.begin(), season.weeks.end(),
            [](const RecordedWeek& a, const RecordedWeek& b) { return earlierInSeason(a.place, b.place); });
    } catch (const DeviceFailure& f) {
        // Drops whatever was gathered, so a failure never yields half a season.
        season.kept = false;
        season.weeks.clear();
        season.problem = std::string("cannot read the season record: ") + f.what();
    }
    return season;
}

// The pointer is into season.weeks: it holds only while that season lives and its weeks are
// unchanged. Null when no name matches.
const RecordedWeek* findWeek(const RecordedSeason& season, const std::string& file) {
    const std::string wanted = upperCase(file);
    for (const RecordedWeek& w : season.weeks) {
        if (upperCase(w.file) == wanted) return &w;
    }
    return nullptr;
}

}  // namespace veltro
