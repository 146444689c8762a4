#pragma once
// The lane schedule as page text: next week's pairings under the week that was bowled, and the whole
// season's schedule as a page of the site, a line a week as the printed sheet has it.
#include <string>
#include <string_view>

#include "books/schedule.h"
#include "exchange/html_page.h"
#include "league/league.h"

namespace veltro {

// The pairs of lanes of the week and who meets on each; a position round says it is paired by the
// standings. The week's lanes are shown as given: a position round's are worked out by the caller.
void nextWeekSection(Page& p, const League& lg, const ScheduledWeek& next);

// The season's schedule, a row a week (its number, date and pairings), the holidays skipped below.
// navigation: the site's links, put under the header as they are (page text).
std::string schedulePage(const League& lg, const Schedule& schedule, std::string_view navigation);

}  // namespace veltro
