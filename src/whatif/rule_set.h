#pragma once
// A rule set of --what-if: the league's rules and policies it changes, read from the options the
// command line already takes for --import-roster and --set-rules, and applied over the league's own.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"
#include "league/policies.h"

namespace veltro {

struct RuleSet {
    std::string name;                                        // its column's heading
    std::vector<std::pair<std::string, std::string>> given;  // the options as given, in order
    std::optional<bool> scratch;
    std::optional<double> handicapPercent;  // a fraction, as the rules form stores it
    std::optional<int16> handicapBase;
    std::optional<single> pointsPerGame;
    std::optional<single> pointsForSeries;
    std::vector<std::pair<std::string, std::string>> policies;  // absentee, vacancy, bye, ...
};

// The rule options given for one set read into it; "" when every one is taken, else why not, naming the
// option. A --handicap or --handicap-base over a scratch league makes it a handicap league.
std::string readRuleSet(RuleSet& set);

// The set's options as one line: "--handicap=90 --bye=earn-10".
std::string ruleSetText(const RuleSet& set);

// The league's rules with the set's over them; true when the handicap rule changed, so that every
// handicap is to be worked again.
bool applyRules(League& lg, const RuleSet& set);
// The league's policies with the set's over them.
LeaguePolicies policiesUnder(const LeaguePolicies& own, const RuleSet& set);

// A file of rule sets: a set a line, "NAME: --RULE=VALUE ..." (the name may be left out with its colon),
// blank lines and lines from "#" on left out. The sets, or why the file is refused (its line named).
struct RuleSetFile {
    std::vector<RuleSet> sets;
    std::string problem;
};
RuleSetFile readRuleSetFile(const std::string& text, const std::string& fileName);

}  // namespace veltro
