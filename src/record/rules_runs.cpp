/*
 * Each run works on the folder's policies, on the league of its latest readable week file, or on
 * both, and returns its texts and exit status instead of printing them. A DeviceFailure thrown
 * inside a run is caught there and becomes a failed result. A batch of policy changes is applied
 * to a copy first and stored once at the end, so one refused option leaves the folder's policies
 * as they were.
 */
#include "record/rules_runs.h"

#include <algorithm>
#include <memory>

#include "books/policies.h"
#include "league/data_file.h"
#include "league/season_order.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "record/policy_store.h"

namespace veltro {
namespace {

constexpr int findingsStatus = 1;
constexpr int refusedStatus = 1;

std::string linesOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

RulesRun failed(const DeviceFailure& f) {
    return {refusedStatus, "", "veltro5: " + (f.reason.empty() ? std::string(f.what()) : f.reason) + "\n"};
}

}  // namespace

std::optional<FolderLeague> latestLeague(const std::filesystem::path& folder) {
    FolderStore store(folder);
    struct Found {
        std::string file;
        std::string bytes;
        SeasonPlace place;
    };
    std::vector<Found> found;
    for (const std::string& name : store.listDataFiles()) {
        // A file that cannot be read is passed over, as is one with no readable place, so one bad
        // file does not hide the others.
        try {
            std::string bytes = store.readFile(name);
            const SeasonPlace place = seasonPlaceOf(bytes);
            if (place.readable) found.push_back({name, std::move(bytes), place});
        } catch (const DeviceFailure&) {
        }
    }
    if (found.empty()) return std::nullopt;
    // The order is ascending, so back() is the furthest week. The sort is stable, so of two files
    // at the same place the one listed later is used.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return earlierInSeason(a.place, b.place); });
    auto out = std::make_optional<FolderLeague>();
    readLeagueBytes(out->league, found.back().bytes);
    out->file = found.back().file;
    return out;
}

RulesRun setRules(const std::filesystem::path& folder, const PolicyChanges& changes) {
    try {
        LeaguePolicies p = policiesInFolder(folder);
        for (const auto& [name, value] : changes.given) {
            if (std::string problem = storePolicyOption(p, name, value); !problem.empty()) {
                // Nothing has been stored yet at this return, even if earlier options in the batch
                // were accepted.
                return {2, "", "veltro5: " + problem + "\n"};
            }
        }
        storePoliciesInFolder(folder, p);
        RulesRun run{0, linesOf(policyLines(p)), ""};
        // Findings are only added to the output here: the status stays 0, while checkRules gives 1
        // for them.
        if (const auto lg = latestLeague(folder)) run.out += linesOf(ruleFindings(lg->league, p));
        return run;
    } catch (const DeviceFailure& f) {
        return failed(f);
    }
}

RulesRun showRules(const std::filesystem::path& folder) {
    try {
        const LeaguePolicies p = policiesInFolder(folder);
        RulesRun run;
        if (const auto lg = latestLeague(folder)) {
            run.out = "week file: " + lg->file + "\n" + linesOf(ruleLines(lg->league));
        }
        run.out += linesOf(policyLines(p));
        return run;
    } catch (const DeviceFailure& f) {
        return failed(f);
    }
}

RulesRun checkRules(const std::filesystem::path& folder) {
    try {
        const auto lg = latestLeague(folder);
        if (!lg) return {2, "", "veltro5: " + folder.string() + " has no week file to check\n"};
        const std::vector<std::string> findings = ruleFindings(lg->league, policiesInFolder(folder));
        // A device failure also has status 1, but its text goes to err, while findings go to out.
        return {findings.empty() ? 0 : findingsStatus, linesOf(findings), ""};
    } catch (const DeviceFailure& f) {
        return failed(f);
    }
}

}  // namespace veltro
