/*
 * Works out what a week's absent bowlers, vacant places and byes are worth, and translates those
 * policies to and from option text and explanations. markEntry puts the scores that markedRow
 * chooses into the league and records them in the week's marks, while noteByeTarget gathers a
 * team's averages. closeWeekWithPolicies then runs the ordinary close and, under the earning rule,
 * awards the wins against a bye anew from those sums, so the targets have to be noted before it.
 * The store functions read the same forms that the text functions write.
 */
#include "books/policies.h"

#include <algorithm>
#include <charconv>

#include "books/standings.h"
#include "books/weekly_computation.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "league/text.h"

namespace veltro {
namespace {

constexpr int highestScore = 300;

bool isTeam(int t) {
    return t >= 0 && t <= maxTeamIndex;
}

std::string whole(long double v) {
    return std::to_string(static_cast<long long>(wholePart(v)));
}

// A whole number with nothing after it, or nothing.
std::optional<int> wholeNumber(std::string_view text) {
    // from_chars takes no leading blank or plus sign and reports overflow as an error; the test on
    // the end pointer turns away text such as "12x".
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

// "name-N" with N a whole number in [low, high].
std::optional<int> valueAfter(std::string_view text, std::string_view name, int low, int high) {
    // "average-10" with the name "average" gives 10. The length is tested before the character
    // after the name is read, and "average--5" parses as -5 and then fails the lower limit.
    if (!text.starts_with(name) || text.size() <= name.size() || text[name.size()] != '-')
        return std::nullopt;
    const std::optional<int> n = wholeNumber(text.substr(name.size() + 1));
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
}

// Compares with 0 instead of looking for a positive game, because a blind or absentee score is
// held as a negative number and still counts as a row bowled.
bool hasAScore(ConstSlotFigures row) {
    return row.game(1) != 0 || row.game(2) != 0 || row.game(3) != 0;
}

// The bowlers' and the subs' averages, with their names.
struct Bowler {
    std::string name;
    single average = 0;
};
std::vector<Bowler> bowlersWithAverages(const League& lg) {
    std::vector<Bowler> out;
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= bowlers; ++b) {
            const single a = bowlerFigures(lg, t, b).average();
            // People without an average are left out; otherwise ruleFindings would find a fixed
            // absentee score above the 0 of everyone who has not bowled.
            if (a > 0) out.push_back({trimBlanks(lg.bowlerName[t][b]), a});
        }
    }
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        const single a = subFigures(lg, s).average();
        if (a > 0) out.push_back({trimBlanks(lg.subName[s]), a});
    }
    return out;
}

std::string yesNo(bool b) {
    return b ? "yes" : "no";
}

}  // namespace

std::optional<int> absenteeScore(const LeaguePolicies& p, long double average) {
    long double score = 0;
    switch (p.absentee) {
        case AbsenteeRule::none:
            return std::nullopt;
        case AbsenteeRule::averageLess:
            // An average of 153.6 less 10 pins gives 143: the fraction goes before the
            // subtraction.
            score = wholePart(average) - p.absenteeValue;
            break;
        case AbsenteeRule::percentOfAverage:
            // Cut to whole pins twice: 90 percent of 153.6 is taken from 153, and 137.7 becomes
            // 137.
            score = wholePart(wholePart(average) * p.absenteeValue / 100.0L);
            break;
        case AbsenteeRule::fixedScore:
            score = p.absenteeValue;
            break;
    }
    // An average of 8 less 10 would give -2. Such a result means no score at all, and within the
    // allowed weeks markedRow then leaves the row unmarked.
    if (score < 1) return std::nullopt;
    return static_cast<int>(std::min<long double>(score, highestScore));
}

single vacancyHandicap(const League& lg, const LeaguePolicies& p) {
    if (p.vacancy == VacancyRule::none || !p.vacancyHandicap || isScratch(lg)) return 0;
    return handicapFromAverage(lg, p.vacancyScore);
}

// Only decides and changes nothing in the league, so the mark can be worked out before it is
// stored. The mark returned may differ from the one asked: absent can become vacant, and a mark no
// policy supports comes back as none.
MarkedRow markedRow(const League& lg, const LeaguePolicies& p, RowMark asked, ConstSlotFigures row,
                    int weeksAbsent) {
    MarkedRow out;
    if (asked == RowMark::absent) {
        // With a limit of 3, a weeksAbsent of 0, 1 or 2 still gets the absentee score and 3 goes
        // over to the vacancy. A limit of 0 or less does not run out.
        const bool weeksLeft = p.absenteeWeeks <= 0 || weeksAbsent < p.absenteeWeeks;
        const std::optional<int> score = absenteeScore(p, row.average());
        if (!weeksLeft && p.absentee != AbsenteeRule::none) {
            asked = RowMark::vacant;  // past the league's weeks: the team takes the vacancy score
        } else if (!score) {
            return out;
        } else {
            out.mark = RowMark::absent;
            out.score = *score;
            // The absentee keeps the handicap already in the row; it is not worked out again from
            // the given score.
            out.handicapUsed = p.absenteeHandicap && !isScratch(lg) ? row.handicapUsed() : 0;
            return out;
        }
    }
    // Reached by a vacancy asked for directly and by an absence past its weeks; without a vacancy
    // score both end unmarked.
    if (asked == RowMark::vacant && p.vacancy == VacancyRule::fixedScore && p.vacancyScore > 0) {
        out.mark = RowMark::vacant;
        out.score = std::min(p.vacancyScore, highestScore);
        out.handicapUsed = vacancyHandicap(lg, p);
    }
    return out;
}

RowMark markEntry(League& lg, WeekMarks& marks, const LeaguePolicies& p, int t, int slot, RowMark asked,
                  int weeksAbsent) {
    if (!isTeam(t) || slot < 1 || slot > maxSlot) return RowMark::none;
    const SlotFigures row = bowlerFigures(lg, t, slot);
    const MarkedRow given = markedRow(lg, p, asked, row, weeksAbsent);
    // Tested before any write, so a refused mark leaves the games and earlier marks as they were.
    if (given.mark == RowMark::none) return RowMark::none;
    // A score of 143 is stored as -143 in all three games, the form a blind score has, while
    // marks.scoreOf keeps it positive.
    for (single& game : row.games()) game = static_cast<single>(-given.score);
    row.handicapUsed() = given.handicapUsed;
    marks.row[t][slot] = given.mark;
    marks.scoreOf[t][slot] = static_cast<single>(given.score);
    return given.mark;
}

// Forgets the mark alone; the games and the handicap that markEntry wrote into the league stay as
// they are.
void clearMark(WeekMarks& marks, int t, int slot) {
    if (!isTeam(t) || slot < 0 || slot > maxSlot) return;
    marks.row[t][slot] = RowMark::none;
    marks.scoreOf[t][slot] = 0;
}

// Collects what closeWeekWithPolicies needs for the team's target: averages of 150.7 and 162.2 on
// two rows with a score give a sum of 312 and a count of 2. A further call for the same team
// replaces both numbers rather than adding to them.
void noteByeTarget(const League& lg, WeekEntry& week, int t, int lastSlot) {
    if (!isTeam(t)) return;
    long double sum = 0;
    int rows = 0;
    for (int slot = 1; slot <= std::min(lastSlot, maxSlot); ++slot) {
        const ConstSlotFigures row = bowlerFigures(lg, t, slot);
        if (!hasAScore(row)) continue;
        sum += wholePart(row.average());
        ++rows;
    }
    week.marks.averageSum[t] = toSingle(sum);
    week.marks.rowsBowled[t] = static_cast<int16>(rows);
}

void closeWeekWithPolicies(League& lg, WeekEntry& week, const LeaguePolicies& p) {
    // Flags from an earlier close would otherwise stay beside the new result, so they go under
    // either bye rule.
    for (auto& u : week.marks.unearned) u = {};
    if (p.bye != ByeRule::earn) {
        closeWeek(lg, week);
        return;
    }
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    std::array<single, maxTeamIndex + 1> wonBefore{};
    // Must be read before closeWeek, so that whatever it awards to a bye and its opponent can be
    // taken back below.
    for (int t = 0; t <= lastTeam; ++t) wonBefore[t] = teamFigures(lg, t).gamesWon();
    closeWeek(lg, week);

    const bool pointsAtStake = static_cast<long double>(lg.pointsPerGame) + lg.pointsForSeries > 0;
    // A team whose scratch series is 0 after the close counts as the bye.
    const auto noPins = [&](int t) { return teamFigures(lg, t).seriesScratch() == 0; };
    bool changed = false;
    // Neighbouring lanes meet: with lastTeam 5 the pairs are lanes 0-1, 2-3 and 4-5. A last lane
    // without a partner is left out.
    for (int lane = 0; lane + 1 <= lastTeam; lane += 2) {
        const int a = lg.laneTeam[lane];
        const int b = lg.laneTeam[lane + 1];
        // Where both teams bowled, or neither did, the wins closeWeek gave stand.
        if (!isTeam(a) || !isTeam(b) || noPins(a) == noPins(b)) continue;
        const int team = noPins(a) ? b : a;
        const int bye = noPins(a) ? a : b;
        // The bye takes nothing; its opponent only what it earns.
        teamFigures(lg, bye).gamesWon() = wonBefore[bye];
        const TeamFigures row = teamFigures(lg, team);
        row.gamesWon() = wonBefore[team];
        // An average sum of 600 on 4 rows with 10 pins less a bowler gives 600 - 40 = 560 as the
        // target for each game.
        const long double target = static_cast<long double>(week.marks.averageSum[team]) -
                                   1.0L * p.byeLess * week.marks.rowsBowled[team];
        for (int g = 1; g <= 3; ++g) {
            // Meeting the target exactly earns the game. The score compared is the scratch game,
            // without handicap.
            if (row.game(g) >= target) {
                row.gamesWon() += 1;
            } else {
                week.marks.unearned[team][g - 1] = true;
            }
        }
        // The series is worth one more win only if the league plays for points; its target is
        // three games' worth, 1680 for a game target of 560, and its flag sits in the fourth
        // place.
        if (pointsAtStake) {
            if (row.seriesScratch() >= 3 * target) {
                row.gamesWon() += 1;
            } else {
                week.marks.unearned[team][3] = true;
            }
        }
        changed = true;
    }
    // closeWeek ran with the wins since replaced, so the order has to be worked out again.
    if (changed) orderStandings(lg);
}

// Writes the form storeAbsentee reads, so average-10 comes back as the same rule and number.
std::string absenteeText(const LeaguePolicies& p) {
    switch (p.absentee) {
        case AbsenteeRule::averageLess:
            return "average-" + std::to_string(p.absenteeValue);
        case AbsenteeRule::percentOfAverage:
            return "percent-" + std::to_string(p.absenteeValue);
        case AbsenteeRule::fixedScore:
            return "score-" + std::to_string(p.absenteeValue);
        case AbsenteeRule::none:
            break;
    }
    return "none";
}

std::string vacancyText(const LeaguePolicies& p) {
    return p.vacancy == VacancyRule::fixedScore ? "score-" + std::to_string(p.vacancyScore) : "none";
}

std::string byeText(const LeaguePolicies& p) {
    return p.bye == ByeRule::earn ? "earn-" + std::to_string(p.byeLess) : "points";
}

// Tries the forms in turn, in any letter case. Text that fits none, or has a number outside its
// range, leaves the policy unchanged and returns a message quoting it as typed.
std::string storeAbsentee(LeaguePolicies& p, const std::string& text) {
    const std::string t = lowerCase(text);
    if (t == "none") {
        p.absentee = AbsenteeRule::none;
        p.absenteeValue = 0;
    } else if (const auto n = valueAfter(t, "average", 0, highestScore)) {
        p.absentee = AbsenteeRule::averageLess;
        p.absenteeValue = *n;
    } else if (const auto pc = valueAfter(t, "percent", 1, 100)) {
        p.absentee = AbsenteeRule::percentOfAverage;
        p.absenteeValue = *pc;
    } else if (const auto s = valueAfter(t, "score", 1, highestScore)) {
        p.absentee = AbsenteeRule::fixedScore;
        p.absenteeValue = *s;
    } else {
        return "--absentee is none, average-N (pins less, 0-300), percent-P (1-100) or score-S (1-300), not "
               "'" +
               text + "'";
    }
    return {};
}

std::string storeVacancy(LeaguePolicies& p, const std::string& text) {
    const std::string t = lowerCase(text);
    if (t == "none") {
        p.vacancy = VacancyRule::none;
        p.vacancyScore = 0;
    } else if (const auto s = valueAfter(t, "score", 1, highestScore)) {
        p.vacancy = VacancyRule::fixedScore;
        p.vacancyScore = *s;
    } else {
        return "--vacancy is none or score-S (1-300), not '" + text + "'";
    }
    return {};
}

// The number is pins less for each bowler, not for the team: closeWeekWithPolicies multiplies it
// by the rows bowled.
std::string storeBye(LeaguePolicies& p, const std::string& text) {
    const std::string t = lowerCase(text);
    if (t == "points") {
        p.bye = ByeRule::points;
        p.byeLess = 0;
    } else if (const auto n = valueAfter(t, "earn", 0, highestScore)) {
        p.bye = ByeRule::earn;
        p.byeLess = *n;
    } else {
        return "--bye is points or earn-N (pins less than the average, 0-300), not '" + text + "'";
    }
    return {};
}

// The message starts in mid-sentence because storePolicyOption puts the option's name in front of
// it; an empty text means the flag was set.
std::string storeYesNo(bool& flag, const std::string& text) {
    const std::string t = lowerCase(text);
    if (t == "yes" || t == "y") {
        flag = true;
    } else if (t == "no" || t == "n") {
        flag = false;
    } else {
        return "yes or no, not '" + text + "'";
    }
    return {};
}

std::string storeWeeks(int& weeks, const std::string& text) {
    const std::optional<int> n = wholeNumber(text);
    if (!n || *n < 0 || *n > 99) return "a number of weeks 0-99 (0: no limit), not '" + text + "'";
    weeks = *n;
    return {};
}

// The name comes without its dashes. The first three options return a complete message of their
// own; for the others the opening is added here, as in "--absentee-weeks is a number of weeks 0-99
// (0: no limit), not '100'".
std::string storePolicyOption(LeaguePolicies& p, std::string_view name, const std::string& value) {
    std::string problem;
    if (name == "absentee") return storeAbsentee(p, value);
    if (name == "vacancy") return storeVacancy(p, value);
    if (name == "bye") return storeBye(p, value);
    if (name == "absentee-handicap") {
        problem = storeYesNo(p.absenteeHandicap, value);
    } else if (name == "vacancy-handicap") {
        problem = storeYesNo(p.vacancyHandicap, value);
    } else if (name == "absentee-weeks") {
        problem = storeWeeks(p.absenteeWeeks, value);
    } else {
        return "--" + std::string(name) + " is no policy";
    }
    return problem.empty() ? problem : "--" + std::string(name) + " is " + problem;
}

// Rules with an option form end with it in brackets, as in "absentee: the bowler's average less 10
// pins (average-10)".
std::vector<std::string> policyLines(const LeaguePolicies& p) {
    std::vector<std::string> lines;
    std::string absentee = "absentee: ";
    switch (p.absentee) {
        case AbsenteeRule::none:
            absentee += "none (a blind score as typed)";
            break;
        case AbsenteeRule::averageLess:
            absentee += "the bowler's average less " + std::to_string(p.absenteeValue) + " pins";
            break;
        case AbsenteeRule::percentOfAverage:
            absentee += std::to_string(p.absenteeValue) + " % of the bowler's average";
            break;
        case AbsenteeRule::fixedScore:
            absentee += "a score of " + std::to_string(p.absenteeValue);
            break;
    }
    lines.push_back(absentee + " (" + absenteeText(p) + ")");
    lines.push_back("absentee handicap: " + yesNo(p.absenteeHandicap));
    lines.push_back("absentee weeks: " +
                    (p.absenteeWeeks > 0
                         ? std::to_string(p.absenteeWeeks) + " a season per bowler, then the vacancy score"
                         : std::string("no limit")));
    lines.push_back("vacancy: " +
                    (p.vacancy == VacancyRule::fixedScore ? "a score of " + std::to_string(p.vacancyScore)
                                                          : std::string("none")) +
                    " (" + vacancyText(p) + ")");
    lines.push_back("vacancy handicap: " + yesNo(p.vacancyHandicap));
    lines.push_back("bye: " +
                    (p.bye == ByeRule::earn ? "earned by beating the team's average less " +
                                                  std::to_string(p.byeLess) + " pins a bowler"
                                            : std::string("the points are taken")) +
                    " (" + byeText(p) + ")");
    return lines;
}

std::vector<std::string> ruleLines(const League& lg) {
    std::vector<std::string> lines;
    lines.push_back("league: " + trimBlanks(lg.leagueName));
    lines.push_back("teams: " + std::to_string(numberOfTeams(lg)));
    lines.push_back("bowlers a team: " + std::to_string(lg.bowlersPerTeam));
    if (isScratch(lg)) {
        lines.push_back("handicap: none (a scratch league)");
    } else {
        // handicapPercent is held as a share, so 0.8 is multiplied to print as 80.
        lines.push_back(
            "handicap: " + trimBlanks(plainNumber(static_cast<double>(lg.handicapPercent * 100))) + " % of " +
            std::to_string(lg.handicapBase) + " less the average");
    }
    lines.push_back("points per game: " + trimBlanks(plainNumber(lg.pointsPerGame)));
    lines.push_back("points for series: " + trimBlanks(plainNumber(lg.pointsForSeries)));
    lines.push_back("mixed league: " + yesNo(isMixed(lg)));
    lines.push_back("book average kept: " +
                    (keepsBookAverages(lg)
                         ? "for the first " + trimBlanks(plainNumber(lg.averagePeriodGames)) + " games"
                         : std::string("no")));
    lines.push_back("team handicap typed: " + yesNo(isTeamHandicapSupplied(lg)));
    return lines;
}

// The rule is worded from the policies passed in, while the score and handicap are quoted as the
// caller gives them and not worked out again. RowMark::none gives an empty text.
std::string markExplanation(const LeaguePolicies& p, RowMark mark, int score, single handicapUsed) {
    const std::string hcp =
        handicapUsed > 0 ? ", with a handicap of " + trimBlanks(plainNumber(handicapUsed)) : "";
    if (mark == RowMark::absent) {
        std::string rule;
        switch (p.absentee) {
            case AbsenteeRule::averageLess:
                rule = "the bowler's average less " + std::to_string(p.absenteeValue) + " pins";
                break;
            case AbsenteeRule::percentOfAverage:
                rule = std::to_string(p.absenteeValue) + " % of the bowler's average";
                break;
            case AbsenteeRule::fixedScore:
                rule = "the league's fixed absentee score";
                break;
            case AbsenteeRule::none:
                rule = "the absentee rule";
                break;
        }
        return "absentee score " + std::to_string(score) + " a game: " + rule + hcp +
               "; counts for the team only";
    }
    if (mark == RowMark::vacant) {
        return "vacancy score " + std::to_string(score) + " a game: the league's vacancy score" + hcp +
               (p.vacancyHandicap ? " worked from that score as from an average" : "") +
               "; counts for the team only";
    }
    return {};
}

std::string unearnedExplanation(const LeaguePolicies& p, int game, long double target, long double pins) {
    // Games 1 to 3 stand for themselves and 4 for the series, one above the index in the unearned
    // flags. The target passed in is for one game; the series needs three times as much.
    const std::string what = game >= 4 ? "the series" : "game " + std::to_string(game);
    const long double need = game >= 4 ? 3 * target : target;
    return what + " against the bye unearned: " + whole(pins) +
           " pins did not reach the team's average less " + std::to_string(p.byeLess) + " pins a bowler, " +
           whole(need);
}

// Reports settings that work against each other without changing any; an empty list means that
// none of these tests applied.
std::vector<std::string> ruleFindings(const League& lg, const LeaguePolicies& p) {
    std::vector<std::string> out;
    const std::vector<Bowler> bowlers = bowlersWithAverages(lg);
    const auto highest =
        std::max_element(bowlers.begin(), bowlers.end(),
                         [](const Bowler& a, const Bowler& b) { return a.average < b.average; });
    // max_element gives the end on an empty list, so that is tested before the average is read. A
    // base equal to the highest average is reported too, since nothing is left between them for a
    // handicap.
    if (!isScratch(lg) && highest != bowlers.end() && lg.handicapBase <= highest->average) {
        out.push_back("handicap base " + std::to_string(lg.handicapBase) +
                      " is not above the highest average, " + whole(highest->average) + " (" + highest->name +
                      "): the best bowlers get no handicap and the handicap no longer evens the teams");
    }
    if (!isScratch(lg) && (lg.handicapPercent < 0 || lg.handicapPercent > 1)) {
        out.push_back("handicap percentage " +
                      trimBlanks(plainNumber(static_cast<double>(lg.handicapPercent * 100))) +
                      " is outside 0-100: the associations allow a share of the difference, never more");
    }
    const bool absenteeAbove = [&] {
        switch (p.absentee) {
            case AbsenteeRule::averageLess:
                return p.absenteeValue < 0;
            case AbsenteeRule::percentOfAverage:
                return p.absenteeValue > 100;
            case AbsenteeRule::fixedScore:
                // One bowler is enough: a fixed score of 140 is reported as soon as someone's
                // whole average is 139 or less.
                return std::any_of(bowlers.begin(), bowlers.end(),
                                   [&](const Bowler& b) { return p.absenteeValue > wholePart(b.average); });
            case AbsenteeRule::none:
                break;
        }
        return false;
    }();
    if (absenteeAbove) {
        out.push_back(
            "absentee score " + absenteeText(p) +
            " gives some bowlers more than their average: a team would gain by a bowler staying away");
    }
    if (p.vacancy == VacancyRule::fixedScore && !p.vacancyHandicap && isHandicapLeague(lg)) {
        out.push_back(
            "vacancy score " + std::to_string(p.vacancyScore) +
            " has no handicap in a handicap league: the associations work it from the score as from an "
            "average");
    }
    if (lg.pointsPerGame == 0 && lg.pointsForSeries == 0) {
        out.push_back("points per game and for the series are both 0: only games won decide the standings");
    }
    return out;
}

}  // namespace veltro
