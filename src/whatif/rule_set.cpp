/*
 * Turns the rule options of a what-if set into typed values and lays them over a league or its
 * policies. The options go into RuleSet::given first; readRuleSet then checks each pair and fills
 * the optional fields and the policy list, which applyRules and policiesUnder work from. A field
 * left empty means the league's own value stands. readRuleSetFile does both steps for a text with
 * a set on each line, and stops at the first line refused.
 */
#include "whatif/rule_set.h"

#include <sstream>

#include "books/policies.h"
#include "books/setup_rules.h"
#include "exchange/typed_text.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "league/text.h"

namespace veltro {
namespace {

// A name missing here never reaches storePolicyOption: readRuleSet tries it as a figure and then
// refuses it.
bool isPolicy(const std::string& name) {
    return name == "absentee" || name == "absentee-handicap" || name == "absentee-weeks" ||
           name == "vacancy" || name == "vacancy-handicap" || name == "bye";
}

// A figure of the rules form, as its field takes it: a plain number no longer than the field.
std::optional<double> figure(const std::string& text, int field, double most) {
    // Length and value are tested apart, as the upper bound alone would let a long text of small
    // value through.
    if (!isPlainFigure(text) || static_cast<int>(text.size()) > rulesFieldLength(field)) return std::nullopt;
    const double v = valueOfText(text);
    if (v > most) return std::nullopt;
    return v;
}

}  // namespace

std::string readRuleSet(RuleSet& set) {
    for (const auto& [name, value] : set.given) {
        const std::string option = "--" + name;
        if (isPolicy(name)) {
            // The scratch policies serve only to test the option. The pair itself is kept, and
            // policiesUnder stores it again over the league's own policies.
            LeaguePolicies scratch;
            if (std::string problem = storePolicyOption(scratch, name, value); !problem.empty())
                return problem;
            set.policies.emplace_back(name, value);
        } else if (name == "scratch") {
            set.scratch = true;
        } else if (name == "handicap") {
            const auto v = figure(value, 6, 100);
            if (!v) return option + ": '" + value + "' is not a percentage (0 to 100)";
            // Stored as the rules form stores a new percentage.
            League lg;
            // Only the percentage is read back from this blank league, so the set gets the form's
            // own conversion to a fraction.
            storeRulesAnswer(lg, 6, value);
            set.handicapPercent = lg.handicapPercent;
        } else if (name == "handicap-base") {
            const auto v = figure(value, 7, 999);
            if (!v) return option + ": '" + value + "' is not a number of pins (0 to 999)";
            set.handicapBase = toInt16(*v);
        } else if (name == "points-per-game" || name == "points-for-series") {
            const auto v = figure(value, 9, 9);
            if (!v) return option + ": '" + value + "' is not a number of points (0 to 9)";
            (name == "points-per-game" ? set.pointsPerGame : set.pointsForSeries) = static_cast<single>(*v);
        } else {
            return option + " is not a rule --what-if replays the season under";
        }
    }
    // Tested after the loop, so the order in which the options were given makes no difference.
    if (set.scratch && (set.handicapPercent || set.handicapBase)) {
        return "--scratch: a scratch league has no handicap, so --handicap and --handicap-base are not given "
               "with it";
    }
    // False differs from empty here: it makes applyRules turn a scratch league into a handicap
    // league. With neither figure given, the league's own flag stands.
    if (set.handicapPercent || set.handicapBase) set.scratch = false;
    return "";
}

std::string ruleSetText(const RuleSet& set) {
    std::string out;
    for (const auto& [name, value] : set.given) {
        if (!out.empty()) out += ' ';
        out += "--" + name;
        if (name != "scratch") out += "=" + value;
    }
    return out.empty() ? "the league's own rules" : out;
}

bool applyRules(League& lg, const RuleSet& set) {
    // The copy is taken before clearScratchHandicap, so its changes count in the comparison at the
    // end. The set's percentage and base go in after that call and so are not cleared by it.
    const League was = lg;
    if (set.scratch) {
        lg.scratchLeague = *set.scratch ? ruleFlag::yes : ruleFlag::no;
        clearScratchHandicap(lg);
    }
    if (set.handicapPercent) lg.handicapPercent = *set.handicapPercent;
    if (set.handicapBase) lg.handicapBase = *set.handicapBase;
    if (set.pointsPerGame) lg.pointsPerGame = *set.pointsPerGame;
    if (set.pointsForSeries) lg.pointsForSeries = *set.pointsForSeries;
    // Changed points are left out, since no handicap is worked from them. A set that repeats the
    // league's present handicap rule returns false.
    return lg.scratchLeague != was.scratchLeague || lg.handicapPercent != was.handicapPercent ||
           lg.handicapBase != was.handicapBase;
}

LeaguePolicies policiesUnder(const LeaguePolicies& own, const RuleSet& set) {
    LeaguePolicies p = own;
    // The returned problem is dropped, because readRuleSet must already have taken these pairs.
    for (const auto& [name, value] : set.policies) storePolicyOption(p, name, value);
    return p;
}

RuleSetFile readRuleSetFile(const std::string& text, const std::string& fileName) {
    RuleSetFile out;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a problem is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimBlanks(line, " \t").empty()) continue;
        RuleSet set;
        const auto colon = line.find(':');
        const auto dashes = line.find("--");
        // A colon ends a name only when it stands before the first "--"; a later one belongs to a
        // value. "Seniors: --handicap=90" is named "Seniors", and "Plain:" is a named set without
        // rules.
        if (colon != std::string::npos && (dashes == std::string::npos || colon < dashes)) {
            set.name = trimBlanks(line.substr(0, colon), " \t");
            line.erase(0, colon + 1);
        }
        std::istringstream words(line);
        std::string word;
        const std::string where = fileName + " line " + std::to_string(number) + ": ";
        while (words >> word) {
            if (!word.starts_with("--") || word.size() < 3) {
                out.problem = where + "'" + word + "' is not a rule (--NAME=VALUE)";
                return out;
            }
            const auto eq = word.find('=');
            // For "--handicap=90" the "=" is at 10, so eight characters from 2 give "handicap" and
            // the rest gives "90". Without "=" the value is empty, as for --scratch.
            set.given.emplace_back(word.substr(2, eq == std::string::npos ? std::string::npos : eq - 2),
                                   eq == std::string::npos ? "" : word.substr(eq + 1));
        }
        if (std::string problem = readRuleSet(set); !problem.empty()) {
            // The sets of the earlier lines are still in the result, so a caller must look at the
            // problem before using them.
            out.problem = where + problem;
            return out;
        }
        out.sets.push_back(std::move(set));
    }
    if (out.sets.empty()) out.problem = fileName + " holds no rule set";
    return out;
}

}  // namespace veltro
