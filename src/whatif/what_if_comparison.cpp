/*
 * Sets replayed seasons side by side and gathers the figures that differ from the first column,
 * which is the league's own. compareColumns works out each column's final standings, walks the
 * saves in step through weekChanges, and then compares the high-game lists and names the prize
 * places. Teams, bowlers and their counts are read from the first column, so the columns must be
 * replays of one season. Names are compared as stored and turned into UTF-8 for the result.
 */
#include "whatif/what_if_comparison.h"

#include <algorithm>
#include <map>

#include "books/standing_figures.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "record/season_correction.h"

namespace veltro {
namespace {

std::string person(const std::string& cp437) {
    return cp437ToUtf8(trimBlanks(cp437));
}

// Adds the figure when any column's text differs from the league's.
void addIfChanged(std::vector<ChangedFigure>& out, ChangedFigure f) {
    // A figure without columns is dropped too: all_of is true over an empty list and never reads
    // columns[0].
    if (std::all_of(f.columns.begin(), f.columns.end(),
                    [&](const std::string& c) { return c == f.columns[0]; }))
        return;
    out.push_back(std::move(f));
}

// The figure of each column at one save: a number compared as it is and written only when it differs,
// and who it is named only then too.
template <class Who, class Figure>
void compareFigure(std::vector<ChangedFigure>& out, const std::vector<WhatIfColumn>& columns,
                   std::size_t save, const Who& who, const std::string& figure, Figure valueIn) {
    using Value = decltype(valueIn(columns[0].season.saves[save]));
    // Each column must have a save at this index. compareColumns makes sure of it by comparing the
    // numbers of saves before it calls weekChanges.
    std::vector<Value> values;
    values.reserve(columns.size());
    for (const WhatIfColumn& c : columns) values.push_back(valueIn(c.season.saves[save]));
    // One differing column is enough to keep the figure, and then every column is written: 12, 12
    // and 15 give a row of three texts.
    if (std::all_of(values.begin(), values.end(), [&](const Value& v) { return v == values[0]; })) return;
    ChangedFigure f{weekLabel(columns[0].season.saves[save].file), who(), figure, {}};
    for (const Value& v : values) {
        // A string value is finished text from highText, so only numbers go through figureText.
        if constexpr (std::is_same_v<Value, std::string>) {
            f.columns.push_back(v);
        } else {
            f.columns.push_back(figureText(v));
        }
    }
    out.push_back(std::move(f));
}

std::string highText(const std::string& name, double score) {
    const std::string who = person(name);
    // Both must be missing for "(none)". A name with a score of 0 is still written out.
    if (who.empty() && score == 0) return "(none)";
    return who + " " + figureText(score);
}

void weekChanges(WhatIfComparison& out, const std::vector<WhatIfColumn>& columns, std::size_t save) {
    const League& lg = columns[0].season.saves[save].league;
    // lastTeam is the index of the last team, so the team loops include it, while bowler slots and
    // subs count from 1. The clamps keep a count read from the books inside the fixed arrays.
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        const auto team = [&] { return person(lg.teamName[static_cast<std::size_t>(t)]); };
        compareFigure(out.weeks, columns, save, team, "games won", [&](const SavedWeek& s) {
            return static_cast<double>(teamFigures(s.league, t).gamesWon());
        });
        compareFigure(out.weeks, columns, save, team, "series with handicap", [&](const SavedWeek& s) {
            return static_cast<double>(teamFigures(s.league, t).seriesWithHandicap());
        });
    }
    for (int t = 0; t <= lastTeam; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) {
            const std::string& name =
                lg.bowlerName[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot)];
            // A slot without a name in the league's own column is an empty place on the team and
            // gets no rows.
            if (trimBlanks(name).empty()) continue;
            const auto who = [&] { return person(name); };
            compareFigure(out.weeks, columns, save, who, "handicap", [&](const SavedWeek& s) {
                return static_cast<double>(bowlerFigures(s.league, t, slot).handicapUsed());
            });
            compareFigure(out.weeks, columns, save, who, "series with handicap", [&](const SavedWeek& s) {
                const ConstSlotFigures f = bowlerFigures(s.league, t, slot);
                // The sum is compared, so a different score given to an absent bowler shows up as
                // well as a different handicap.
                return static_cast<double>(f.series()) + f.handicapSeries();
            });
        }
    }
    const int subs = std::clamp<int>(static_cast<int>(lg.subCount), 0, maxSubNumber);
    for (int s = 1; s <= subs; ++s) {
        const auto who = [&] { return person(lg.subName[static_cast<std::size_t>(s)]) + " (sub)"; };
        compareFigure(out.weeks, columns, save, who, "handicap", [&](const SavedWeek& w) {
            return static_cast<double>(subFigures(w.league, s).handicap());
        });
    }
    // The week's highs come from the week entry kept with the save, not from the league. Name and
    // score are compared as one text, so a new holder with the same score counts as a change.
    const auto high = [&](const char* what, auto pick) {
        compareFigure(
            out.weeks, columns, save, [] { return std::string(); }, std::string("week's ") + what,
            [&](const SavedWeek& w) {
                const auto [name, score] = pick(w.lastWeek);
                return highText(name, score);
            });
    };
    high("high game with handicap", [](const WeekEntry& w) {
        return std::pair<std::string, double>(w.weekHighHcpGameName, w.weekHighHcpGame);
    });
    high("high series with handicap", [](const WeekEntry& w) {
        return std::pair<std::string, double>(w.weekHighHcpSeriesName, w.weekHighHcpSeries);
    });
    high("most pins over average, game", [](const WeekEntry& w) {
        return std::pair<std::string, double>(w.weekOverAverageName, w.weekOverAverage);
    });
    high("most pins over average, series", [](const WeekEntry& w) {
        return std::pair<std::string, double>(w.weekOverSeriesName, w.weekOverSeries);
    });
}

// groupNames and listNames are indexed by the kind values of the high-game groups and lists, so
// their order must follow those enums.
constexpr const char* groupNames[] = {"teams'", "bowlers'", "women's"};
constexpr const char* listNames[] = {"scratch game", "handicap game", "scratch series", "handicap series"};
constexpr const char* placeNames[] = {"first", "second", "third", "fourth", "fifth", "sixth"};

}  // namespace

WhatIfComparison compareColumns(const std::vector<WhatIfColumn>& columns) {
    WhatIfComparison out;
    // Everything below takes the first column and its last save, so an empty input ends here with
    // an empty comparison.
    if (columns.empty() || columns[0].season.saves.empty()) return out;
    const std::size_t saves = columns[0].season.saves.size();
    const League& last = columns[0].season.saves.back().league;
    out.league = person(last.leagueName);
    out.lastWeek = columns[0].season.saves.back().file;

    std::vector<StandingFigures> finals;
    // Each column needs at least one save here, as the last one is its final standing.
    for (const WhatIfColumn& c : columns) finals.push_back(standingFigures(c.season.saves.back().league));
    for (const TeamStanding& s : finals[0].standings) {
        TeamStandings row{person(s.team), {}};
        for (const StandingFigures& f : finals) {
            // A team not found in a column keeps place 0, which the page's chart leaves as a gap.
            StandingPlace p;
            for (std::size_t i = 0; i < f.standings.size(); ++i) {
                if (f.standings[i].team != s.team) continue;
                // Places count from 1: a team at index 2 in the league's column and index 0 under
                // a set gets places 3 and 1.
                p = {static_cast<int>(i) + 1, f.standings[i].won, f.standings[i].totalPins};
                break;
            }
            row.columns.push_back(p);
        }
        out.standings.push_back(std::move(row));
    }

    for (std::size_t save = 0; save < saves; ++save) {
        // Saves are paired by index alone. If one column has more or fewer of them, the pairs
        // would not be the same weeks, so the loop ends on its first pass and no week is compared.
        if (std::any_of(columns.begin(), columns.end(),
                        [&](const WhatIfColumn& c) { return c.season.saves.size() != saves; }))
            break;
        weekChanges(out, columns, save);
    }

    // The lists as the standing sheet shows them, entry by entry.
    for (std::size_t g = 0; g < finals[0].highGames.size(); ++g) {
        const HighGroup& group = finals[0].highGames[g];
        for (std::size_t l = 0; l < group.lists.size(); ++l) {
            for (std::size_t p = 0; p < 3; ++p) {
                ChangedFigure f{out.lastWeek.empty() ? "" : weekLabel(out.lastWeek),
                                std::string(groupNames[static_cast<int>(group.kind)]) + " " +
                                    listNames[static_cast<int>(group.lists[l].kind)],
                                placeNames[p],
                                {}};
                for (const StandingFigures& fig : finals) {
                    // Groups and lists are matched by position with the first column's. A column
                    // that lacks one shows "(none)", which keeps one text for every column.
                    const bool there = g < fig.highGames.size() && l < fig.highGames[g].lists.size();
                    f.columns.push_back(there ? highText(fig.highGames[g].lists[l].places[p].name,
                                                         fig.highGames[g].lists[l].places[p].score)
                                              : "(none)");
                }
                addIfChanged(out.highGames, std::move(f));
            }
        }
    }

    // A league of two teams gets only first and second place.
    const std::size_t prizes = std::min<std::size_t>(3, finals[0].standings.size());
    for (std::size_t p = 0; p < prizes; ++p) {
        ChangedFigure f{"", std::string(placeNames[p]) + " place", "", {}};
        for (const StandingFigures& fig : finals) {
            f.columns.push_back(p < fig.standings.size() ? person(fig.standings[p].team) : "");
        }
        // Prize places are added even when the same team holds them in every column, unlike the
        // high games, which go through addIfChanged.
        out.prizePlaces.push_back(std::move(f));
    }
    return out;
}

}  // namespace veltro
