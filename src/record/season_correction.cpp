/*
 * Works out what a season would have been had one typed week been entered differently, and puts
 * that result in the record and the week files. seasonBaseline replays the events as they stand
 * and keeps the books before each week and at each save; replayCorrection replays them with the
 * corrected week and compares the two at each later save. workOutFiles must then run before
 * writeCorrection, which backs up and writes just the files it listed. The correction is committed
 * as pending before a week file is touched, so finishPendingCorrections can complete one that was
 * interrupted.
 */
#include "record/season_correction.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "books/policies.h"
#include "league/data_file.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "platform/calendar.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/league_folder.h"
#include "platform/season_database.h"
#include "platform/shown_text.h"
#include "record/begin_from_files.h"
#include "record/file_hash.h"
#include "record/record_store.h"
#include "record/schedule_store.h"
#include "record/season_record.h"

namespace veltro {
namespace {

// A NaN figure stands for no value and reads "nothing", so a line can say "nothing -> 152".
std::string shown(double v) {
    if (std::isnan(v)) return "nothing";
    return figureText(v);
}

// Names can carry trailing spaces; they are dropped after conversion to UTF-8. A name of spaces
// alone comes back empty, which highEntryText relies on to recognise an unused entry.
std::string person(const std::string& cp437) {
    std::string name = cp437ToUtf8(cp437);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// NaN is unequal even to itself, so two missing figures need their own test or they would be
// listed as a change at every save.
bool differs(double was, double now) {
    return !(was == now || (std::isnan(was) && std::isnan(now)));
}

// Whether any of the four figures the list shows of a bowler changed: only then is the name needed.
template <class Figures>
bool anyDiffers(const Figures& x, const Figures& y) {
    return differs(x.average(), y.average()) || differs(x.handicap(), y.handicap()) ||
           differs(x.grandTotal(), y.grandTotal()) || differs(x.gamesBowled(), y.gamesBowled());
}

// Teams are indexed from 0 but shown from 1: index 0 reads "team 1".
std::string teamLabel(const League& lg, int t) {
    return "team " + std::to_string(t + 1) + " " + person(lg.teamName[static_cast<std::size_t>(t)]);
}

// Adds a line only when the figure moved, so callers can pass every figure without testing it
// first. The test matches differs: two NaN values count as unchanged.
void changed(std::vector<std::string>& out, const std::string& week, const std::string& who,
             const std::string& figure, double was, double now) {
    if (was == now || (std::isnan(was) && std::isnan(now))) return;
    out.push_back(week + ": " + who + " " + figure + " " + shown(was) + " -> " + shown(now));
}

// The order is fixed by the entry numbering: highEntryLabel picks a name by group % 4, so moving
// one here would mislabel the entries.
constexpr const char* highListNames[] = {"team scratch game", "team handicap game", "team scratch series",
                                         "team handicap series"};
constexpr const char* placeNames[] = {"first", "second", "third"};

// Entries count from 1, three places to a list and four lists to a block: team, then men or all
// bowlers, then women. Entry 17 gives group 16 / 3 = 5, list 5 % 4 = 1 and place 16 % 3 = 1, so a
// mixed league reads "high games, men's handicap game, second".
std::string highEntryLabel(const League& lg, int entry) {
    const int group = (entry - 1) / 3;
    const int list = group % 4;
    std::string who = group < 4 ? "" : group < 8 ? (isMixed(lg) ? "men's " : "bowlers' ") : "women's ";
    std::string name = highListNames[list];
    // Drops the five characters of "team ", so every name in highListNames has to begin with that
    // word.
    if (group >= 4) name = name.substr(5);  // "scratch game" ...
    return "high games, " + who + name + ", " + placeNames[(entry - 1) % 3];
}

// An entry is unused only when it has neither a name nor a score; a score without a name is still
// shown.
std::string highEntryText(const League& lg, int entry) {
    const std::string name = person(lg.highName[static_cast<std::size_t>(entry)]);
    const int score = lg.highScore[static_cast<std::size_t>(entry)];
    if (name.empty() && score == 0) return "(none)";
    return name + " " + std::to_string(score);
}

// Each team's place in the standings, ordered as the standing sheet orders them (the same exchange
// sort, on the teams' indexes instead of copies of their names).
std::vector<int> places(const League& lg) {
    // The stored team number is clamped before it sizes the vectors, so a value out of range
    // cannot index past the league's arrays.
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    std::vector<int> order(static_cast<std::size_t>(lastTeam) + 1);
    std::vector<long double> key(order.size());
    for (int t = 0; t <= lastTeam; ++t) {
        order[static_cast<std::size_t>(t)] = t;
        const ConstTeamFigures f = teamFigures(lg, t);
        // Games won and pins are folded into one number, with pins deciding between teams level on
        // games: 30 won with 41250 pins gives 3041250, ahead of 30 won with 41000 at 3041000.
        key[static_cast<std::size_t>(t)] = static_cast<long double>(f.gamesWon()) * 100000 + f.grandTotal();
    }
    // Tied teams do not keep their index order under this sort. Keys 1, 1, 2 swap the first and
    // last, leaving teams 2, 1, 0, so team index 1 is placed above index 0. A stable sort would
    // give other places than the sheet for the same books.
    for (int b = 0; b < lastTeam; ++b) {
        for (int c = b + 1; c <= lastTeam; ++c) {
            const auto x = static_cast<std::size_t>(b);
            const auto y = static_cast<std::size_t>(c);
            if (key[x] < key[y]) {
                std::swap(order[x], order[y]);
                std::swap(key[x], key[y]);
            }
        }
    }
    // Turns the order inside out, from team by place to place by team: order {2, 0, 1} becomes
    // place {2, 3, 1}.
    std::vector<int> place(order.size(), 0);
    for (std::size_t p = 0; p < order.size(); ++p)
        place[static_cast<std::size_t>(order[p])] = static_cast<int>(p) + 1;
    return place;
}

// What differs between the season as it stood and as corrected, at one week file.
void listDifferences(const League& a, const WeekEntry& p, const ReplayState& now, const std::string& week,
                     std::vector<std::string>& out) {
    // The corrected league sets the number of teams and bowlers compared, and its names are the
    // ones printed, even for figures that come from the earlier books.
    const League& b = now.league;
    const int lastTeam = std::clamp<int>(b.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(b.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        const ConstTeamFigures x = teamFigures(a, t);
        const ConstTeamFigures y = teamFigures(b, t);
        changed(out, week, teamLabel(b, t), "games won", x.gamesWon(), y.gamesWon());
        changed(out, week, teamLabel(b, t), "pins", x.grandTotal(), y.grandTotal());
    }
    const std::vector<int> placeWas = places(a);
    const std::vector<int> placeNow = places(b);
    for (int t = 0; t <= lastTeam; ++t) {
        const auto at = static_cast<std::size_t>(t);
        // placeWas is sized by the earlier league's own last team and may be shorter; a team it
        // does not hold gets no place line. placeNow needs no test, being sized by the same clamp
        // as lastTeam.
        if (at < placeWas.size()) changed(out, week, teamLabel(b, t), "place", placeWas[at], placeNow[at]);
    }
    for (int t = 0; t <= lastTeam; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) {
            const ConstSlotFigures x = bowlerFigures(a, t, slot);
            const ConstSlotFigures y = bowlerFigures(b, t, slot);
            if (!anyDiffers(x, y)) continue;
            const std::string who =
                person(b.bowlerName[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot)]);
            changed(out, week, who, "average", x.average(), y.average());
            changed(out, week, who, "handicap", x.handicap(), y.handicap());
            changed(out, week, who, "pins", x.grandTotal(), y.grandTotal());
            changed(out, week, who, "games", x.gamesBowled(), y.gamesBowled());
        }
    }
    // The larger of the two counts is used, so a substitute who is in only one of the two seasons
    // is still compared.
    const int subs = std::clamp<int>(static_cast<int>(std::max(a.subCount, b.subCount)), 0, maxSubNumber);
    for (int s = 1; s <= subs; ++s) {
        const ConstBowlerFigures x = subFigures(a, s);
        const ConstBowlerFigures y = subFigures(b, s);
        if (!anyDiffers(x, y)) continue;
        const std::string who = person(b.subName[static_cast<std::size_t>(s)]) + " (sub)";
        changed(out, week, who, "average", x.average(), y.average());
        changed(out, week, who, "handicap", x.handicap(), y.handicap());
        changed(out, week, who, "pins", x.grandTotal(), y.grandTotal());
        changed(out, week, who, "games", x.gamesBowled(), y.gamesBowled());
    }
    const WeekEntry& q = now.lastWeek;
    // Holder and score are compared together: the same score passing to another bowler is a
    // change, and both names are printed.
    const auto high = [&](const std::string& what, const std::string& n1, double v1, const std::string& n2,
                          double v2) {
        if (n1 == n2 && v1 == v2) return;
        out.push_back(week + ": week's " + what + " " + person(n1) + " " + shown(v1) + " -> " + person(n2) +
                      " " + shown(v2));
    };
    high("high game with handicap", p.weekHighHcpGameName, p.weekHighHcpGame, q.weekHighHcpGameName,
         q.weekHighHcpGame);
    high("high series with handicap", p.weekHighHcpSeriesName, p.weekHighHcpSeries, q.weekHighHcpSeriesName,
         q.weekHighHcpSeries);
    high("most pins over average, game", p.weekOverAverageName, p.weekOverAverage, q.weekOverAverageName,
         q.weekOverAverage);
    high("most pins over average, series", p.weekOverSeriesName, p.weekOverSeries, q.weekOverSeriesName,
         q.weekOverSeries);
    // The women's lists are shown only in a mixed league.
    const int lastEntry = isMixed(b) ? highEntries : 24;
    // Entries 1 to 24 fill groups 0 to 7, the team lists and the men's or bowlers' lists; the
    // women's begin at 25, where (25 - 1) / 3 = 8.
    for (int n = 1; n <= lastEntry; ++n) {
        const auto at = static_cast<std::size_t>(n);
        // The same name and score read the same: only an entry that changed is written out.
        if (a.highName[at] == b.highName[at] && a.highScore[at] == b.highScore[at]) continue;
        const std::string x = highEntryText(a, n);
        const std::string y = highEntryText(b, n);
        // The stored names may differ only in trailing spaces, which person removes, so the
        // finished texts are compared once more before a line is added.
        if (x != y) out.push_back(week + ": " + highEntryLabel(b, n) + " " + x + " -> " + y);
    }
}

// A blind score is held as a negative game: -140 reads "blind 140".
std::string gameText(single g) {
    return g < 0 ? "blind " + shown(-g) : shown(g);
}

// The corrected week's own rows as typed and as corrected.
void listTypedDifferences(const WeekEvent& was, const WeekEvent& now, const std::string& week,
                          std::vector<std::string>& out) {
    // Sheets and rows are paired by position, not by name, so the corrected week has to keep the
    // typed order. A sheet or row beyond the shorter of the two is not listed.
    for (std::size_t n = 0; n < now.sheets.size() && n < was.sheets.size(); ++n) {
        const TypedSheet& x = was.sheets[n];
        const TypedSheet& y = now.sheets[n];
        for (std::size_t r = 0; r < y.rows.size() && r < x.rows.size(); ++r) {
            const std::string who = person(y.rows[r].name);
            for (std::size_t g = 0; g < 3; ++g) {
                if (x.rows[r].games[g] == y.rows[r].games[g]) continue;
                out.push_back(week + ": " + who + " game " + std::to_string(g + 1) + " " +
                              gameText(x.rows[r].games[g]) + " -> " + gameText(y.rows[r].games[g]));
            }
            changed(out, week, who, "handicap used", x.rows[r].handicapUsed, y.rows[r].handicapUsed);
        }
    }
}

std::string standingText(const TeamStanding& s) {
    return person(s.team) + " won " + shown(s.won) + ", pins " + shown(s.totalPins);
}

// The first half's final standings as they stood and as corrected, place by place, and its winner.
void listFirstHalfDifferences(const std::optional<std::vector<TeamStanding>>& was,
                              const std::optional<std::vector<TeamStanding>>& now,
                              std::vector<std::string>& out) {
    // A half that has no standings is treated as an empty list, so each place on the other side is
    // listed against "(none)".
    const std::vector<TeamStanding> none;
    const std::vector<TeamStanding>& a = was ? *was : none;
    const std::vector<TeamStanding>& b = now ? *now : none;
    const auto text = [](const std::vector<TeamStanding>& v, std::size_t p) {
        return p < v.size() ? standingText(v[p]) : std::string("(none)");
    };
    // The winner is the first row. The line is left out when either side has no standings, as
    // there is then no change from one winner to another to tell.
    if (!a.empty() && !b.empty() && a.front().team != b.front().team) {
        out.push_back("first half winner " + person(a.front().team) + " -> " + person(b.front().team));
    }
    for (std::size_t p = 0; p < std::max(a.size(), b.size()); ++p) {
        const std::string x = text(a, p);
        const std::string y = text(b, p);
        if (x != y) out.push_back("first half, place " + std::to_string(p + 1) + ": " + x + " -> " + y);
    }
}

// Games lost and the average count here although standingText shows neither. A difference in those
// alone adds no line to the changes but still makes replayCorrection hand over the new standings
// to be written.
bool sameStandings(const std::optional<std::vector<TeamStanding>>& a,
                   const std::optional<std::vector<TeamStanding>>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (std::size_t p = 0; p < a->size(); ++p) {
        const TeamStanding& x = (*a)[p];
        const TeamStanding& y = (*b)[p];
        if (x.team != y.team || x.won != y.won || x.lost != y.lost || x.totalPins != y.totalPins ||
            x.average != y.average)
            return false;
    }
    return true;
}

// Takes the stamp off a backup's name, so that the copy of the record can carry the same one. With
// name "w7.x" and kept "w7.x.S", the four characters and the separator are skipped and "S" is
// left. A kept name of another shape falls back to the current record time.
std::string stampOf(const std::string& kept, const std::string& name) {
    if (kept.size() > name.size() + 1 && kept.starts_with(name)) return kept.substr(name.size() + 1);
    return recordTime();
}

}  // namespace

// Only the last dot counts: "week.7.dat" becomes "week.7", and a name without a dot is kept whole.
std::string weekLabel(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

namespace {

// The typed week each save holds: the last week typed into the books it wrote, carried over a load of
// the record's own save, and lost at a set-up or a file taken as it stood.
struct SavedWeeks {
    std::map<std::int64_t, std::int64_t> weekOfSave;  // save event -> week event (0: none)
    std::map<std::string, std::int64_t> lastSave;     // file -> its last save (0: taken as it stood)
    std::vector<std::string> order;                   // files in the order first saved
};

// One pass in event order, with current holding the week that a save made at that moment would
// contain. The events must be in the order they happened, since each save takes whatever current
// is then.
SavedWeeks savedWeeks(const std::vector<SeasonEvent>& events) {
    SavedWeeks out;
    std::int64_t current = 0;
    for (const SeasonEvent& e : events) {
        if (std::holds_alternative<WeekEvent>(e.data)) {
            // A week that was not closed sets current to 0, so a save made after it does not offer
            // that week for correction, nor the one before it.
            current = std::get<WeekEvent>(e.data).closed ? e.id : 0;
        } else if (const auto* load = std::get_if<LoadEvent>(&e.data)) {
            const auto found = out.weekOfSave.find(load->fromEvent);
            // A load that does not come from a save already seen gives 0: what those books hold
            // cannot be traced to a typed week.
            current = found != out.weekOfSave.end() ? found->second : 0;
        } else if (std::holds_alternative<SetupEvent>(e.data)) {
            current = 0;
        } else if (const auto* taken = std::get_if<FileTakenEvent>(&e.data)) {
            current = 0;
            out.lastSave[taken->file] = 0;
        } else if (const auto* save = std::get_if<SaveEvent>(&e.data)) {
            out.weekOfSave[e.id] = current;
            // lastSave is tested before it is updated, so a file saved again moves its last save
            // on without being listed twice.
            if (!out.lastSave.contains(save->file)) out.order.push_back(save->file);
            out.lastSave[save->file] = e.id;
        }
    }
    return out;
}

}  // namespace

// Each refusal fills why and returns before the week is copied in, so a caller has to look at why
// first. The tests run from an unknown file, to one taken as it stood, to one whose last save
// holds no typed week.
CorrectableWeek weekToCorrect(const std::vector<SeasonEvent>& events, const std::string& file) {
    CorrectableWeek found;
    found.file = file;
    const SavedWeeks saved = savedWeeks(events);
    const auto last = saved.lastSave.find(file);
    if (last == saved.lastSave.end()) {
        found.why = shownPath(file) + " is not a week in the season record";
        return found;
    }
    if (last->second == 0) {
        found.why = file +
                    " was taken from the league's files when the season record began: its games were never "
                    "kept, only its season totals, so it cannot be corrected";
        return found;
    }
    // The lookup cannot fail: savedWeeks enters every save in weekOfSave in the same step that
    // makes it a file's last save, and 0 has been turned away above.
    found.event = saved.weekOfSave.at(last->second);
    if (found.event == 0) {
        found.why = file +
                    " holds no week typed since the season record began (the set-up, or a week file taken "
                    "from the folder), so it has no games to correct";
        return found;
    }
    for (const SeasonEvent& e : events) {
        if (e.id == found.event) found.week = std::get<WeekEvent>(e.data);
    }
    return found;
}

// Applies the two conditions on which weekToCorrect refuses a known file, so each name returned
// here is one it accepts for the same events.
std::vector<std::string> correctableFiles(const std::vector<SeasonEvent>& events) {
    const SavedWeeks saved = savedWeeks(events);
    std::vector<std::string> out;
    for (const std::string& file : saved.order) {
        const std::int64_t last = saved.lastSave.at(file);
        if (last != 0 && saved.weekOfSave.at(last) != 0) out.push_back(file);
    }
    return out;
}

// Carries a correction into a later week. A value equal to what the sheet showed from the old
// books is taken as accepted and becomes what the corrected books show; any other was typed by
// choice and stays. With 30 shown before and 32 now, a row that used 30 gets 32, while one that
// used 25 keeps 25. The typed week itself is not altered.
WeekEvent followingWeek(const League& was, const League& now, const WeekEvent& typed,
                        const LeaguePolicies& policies) {
    WeekEvent w = typed;
    const int bowlers = std::clamp<int>(now.bowlersPerTeam, 0, maxSlot);
    for (TypedSheet& sheet : w.sheets) {
        if (sheet.team < 0 || sheet.team > maxTeamIndex) continue;
        for (TypedRow& row : sheet.rows) {
            if (row.slot < 1 || row.slot > maxSlot) continue;
            // An absent bowler's row brought no handicap either way; a vacant place's handicap is the
            // policy's, and so is an absentee's that the policy gives none, whatever the bowler's.
            if (row.games[0] == 0 && row.games[1] == 0 && row.games[2] == 0) continue;
            if (row.mark == RowMark::vacant) continue;
            const bool policysHandicap = row.mark == RowMark::absent && !policies.absenteeHandicap;
            single shownWas = 0;
            single shownNow = 0;
            // The sheet asks for the handicap only of a row that shows none and has no average; one
            // typed because it was asked gives way where the corrected season shows one.
            bool askedWas = false;
            bool askedNow = false;
            // Slots up to the league's bowlers per team are the regular bowlers; a higher slot is
            // a substitute's, whose figures are found by row.sub instead.
            if (row.slot <= bowlers) {
                shownWas = bowlerFigures(was, sheet.team, row.slot).handicapUsed();
                shownNow = bowlerFigures(now, sheet.team, row.slot).handicapUsed();
                askedWas = shownWas <= 0 && bowlerFigures(was, sheet.team, row.slot).average() == 0;
                askedNow = shownNow <= 0 && bowlerFigures(now, sheet.team, row.slot).average() == 0;
                // An absentee's score worked from his average follows the corrected average, where the
                // row holds the score the policy gave the average as it stood.
                if (row.mark == RowMark::absent) {
                    const auto scoreWas =
                        absenteeScore(policies, bowlerFigures(was, sheet.team, row.slot).average());
                    const auto scoreNow =
                        absenteeScore(policies, bowlerFigures(now, sheet.team, row.slot).average());
                    // All three games must be the negated policy score for the row to count as
                    // worked out. If the old average gave 150, a row of -150, -150, -150 follows
                    // to the new score, but one differing game keeps the whole row as typed.
                    const bool asGiven =
                        scoreWas && std::all_of(row.games.begin(), row.games.end(), [&](single g) {
                            return g == -static_cast<single>(*scoreWas);
                        });
                    if (asGiven && scoreNow) row.games.fill(-static_cast<single>(*scoreNow));
                }
            } else {
                // A substitute first entered on this sheet has no figures before it in either
                // season, so there is nothing for his row to follow.
                const bool isNew = std::any_of(sheet.newSubs.begin(), sheet.newSubs.end(),
                                               [&](const NewSub& n) { return n.sub == row.sub; });
                if (isNew || row.sub < 1 || row.sub > maxSubNumber) continue;
                const ConstBowlerFigures x = subFigures(was, row.sub);
                const ConstBowlerFigures y = subFigures(now, row.sub);
                shownWas = x.handicapUsed();
                shownNow = y.handicapUsed();
                askedWas = shownWas <= 0 && x.average() == 0;
                askedNow = shownNow <= 0 && y.average() == 0;
                if (row.average == x.average()) row.average = y.average();
            }
            // This skip comes after the absentee's games were reworked above: the policy's
            // handicap stays put, but the score must still follow the average.
            if (policysHandicap) continue;
            // The second case is a handicap typed because the sheet showed none. With 0 shown and
            // no average before, a typed 25 gives way to 28 once the corrected books show 28,
            // though 25 never equalled the figure shown.
            if (row.handicapUsed == shownWas || (askedWas && !askedNow)) row.handicapUsed = shownNow;
        }
    }
    return w;
}

namespace {

// The weeks each bowler (team, name as on the sheet) was given the absentee score, as the sheet
// counts them for the league's limit.
using AbsentWeeks = std::map<std::pair<int, std::string>, int>;

// The set makes a bowler count once a week however many absent rows he has in it, as the limit is
// in weeks and not rows.
void countAbsences(AbsentWeeks& counted, const WeekEvent& w) {
    std::set<std::pair<int, std::string>> inWeek;
    for (const TypedSheet& sheet : w.sheets) {
        for (const TypedRow& row : sheet.rows) {
            if (row.mark == RowMark::absent) inWeek.insert({sheet.team, row.name});
        }
    }
    for (const auto& who : inWeek) ++counted[who];
}

// A later week's absentees held against the league's limit as the corrected season counts them: one
// now past it is given what the sheet gives past it (the vacancy score, or nothing: three zeros).
void holdToTheLimit(WeekEvent& w, const AbsentWeeks& counted, const League& lg, const LeaguePolicies& p) {
    // A limit of zero or less means the league sets none, and every absentee row is left alone.
    if (p.absenteeWeeks <= 0) return;
    for (TypedSheet& sheet : w.sheets) {
        for (TypedRow& row : sheet.rows) {
            if (row.mark != RowMark::absent || row.slot < 1 || row.slot > maxSlot) continue;
            const auto found = counted.find({sheet.team, row.name});
            // The count covers the weeks before this one. With a limit of 3, a bowler with 2
            // counted keeps the absentee score, and one with 3 already counted is past it.
            const int weeks = found == counted.end() ? 0 : found->second;
            if (weeks < p.absenteeWeeks) continue;
            const MarkedRow given =
                markedRow(lg, p, RowMark::absent, bowlerFigures(lg, sheet.team, row.slot), weeks);
            row.mark = given.mark;
            // A score given by the policy is stored negated, the same form gameText reads as a
            // blind; a row left with no mark gets plain zeros.
            row.games.fill(given.mark == RowMark::none ? 0 : static_cast<single>(-given.score));
            row.handicapUsed = given.mark == RowMark::none ? 0 : given.handicapUsed;
        }
    }
}

}  // namespace

// Nothing here depends on which week is corrected, so one baseline can serve several tries at a
// correction over the same events.
SeasonBaseline seasonBaseline(const std::vector<SeasonEvent>& events) {
    SeasonBaseline b;
    ReplayState st;
    for (const SeasonEvent& e : events) {
        // The copy must be taken before the event is replayed: followingWeek needs the books as
        // they were when the sheet was filled in. The copy at a save, below, is taken afterwards.
        if (std::holds_alternative<WeekEvent>(e.data)) b.beforeWeek[e.id] = st.league;
        replayEvent(st, e);
        if (std::holds_alternative<SaveEvent>(e.data)) b.atSave[e.id] = {st.league, st.lastWeek};
    }
    b.files = std::move(st.files);
    b.firstHalf = std::move(st.firstHalf);
    return b;
}

// Runs in two stages. Up to the target the events are replayed unchanged; from there each later
// week is adapted to the corrected books, and each save is compared with the baseline, which must
// come from the same events. Week files are left to workOutFiles.
CorrectionReplay replayCorrection(const std::vector<SeasonEvent>& events, const SeasonBaseline& baseline,
                                  std::int64_t target, const WeekEvent& corrected,
                                  const LeaguePolicies& policies) {
    CorrectionReplay out;
    ReplayState& now = out.after;
    bool split = false;
    // Gathered beforehand because a save has to know whether a later load will read it back, and
    // only those saves need their bytes during the replay.
    std::set<std::int64_t> loaded;
    for (const SeasonEvent& e : events) {
        if (const auto* load = std::get_if<LoadEvent>(&e.data); load != nullptr && load->fromEvent != 0) {
            loaded.insert(load->fromEvent);
        }
    }
    AbsentWeeks absences;
    for (const SeasonEvent& e : events) {
        if (!split) {
            if (e.id != target) {
                replayEvent(now, e);
                if (const auto* w = std::get_if<WeekEvent>(&e.data)) countAbsences(absences, *w);
                continue;
            }
            split = true;
            // The event supplies its place in the season and corrected supplies the sheets. The
            // absences are then counted from the corrected rows, so that the limit in later weeks
            // follows them.
            replayWeekEvent(now, e, corrected);
            countAbsences(absences, corrected);
            if (const auto* typed = std::get_if<WeekEvent>(&e.data)) {
                // Named after the file the week went into.
                listTypedDifferences(*typed, corrected, weekLabel(e.weekFile), out.changes);
            }
            continue;
        }
        const auto* w = std::get_if<WeekEvent>(&e.data);
        // The end iterator stands both for an event that is not a week and for a week the baseline
        // lacks, so past the next test w is known not to be null.
        const auto was = w != nullptr ? baseline.beforeWeek.find(e.id) : baseline.beforeWeek.end();
        if (was != baseline.beforeWeek.end()) {
            WeekEvent follows = followingWeek(was->second, now.league, *w, policies);
            // The limit is applied before this week is counted; the other way round, a bowler
            // would be held to it one week early. Counting the adapted rows also leaves out a row
            // that has lost its absent mark.
            holdToTheLimit(follows, absences, now.league, policies);
            countAbsences(absences, follows);
            // Only a week whose sheets really changed goes into following, since writeCorrection
            // records a correction for each entry there.
            if (!(follows.sheets == w->sheets)) {
                replayWeekEvent(now, e, follows);
                out.following[e.id] = std::move(follows);
            } else {
                replayEvent(now, e);
            }
        } else if (const auto* save = std::get_if<SaveEvent>(&e.data);
                   save != nullptr && !loaded.contains(e.id)) {
            // A save no later load reads: its bytes wait until the files are written.
            replayChanges(now, e);
            // A later save of the same file replaces this copy, so bytes are worked out once for
            // the file's final state and not at every save.
            out.booksAt[save->file] = now.league;
        } else {
            replayEvent(now, e);
            // This save has put its own bytes in the replay's files. Books left over from an
            // earlier save of the same file would make workOutFiles overwrite them with older
            // ones.
            if (save != nullptr) out.booksAt.erase(save->file);
        }
        if (const auto* save = std::get_if<SaveEvent>(&e.data)) {
            const auto at = baseline.atSave.find(e.id);
            if (at != baseline.atSave.end()) {
                listDifferences(at->second.league, at->second.lastWeek, now, weekLabel(save->file),
                                out.changes);
            }
            out.written.insert(save->file);
        }
    }
    if (!sameStandings(baseline.firstHalf, now.firstHalf)) {
        listFirstHalfDifferences(baseline.firstHalf, now.firstHalf, out.changes);
        out.firstHalf = now.firstHalf;
    }
    return out;
}

// Clears its results first, so it can be run again on the same replay. Books still waiting are
// turned into bytes before the comparison with the baseline.
void workOutFiles(CorrectionReplay& replay, const SeasonBaseline& baseline) {
    replay.files.clear();
    replay.before.clear();
    for (const std::string& file : replay.written) {
        const auto books = replay.booksAt.find(file);
        if (books != replay.booksAt.end()) replay.after.files[file] = leagueFileBytes(books->second);
        const auto a = baseline.files.find(file);
        const std::string& b = replay.after.files[file];
        // A file whose bytes come out the same is dropped, and so is neither backed up nor
        // rewritten.
        if (a != baseline.files.end() && a->second == b) continue;
        // The hash is left blank here; writeCorrection works it out just before the correction is
        // recorded.
        replay.files.push_back({file, "", b});
        replay.before[file] = a != baseline.files.end() ? a->second : std::string();
    }
}

// Does the whole work in one call, at the price of replaying the season twice. A caller trying
// several corrections can keep one baseline and use the other overload.
CorrectionReplay replayCorrection(const std::vector<SeasonEvent>& events, std::int64_t target,
                                  const WeekEvent& corrected, const LeaguePolicies& policies) {
    const SeasonBaseline baseline = seasonBaseline(events);
    CorrectionReplay replay = replayCorrection(events, baseline, target, corrected, policies);
    workOutFiles(replay, baseline);
    return replay;
}

// Printouts are matched by the date that begins their names, read from the corrected bytes of each
// changed file, so workOutFiles must have run.
std::vector<OutOfDatePrintouts> outOfDatePrintouts(const std::filesystem::path& folder,
                                                   const CorrectionReplay& replay) {
    std::vector<OutOfDatePrintouts> out;
    const auto today = localToday();
    for (const CorrectedFile& f : replay.files) {
        League lg;
        try {
            readLeagueBytes(lg, f.bytes);
        } catch (const DeviceFailure&) {
            // Bytes that cannot be read as a league give no date; that file is passed over and the
            // other weeks are still reported.
            continue;
        }
        // A week without a date bowled was printed under the day it was printed: not known here.
        const auto day = readDate(lg.dateBowled, today);
        if (!day) continue;
        OutOfDatePrintouts week{f.file, {}};
        for (const std::string& name : printoutsBeginning(folder, isoDate(*day) + " "))
            week.names.push_back("printouts/" + name);
        if (!week.names.empty()) out.push_back(std::move(week));
    }
    return out;
}

std::vector<std::string> outOfDateLines(const std::vector<OutOfDatePrintouts>& printouts,
                                        const std::string& lead) {
    std::vector<std::string> lines;
    for (const OutOfDatePrintouts& week : printouts) {
        for (const std::string& name : week.names) lines.push_back(lead + name);
    }
    return lines;
}

// The order protects the old season: backups first, then the record in one transaction, then the
// week files, and last the mark that it is finished. A stop after the commit leaves a pending
// correction whose file contents are in the record.
void writeCorrection(const std::filesystem::path& folder, FileStore& files, std::int64_t target,
                     const WeekEvent& corrected, const CorrectionReplay& replay) {
    const std::unique_ptr<SeasonDatabase> record = writableSeasonRecord(folder, WhenMissing::fail);
    SeasonDatabase& db = *record;
    // Each week file it replaces kept as a save keeps it, the record as it stood beside the first.
    std::string stamp;
    for (const CorrectedFile& f : replay.files) {
        const std::string kept = files.backUpFile(f.file);
        if (stamp.empty() && !kept.empty()) stamp = stampOf(kept, f.file);
    }
    // With no stamp, no week file was backed up, and the record is not copied either.
    if (!stamp.empty()) {
        const std::filesystem::path dir = folder / std::string(backupFolderName);
        const std::string base = std::string(seasonRecordName) + "." + stamp;
        std::filesystem::path to = dir / base;
        // A name already in use is never overwritten: the copy tries the plain name, then "-2",
        // "-3" and so on.
        for (int n = 2; fileFacts(to); ++n) to = dir / (base + "-" + std::to_string(n));
        db.backUpTo(to);
    }
    SeasonEvent e;
    e.kind = "correction";
    e.made = recordTime();
    e.pending = true;
    e.weekFile = weekFileOf(db, target);
    std::vector<CorrectedFile> toWrite = replay.files;
    for (CorrectedFile& f : toWrite) f.sha256 = sha256Hex(f.bytes);
    e.data = CorrectionEvent{target, corrected, toWrite, 0};
    {
        // The correction, the later weeks that follow from it and the first half's standings go in
        // together or not at all; half of them would make a later replay disagree with the files.
        Transaction t(db);
        writeEvent(db, e);
        // The main event is written first because each part refers to it by e.id. The parts carry
        // no files: those belong to the main event, which finishes them all.
        for (const auto& [week, follows] : replay.following) {
            SeasonEvent part = e;
            part.data = CorrectionEvent{week, follows, {}, e.id};
            part.weekFile = weekFileOf(db, week);
            writeEvent(db, part);
        }
        if (replay.firstHalf) writeFirstHalf(db, *replay.firstHalf);
        t.commit();
    }
    std::vector<WrittenFile> written;
    try {
        for (const CorrectedFile& f : toWrite) {
            files.saveFile(f.file, f.bytes);
            const auto facts = fileFacts(folder / f.file);
            written.push_back(
                {f.file, f.sha256, static_cast<std::int64_t>(f.bytes.size()), facts ? facts->modified : 0});
        }
    } catch (const DeviceFailure& f) {
        // The record has the correction: it is made, and the files it could not write now wait for it.
        CorrectionWaiting waiting(f.number, f.what(), f.place);
        waiting.reason = f.reason;
        throw waiting;
    }
    // Reached only when every file has been saved; a failed save throws above and leaves the
    // correction pending.
    finishCorrection(db, e.id, written);
}

// Completes corrections that were committed but not marked finished, using the file contents kept
// in the record, and returns a sentence on each for the user. A folder without a record has
// nothing to complete.
std::vector<std::string> finishPendingCorrections(const std::filesystem::path& folder, FileStore& files) {
    std::vector<std::string> said;
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return said;
    const std::unique_ptr<SeasonDatabase> record = writableSeasonRecord(folder, WhenMissing::fail);
    SeasonDatabase& db = *record;
    for (const PendingCorrection& p : pendingCorrections(db)) {
        std::vector<WrittenFile> written;
        int finished = 0;
        for (const CorrectedFile& f : p.files) {
            std::string bytes;
            try {
                bytes = files.readFile(f.file);
            } catch (const DeviceFailure&) {
            }
            // An unreadable file leaves bytes empty, so its hash does not match that of a written
            // week file and it is saved again. A file that already matches is left untouched.
            if (sha256Hex(bytes) != f.sha256) {
                // A failure here is not caught: it leaves before finishCorrection, so the
                // correction stays pending for another run.
                files.saveFile(f.file, f.bytes);
                ++finished;
            }
            const auto facts = fileFacts(folder / f.file);
            written.push_back(
                {f.file, f.sha256, static_cast<std::int64_t>(f.bytes.size()), facts ? facts->modified : 0});
        }
        finishCorrection(db, p.event, written);
        const std::string names =
            p.files.size() == 1 ? p.files.front().file : std::to_string(p.files.size()) + " week files";
        // None rewritten means every file had reached the folder and only the finishing mark was
        // lacking, so the user is told it was already written.
        said.push_back(finished == 0
                           ? "The correction of " + names + " was written before the program stopped."
                           : "The correction of " + names + " was cut short: it is finished now.");
    }
    return said;
}

}  // namespace veltro
