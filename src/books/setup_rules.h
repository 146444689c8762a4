#pragma once
// What the set-up takes, apart from its screens: the answers to the league rules form stored by the
// form's own rules, the rules a league must keep before the form is confirmed, and the starting figures
// of a league put on the computer in mid season. The set-up's screens and the roster import both store
// through these, so a league built either way holds the same figures.
#include <string>
#include <string_view>

#include "league/league.h"

namespace veltro {

// The rules form's fields, 1 .. 14, and the position after the last: the confirmation question.
namespace rulesField {
inline constexpr int first = 1;
inline constexpr int last = 14;
}  // namespace rulesField
inline constexpr int rulesConfirmation = 15;
// A book average may be kept for at most this many games.
inline constexpr double maxPeriodGames = 12;

// Why an answer was not stored; the form beeps and asks the same field again.
enum class Refusal { none, notYesOrNo, outOfRange, oddTeams };

struct RulesAnswer {
    int next = 1;  // the field to ask next (the same one when refused), rulesConfirmation after 14
    Refusal refused = Refusal::none;
    bool handicapShownAgain = false;  // the handicap fields show the stored values again
};

// The length of rules field f (1 .. 14), 0 for any other number.
int rulesFieldLength(int f);
// What the form does with text T accepted in field f (ended with Enter): the rules of the store table.
// A yes-or-no field sets its flag to the no value before refusing another answer.
RulesAnswer storeRulesAnswer(League& lg, int f, const std::string& text);
// The picture the handicap percentage is shown in, and what its field shows of the stored fraction.
inline constexpr std::string_view percentPicture = "#.##";
std::string shownPercent(double fraction);
// The first field whose stored value its own rule refuses, or 0.
int firstBrokenRule(const League& lg);
// A scratch league has no handicap rule: the percentage and the base are nothing.
void clearScratchHandicap(League& lg);

// The lengths of the fields the starting figures are typed in.
namespace startFigureLength {
inline constexpr int pins = 5;
inline constexpr int games = 2;
inline constexpr int gamesWon = 4;  // a team's only
}  // namespace startFigureLength

// Team, bowler and sub names are typed in fields of this length.
inline constexpr int setupNameLength = 20;
// The data file a new league is written to.
inline constexpr const char* startFileName = "START.LGD";

// A figure typed for a team or a bowler: the nearest whole number, halves to even. Held wider than
// 16 bits, because a team's season pins pass 32767 by mid season and the field allows 99999.
single wholeFigure(const std::string& text);
// A figure taken as typed (a sub's figures, a team's games won).
single realFigure(const std::string& text);

// A player's starting figure as typed: a sub's taken as typed, a regular bowler's a whole figure.
single startFigure(bool forSub, const std::string& text);
// A player's starting season pins and games bowled as typed (forSub: a sub's, taken as typed; else
// whole figures). An empty text leaves its figure as it was.
void storeStartTotals(BowlerFigures person, bool forSub, const std::string& pins, const std::string& games);

}  // namespace veltro
