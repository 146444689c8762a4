/*
 * Finds the scheduled week that follows a given one, answering nothing when the week's date gives
 * no day, no later week is scheduled or another was bowled first.
 */
#include "publish/next_week.h"

#include <algorithm>

#include "league/season_order.h"
#include "platform/device_failure.h"
#include "record/schedule_store.h"
#include "record/week_files.h"

namespace veltro {

std::optional<Schedule> scheduleOfFolder(const SeasonFolder& league) {
    try {
        return readSchedule(league);
    } catch (const DeviceFailure&) {
        return std::nullopt;
    }
}

std::optional<ScheduledWeek> nextScheduledWeek(const Schedule& schedule, const League& week,
                                               const std::vector<int>& daysBowled) {
    const std::optional<int> day = dayOfDate(week.dateBowled);
    if (!day) return std::nullopt;
    const ScheduledWeek* next = weekAfter(schedule, *day);
    if (!next) return std::nullopt;
    // A week bowled in between is the next week of this one, and it was not on the schedule.
    const bool between =
        std::any_of(daysBowled.begin(), daysBowled.end(), [&](int d) { return d > *day && d < next->day; });
    // Both bounds are strict: from day 100 with the next scheduled on day 114, a week bowled on
    // day 107 gives nothing, but one bowled on day 114 does not.
    if (between) return std::nullopt;
    ScheduledWeek shown = *next;
    shown.lanes = lanesOfWeek(week, *next);
    return shown;
}

std::vector<int> daysBowledIn(const WeekFiles& files) {
    std::vector<int> days;
    for (const WeekFile& w : files.files) {
        // A bowled week without a known day is left out, so it cannot count as bowled in between.
        if (w.bowled() && w.place.dayBowled) days.push_back(*w.place.dayBowled);
    }
    return days;
}

}  // namespace veltro
