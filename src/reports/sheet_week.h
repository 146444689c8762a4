#pragma once
// The week the menu's sheets print, as one value of the books: the books in memory, and the week that
// went into them. A week file keeps no games, so straight after a load the week is the season
// record's, as its computation left it, when the record has it; otherwise the week in memory.
#include "books/season_week.h"
#include "context/app.h"

namespace veltro {

SeasonWeek sheetWeek(App& app);

}  // namespace veltro
