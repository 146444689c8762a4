#pragma once
// What a league with a lane schedule is offered as it goes: the schedule kept with the season record,
// and the day a typed date names.
#include <chrono>
#include <optional>
#include <string_view>

#include "books/schedule.h"
#include "context/device.h"
#include "league/season_order.h"
#include "platform/calendar.h"

namespace veltro {

// The schedule, or nothing when the league has none (or its record could not be read and the
// secretary skipped it).
inline std::optional<Schedule> keptSchedule(App& app) {
    std::optional<Schedule> schedule;
    runDevice(app, place::seasonRecord, [&] { schedule = journalOf(app).schedule(); });
    return schedule;
}

// The day a date typed in any of the usual forms names; one without a year ("Jan 19") is taken in
// the year that puts it nearest to today.
inline std::optional<int> dayOfTyped(std::string_view text) {
    if (const auto day = dayOfDate(text)) return day;
    if (const auto date = readDate(text, localToday())) {
        return static_cast<int>(std::chrono::sys_days(*date).time_since_epoch().count());
    }
    return std::nullopt;
}

}  // namespace veltro
