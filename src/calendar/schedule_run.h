#pragma once
// --schedule and --show-schedule: the season's lane schedule made for the league in a folder, kept in
// its season record, printed a line a week to standard output and as a schedule sheet (PRINTER.TXT and
// its PDF); or the schedule kept printed again.
#include <filesystem>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "record/season_folder.h"

namespace veltro {

RunOutcome makeScheduleRun(const ScheduleMaking& making, const SeasonFolder& league);
RunOutcome showScheduleRun(const SeasonFolder& league);

}  // namespace veltro
