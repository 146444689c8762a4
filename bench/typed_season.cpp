/*
 * Builds a made-up season event by event, replaying each event into one running state as it is
 * recorded. The order matters: a week's sheets take their names, averages and handicaps from the
 * state its refresh has just left, and the next refresh works on what that week added. The second
 * function takes such a list and runs its refreshes and weeks alone over a state handed to it.
 */
#include "typed_season.h"

#include <string>
#include <variant>

#include "largest_league.h"

namespace veltro::bench {

Season typedSeason(int teams, int weeks) {
    Season season;
    ReplayState st;
    League league = largestLeague();
    // An index, not a count: 10 teams give 9, and the loops below include it.
    league.lastTeam = static_cast<int16>(teams - 1);
    std::int64_t id = 0;
    const auto add = [&](std::string kind, EventData data, std::string file = "") {
        SeasonEvent e;
        e.id = ++id;
        e.kind = std::move(kind);
        e.made = "2027-01-01 20:00:00";
        e.weekFile = std::move(file);
        e.data = std::move(data);
        // Replayed before the move below empties e.
        replayEvent(st, e);
        season.events.push_back(std::move(e));
    };
    add("setup", SetupEvent{league}, "START.LGD");
    // Copied before the first week, so that a replay of the weeks can start from here.
    season.afterSetup = st;
    for (int w = 1; w <= weeks; ++w) {
        const std::string file = "W" + std::to_string(100 + w) + ".LGD";
        add("refresh", RefreshEvent{}, file);
        WeekEvent week;
        week.dateBowled = "Week " + std::to_string(w);
        week.closed = true;
        week.workingSubCount = st.league.subCount;
        const League& lg = st.league;
        for (int t = 0; t <= lg.lastTeam; ++t) {
            // Each week a different pairing: team t meets t + 1 one week, t - 1 the next.
            week.lanes.push_back(static_cast<int16>(w % 2 == 0 ? t : (t + 1) % (lg.lastTeam + 1)));
        }
        for (std::size_t lane = 0; lane < week.lanes.size(); ++lane) {
            const int t = week.lanes[lane];
            TypedSheet sheet;
            sheet.lane = static_cast<int>(lane);
            sheet.team = t;
            sheet.lastSlot = lg.bowlersPerTeam;
            for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
                TypedRow row;
                row.slot = b;
                row.name = lg.bowlerName[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)];
                row.handicapUsed = bowlerFigures(lg, t, b).handicapUsed();
                row.average = bowlerFigures(lg, t, b).average();
                for (int g = 0; g < 3; ++g) {
                    // Scores stay within 110 to 259 and repeat from run to run: team 0, bowler 1,
                    // first game, week 1 gives 110 + 30 = 140.
                    row.games[static_cast<std::size_t>(g)] =
                        static_cast<single>(110 + (t * 31 + b * 17 + g * 23 + w * 13) % 150);
                }
                sheet.rows.push_back(std::move(row));
            }
            week.sheets.push_back(std::move(sheet));
        }
        add("week", std::move(week), file);
        // The week was the last event added, so id is still its number: 3, after the set-up and
        // the first refresh.
        if (w == 1) season.firstWeek = id;
        add("save", SaveEvent{file, "", 0, 0, 0, std::nullopt}, file);
    }
    return season;
}

ReplayState booksAlone(const std::vector<SeasonEvent>& events, ReplayState st) {
    for (const SeasonEvent& e : events) {
        if (const auto* r = std::get_if<RefreshEvent>(&e.data)) replayRefresh(st, *r);
        if (const auto* w = std::get_if<WeekEvent>(&e.data)) replayWeek(st, *w);
    }
    return st;
}

}  // namespace veltro::bench
