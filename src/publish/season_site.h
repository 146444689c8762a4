#pragma once
// --publish: the season as a static web site, from the league folder's week files and season record:
// index.html (the latest standings, the standings' course as a chart, the weeks and the bowlers), a
// page a week as the export has it, and a page a bowler (bowlers/) with the season week by week and a
// chart of the average and the handicap. Plain HTML with the style inline, no script, nothing fetched;
// each page is written only when its bytes differ from the file already there.
#include <filesystem>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "record/season_folder.h"

namespace veltro {

RunOutcome publishSite(const SitePublish& request, const SeasonFolder& league);

}  // namespace veltro
