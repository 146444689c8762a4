#pragma once
// The season replayed from its events through the league's own arithmetic, with no screen: each week's
// sheets are totalled and folded as Input Scores folds them, each refresh runs with the answers kept
// in its event, and each save gives the week file's bytes as Save Data writes them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "books/standing_figures.h"
#include "league/league.h"
#include "league/week_entry.h"
#include "record/season_events.h"

namespace veltro {

struct ReplayState {
    League league;
    single workingSubCount = 0;  // the sub list with the week's new subs, as Input Scores keeps it
    WeekEntry lastWeek;          // the last week replayed as its entry ended: that week's own highs
    // The bytes each save (and each week file taken as it stood) gave, by event and by file name.
    std::map<std::int64_t, std::string> savedBytes;
    std::map<std::string, std::string> files;
    // The first half's final standings, kept where the team standings were zeroed in mid season (the
    // week that begins the second half, or Zero Team Standings when none was kept before).
    std::optional<std::vector<TeamStanding>> firstHalf;
};

// The event's own arithmetic, then the changes it keeps.
void replayEvent(ReplayState& st, const SeasonEvent& e);
bool isChangeByHand(const std::string& kind);
// Whether the event zeroed the team standings: Zero Team Standings, or the week that begins the second
// half. Replayed as a zeroing, whatever a correction of an earlier week left in the standings.
bool zeroesStandings(const std::string& kind);

// The changes an event keeps, placed as the replay places them.
void replayChanges(ReplayState& st, const SeasonEvent& e);

// A week event replayed with these sheets in place of its own, then the changes it keeps.
void replayWeekEvent(ReplayState& st, const SeasonEvent& e, const WeekEvent& week);

// The season's events with each week that was corrected since it was saved replaced by its latest
// correction (a correction itself replays nothing: it stands in its week's place).
std::vector<SeasonEvent> withCorrections(std::vector<SeasonEvent> events);

// The event's own arithmetic alone.
void replayData(ReplayState& st, const SeasonEvent& e);

void replayRefresh(ReplayState& st, const RefreshEvent& e);
void replayWeek(ReplayState& st, const WeekEvent& w);
// The books as a load of these bytes leaves them: what the file holds, over a zeroed League.
void loadBytes(ReplayState& st, const std::string& bytes);

}  // namespace veltro
