#pragma once
// --export with the season record beside the data file: the week of that file (its games, matches
// and highs) joins the standings when the record holds it.
#include "context/options.h"
#include "exchange/screenless_run.h"

namespace veltro {

RunOutcome exportWithRecord(const DataExport& request);

}  // namespace veltro
