#pragma once
// The season replayed from its record under a rule set: the same games typed, each week's sheets as
// the secretary would have typed them under those rules (a handicap left as the sheet showed it
// follows what the sheet shows then, an absentee's or a vacant place's score is given as the set's
// policies give it), and the books at each save. The league's own replay is the same loop with no
// set, so the league's own rules give exactly its files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/policies.h"
#include "league/week_entry.h"
#include "record/season_events.h"
#include "whatif/rule_set.h"

namespace veltro {

// The books as one save left them.
struct SavedWeek {
    std::string file;
    League league;
    WeekEntry lastWeek;
};

struct ReplayedSeason {
    std::vector<SavedWeek> saves;  // in the order the season saved them
    // The bytes of the week files taken as they stood, and of the saves a later load read.
    std::map<std::string, std::string> files;
    std::map<std::int64_t, League> beforeWeek;  // the league's own replay: the books before each week
    // What the season held for a policy to act on, in the weeks replayed under the set.
    int absences = 0;
    int vacancies = 0;
    int byes = 0;
};

// The season as it stands (no set), or under `set` from the week event `from` on (0: from the start).
// `own` is the league's own replay, whose books before each week tell a handicap left as shown from one
// typed over; `policies` are the league's own.
ReplayedSeason replaySeason(const std::vector<SeasonEvent>& events);
ReplayedSeason replaySeason(const std::vector<SeasonEvent>& events, const ReplayedSeason& own,
                            const RuleSet& set, const LeaguePolicies& policies, std::int64_t from);

// The bytes each week file is given: the last save of each, or the file as it was taken.
std::map<std::string, std::string> weekFileBytes(const ReplayedSeason& season);

}  // namespace veltro
