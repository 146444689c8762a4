#pragma once
// The league's season beside the same season under each rule set, as the figures that differ: the
// final standings, each week's changes of the teams and bowlers, the season's high-game lists and the
// prize places. The text and the page are drawn from this alone.
#include <string>
#include <vector>

#include "whatif/what_if_replay.h"

namespace veltro {

// One column: the league's own (the first), or a rule set's.
struct WhatIfColumn {
    std::string name;
    std::string rules;                  // the set's options as given, or the league's rules
    std::vector<std::string> findings;  // --check-rules under the set, and the rules that change nothing
    ReplayedSeason season;
};

struct StandingPlace {
    int place = 0;
    single won = 0;
    single pins = 0;  // with handicap
};
// A team's final standing in each column, the teams in the league's own order.
struct TeamStandings {
    std::string team;  // UTF-8
    std::vector<StandingPlace> columns;
};

// A figure that differs in some column at a week file: its text in each column.
struct ChangedFigure {
    std::string week;    // "OCT08"
    std::string who;     // "Team 1", "Lowe K", "Ned New (sub)", "first place"; empty for the week's highs
    std::string figure;  // "games won", "week's high game with handicap"; empty for a place
    std::vector<std::string> columns;
};

struct WhatIfComparison {
    std::string league;    // its name, UTF-8
    std::string lastWeek;  // the last week file saved
    std::vector<TeamStandings> standings;
    std::vector<ChangedFigure> weeks;        // week by week, where a column differs
    std::vector<ChangedFigure> highGames;    // the season's lists at the end, the entries that differ
    std::vector<ChangedFigure> prizePlaces;  // "first" .. : the team in each column
    std::vector<std::string> notes;          // what the replay could not change, for the secretary
};

WhatIfComparison compareColumns(const std::vector<WhatIfColumn>& columns);

}  // namespace veltro
