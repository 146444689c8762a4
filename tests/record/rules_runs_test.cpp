// --set-rules, --show-rules and --check-rules on a league folder: what each stores, prints and exits
// with, and the command line that reaches them.
#include "record/rules_runs.h"

#include <gtest/gtest.h>

#include <string>

#include "books/policies.h"
#include "frame/command_line.h"
#include "record/policy_store.h"
#include "support/league_builder.h"
#include "support/scenario.h"

namespace veltro {
namespace {

// The sample league (its highest average under its base of 200, two points a game) as JAN05.LGD in
// the scenario's folder.
std::filesystem::path sampleFolder(test::Scenario& s, const League& lg = test::sampleLeague()) {
    s.withLeagueFile("JAN05.LGD", lg);
    return s.folder();
}

// The two runs give different rules: the first absentee and bye, the second vacancy alone. Reading
// back "average-10 score-120 earn-10" shows that the second run merged its one value into the
// stored ones instead of resetting the other two.
TEST(RulesRuns, SetRulesKeepsWhatIsNotGivenAndShowRulesPrintsAll) {
    test::Scenario s;
    const std::filesystem::path folder = sampleFolder(s);
    // Nothing is set beforehand, so the values read later can only have come from the runs below.
    EXPECT_FALSE(anyPolicySet(policiesInFolder(folder)));
    // Each run gets its own temporary SeasonFolder, gone at the end of the statement, so a later
    // step sees only what went through the folder.
    EXPECT_EQ(setRules(SeasonFolder(folder, RecordAccess::write),
                       {{{"absentee", "average-10"}, {"bye", "earn-10"}}, ""})
                  .exitStatus,
              0);
    EXPECT_EQ(
        setRules(SeasonFolder(folder, RecordAccess::write), {{{"vacancy", "score-120"}}, ""}).exitStatus, 0);
    // Kept to the end of the test, where the refused run is compared with it.
    const LeaguePolicies p = policiesInFolder(folder);
    EXPECT_EQ(absenteeText(p) + " " + vacancyText(p) + " " + byeText(p), "average-10 score-120 earn-10");

    const RulesRun shown = showRules(SeasonFolder(folder, RecordAccess::read));
    EXPECT_EQ(shown.exitStatus, 0);
    EXPECT_NE(shown.out.find("week file: JAN05.LGD\nleague: Tuesday Mixed\n"), std::string::npos)
        << shown.out;
    // The leading newline ties the match to the start of a line, and the closing one to its end,
    // so the rule must stand alone on its line.
    EXPECT_NE(shown.out.find("\nabsentee: the bowler's average less 10 pins (average-10)\n"),
              std::string::npos);
    EXPECT_NE(shown.out.find("\nvacancy: a score of 120 (score-120)\n"), std::string::npos);
    // Only the beginning is matched here; the 10 of earn-10 is checked through byeText above.
    EXPECT_NE(shown.out.find("\nbye: earned by beating"), std::string::npos);

    // A value the books refuse stores nothing.
    EXPECT_EQ(
        setRules(SeasonFolder(folder, RecordAccess::write), {{{"vacancy", "score-999"}}, ""}).exitStatus, 2);
    // The whole set is compared, so a refused vacancy must leave score-120 in place and the other
    // two rules as well.
    EXPECT_EQ(policiesInFolder(folder), p);
}

TEST(RulesRuns, CheckRulesExitsOneWithFindingsAndZeroWithout) {
    League lg = test::sampleLeague();
    test::Scenario a;
    test::Scenario b;
    test::Scenario empty;
    const std::filesystem::path clean = sampleFolder(a, lg);
    const RulesRun none = checkRules(SeasonFolder(clean, RecordAccess::read));
    EXPECT_EQ(none.exitStatus, 0) << none.out;
    EXPECT_EQ(none.out, "");

    // Both must be 0 for this finding. The change comes after the first folder was filled from lg,
    // so only the second league has it.
    lg.pointsPerGame = 0;
    lg.pointsForSeries = 0;
    const std::filesystem::path noPoints = sampleFolder(b, lg);
    const RulesRun found = checkRules(SeasonFolder(noPoints, RecordAccess::read));
    EXPECT_EQ(found.exitStatus, 1);
    EXPECT_EQ(found.out,
              "points per game and for the series are both 0: only games won decide the standings\n");

    // With no week file to check the status is 2, distinct from the 1 that means findings.
    EXPECT_EQ(checkRules(SeasonFolder(empty.folder(), RecordAccess::read)).exitStatus, 2);
}

TEST(RulesRuns, PolicyOptionsBelongToSetRulesAndTheImport) {
    const CommandLine set =
        readCommandLine({"veltro5", "--set-rules", "--absentee=percent-90", "club"}, nullptr);
    EXPECT_EQ(set.action, Action::setRules);
    EXPECT_EQ(set.options.leagueFolder, "club");
    // The value is held as typed, without the option's name.
    ASSERT_EQ(set.options.policies.given.size(), 1U);
    EXPECT_EQ(set.options.policies.given[0].second, "percent-90");

    const CommandLine import =
        readCommandLine({"veltro5", "--import-roster=r.csv", "--scratch", "--vacancy=score-120"}, nullptr);
    EXPECT_EQ(import.action, Action::importRoster) << import.problem;

    const CommandLine alone = readCommandLine({"veltro5", "--bye=earn-10"}, nullptr);
    EXPECT_EQ(alone.action, Action::badUsage);
    EXPECT_EQ(alone.problem, "'--bye' is for --set-rules and --import-roster");

    const CommandLine wrong = readCommandLine({"veltro5", "--set-rules", "--bye=earn"}, nullptr);
    EXPECT_EQ(wrong.action, Action::badUsage);
    EXPECT_EQ(wrong.problem.rfind("--bye is points or earn-N", 0), 0U) << wrong.problem;

    // An option of the import alone stays refused after a policy option.
    const CommandLine force = readCommandLine({"veltro5", "--set-rules", "--bye=points", "--force"}, nullptr);
    EXPECT_EQ(force.action, Action::badUsage);
    EXPECT_EQ(force.problem, "'--force' is for --import-roster");
}

}  // namespace
}  // namespace veltro
