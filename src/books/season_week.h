#pragma once
// One week as it stands in the season, the one value every output of a week renders: the standing
// sheet's figures (with each team's "u" for points unearned against a bye), the first half's final
// standings once a split season is in its second half, the week that was bowled (each team's rows,
// marks, matches and highs) where it is known, and the legend of the marks each sheet uses. The menu's
// sheets, --print, the PDFs, the pages, the mail and the explanations take their figures from here and
// count none of their own. Names are the stored code page 437 bytes.
#include <optional>
#include <string>
#include <vector>

#include "books/standing_figures.h"
#include "books/week_figures.h"
#include "league/league.h"
#include "league/week_entry.h"

namespace veltro {

struct SeasonWeek {
    StandingFigures standing;
    std::optional<std::vector<TeamStanding>> firstHalf;  // none, or the first half's final standings
    std::optional<WeekFigures> week;                     // none when no week typed is known behind the books
};

// The books are the week as its file or the screens leave it; the standings are ordered on a copy.
// weekBooks and entry, when given, are the books as that week's computation left them and the week
// itself: they give the recap's rows and the "u" marks. Nothing in the league changes.
SeasonWeek seasonWeek(const League& books, const League* weekBooks, const WeekEntry* entry,
                      std::optional<std::vector<TeamStanding>> firstHalf);

// The standings with each team marked that did not earn some of its points of the week.
void markUnearned(std::vector<TeamStanding>& standings, const League& lg, const WeekMarks& marks);

// The legend under a sheet: only the marks that sheet shows ("a: absentee score   v: vacancy score" on
// the recap, "u: points unearned against a bye" on the standing sheet); empty when it shows none.
std::string recapLegend(const WeekFigures& w);
std::string standingLegend(const StandingFigures& f);

}  // namespace veltro
