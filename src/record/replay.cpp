/*
 * Rebuilds the books by applying a season's events, in order, to one ReplayState. replayEvent runs
 * an event's own arithmetic through replayData, which picks the load, refresh, week or save step
 * by the event's type, and then places the changes the event kept on top. Order matters: a load by
 * event number finds only bytes that an earlier save or taken file left in savedBytes, and the
 * working sub count passes from one refresh or week to the next. withCorrections has to go over
 * the list beforehand if corrections are to count.
 */
#include "record/replay.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "books/average_period.h"
#include "books/corrections.h"
#include "books/halves.h"
#include "books/policies.h"
#include "books/weekly_computation.h"
#include "league/data_file.h"
#include "league/numbers.h"

namespace veltro {

// Only the league is reset. The working sub count, the first half's standings and the bytes
// already saved stay, so a load in mid season does not lose them.
void loadBytes(ReplayState& st, const std::string& bytes) {
    st.league = League{};
    // An item the reader refuses is passed over, as the error recovery's Skip would.
    readLeagueBytes(st.league, bytes, [](int, const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const DeviceFailure&) {
            return false;
        }
    });
}

void replayRefresh(ReplayState& st, const RefreshEvent& e) {
    League& lg = st.league;
    // A team of 0 or more picks a roster row by slot; a negative team picks a listed substitute by
    // number. Team -1 with sub 3 answers for substitute 3. An answer outside the ranges is passed
    // over.
    for (const Answer& a : e.answers) {
        if (a.team >= 0 && a.team <= maxTeamIndex && a.slot >= 1 && a.slot <= maxSlot) {
            const SlotFigures row = bowlerFigures(lg, a.team, a.slot);
            row.sex() = a.sex;
            row.averageMode() = a.averageMode;
            // The event's average counts only with the keep mode; in the other modes the books'
            // own average goes into refreshForWeek as it stands.
            if (a.averageMode == averageModeCode::keep) row.average() = a.average;
        } else if (a.team < 0 && a.sub >= 1 && a.sub <= maxSubNumber) {
            const BowlerFigures sub = subFigures(lg, a.sub);
            sub.sex() = a.sex;
            sub.averageMode() = a.averageMode;
            if (a.averageMode == averageModeCode::keep) sub.average() = a.average;
        }
    }
    WeekEntry week;
    week.workingSubCount = st.workingSubCount;
    refreshForWeek(lg, week, {});
    st.workingSubCount = week.workingSubCount;
}

void replayWeek(ReplayState& st, const WeekEvent& w) {
    League& lg = st.league;
    lg.dateBowled = w.dateBowled;
    // Stops at the shorter of the two lists, so lanes the event does not name keep the team they
    // had.
    for (std::size_t lane = 0; lane < w.lanes.size() && lane < lg.laneTeam.size(); ++lane) {
        lg.laneTeam[lane] = w.lanes[lane];
    }
    // Last week's games of every listed substitute, so that only this week's are credited.
    const int listed = std::clamp<int>(toInt16(lg.subCount), 0, maxSubNumber);
    for (int s = 1; s <= listed; ++s) {
        for (single& game : subFigures(lg, s).games()) game = 0;
    }
    WeekEntry week;
    // The count starts at the larger of the two: with 12 kept from the refresh and 10 in the
    // books, the week starts at 12.
    week.workingSubCount = std::max(st.workingSubCount, lg.subCount);

    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    // Each sheet is placed, totalled and processed before the next one is touched, because
    // weekSubNumber and the current team fields of the entry are shared by all teams.
    for (const TypedSheet& sheet : w.sheets) {
        const int t = sheet.team;
        if (t < 0 || t > maxTeamIndex) continue;
        // The rows the team had last time still hold that week's games.
        const int last = std::min(bowlers + toInt16(lg.weekSubCount[t]), maxSlot);
        // Uses last week's sub count, so it must run before weekSubCount is replaced below. With 5
        // bowlers and 2 subs last week, rows 1 to 7 are cleared, even if only one sub bowls now.
        for (int slot = 1; slot <= last; ++slot) {
            for (single& game : bowlerFigures(lg, t, slot).games()) game = 0;
        }
        lg.weekSubCount[t] = sheet.weekSubs;
        for (const NewSub& n : sheet.newSubs) {
            if (n.sub < 1 || n.sub > maxSubNumber) continue;
            lg.subName[n.sub] = n.name;
            lg.subSheet[n.sub] = n.entry;
        }
        for (const TypedRow& row : sheet.rows) {
            if (row.slot < 1 || row.slot > maxSlot) continue;
            const SlotFigures figures = bowlerFigures(lg, t, row.slot);
            // Rows past the regular bowlers are this week's subs: with 5 bowlers, slot 6 is sub 1
            // of the sheet. Only these take their name and average from the event; a regular
            // bowler's come from the books.
            if (row.slot > bowlers) {
                const int k = row.slot - bowlers;
                if (k < static_cast<int>(lg.weekSubNumber.size()))
                    lg.weekSubNumber[k] = static_cast<single>(row.sub);
                lg.bowlerName[t][row.slot] = row.name;
                figures.average() = row.average;
            }
            figures.handicapUsed() = row.handicapUsed;
            for (int g = 0; g < 3; ++g) figures.game(g + 1) = row.games[g];
            week.marks.row[t][row.slot] = row.mark;
            // A marked row's score is the first game without its sign: -150 gives 150 here, while
            // the row's game stays -150.
            if (row.mark != RowMark::none) week.marks.scoreOf[t][row.slot] = std::fabs(row.games[0]);
        }
        const TeamFigures team = teamFigures(lg, t);
        if (sheet.teamHandicaps) {
            for (int g = 0; g < 3; ++g) team.gameHandicap(g + 1) = (*sheet.teamHandicaps)[g];
            // Added in long double and narrowed once, so the partial sum is not rounded to single
            // on the way.
            team.handicapSeries() = toSingle(static_cast<long double>(team.gameHandicap(1)) +
                                             team.gameHandicap(2) + team.gameHandicap(3));
        } else {
            // Without typed team handicaps the old ones are cleared, or last week's would enter
            // this week's totals.
            for (single& handicap : team.gameHandicaps()) handicap = 0;
            team.handicapSeries() = 0;
        }
        const int lastSlot = std::clamp(sheet.lastSlot, 0, maxSlot);
        totalSheet(lg, t, lastSlot);
        week.currentLane = static_cast<int16>(sheet.lane);
        week.currentTeam = static_cast<int16>(t);
        week.lastSlot = static_cast<int16>(lastSlot);
        processTeamWeek(lg, week);
    }
    // The count can only rise here, so subs counted while the sheets were processed are not
    // dropped.
    week.workingSubCount = std::max(week.workingSubCount, w.workingSubCount);
    if (w.closed) {
        // The bye rule comes from the event and not from the folder's present policies, so
        // changing a policy later does not change how an old week replays.
        LeaguePolicies bye;
        if (w.byeEarnLess) {
            bye.bye = ByeRule::earn;
            bye.byeLess = *w.byeEarnLess;
        }
        closeWeekWithPolicies(lg, week, bye);
    }
    st.workingSubCount = week.workingSubCount;
    st.lastWeek = std::move(week);
}

// The branch is chosen by the event's type. A type with no branch, such as CorrectionEvent, leaves
// the state as it was.
void replayData(ReplayState& st, const SeasonEvent& e) {
    std::visit(
        [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, SetupEvent>) {
                // Only what the data file keeps comes from the set-up; the rest is its changes.
                loadBytes(st, leagueFileBytes(d.league));
            } else if constexpr (std::is_same_v<T, FileTakenEvent>) {
                loadBytes(st, d.bytes);
                // A taken file acts as a load and a save at once: its bytes become the books and
                // can be loaded again later by this event's number.
                st.files[d.file] = d.bytes;
                st.savedBytes[e.id] = d.bytes;
            } else if constexpr (std::is_same_v<T, LoadEvent>) {
                if (d.fromEvent != 0) {
                    const auto found = st.savedBytes.find(d.fromEvent);
                    loadBytes(st, found != st.savedBytes.end() ? found->second : std::string());
                } else {
                    loadBytes(st, d.bytes);
                }
            } else if constexpr (std::is_same_v<T, RefreshEvent>) {
                replayRefresh(st, d);
            } else if constexpr (std::is_same_v<T, WeekEvent>) {
                replayWeek(st, d);
            } else if constexpr (std::is_same_v<T, SaveEvent>) {
                std::string bytes = leagueFileBytes(st.league);
                // files keeps the latest bytes for each name, while savedBytes keeps every save,
                // so a load can go back to a save that was since overwritten.
                st.files[d.file] = bytes;
                st.savedBytes[e.id] = std::move(bytes);
            }
        },
        e.data);
}

// Picks the ChangeKind for applyRecordedChanges. "second-half" is not listed because replayEvent
// sends it to replayZeroing, which places its changes as byHand itself.
bool isChangeByHand(const std::string& kind) {
    return kind == "edit" || kind == "high-games" || kind == "zero-standings" || kind == "change-handicaps";
}

bool zeroesStandings(const std::string& kind) {
    return kind == "zero-standings" || kind == "second-half";
}

namespace {

bool isStandingsFigure(const FigureChange& c) {
    if (c.item == "sheet") return c.j == 0 && (c.k == 1 || c.k == 7);  // a team's pins and games won
    return c.item == "teamExtra" && c.j == 6;                          // a team's games bowled
}

// The standings zeroed as the secretary zeroed them: the first half kept as the screens keep it, and
// the zeroing done again, so that an earlier week corrected since leaves the second half starting at
// nothing. Whatever else the event changed is placed by hand as made.
void replayZeroing(ReplayState& st, const SeasonEvent& e) {
    // Taken before zeroStandings wipes the figures. The second-half week always replaces what was
    // kept; a plain zeroing keeps standings only if there are none yet, so a repeated one does not
    // overwrite the first half.
    if (standingsBegun(st.league) && (e.kind == "second-half" || !st.firstHalf)) {
        st.firstHalf = currentStandings(st.league);
    }
    zeroStandings(st.league);
    FigureChanges rest;
    for (const FigureChange& c : e.changes) {
        // The recorded standings changes are dropped because zeroStandings has done their work on
        // the figures as replayed now.
        if (!isStandingsFigure(c)) rest.push_back(c);
    }
    applyRecordedChanges(st.league, rest, ChangeKind::byHand);
}

}  // namespace

void replayEvent(ReplayState& st, const SeasonEvent& e) {
    replayData(st, e);
    if (zeroesStandings(e.kind)) {
        replayZeroing(st, e);
        // replayZeroing has already placed the event's other changes; going on would place them
        // twice.
        return;
    }
    applyRecordedChanges(st.league, e.changes,
                         isChangeByHand(e.kind) ? ChangeKind::byHand : ChangeKind::besideTheArithmetic);
}

void replayChanges(ReplayState& st, const SeasonEvent& e) {
    applyRecordedChanges(st.league, e.changes,
                         isChangeByHand(e.kind) ? ChangeKind::byHand : ChangeKind::besideTheArithmetic);
}

void replayWeekEvent(ReplayState& st, const SeasonEvent& e, const WeekEvent& week) {
    replayWeek(st, week);
    applyRecordedChanges(st.league, e.changes,
                         isChangeByHand(e.kind) ? ChangeKind::byHand : ChangeKind::besideTheArithmetic);
}

std::vector<SeasonEvent> withCorrections(std::vector<SeasonEvent> events) {
    // Later corrections overwrite earlier ones: if events 20 and 25 both correct week event 12,
    // the sheets of 25 stand. The pointers stay good because the second loop assigns only to
    // WeekEvent elements and the vector never changes size.
    std::map<std::int64_t, const WeekEvent*> latest;
    for (const SeasonEvent& e : events) {
        if (e.pending) continue;
        if (const auto* c = std::get_if<CorrectionEvent>(&e.data)) latest[c->weekEvent] = &c->week;
    }
    if (latest.empty()) return events;
    for (SeasonEvent& e : events) {
        if (!std::holds_alternative<WeekEvent>(e.data)) continue;
        const auto found = latest.find(e.id);
        // Only the data is replaced. The event keeps its number, kind and recorded changes, so
        // those changes are still placed after the corrected sheets.
        if (found != latest.end()) e.data = *found->second;
    }
    return events;
}

}  // namespace veltro
