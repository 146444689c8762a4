#pragma once
// The week that was bowled as page text: the matches of each pair of lanes, each team's bowlers with
// their games as the recap sheet has them, the substitutes and the week's highs. Where the week's
// games are not kept (a week file holds none, and the season record may not know the week), the
// section says so for that file instead.
#include <string>
#include <vector>

#include "books/schedule.h"
#include "books/standing_figures.h"
#include "books/week_figures.h"
#include "exchange/html_page.h"

namespace veltro {

struct WeekShown {
    const WeekFigures* figures = nullptr;  // none when the week is not kept
    std::string file;                      // the week file, for the line that says so
    // Next week's pairings, a position round's worked out; none without a schedule or a next week.
    const ScheduledWeek* next = nullptr;
    // The first half's final standings, on a week of the second half; none otherwise.
    const std::vector<TeamStanding>* firstHalf = nullptr;
};

void weekSection(Page& p, const WeekShown& week);

// "Pin Pals 2, Gutter Kings 1" style text of who took a game: the winner's name, or "tie".
std::string takenBy(const WeekFigures& w, const WeekMatch& m, Taken t);

}  // namespace veltro
