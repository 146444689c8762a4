#pragma once
// --schedule and --show-schedule: the season's lane schedule made for the league in a folder, kept in
// its season record, printed a line a week to standard output and as a schedule sheet (PRINTER.TXT and
// its PDF), with the balance of lanes and opponents; made again from a week with the weeks before it
// kept; or the schedule kept printed again, bowled weeks as they were bowled.
#include <filesystem>

#include "context/options.h"
#include "exchange/screenless_run.h"

namespace veltro {

RunOutcome makeScheduleRun(const ScheduleMaking& making, const std::filesystem::path& folder);
RunOutcome showScheduleRun(const std::filesystem::path& folder, bool withBalance = false);

}  // namespace veltro
