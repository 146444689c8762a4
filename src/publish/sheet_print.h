#pragma once
// --print: a saved week's standing sheet or recap sheet printed as the main menu prints it, without
// the screen: its lines in PRINTER.TXT, its PDF in printouts/ and a job in the print queue when one is
// named. The standing sheet is the week file's as a load leaves it; the recap comes from the season
// record, which keeps the week's games that no week file holds.
#include <filesystem>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "record/season_folder.h"

namespace veltro {

class PrintQueue;

RunOutcome printWeekSheet(const SheetPrint& request, const SeasonFolder& league, PrintQueue* queue);

}  // namespace veltro
