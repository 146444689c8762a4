/*
 * Turns a request for what-if rule sets into a text comparison, and a page when one is asked for.
 * whatIfRun gathers the sets from the options and then from the file of sets, checks the page's
 * name, reads events and policies from the record and finds the starting week; the first of these
 * steps to fail ends the run with a message. whatIfColumns then replays the season under the
 * league's own rules and once for each set. The league's column comes first because the sets'
 * replays read its books.
 */
#include "whatif/what_if_run.h"

#include "books/policies.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "league/text.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "platform/shown_text.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/replay.h"
#include "record/season_correction.h"
#include "record/season_record.h"
#include "whatif/what_if_page.h"
#include "whatif/what_if_text.h"

namespace veltro {
namespace {

// A file of rule sets is a few lines.
constexpr std::size_t setsFileMaxBytes = 64 * 1024;
constexpr std::size_t setsFileMaxLines = 1000;

RunOutcome refused(int status, const std::string& why) {
    return {status, "", "veltro5: " + why + "\n"};
}

// The league's own rules in the options' own words.
std::string ownRules(const League& lg, const LeaguePolicies& p) {
    // The percent is held as a fraction, so 0.8 comes out as 80. A scratch league shows --scratch
    // in place of both handicap options.
    std::string out =
        isScratch(lg)
            ? std::string("--scratch")
            : "--handicap=" + trimBlanks(plainNumber(static_cast<double>(lg.handicapPercent * 100))) +
                  " --handicap-base=" + std::to_string(lg.handicapBase);
    out += " --points-per-game=" + trimBlanks(plainNumber(lg.pointsPerGame)) +
           " --points-for-series=" + trimBlanks(plainNumber(lg.pointsForSeries));
    out += " --absentee=" + absenteeText(p) + " --vacancy=" + vacancyText(p) + " --bye=" + byeText(p);
    return out;
}

bool gives(const RuleSet& set, std::string_view prefix) {
    for (const auto& [name, value] : set.policies) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// The rules of the set that the season gave nothing to act on.
std::vector<std::string> idleRules(const RuleSet& set, const ReplayedSeason& s) {
    std::vector<std::string> out;
    // The counts cover only the weeks replayed under the set, so absences before the starting week
    // do not keep the rule off this list.
    if (gives(set, "absentee") && s.absences == 0) {
        out.push_back("--absentee: no bowler was absent in the weeks replayed, so it changes nothing");
    }
    // An absence also keeps the vacancy rule off the list: with 0 vacancies and 2 absences nothing
    // is reported for it.
    if (gives(set, "vacancy") && s.vacancies == 0 && s.absences == 0) {
        out.push_back("--vacancy: no place was vacant in the weeks replayed, so it changes nothing");
    }
    if (gives(set, "bye") && s.byes == 0) {
        out.push_back("--bye: no team had a bye in the weeks replayed, so it changes nothing");
    }
    return out;
}

// n counts from 0, so the first of two unnamed sets is "set 1". Named sets take up a number too:
// an unnamed set after a named one is "set 2".
std::string columnName(const RuleSet& set, std::size_t n, std::size_t sets) {
    if (!set.name.empty()) return set.name;
    return sets == 1 ? "what if" : "set " + std::to_string(n + 1);
}

}  // namespace

std::vector<WhatIfColumn> whatIfColumns(const std::vector<SeasonEvent>& events,
                                        const LeaguePolicies& policies, const std::vector<RuleSet>& sets,
                                        std::int64_t from) {
    std::vector<WhatIfColumn> columns;
    WhatIfColumn own{"league", "", {}, replaySeason(events)};
    if (!own.season.saves.empty()) {
        const League& last = own.season.saves.back().league;
        own.rules = ownRules(last, policies);
        for (const std::string& f : ruleFindings(last, policies)) own.findings.push_back("check-rules: " + f);
    }
    columns.push_back(std::move(own));
    for (std::size_t n = 0; n < sets.size(); ++n) {
        // The league's replay is looked up in columns[0] on each pass, not kept in a reference,
        // because push_back can move the elements to new storage.
        WhatIfColumn c{columnName(sets[n], n, sets.size()),
                       ruleSetText(sets[n]),
                       {},
                       replaySeason(events, columns[0].season, sets[n], policies, from)};
        if (!c.season.saves.empty()) {
            // The findings must judge the rules the set leaves in force, so they take the policies
            // as they stand under the set and the books its own replay saved last.
            const LeaguePolicies under = policiesUnder(policies, sets[n]);
            for (const std::string& f : ruleFindings(c.season.saves.back().league, under))
                c.findings.push_back("check-rules: " + f);
        }
        for (std::string& f : idleRules(sets[n], c.season)) c.findings.push_back(std::move(f));
        columns.push_back(std::move(c));
    }
    return columns;
}

RunOutcome whatIfRun(const WhatIfRequest& request, const std::filesystem::path& folder) {
    std::vector<RuleSet> sets;
    for (const WhatIfRuleSet& given : request.sets) {
        // A bare --what-if beside a file of sets only starts the run.
        if (given.given.empty() && given.name.empty() && !request.setsFile.empty()) continue;
        RuleSet set;
        set.name = given.name;
        set.given = given.given;
        if (std::string problem = readRuleSet(set); !problem.empty()) return refused(badUsageStatus, problem);
        sets.push_back(std::move(set));
    }
    if (!request.setsFile.empty()) {
        BoundedRead read;
        try {
            read = readFileWithin(request.setsFile, setsFileMaxBytes, setsFileMaxLines);
        } catch (const DeviceFailure& f) {
            return refused(badUsageStatus, shownPath(request.setsFile) + ": " +
                                               (f.reason.empty() ? std::string(f.what()) : f.reason));
        }
        if (!read.refused.empty())
            return refused(badUsageStatus, shownPath(request.setsFile) + ": " + read.refused);
        RuleSetFile file = readRuleSetFile(read.bytes, shownPath(request.setsFile));
        if (!file.problem.empty()) return refused(badUsageStatus, file.problem);
        for (RuleSet& s : file.sets) sets.push_back(std::move(s));
    }
    // With no set at all, one empty set still gives the league's column something to stand beside.
    if (sets.empty()) sets.emplace_back();

    const std::string html = request.html;
    if (!html.empty()) {
        // Lower case makes the test catch WEEK05.LGD as well as week05.lgd. Only the last part of
        // the path is looked at, so such a name is refused in any folder, and before the record is
        // opened.
        const std::string name = lowerCase(std::filesystem::path(html).filename().string());
        // The comparison never takes the place of a week or of the record.
        if (name.ends_with(".lgd") || name.starts_with(std::string(seasonRecordName))) {
            return refused(badUsageStatus,
                           "--html does not write over the league's files: '" + shownPath(html) + "'");
        }
    }

    const auto noRecord = [&] {
        return refused(badUsageStatus, folder.string() + " has no season record (" +
                                           std::string(seasonRecordName) +
                                           "): a season can be replayed once the program has saved a week");
    };
    std::vector<SeasonEvent> events;
    LeaguePolicies policies;
    // The database is closed at the end of this block; events and policies are read out of it
    // first, so the replays work without it.
    try {
        // Read only: the record stays as it was, whatever its version.
        const std::unique_ptr<SeasonDatabase> db = openSeasonRecord(folder, RecordAccess::read);
        if (db == nullptr || !hasEvents(*db)) return noRecord();
        // Corrections are worked in before anything else sees the events, so the starting week,
        // the replays and the list of taken files all go by the corrected season.
        events = withCorrections(readEvents(*db, false));
        policies = readPolicies(*db);
    } catch (const DeviceFailure& f) {
        return refused(refusedStatus, "cannot read the season record: " + std::string(f.what()));
    }

    std::int64_t from = 0;
    std::string replayedFrom = "from the first week";
    if (!request.fromWeek.empty()) {
        // A path and any letter case are accepted: old/week05.lgd is looked up as WEEK05.LGD. An
        // event of 0 has to be refused here, since passed on it would mean a replay from the
        // start.
        const std::string file = upperCase(std::filesystem::path(request.fromWeek).filename().string());
        const CorrectableWeek week = weekToCorrect(events, file);
        if (week.event == 0) return refused(badUsageStatus, "--from-week: " + week.why);
        from = week.event;
        replayedFrom = "from " + file + " on";
    }

    const std::vector<WhatIfColumn> columns = whatIfColumns(events, policies, sets, from);
    // A record can hold events and still no save, which the hasEvents test does not catch.
    if (columns[0].season.saves.empty()) {
        return refused(badUsageStatus, folder.string() + ": the season record holds no saved week to replay");
    }
    WhatIfComparison comparison = compareColumns(columns);
    // The weeks taken from the folder when the record began kept only their totals.
    std::string taken;
    bool first = true;
    for (const SeasonEvent& e : events) {
        const auto* f = std::get_if<FileTakenEvent>(&e.data);
        if (f == nullptr) continue;
        // The first file taken is listed only when it is marked derived, later ones regardless.
        // Files A, B and C with A not derived give " B C", each name bringing the blank that parts
        // it from what stands before.
        if (!first || f->derived) taken += " " + f->file;
        first = false;
    }
    if (!taken.empty()) {
        comparison.notes.push_back(
            "Taken from the folder's files when the season record began, without their games, "
            "so kept as they were:" +
            taken);
    }
    RunOutcome run{0, whatIfText(comparison, columns, replayedFrom), ""};
    if (!html.empty()) {
        try {
            writeOutsideFile(html, whatIfPage(comparison, columns, replayedFrom));
        } catch (const DeviceFailure& f) {
            // A page that cannot be written changes the status and adds a message, but the text
            // comparison already made is still returned.
            run.exitStatus = refusedStatus;
            run.err = "veltro5: " + shownPath(html) + ": " +
                      (f.reason.empty() ? std::string(f.what()) : f.reason) + "\n";
        }
    }
    return run;
}

}  // namespace veltro
