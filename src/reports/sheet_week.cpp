/*
 * Picks the week that the menu's sheets print: the season record's copy when no recap is pending
 * and the record knows the loaded file, otherwise the week in memory.
 */
#include "reports/sheet_week.h"

#include <memory>

#include "context/device.h"

namespace veltro {

SeasonWeek sheetWeek(App& app) {
    auto recorded = std::make_unique<League>();
    WeekEntry recordedEntry;
    bool fromRecord = false;
    std::optional<std::vector<TeamStanding>> firstHalf;
    runDevice(app, place::seasonRecord, [&] {
        // A pending recap short-circuits the lookup, so the week in memory wins even when the
        // record has one.
        fromRecord = !app.run.recapPending && journalOf(app).weekOfLoadedFile(*recorded, recordedEntry);
        firstHalf = journalOf(app).firstHalf();
    });
    if (fromRecord) return seasonWeek(app.league, recorded.get(), &recordedEntry, std::move(firstHalf));
    return seasonWeek(app.league, &app.league, &app.week, std::move(firstHalf));
}

}  // namespace veltro
