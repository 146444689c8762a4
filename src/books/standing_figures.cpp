#include "books/standing_figures.h"

#include <algorithm>

#include "books/derived_figures.h"
#include "league/rules.h"

namespace veltro {
namespace {

PlayerFigures playerFigures(const std::string& name, ConstBowlerFigures f) {
    return {name, f.handicap(), f.grandTotal(), f.gamesBowled(), f.average(), f.sex()};
}

HighList highList(const League& lg, HighListKind kind, int first) {
    HighList list{kind, {}};
    for (int place = 0; place < 3; ++place) {
        list.places[static_cast<std::size_t>(place)] = {lg.highName[first + place],
                                                        lg.highScore[first + place]};
    }
    return list;
}

}  // namespace

StandingFigures standingFigures(const League& lg) {
    StandingFigures f;
    f.handicapLeague = isHandicapLeague(lg);
    f.mixedLeague = !isNotMixed(lg);
    const int lastTeam = std::clamp<int>(lg.lastTeam, -1, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);

    for (int p = 0; p <= lastTeam; ++p) {
        const auto& key = lg.standingsKey[p];  // 0 season pins, 1 games won, 2 games bowled
        TeamStanding row{lg.standingsName[p], key[1], static_cast<single>(key[2] - key[1]), key[0], {}};
        if (key[2] != 0) row.average = seasonAverage(key[0], key[2]);
        f.standings.push_back(std::move(row));
    }

    // Each group of twelve entries: three places of the scratch game, the handicap game, the scratch
    // series and the handicap series.
    const std::pair<HighGroupKind, int> groups[] = {
        {HighGroupKind::teams, 1}, {HighGroupKind::bowlers, 13}, {HighGroupKind::women, 25}};
    for (const auto& [kind, first] : groups) {
        if (kind == HighGroupKind::women && !f.mixedLeague) break;
        HighGroup group{kind, {}};
        group.lists.push_back(highList(lg, HighListKind::scratchGame, first));
        if (f.handicapLeague) group.lists.push_back(highList(lg, HighListKind::handicapGame, first + 3));
        group.lists.push_back(highList(lg, HighListKind::scratchSeries, first + 6));
        if (f.handicapLeague) group.lists.push_back(highList(lg, HighListKind::handicapSeries, first + 9));
        f.highGames.push_back(std::move(group));
    }

    for (int t = 0; t <= lastTeam; ++t) {
        TeamBowlers team{lg.teamName[t], {}};
        // Only the regular bowlers: the week's subs in the slots above are on the sub list.
        for (int b = 1; b <= bowlers; ++b) {
            team.bowlers.push_back(playerFigures(lg.bowlerName[t][b], bowlerFigures(lg, t, b)));
        }
        f.teams.push_back(std::move(team));
    }

    // The count, not the names, says where the list ends: a name left above it by an abandoned entry is
    // no sub, and a sub typed without a name is still on the list.
    f.subsListed = lg.subCount != 0;
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        f.subs.push_back(playerFigures(lg.subName[s], subFigures(lg, s)));
    }
    return f;
}

}  // namespace veltro
