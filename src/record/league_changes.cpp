/*
 * Works out which figures differ between two League values and puts such a list back onto a
 * League, either plainly or by the rules for replayed books. It all hangs on one traversal,
 * eachFigurePair, which visits the figures in a fixed order and hands a callback the member's
 * name, its indexes and both values. Recording and placing both go through it, so a list made by
 * changesBetween lies in the order of the walk and can be placed in a single pass. The lookups at
 * the end give a figure a reader's name and tell whether a week file keeps it.
 */
#include "record/league_changes.h"

#include <array>
#include <cstring>
#include <set>
#include <utility>

namespace veltro {
namespace {

// Text is compared by content and numbers by their bytes. With == a 0 changed to -0 would go
// unrecorded, and an unchanged NaN would be recorded as a change.
template <class T>
bool sameBits(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, std::string>) {
        return a == b;
    } else {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

// Calls f(item, i, j, k, a's figure, b's figure) for every figure of the two leagues in member order.
template <class A, class B, class F>
void eachFigurePair(A& a, B& b, F&& f) {
    // Indexes a member does not have go out as -1, the default in FigureChange, so sameIndexes can
    // compare all three without knowing how many the member has.
    const auto one = [&](const char* item, auto& x, auto& y) { f(item, -1, -1, -1, x, y); };
    // The bounds come from the first league alone, so both must hold containers of the same size.
    const auto list = [&](const char* item, auto& xs, auto& ys) {
        for (std::size_t i = 0; i < xs.size(); ++i) f(item, static_cast<int>(i), -1, -1, xs[i], ys[i]);
    };
    const auto table = [&](const char* item, auto& xs, auto& ys) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            for (std::size_t j = 0; j < xs[i].size(); ++j) {
                f(item, static_cast<int>(i), static_cast<int>(j), -1, xs[i][j], ys[i][j]);
            }
        }
    };
    // The names given here are stored as the item of each recorded change, and a change is placed
    // only where name and indexes match. A name altered here would leave older rows of the record
    // without a figure to land on.
    one("leagueName", a.leagueName, b.leagueName);
    one("leaguePresident", a.leaguePresident, b.leaguePresident);
    one("leagueSecretary", a.leagueSecretary, b.leagueSecretary);
    one("association", a.association, b.association);
    one("dateBowled", a.dateBowled, b.dateBowled);
    one("handicapPercent", a.handicapPercent, b.handicapPercent);
    one("handicapBase", a.handicapBase, b.handicapBase);
    one("lastTeam", a.lastTeam, b.lastTeam);
    one("bowlersPerTeam", a.bowlersPerTeam, b.bowlersPerTeam);
    one("subCount", a.subCount, b.subCount);
    one("pointsPerGame", a.pointsPerGame, b.pointsPerGame);
    one("pointsForSeries", a.pointsForSeries, b.pointsForSeries);
    one("averagePeriodOn", a.averagePeriodOn, b.averagePeriodOn);
    one("mixedLeague", a.mixedLeague, b.mixedLeague);
    one("averagePeriodGames", a.averagePeriodGames, b.averagePeriodGames);
    one("scratchLeague", a.scratchLeague, b.scratchLeague);
    one("teamHandicapSupplied", a.teamHandicapSupplied, b.teamHandicapSupplied);
    one("pageEject", a.pageEject, b.pageEject);
    list("teamName", a.teamName, b.teamName);
    table("bowlerName", a.bowlerName, b.bowlerName);
    // The indexes are team, slot and figure, and slot 0 is the team's own row: ("sheet", 3, 2, 5)
    // is the average in slot 2 of team index 3, while ("sheet", 3, 0, 7) is that team's games won.
    for (std::size_t t = 0; t < a.sheet.size(); ++t) {
        for (std::size_t s = 0; s < a.sheet[t].size(); ++s) {
            for (std::size_t n = 0; n < a.sheet[t][s].size(); ++n) {
                f("sheet", static_cast<int>(t), static_cast<int>(s), static_cast<int>(n), a.sheet[t][s][n],
                  b.sheet[t][s][n]);
            }
        }
    }
    table("teamExtra", a.teamExtra, b.teamExtra);
    list("subName", a.subName, b.subName);
    table("subSheet", a.subSheet, b.subSheet);
    list("highName", a.highName, b.highName);
    list("highScore", a.highScore, b.highScore);
    list("laneTeam", a.laneTeam, b.laneTeam);
    list("weekSubCount", a.weekSubCount, b.weekSubCount);
    list("weekSubNumber", a.weekSubNumber, b.weekSubNumber);
}

bool sameIndexes(const FigureChange& c, int i, int j, int k) {
    return c.i == i && c.j == j && c.k == k;
}

// Indexed by the last index of a sheet figure in a bowler's row. An empty entry means the figure
// has no name, which the record stores as NULL.
constexpr std::array<const char*, 13> slotFigureNames = {
    "handicap used", "game1", "game2",           "game3", "series",       "average", "games",
    "handicap",      "pins",  "handicap series", "",      "average mode", "sex"};
// The same last index read in a team's row, slot 0, where the numbers mean other things: 7 is a
// handicap for a bowler but games won for a team.
constexpr std::array<const char*, 13> teamFigureNames = {
    "", "pins", "scratch series", "series with handicap", "game1", "game2", "game3", "games won", "", "", "",
    "", ""};
constexpr std::array<const char*, 7> teamExtraNames = {
    "", "handicap game1", "handicap game2", "handicap game3", "handicap series", "", "games bowled"};
// A sub's figures end with sex at 9 and average mode at 10, while a bowler's row has average mode
// at 11 and sex at 12; isAmount and reachesWeekFile depend on both layouts.
constexpr std::array<const char*, 11> subFigureNames = {"handicap used", "game1",   "game2",       "game3",
                                                        "series",        "average", "games",       "handicap",
                                                        "pins",          "sex",     "average mode"};

}  // namespace

FigureChanges changesBetween(const League& before, const League& after) {
    FigureChanges out;
    eachFigurePair(before, after, [&](const char* item, int i, int j, int k, const auto& x, const auto& y) {
        if (sameBits(x, y)) return;
        FigureChange c;
        c.item = item;
        c.i = i;
        c.j = j;
        c.k = k;
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) {
            c.isText = true;
            c.beforeText = x;
            c.afterText = y;
        } else {
            // Numbers of every member type share the double fields here; placing a change casts
            // back to the member's own type.
            c.before = static_cast<double>(x);
            c.after = static_cast<double>(y);
        }
        out.push_back(std::move(c));
    });
    return out;
}

void applyChanges(League& lg, const FigureChanges& changes) {
    if (changes.empty()) return;
    // The cursor moves on only when the figure at hand matches the change it points to. Given
    // teamName 2 followed by leagueName, the walk passes leagueName first, places teamName 2, then
    // stops at leagueName, which falls to the loop below.
    std::size_t next = 0;
    // Both lists run in member order, so one walk over the League places every change.
    eachFigurePair(lg, lg, [&](const char* item, int i, int j, int k, auto& x, auto&) {
        // A loop and not a single test, so that several changes of one figure in a row are all
        // taken and the last one stands.
        while (next < changes.size()) {
            const FigureChange& c = changes[next];
            if (c.item != item || !sameIndexes(c, i, j, k)) return;
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) {
                if (c.isText) x = c.afterText;
            } else {
                if (!c.isText) x = static_cast<std::decay_t<decltype(x)>>(c.after);
            }
            ++next;
        }
    });
    // A list not in member order (typed by hand into the database) is placed one change at a time.
    for (; next < changes.size(); ++next) {
        const FigureChange& c = changes[next];
        // A whole walk for one change: slow, but independent of order, and a name or index that
        // matches nothing leaves the books untouched.
        eachFigurePair(lg, lg, [&](const char* item, int i, int j, int k, auto& x, auto&) {
            if (c.item != item || !sameIndexes(c, i, j, k)) return;
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) {
                if (c.isText) x = c.afterText;
            } else {
                if (!c.isText) x = static_cast<std::decay_t<decltype(x)>>(c.after);
            }
        });
    }
}

namespace {

// An amount can be adjusted by the difference a change made; a code (a sex, an average mode), an
// index or a rule cannot.
bool isAmount(const FigureChange& c) {
    if (c.isText) return false;
    // 11 and 12 are the average mode and the sex in a bowler's row.
    if (c.item == "sheet") return c.k != 11 && c.k != 12;
    if (c.item == "teamExtra") return true;
    // For a sub the sex and the average mode are 9 and 10.
    if (c.item == "subSheet") return c.j != 9 && c.j != 10;
    return false;
}

// The people a change by hand renamed: a newcomer in a leaver's place, whose figures are the
// newcomer's as typed, not the leaver's moved by a difference.
struct Renamed {
    std::set<std::pair<int, int>> bowlers;  // team, slot
    std::set<int> subs;
    bool covers(const FigureChange& c) const {
        if (c.item == "sheet") return bowlers.contains({c.i, c.j});
        if (c.item == "subSheet") return subs.contains(c.i);
        return false;
    }
};

// Collected from the whole list before anything is placed, because sub names come after the
// bowlers' sheets in member order and a list need not be in order at all. Any changed name counts,
// a corrected spelling included.
Renamed renamedIn(const FigureChanges& changes) {
    Renamed r;
    for (const FigureChange& c : changes) {
        if (c.item == "bowlerName") r.bowlers.insert({c.i, c.j});
        if (c.item == "subName") r.subs.insert(c.i);
    }
    return r;
}

// What happens depends on the value the books hold now. For a change by hand from 450 to 460:
// books at 450 become 460; books the replay brought to 470 become 480 if the figure is an amount
// of a person not renamed, and 460 otherwise. Beside the arithmetic, 470 would stay.
template <class T>
void placeRecorded(T& x, const FigureChange& c, ChangeKind kind, const Renamed& renamed) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!c.isText) return;
        if (x == c.beforeText || kind != ChangeKind::besideTheArithmetic) x = c.afterText;
    } else {
        if (c.isText) return;
        // Cast to the member's type first, so that the bits compared are those the figure had when
        // it was recorded.
        const T before = static_cast<T>(c.before);
        if (sameBits(x, before)) {
            x = static_cast<T>(c.after);
        } else if (kind == ChangeKind::byHand) {
            if (isAmount(c) && !renamed.covers(c)) {
                // The difference and the sum are worked in long double and rounded to the member's
                // type once, at the end.
                x = static_cast<T>(static_cast<long double>(x) +
                                   (static_cast<long double>(c.after) - c.before));
            } else {
                x = static_cast<T>(c.after);
            }
        }
    }
}

}  // namespace

void applyRecordedChanges(League& lg, const FigureChanges& changes, ChangeKind kind) {
    if (changes.empty()) return;
    // Only a change by hand is ever moved by a difference, so only then do the renamed places
    // matter.
    const Renamed renamed = kind == ChangeKind::byHand ? renamedIn(changes) : Renamed{};
    std::size_t next = 0;
    eachFigurePair(lg, lg, [&](const char* item, int i, int j, int k, auto& x, auto&) {
        while (next < changes.size()) {
            const FigureChange& c = changes[next];
            if (c.item != item || !sameIndexes(c, i, j, k)) return;
            placeRecorded(x, c, kind, renamed);
            ++next;
        }
    });
    // Starts at the first change not yet placed. Placing one twice would add its difference a
    // second time.
    for (; next < changes.size(); ++next) {
        const FigureChange& c = changes[next];
        eachFigurePair(lg, lg, [&](const char* item, int i, int j, int k, auto& x, auto&) {
            if (c.item == item && sameIndexes(c, i, j, k)) placeRecorded(x, c, kind, renamed);
        });
    }
}

// An index outside the table gives an empty name, so a row typed into the database with a wild
// index does no harm here.
std::string figureName(const FigureChange& c) {
    const auto at = [](const auto& names, int n) -> std::string {
        return n >= 0 && static_cast<std::size_t>(n) < names.size() ? names[static_cast<std::size_t>(n)] : "";
    };
    if (c.item == "sheet") return c.j == 0 ? at(teamFigureNames, c.k) : at(slotFigureNames, c.k);
    if (c.item == "teamExtra") return at(teamExtraNames, c.j);
    if (c.item == "subSheet") return at(subFigureNames, c.j);
    return "";
}

bool reachesWeekFile(const FigureChange& c) {
    if (c.i < 0) return true;  // the rules and the league's names
    if (c.item == "teamName" || c.item == "subName" || c.item == "highName" || c.item == "highScore") {
        // Teams count from index 0, while subs and high games count from 1 and leave entry 0
        // unused.
        return c.i > 0 || c.item == "teamName";
    }
    if (c.item == "bowlerName") return c.j >= 1 && c.j <= 5;
    if (c.item == "sheet") {
        // Of a team's row only the pins and the games won are kept.
        if (c.j == 0) return c.k == 1 || c.k == 7;
        // Average, games, pins, average mode and sex; the week's own games, series and handicaps
        // are not kept.
        return c.j <= 5 && (c.k == 5 || c.k == 6 || c.k == 8 || c.k == 11 || c.k == 12);
    }
    if (c.item == "teamExtra") return c.j == 6;
    // The same five figures for a sub, at the sub's own indexes.
    if (c.item == "subSheet") return c.i > 0 && (c.j == 5 || c.j == 6 || c.j == 8 || c.j == 9 || c.j == 10);
    return false;
}

}  // namespace veltro
