/*
 * Keeps the lists of best results by offering the week's team and regular bowler results to the
 * groups they belong to. updateHighScores walks the candidates, placeGroups maps the four kinds of
 * result onto the groups' first entries, and placeHighScore compares one value with the three rows
 * of a group and moves, replaces or joins them. The order of candidates matters, since each one
 * meets the rows as the one before left them.
 */
#include "books/high_games.h"

#include <algorithm>
#include <array>

#include "books/derived_figures.h"
#include "league/numbers.h"

namespace veltro {
namespace {

// References into the league's two tables, so a write to an Entry changes the list itself.
struct Entry {
    std::string& name;
    int16& score;
};

void moveDown(Entry from, Entry to) {
    to.name = from.name;
    to.score = from.score;
}

void put(Entry e, const std::string& name, long double value) {
    e.name = name;
    e.score = toInt16(value);
}

// The four groups of one kind (team, men or women) in list order: scratch game, handicap game,
// scratch series, handicap series. Each visits its candidates in index order, games 1 to 3 in turn.
template <class Each>
void placeGroups(League& lg, int first, Each eachCandidate) {
    // Groups lie three entries apart: for the men, first is 13 and g gives 13, 16, 19 and 22.
    for (int g = 0; g < 4; ++g) {
        eachCandidate([&](long double value,
                          const std::string& name) { placeHighScore(lg, first + 3 * g, value, name); },
                      g);
    }
}

}  // namespace

// Johnson and Williams become "Johnso+Willia"; a name shorter than six characters goes in whole.
std::string joinNames(std::string_view a, std::string_view b) {
    std::string out(a.substr(0, 6));
    out += '+';
    out += b.substr(0, 6);
    return out;
}

void placeHighScore(League& lg, int first, long double value, const std::string& name) {
    if (first < 1 || first + 2 > highEntries) return;
    Entry e1{lg.highName[first], lg.highScore[first]};
    Entry e2{lg.highName[first + 1], lg.highScore[first + 1]};
    Entry e3{lg.highName[first + 2], lg.highScore[first + 2]};
    // Taken before any row moves, so the comparisons below all see the group as it was.
    const long double v1 = e1.score;
    const long double v2 = e2.score;
    const long double v3 = e3.score;
    const bool is1 = name == e1.name;
    const bool is2 = !is1 && name == e2.name;
    const bool is3 = !is1 && !is2 && name == e3.name;

    // The rows are tried in this order; the first whose condition holds decides.
    if (value < v3) return;
    if (value > v1) {
        if (is1) {
            e1.score = toInt16(value);
        } else if (is2) {
            // Rising from second place to first leaves the third place alone.
            moveDown(e1, e2);
            put(e1, name, value);
        } else {
            // Third place is filled before second is overwritten; the other way round the old
            // first would land in both. With 250, 240 and 230 listed, a newcomer's 260 leaves 260,
            // 250 and 240.
            moveDown(e2, e3);
            moveDown(e1, e2);
            put(e1, name, value);
        }
        return;
    }
    if (value == v1) {
        if (is1) return;
        // The second holder catching up goes on top and the former first moves to second with the
        // same score, so the two keep separate rows.
        if (is2) {
            moveDown(e1, e2);
            put(e1, name, value);
        } else {
            e1.name = joinNames(e1.name, name);
        }
        return;
    }
    if (value > v2) {  // and below the first
        // A holder of first place gains nothing from a lower result, so the name is not entered
        // again further down.
        if (is1) return;
        if (is2) {
            e2.score = toInt16(value);
        } else {
            moveDown(e2, e3);
            put(e2, name, value);
        }
        return;
    }
    if (value == v2) {
        if (!is1 && !is2) e2.name = joinNames(e2.name, name);
        return;
    }
    if (value > v3) {  // and below the second
        if (is1 || is2) return;
        if (is3) {
            e3.score = toInt16(value);
        } else {
            put(e3, name, value);
        }
        return;
    }
    if (value == v3 && !is1 && !is2 && !is3) e3.name = joinNames(e3.name, name);
}

void updateHighScores(League& lg) {
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);

    placeGroups(lg, highGroup::teamScratchGame, [&](auto place, int group) {
        for (int t = 0; t <= lastTeam; ++t) {
            const ConstTeamFigures team = teamFigures(lg, t);
            switch (group) {
                case 0:
                    for (single game : team.games()) place(game, lg.teamName[t]);
                    break;
                case 1:
                    for (int g = 1; g <= 3; ++g) place(teamGameWithHandicap(team, g), lg.teamName[t]);
                    break;
                case 2:
                    place(team.seriesScratch(), lg.teamName[t]);
                    break;
                default:
                    place(static_cast<long double>(team.seriesScratch()) + team.handicapSeries(),
                          lg.teamName[t]);
                    break;
            }
        }
    });

    // Each pair is the first entry of a sex's groups and the sex they leave out. Testing for the
    // excluded sex lets a person with neither code into both lists.
    for (const auto& sexGroups : {std::array<int, 2>{highGroup::menScratchGame, sexCode::female},
                                  std::array<int, 2>{highGroup::womenScratchGame, sexCode::male}}) {
        // Plain locals: clang 14 cannot capture a structured binding in a lambda.
        const int first = sexGroups[0];
        const int excludedSex = sexGroups[1];
        placeGroups(lg, first, [&](auto place, int group) {
            for (int t = 0; t <= lastTeam; ++t) {
                for (int slot = 1; slot <= bowlers; ++slot) {
                    const ConstSlotFigures row = bowlerFigures(lg, t, slot);
                    if (row.sex() == static_cast<single>(excludedSex)) continue;
                    const std::string& name = lg.bowlerName[t][slot];
                    const long double hcp = row.handicapUsed();
                    switch (group) {
                        case 0:
                            // A game held as a negative number falls below a third place of 0 or
                            // more and is turned away at once.
                            for (single game : row.games()) place(game, name);
                            break;
                        case 1:
                            for (single game : row.games()) place(static_cast<long double>(game) + hcp, name);
                            break;
                        case 2:
                            place(row.series(), name);
                            break;
                        default:
                            place(static_cast<long double>(row.series()) + row.handicapSeries(), name);
                            break;
                    }
                }
            }
        });
    }
}

}  // namespace veltro
