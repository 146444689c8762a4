#pragma once
// The league's absentee, vacancy and bye policies applied to the week, their words for the secretary,
// and the league's rules held against the associations' common limits. Nothing here draws, prints or
// stores: the score sheet, the command line and the replay call these and keep what they return.
//
// An absentee or vacancy score is entered on the sheet as a blind score is: negative, so that it counts
// for the team at its pins and never in the bowler's own average, games or high games.
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/policies.h"
#include "league/week_entry.h"

namespace veltro {

// The score an absent bowler with this average is given for each game; nothing when the policy gives
// none (no absentee rule, or an average that leaves no pins). Fractions of a pin are dropped.
std::optional<int> absenteeScore(const LeaguePolicies& p, long double average);

// The handicap a vacant place bowls with: worked from the vacancy score as from an average, or none.
single vacancyHandicap(const League& lg, const LeaguePolicies& p);

// What a mark leaves in a row: the kind actually given (an absentee past the league's weeks, or one the
// absentee rule gives no score, takes the vacancy score), each game's score and the handicap used.
struct MarkedRow {
    RowMark mark = RowMark::none;  // none: the policies give nothing, the row stays as it was
    int score = 0;
    single handicapUsed = 0;
};
// `weeksAbsent` is how many weeks of the season the bowler was already given the absentee score.
MarkedRow markedRow(const League& lg, const LeaguePolicies& p, RowMark asked, ConstSlotFigures row,
                    int weeksAbsent);

// Marks row `slot` of team t's sheet absent or vacant: its games become the policy's score, typed as a
// blind score, and its handicap the policy's; the mark and the score go into `marks`. Returns the kind
// given (none when the policies give nothing; the row is then left as it was).
RowMark markEntry(League& lg, WeekMarks& marks, const LeaguePolicies& p, int t, int slot, RowMark asked,
                  int weeksAbsent);
// The mark taken off team t's row, for a row typed again by hand.
void clearMark(WeekMarks& marks, int t, int slot);

// The scratch pins a team facing a bye must reach in each game: the whole averages of the rows that
// bowled, each less the league's N pins. Worked when the sheet is confirmed, from the averages the
// sheet was bowled on.
void noteByeTarget(const League& lg, WeekEntry& week, int t, int lastSlot);

// The week's close with the league's bye rule: as closeWeek, and where a team's opponent bowled no
// pins (a bye) and the league makes the points earned, each game and the series not reaching the
// target goes to neither side and is marked unearned in week.marks.
void closeWeekWithPolicies(League& lg, WeekEntry& week, const LeaguePolicies& p);

// The policies one a line, as --show-rules prints them after the rules.
std::vector<std::string> policyLines(const LeaguePolicies& p);
// The league's rules one a line: handicap, points, average period, team handicap.
std::vector<std::string> ruleLines(const League& lg);

// Why a figure came from a policy, in a sentence, for the explanation of a week: an absentee score,
// a vacancy score, or a bye game not earned (game 1 .. 3, 4 the series).
std::string markExplanation(const LeaguePolicies& p, RowMark mark, int score, single handicapUsed);
std::string unearnedExplanation(const LeaguePolicies& p, int game, long double target, long double pins);

// The rules held against the common association limits: one line each, with its reason. The league's
// averages are the bowlers' and subs' as the books hold them.
std::vector<std::string> ruleFindings(const League& lg, const LeaguePolicies& p);

// The text of a policy option's value ("average-10", "percent-90", "score-150", "none"; "score-120";
// "points", "earn-10"; "yes", "no"; a number of weeks) stored in the policies; an empty text when taken,
// else why it is refused.
std::string storeAbsentee(LeaguePolicies& p, const std::string& text);
std::string storeVacancy(LeaguePolicies& p, const std::string& text);
std::string storeBye(LeaguePolicies& p, const std::string& text);
std::string storeYesNo(bool& flag, const std::string& text);
std::string storeWeeks(int& weeks, const std::string& text);

// The option --NAME=VALUE (absentee, absentee-handicap, absentee-weeks, vacancy, vacancy-handicap, bye)
// stored in the policies; "" when taken, else why not, naming the option.
std::string storePolicyOption(LeaguePolicies& p, std::string_view name, const std::string& value);

// The value texts of the policies, as the options take them.
std::string absenteeText(const LeaguePolicies& p);
std::string vacancyText(const LeaguePolicies& p);
std::string byeText(const LeaguePolicies& p);

}  // namespace veltro
