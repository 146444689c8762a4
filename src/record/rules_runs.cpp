/*
 * Carries out the screenless rule commands, each giving an exit status, output text and error
 * text. They combine the policies stored in the folder with the league of its latest readable week
 * file. A DeviceFailure on the way becomes an error line with status 1.
 */
#include "record/rules_runs.h"

#include <memory>

#include "books/policies.h"
#include "league/data_file.h"
#include "platform/device_failure.h"
#include "record/policy_store.h"

namespace veltro {
namespace {

// Both statuses are 1, so findings and a failure are told apart by the text: findings go to the
// output, a failure to the error text.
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

std::optional<FolderLeague> latestLeague(const WeekFiles& files) {
    const WeekFile* latest = files.latestReadable();
    if (latest == nullptr) return std::nullopt;
    auto out = std::make_optional<FolderLeague>();
    readLeagueBytes(out->league, latest->bytes);
    out->file = latest->name;
    return out;
}

RulesRun setRules(const SeasonFolder& league, const PolicyChanges& changes) {
    const std::filesystem::path& folder = league.path();
    try {
        LeaguePolicies p = policiesInFolder(league);
        // Options are tried on a local copy, and the first bad one returns status 2 before
        // anything is stored, so a run stores all of them or none.
        for (const auto& [name, value] : changes.given) {
            if (std::string problem = storePolicyOption(p, name, value); !problem.empty()) {
                return {2, "", "veltro5: " + problem + "\n"};
            }
        }
        storePoliciesInFolder(folder, p);
        RulesRun run{0, linesOf(policyLines(p)), ""};
        // Findings are shown but leave the status at 0, since the policies were stored. Without a
        // week file only the policy lines appear.
        if (const auto lg = latestLeague(league.weekFiles())) run.out += linesOf(ruleFindings(lg->league, p));
        return run;
    } catch (const DeviceFailure& f) {
        return failed(f);
    }
}

RulesRun showRules(const SeasonFolder& league) {
    try {
        const LeaguePolicies p = policiesInFolder(league);
        RulesRun run;
        if (const auto lg = latestLeague(league.weekFiles())) {
            run.out = "week file: " + lg->file + "\n" + linesOf(ruleLines(lg->league));
        }
        run.out += linesOf(policyLines(p));
        return run;
    } catch (const DeviceFailure& f) {
        return failed(f);
    }
}

RulesRun checkRules(const SeasonFolder& league) {
    const std::filesystem::path& folder = league.path();
    try {
        const auto lg = latestLeague(league.weekFiles());
        // Having nothing to check gives 2, which keeps it apart from 0, where the rules were
        // checked without findings.
        if (!lg) return {2, "", "veltro5: " + folder.string() + " has no week file to check\n"};
        const std::vector<std::string> findings = ruleFindings(lg->league, policiesInFolder(league));
        return {findings.empty() ? 0 : findingsStatus, linesOf(findings), ""};
    } catch (const DeviceFailure& f) {
        return failed(f);
    }
}

}  // namespace veltro
