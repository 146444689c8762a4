/*
 * Replays a season's recorded events to rebuild the books at each save, either as they were or
 * under a rule set. The plain replay must come first: it keeps the league as it stood before each
 * week, and the replay under a set needs those books to work out how the week's sheets would have
 * been typed. WhatIfReplay carries one ReplayState through all the events, copies the books at
 * each save and counts absences, vacancies and byes while the set is in force. weekFileBytes turns
 * the copies into week files.
 */
#include "whatif/what_if_replay.h"

#include <algorithm>
#include <set>
#include <utility>

#include "books/policies.h"
#include "books/weekly_computation.h"
#include "league/data_file.h"
#include "league/rules.h"
#include "record/replay.h"
#include "record/season_correction.h"

namespace veltro {
namespace {

// These are the events after which run lays the set's rules over the league again. Another kind of
// event that replaces the league would have to be added here.
bool loadsBooks(const SeasonEvent& e) {
    return std::holds_alternative<SetupEvent>(e.data) || std::holds_alternative<FileTakenEvent>(e.data) ||
           std::holds_alternative<LoadEvent>(e.data);
}

// Every handicap worked again from the averages, after the handicap rule changed under the books.
void rehandicap(League& lg) {
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    const auto again = [&](BowlerFigures f) {
        // An average of 0 means there is nothing to work a handicap from, so it gives 0 and not
        // the handicap of a bowler averaging 0.
        const single h = isScratch(lg) || f.average() == 0 ? 0 : handicapFromAverage(lg, f.average());
        // BowlerFigures is a view into the league, so writing through this copy changes the books.
        f.handicapUsed() = h;
        f.handicap() = h;
    };
    for (int t = 0; t <= lastTeam; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) again(bowlerFigures(lg, t, slot));
    }
    const int subs = std::clamp<int>(static_cast<int>(lg.subCount), 0, maxSubNumber);
    for (int s = 1; s <= subs; ++s) again(subFigures(lg, s));
}

bool allBlind(const TypedRow& row) {
    // A blind score is held as a negative number, so one game of 0 or more means the row was
    // bowled.
    return std::all_of(row.games.begin(), row.games.end(), [](single g) { return g < 0; });
}

bool absenteeRulesDiffer(const LeaguePolicies& a, const LeaguePolicies& b) {
    return a.absentee != b.absentee || a.absenteeValue != b.absenteeValue ||
           a.absenteeHandicap != b.absenteeHandicap || a.absenteeWeeks != b.absenteeWeeks;
}
bool vacancyRulesDiffer(const LeaguePolicies& a, const LeaguePolicies& b) {
    return a.vacancy != b.vacancy || a.vacancyScore != b.vacancyScore ||
           a.vacancyHandicap != b.vacancyHandicap;
}

// The pairs of the week in which one team bowled and the other did not: a bye.
int byesOf(const League& lg) {
    int byes = 0;
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    // Lanes go in pairs 0 and 1, 2 and 3. With lastTeam 6 the pairs start at 0, 2 and 4, and the
    // seventh lane has no partner to compare.
    for (int lane = 0; lane + 1 <= lastTeam; lane += 2) {
        const int a = lg.laneTeam[static_cast<std::size_t>(lane)];
        const int b = lg.laneTeam[static_cast<std::size_t>(lane) + 1];
        if (a < 0 || a > maxTeamIndex || b < 0 || b > maxTeamIndex) continue;
        // Counts only when exactly one of the two series is 0; a pair in which neither team bowled
        // is no bye.
        if ((teamFigures(lg, a).seriesScratch() == 0) != (teamFigures(lg, b).seriesScratch() == 0)) ++byes;
    }
    return byes;
}

// One object serves one run, as its state and result are moved out at the end. Without a set it is
// the plain replay; with one, own_ must be given too, because asTyped reads it, and both must
// outlive the run.
class WhatIfReplay {
public:
    WhatIfReplay(const ReplayedSeason* own, const RuleSet* set, const LeaguePolicies& policies)
        : own_(own), set_(set), policies_(policies) {
        if (set_ != nullptr) under_ = policiesUnder(policies_, *set_);
    }

    ReplayedSeason run(const std::vector<SeasonEvent>& events, std::int64_t from) {
        // With from 0 the set is in force from the start, and its rules go in as soon as an event
        // loads the books. Otherwise it waits for the week event with that id.
        active_ = set_ != nullptr && from == 0;
        // Only a save a later load reads needs its bytes while the season is replayed.
        std::set<std::int64_t> loaded;
        for (const SeasonEvent& e : events) {
            if (const auto* load = std::get_if<LoadEvent>(&e.data); load != nullptr && load->fromEvent != 0)
                loaded.insert(load->fromEvent);
        }
        for (const SeasonEvent& e : events) {
            const auto* week = std::get_if<WeekEvent>(&e.data);
            if (week != nullptr) {
                if (set_ != nullptr && e.id == from) {
                    active_ = true;
                    // The rules change before the week is replayed, so that week is already worked
                    // with the new handicaps.
                    if (applyRules(st_.league, *set_)) rehandicap(st_.league);
                }
                // Copied before the event is replayed, and only in the plain run, where asTyped
                // later looks it up by event id.
                if (own_ == nullptr) out_.beforeWeek[e.id] = st_.league;
            }
            if (const auto* save = std::get_if<SaveEvent>(&e.data)) {
                // The books as the file is written, before what the screens left beside it.
                out_.saves.push_back({save->file, st_.league, st_.lastWeek});
                if (loaded.contains(e.id)) {
                    replayEvent(st_, e);
                } else {
                    replayChanges(st_, e);
                }
                continue;
            }
            if (week != nullptr && active_) {
                replayWeekEvent(st_, e, asTyped(e.id, *week));
                // Counted after the week is replayed, when the league holds that week's series.
                out_.byes += byesOf(st_.league);
            } else {
                replayEvent(st_, e);
            }
            // A league read in keeps its own rules in its bytes: the set's go over them again.
            if (active_ && loadsBooks(e) && applyRules(st_.league, *set_)) rehandicap(st_.league);
        }
        out_.files = std::move(st_.files);
        return std::move(out_);
    }

private:
    // The week's sheets as they would have been typed under the set.
    WeekEvent asTyped(std::int64_t id, const WeekEvent& typed) {
        const League& now = st_.league;
        const auto was = own_->beforeWeek.find(id);
        // followingWeek gets the books the sheets were typed against and the books as they now
        // stand. If the plain replay has no books for this week, the sheets stay as typed.
        WeekEvent w =
            was != own_->beforeWeek.end() ? followingWeek(was->second, now, typed, policies_) : typed;
        const bool absentee = absenteeRulesDiffer(policies_, under_);
        const bool vacancy = vacancyRulesDiffer(policies_, under_);
        const int bowlers = std::clamp<int>(now.bowlersPerTeam, 0, maxSlot);
        for (TypedSheet& sheet : w.sheets) {
            if (sheet.team < 0 || sheet.team > maxTeamIndex) continue;
            for (TypedRow& row : sheet.rows) {
                if (row.slot < 1 || row.slot > bowlers) continue;
                // Without an absentee rule the sheet takes an absent bowler's blind score as typed.
                const bool absent =
                    row.mark == RowMark::absent ||
                    (row.mark == RowMark::none && policies_.absentee == AbsenteeRule::none && allBlind(row));
                const bool vacant = row.mark == RowMark::vacant;
                // Counted before the test below, so the totals include rows whose score the set
                // leaves alone.
                if (absent) ++out_.absences;
                if (vacant) ++out_.vacancies;
                // An absent row is worked again when either rule differs, a vacant one only when
                // the vacancy rule does. A set that changes only the bye rule passes over both.
                if (!(absent && (absentee || vacancy)) && !(vacant && vacancy)) continue;
                // Keyed by team and name, not by slot, so the count stays with a bowler who moves
                // within the team.
                const std::pair<int, std::string> who{sheet.team, row.name};
                // The count holds the earlier weeks given as absent: 0 at the first absence, 1 at
                // the second. It starts at 0 for a new name.
                const MarkedRow given =
                    markedRow(now, under_, absent ? RowMark::absent : RowMark::vacant,
                              bowlerFigures(now, sheet.team, row.slot), absent ? weeksAbsent_[who] : 0);
                if (given.mark == RowMark::none) {
                    // The set gives nothing: the score stands as a blind score typed.
                    row.mark = RowMark::none;
                    continue;
                }
                // Stored negative, as a blind score is: a given score of 140 becomes -140 in every
                // game.
                row.games.fill(static_cast<single>(-given.score));
                row.handicapUsed = given.handicapUsed;
                row.mark = given.mark;
                // The mark that comes back may differ from the one asked for, and only a week
                // given as absent adds to the count.
                if (given.mark == RowMark::absent) ++weeksAbsent_[who];
            }
        }
        // Touched only when the bye rule differs. An earn rule with byeLess 10 sets 10, and any
        // other rule empties the value.
        if (under_.bye != policies_.bye || under_.byeLess != policies_.byeLess) {
            w.byeEarnLess = under_.bye == ByeRule::earn ? std::optional<int>(under_.byeLess) : std::nullopt;
        }
        return w;
    }

    const ReplayedSeason* own_;
    const RuleSet* set_;
    LeaguePolicies policies_;
    // The league's own policies with the set's over them; policies_ stays as the league has it, so
    // that the two can be compared.
    LeaguePolicies under_;
    bool active_ = false;
    ReplayState st_;
    ReplayedSeason out_;
    std::map<std::pair<int, std::string>, int> weeksAbsent_;
};

}  // namespace

std::map<std::string, std::string> weekFileBytes(const ReplayedSeason& season) {
    std::map<std::string, std::string> out = season.files;
    // Written over the files of the replay in the order of the saves, so a file saved twice ends
    // with the books of its last save.
    for (const SavedWeek& save : season.saves) out[save.file] = leagueFileBytes(save.league);
    return out;
}

ReplayedSeason replaySeason(const std::vector<SeasonEvent>& events) {
    return WhatIfReplay(nullptr, nullptr, {}).run(events, 0);
}

// own must be the plain replay of these same events, since its books are found by event id. from
// is 0 for the whole season or the id of a week event.
ReplayedSeason replaySeason(const std::vector<SeasonEvent>& events, const ReplayedSeason& own,
                            const RuleSet& set, const LeaguePolicies& policies, std::int64_t from) {
    return WhatIfReplay(&own, &set, policies).run(events, from);
}

}  // namespace veltro
