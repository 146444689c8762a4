#pragma once
// --new-season: the next season's league folder begun from this one's: the same rules, teams and
// bowlers (and the subs unless left out), each bowler's final average as the book average of the new
// season's first weeks, and nothing of this season's figures. Its START.LGD is what the set-up would
// have written; the season record begins with it at the first save.
#include "context/options.h"
#include "exchange/screenless_run.h"
#include "league/league.h"
#include "record/season_folder.h"

namespace veltro {

// The new season's league from the last week of this one.
League nextSeasonLeague(const League& last, bool keepSubs);

// ended: the folder of the season that ended, request.fromFolder.
RunOutcome beginNewSeason(const NewSeason& request, const SeasonFolder& ended);

}  // namespace veltro
