#include "books/schedule_sheet.h"

#include "books/schedule_balance.h"

namespace veltro {

std::vector<std::string> scheduleSheetLines(const League& lg, const Schedule& schedule) {
    std::vector<std::string> lines{lg.leagueName, "Lane Schedule", ""};
    int secondHalf = 0;
    for (const ScheduledWeek& w : schedule.weeks) {
        lines.push_back(scheduleLine(lg, w));
        if (w.secondHalfBegins) secondHalf = w.number;
    }
    lines.emplace_back();
    if (!schedule.holidays.empty()) {
        std::string skipped = "No bowling on:";
        for (int day : schedule.holidays) skipped += " " + isoDay(day);
        lines.push_back(skipped);
    }
    if (secondHalf != 0) lines.push_back("The second half begins with week " + std::to_string(secondHalf));
    // The balance after the weeks, so that a team that asks can see how evenly it was treated.
    if (!lines.back().empty()) lines.emplace_back();
    for (std::string& line : balanceLines(lg, scheduleBalance(lg, schedule)))
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace veltro
