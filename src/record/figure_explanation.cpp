/*
 * Answers why one bowler, substitute or team has a given average, handicap, series, result,
 * standing or high-game place at one saved week. readExplanationOperands turns the command's
 * operands into a request; explainFigureRun reads the season record and hands its events to
 * explainFigure. That picks the event for the week, has replayTo rebuild the season up to it,
 * finds the name in the league as it then stood, and collects sentences from one helper per
 * figure. The helpers share a SeasonAt: the replayed league supplies the figures, the typed weeks
 * show where they came from. SeasonAt keeps pointers into the event list, so that list must
 * outlive it.
 */
#include "record/figure_explanation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "books/derived_figures.h"
#include "books/policies.h"
#include "books/standings.h"
#include "books/week_figures.h"
#include "league/rules.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/season_database.h"
#include "platform/shown_text.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/replay.h"
#include "record/season_correction.h"
#include "record/season_record.h"

namespace veltro {
namespace {

// 2,040 and 26.5: whole numbers with a comma every three digits.
std::string number(long double v) {
    // The sign is set aside and put back at the end, so the comma loop sees digits only and never
    // places a comma after a minus.
    const bool negative = v < 0;
    const long double a = std::fabs(v);
    const long long whole = static_cast<long long>(a);
    std::string digits = std::to_string(whole);
    // Commas go in from the right, so the positions still to come on the left stay valid: 1234567
    // has 7 digits, a comma at 4 gives 1234,567, then one at 1 gives 1,234,567. Three digits or
    // fewer never enter the loop.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    const long double fraction = a - static_cast<long double>(whole);
    if (fraction > 0.0001L) {
        // For 26.5 the fraction prints as 0.50; skipping the first character leaves .50, and
        // dropping the closing zero gives .5 to append to 26.
        char text[16];
        std::snprintf(text, sizeof text, "%.2Lf", fraction);
        std::string f = text + 1;  // ".50"
        while (f.back() == '0') f.pop_back();
        digits += f;
    }
    return (negative ? "-" : "") + digits;
}

// League names are held in code page 437, while the sentences are UTF-8. The blanks that pad a
// name at its end are dropped so that punctuation can follow it directly.
std::string person(const std::string& cp437) {
    std::string name = cp437ToUtf8(cp437);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The form in which names are compared throughout: blanks trimmed, case ignored, still in code
// page 437. Both sides of a comparison must go through it.
std::string trimmedLower(const std::string& cp437) {
    return lowerCase(trimBlanks(cp437));
}

// Whom the question is about, in one of three shapes: a team has team set and slot 0, a regular
// bowler has team and a slot from 1, a substitute has only sub and leaves team at -1. Test isSub
// before using team as an index.
struct Who {
    int team = -1;  // a team, or a regular bowler's team
    int slot = 0;   // 0 for the team itself
    int sub = 0;    // a substitute's number
    bool isTeam() const { return team >= 0 && slot == 0 && sub == 0; }
    bool isSub() const { return sub > 0; }
};

// A week of typed scores that a save followed, labelled from the saved file's name. The pointer
// leads into the caller's event list and owns nothing.
struct TypedWeek {
    std::string label;
    const WeekEvent* week = nullptr;
};

struct HandChange {
    std::string kind;
    std::string made;
    FigureChange change;
    std::string holder;  // whose place it was when made: a newcomer's figures start with her own
};

// The season replayed to the last save of the week file, with what the explanations need beside it.
struct SeasonAt {
    // The league as it stood after the chosen event. Later events are not applied, so every figure
    // read from here belongs to that week and not to today.
    ReplayState st;
    // Null when the chosen event brought no typed scores with it, as with a file only taken into
    // the record; helpers that read the week's sheets or pairs test it first.
    const WeekEvent* week = nullptr;
    WeekEntry entry;        // the week as its computation left it: its marks, with each team's bye target
    std::string takenFile;  // the week only taken as its file stood: no games of it are known
    std::vector<TypedWeek> weeks;
    std::vector<HandChange> byHand;
    // The team's best results week by week (scratch and with handicap: game, series).
    std::array<std::array<long double, 4>, maxTeamIndex + 1> teamBests{};
};

// Turns the recorded kind of a change into the words of the command that made it; a kind not
// listed still gets a general phrase, so the sentence never lacks one.
constexpr const char* commandWords(const std::string& kind) {
    if (kind == "edit") return "Edit Scores";
    if (kind == "high-games") return "Change High Game";
    if (kind == "zero-standings") return "Zero Team Standings";
    if (kind == "change-handicaps") return "Change Handicaps";
    return "a change by hand";
}

// A change names its place by item and indices: for "sheet", i is the team and j the slot, with j
// 0 for the team's own line. A substitute's changes are under "subSheet" with i as the number, and
// a team has further figures under "teamExtra".
bool touches(const FigureChange& c, const Who& w) {
    if (w.isSub()) return c.item == "subSheet" && c.i == w.sub;
    if (w.isTeam())
        return (c.item == "sheet" && c.i == w.team && c.j == 0) || (c.item == "teamExtra" && c.i == w.team);
    return c.item == "sheet" && c.i == w.team && c.j == w.slot;
}

// The place's name now: the rows typed under another name are a leaver's, not the newcomer's.
std::string holderOf(const League& lg, const Who& w) {
    if (w.isSub()) return trimmedLower(lg.subName[static_cast<std::size_t>(w.sub)]);
    if (w.isTeam()) return trimmedLower(lg.teamName[static_cast<std::size_t>(w.team)]);
    return trimmedLower(lg.bowlerName[static_cast<std::size_t>(w.team)][static_cast<std::size_t>(w.slot)]);
}

// Tells whether a typed row belongs to this person. Slots above the number of bowlers per team are
// substitutes' rows, and those match by substitute number on whichever team's sheet they stand; a
// regular bowler must match team and slot. The name must agree as well, since a slot or number can
// pass to somebody else during the season.
bool rowIs(const TypedSheet& sheet, const TypedRow& row, const Who& w, int bowlers,
           const std::string& holder) {
    if (w.isSub()) return row.slot > bowlers && row.sub == w.sub && trimmedLower(row.name) == holder;
    return sheet.team == w.team && row.slot == w.slot && row.slot <= bowlers &&
           trimmedLower(row.name) == holder;
}

// Only the first and last labels are printed, so the list must be in season order. One label gives
// "week ...", none gives an empty string.
std::string weeksPhrase(const std::vector<std::string>& labels) {
    if (labels.empty()) return "";
    if (labels.size() == 1) return "week " + labels.front();
    return "weeks " + labels.front() + " to " + labels.back();
}

// The league's own totals are what is explained; the typed weeks only show which part of the games
// the record can account for. The book average is tested first, because a bowler still under it
// may have few games or none, and dividing pins by games would not give the figure shown.
std::string averageSentence(const SeasonAt& s, const Who& w, ConstBowlerFigures f, int bowlers) {
    const League& lg = s.st.league;
    if (keepsItsAverage(f)) {
        return "average " + number(f.average()) + " is the book average, kept until " +
               number(lg.averagePeriodGames) + " games are bowled (" + number(f.gamesBowled()) + " so far)";
    }
    if (f.gamesBowled() == 0) return "no average yet: no games bowled";
    std::string out = "average " + number(f.average()) + " = " + number(f.grandTotal()) + " pins / " +
                      number(f.gamesBowled()) + " games, rounded down";
    long double games = 0;
    std::vector<std::string> labels;
    for (const TypedWeek& tw : s.weeks) {
        for (const TypedSheet& sheet : tw.week->sheets) {
            for (const TypedRow& row : sheet.rows) {
                if (!rowIs(sheet, row, w, bowlers, holderOf(lg, w))) continue;
                int n = 0;
                // Only games above zero are counted: 0 means no game, and a blind score is stored
                // as a negative number and is not the bowler's own.
                for (single g : row.games) n += g > 0 ? 1 : 0;
                if (n == 0) continue;
                games += n;
                // A substitute can have rows on two sheets of one week. All rows of a week are
                // visited together, so comparing with the last label is enough to list it once.
                if (labels.empty() || labels.back() != tw.label) labels.push_back(tw.label);
            }
        }
    }
    // Whatever the typed rows do not cover is put down to the time before the record: with 30
    // games in the league's figures and 21 found in the rows, 9 are reported as earlier.
    const long double before = static_cast<long double>(f.gamesBowled()) - games;
    if (labels.empty()) return out + ", all from before the season record began";
    out += ", " + weeksPhrase(labels);
    if (before > 0) out += ", and " + number(before) + " games from before the season record began";
    return out;
}

// Spells out the handicap as percentage of base less average. The result itself is read from the
// bowler's figures and not worked out again here: with base 200, average 160 and 80%, the sentence
// sets the stored handicap beside 80% of (200 - 160).
std::string handicapSentence(const SeasonAt& s, const Who& w, ConstBowlerFigures f, int bowlers) {
    const League& lg = s.st.league;
    if (isScratch(lg)) return "No handicap: the league bowls scratch";
    const long double base = lg.handicapBase;
    // The percentage is stored as a single-precision fraction, so 0.8 is really about 0.80000001.
    // Rounding 80000.001 to 80000 before dividing by 1000 gives a plain 80 for the sentence.
    const long double percent = std::nearbyint(static_cast<long double>(lg.handicapPercent) * 100000) / 1000;
    const std::string avg = averageSentence(s, w, f, bowlers);
    if (base - f.average() <= 0) {
        return "Handicap 0: the average " + number(f.average()) + " is not below the base " + number(base) +
               "; " + avg;
    }
    return "Handicap " + number(f.handicap()) + " = " + number(percent) + "% of (" + number(base) + " - " +
           number(f.average()) + "), rounded down; " + avg;
}

// Finds the first matching row of the explained week. The pointer leads into the event list; null
// means there is no typed week or the person was on no sheet.
const TypedRow* rowOfWeek(const SeasonAt& s, const Who& w, int bowlers) {
    if (s.week == nullptr) return nullptr;
    for (const TypedSheet& sheet : s.week->sheets) {
        for (const TypedRow& row : sheet.rows) {
            if (rowIs(sheet, row, w, bowlers, holderOf(s.st.league, w))) return &row;
        }
    }
    return nullptr;
}

// What a week only taken from its file cannot show.
std::string notKept(const SeasonAt& s) {
    return "not known: " + s.takenFile +
           " was taken into the season record as it stood, and a week file keeps the season's totals, "
           "not the week's games";
}

// The weeks before this one in which the place's bowler was marked absent, as the books count them
// against the league's weeks of absentee score.
std::vector<std::string> weeksAbsentBefore(const SeasonAt& s, const Who& w, const std::string& holder) {
    std::vector<std::string> labels;
    for (const TypedWeek& tw : s.weeks) {
        // The list of weeks includes the explained one, so the walk stops there by comparing
        // pointers, and the count holds earlier absences only. With no explained week it would run
        // through them all.
        if (tw.week == s.week) break;
        for (const TypedSheet& sheet : tw.week->sheets) {
            for (const TypedRow& row : sheet.rows) {
                if (sheet.team == w.team && row.slot == w.slot && row.mark == RowMark::absent &&
                    trimmedLower(row.name) == holder) {
                    labels.push_back(tw.label);
                }
            }
        }
    }
    return labels;
}

// A place given the absentee or the vacancy score: the team's series from that score, and the
// bowler's own record, which never takes it.
std::string policySeriesSentence(const SeasonAt& s, const Who& w, const TypedRow& row,
                                 const std::string& label, const LeaguePolicies& policies) {
    // A marked row carries the given score in its games, possibly with a minus sign, so the
    // magnitude of the first one stands for all three. A score of 140 makes a team series of 420.
    const int score = static_cast<int>(std::fabs(row.games[0]));
    std::string why = markExplanation(policies, row.mark, score, row.handicapUsed);
    // An absent bowler can end up with the vacancy score once the season's allowance of absentee
    // weeks is used up. Without the added words the vacancy mark would look wrong to somebody who
    // knows the bowler was only away.
    if (row.mark == RowMark::vacant && policies.absentee != AbsenteeRule::none &&
        policies.absenteeWeeks > 0) {
        const std::vector<std::string> absent = weeksAbsentBefore(s, w, holderOf(s.st.league, w));
        // The count leaves out the week itself, so equality already means the allowance is spent:
        // with 3 weeks allowed and 3 earlier absences, this fourth one takes the vacancy score.
        if (static_cast<int>(absent.size()) >= policies.absenteeWeeks) {
            why += "; the absentee score is given for " + std::to_string(policies.absenteeWeeks) +
                   (policies.absenteeWeeks == 1 ? " week" : " weeks") + " a season, and " + person(row.name) +
                   " was absent " + std::to_string(absent.size()) +
                   (absent.size() == 1 ? " week" : " weeks") + " before (" + weeksPhrase(absent) +
                   "), so the team takes the vacancy score";
        }
    }
    std::string out = "Series " + number(3.0L * score) + " in " + label + " for the team (" + why +
                      "), the bowler's own figures unchanged";
    // The handicap is added once for each of the three games: a score of 140 with handicap 20
    // gives 420 + 60 = 480.
    if (!isScratch(s.st.league) && row.handicapUsed > 0) {
        out += "; with handicap " + number(3.0L * score + 3 * static_cast<long double>(row.handicapUsed)) +
               " (" + number(row.handicapUsed) + " a game)";
    }
    return out;
}

std::string seriesSentence(const SeasonAt& s, const Who& w, const std::string& label, int bowlers,
                           const LeaguePolicies& policies) {
    // This test comes first because a file that was only taken has no typed week; the row search
    // would then find nothing and wrongly report that the person was not on a sheet.
    if (!s.takenFile.empty()) return "Series in " + label + ": " + notKept(s);
    const TypedRow* row = rowOfWeek(s, w, bowlers);
    if (row == nullptr) return "No series in " + label + ": not on a score sheet that week";
    // A row with a mark holds a score given by policy, so it must leave here before its games are
    // added up as the bowler's own.
    if (row->mark != RowMark::none) return policySeriesSentence(s, w, *row, label, policies);
    if (row->games[0] == 0 && row->games[1] == 0 && row->games[2] == 0) {
        return "No series in " + label + ": no game bowled that week";
    }
    long double own = 0;
    bool blind = false;
    std::string parts;
    for (single g : row->games) {
        if (!parts.empty()) parts += " + ";
        // Blind scores are shown in the sum but kept out of the total: games of 150, -130 and 170
        // print as "150 + blind 130 + 170" with a series of 320, and a note explains the
        // difference.
        if (g < 0) {
            blind = true;
            parts += "blind " + number(-g);
        } else {
            own += g;
            parts += number(g);
        }
    }
    std::string out = "Series " + number(own) + " in " + label + " = " + parts;
    if (blind) out += " (a blind score counts for the team only)";
    if (!isScratch(s.st.league) && row->handicapUsed > 0) {
        out += "; with handicap " + number(own + 3 * static_cast<long double>(row->handicapUsed)) + " (" +
               number(row->handicapUsed) + " a game)";
    }
    return out;
}

// Teams are indexed from 0 inside the league and numbered from 1 for the reader.
std::string teamName(const League& lg, int t) {
    return "team " + std::to_string(t + 1) + " " + person(lg.teamName[static_cast<std::size_t>(t)]);
}

// The pair of the week as the books settled it, and which side of it the team bowled on.
struct PairOfWeek {
    WeekMatch match;
    bool odd = true;
    int opponent = -1;
};

// Settles the week's matches again from the replayed league and the saved entry, then looks for
// the team on either side. The match is copied into the result because the settled week is local
// to this function. Nothing is returned when there is no typed week or the team had no pair.
std::optional<PairOfWeek> pairOf(const SeasonAt& s, int t) {
    if (s.week == nullptr) return std::nullopt;
    const WeekFigures week = weekFigures(s.st.league, s.entry);
    for (const WeekMatch& m : week.matches) {
        if (m.oddTeam == t) return PairOfWeek{m, true, m.evenTeam};
        if (m.evenTeam == t) return PairOfWeek{m, false, m.oddTeam};
    }
    return std::nullopt;
}

// The points of a game and of the series together decide whether there is a fourth game at all; a
// league that gives points for either one has it.
bool pointsAtStake(const League& lg) {
    return static_cast<long double>(lg.pointsPerGame) + lg.pointsForSeries > 0;
}

std::string pointsSentence(const SeasonAt& s, int t, const std::string& label) {
    const League& lg = s.st.league;
    if (!pointsAtStake(lg)) return "Points: the league plays for no points, so no fourth game";
    if (!s.takenFile.empty()) return "Points in " + label + ": " + notKept(s);
    const std::optional<PairOfWeek> pair = pairOf(s, t);
    // A first game of 0 in the team's figures is taken as the sign that the team did not bowl,
    // even if a pair exists for it.
    if (!pair || teamFigures(lg, t).game(1) == 0)
        return "Points: " + teamName(lg, t) + " did not bowl in " + label;
    const int o = pair->opponent;
    // The match stores points by odd and even side; from here on pa belongs to the team asked
    // about and pb to its opponent, so the comparison below reads from the team's point of view.
    const long double pa = pair->odd ? pair->match.oddPoints : pair->match.evenPoints;
    const long double pb = pair->odd ? pair->match.evenPoints : pair->match.oddPoints;
    const std::string result = pa == pb ? "halved" : pa > pb ? "won" : "lost";
    return "Points " + number(pa) + " to " + number(pb) + " against " + teamName(lg, o) + " (" +
           number(lg.pointsPerGame) + " a game, " + number(lg.pointsForSeries) +
           " for the series): the fourth game " + result;
}

std::string gamesWonSentence(const SeasonAt& s, int t, const std::string& label) {
    const League& lg = s.st.league;
    const ConstTeamFigures x = teamFigures(lg, t);
    // The season total is added to each of the answers below, including those where the week
    // itself cannot be shown.
    const std::string season = "; season games won " + number(x.gamesWon());
    if (!s.takenFile.empty()) return "Games won in " + label + ": " + notKept(s) + season;
    const std::optional<PairOfWeek> pair = pairOf(s, t);
    if (!pair || x.game(1) == 0)
        return "Games won: " + teamName(lg, t) + " did not bowl in " + label + season;
    const int o = pair->opponent;
    const ConstTeamFigures y = teamFigures(lg, o);
    const WeekMatch& m = pair->match;
    const Taken mine = pair->odd ? Taken::oddLane : Taken::evenLane;
    // Indices 0 to 2 are the three games and 3 is the points game, the same positions that are
    // passed to the result helper below.
    const std::array<bool, 4>& unearned = pair->odd ? m.oddUnearned : m.evenUnearned;
    // The week's own games won, as the books settled the pair: not the season's figure less the one
    // before, which a second half begun that week has started again.
    const long double won = pair->odd ? m.oddWon : m.evenWon;
    std::string out = "Games won " + number(won) + " of " + (pointsAtStake(lg) ? "4" : "3") + " in " + label +
                      " against " + teamName(lg, o) + ":";
    // The order of the tests matters: a tie belongs to neither side, so it must be caught before
    // the comparison with this team's side would call it lost. Only a game this team took can then
    // be "not earned", which happens when it beat a bye without reaching the score required.
    const auto result = [&](Taken side, std::size_t game, const char* winWord, const char* tieWord) {
        if (side == Taken::tie) return std::string(" ") + tieWord;
        if (side != mine) return std::string(" lost");
        return unearned[game] ? std::string(" not earned against the bye") : std::string(" ") + winWord;
    };
    for (int g = 1; g <= 3; ++g) {
        out +=
            std::string(g > 1 ? "," : "") + " game " + std::to_string(g) + " " +
            number(teamGameWithHandicap(x, g)) + " to " + number(teamGameWithHandicap(y, g)) +
            result(m.games[static_cast<std::size_t>(g - 1)], static_cast<std::size_t>(g - 1), "won", "tied");
    }
    if (m.points) {
        const long double pa = pair->odd ? m.oddPoints : m.evenPoints;
        const long double pb = pair->odd ? m.evenPoints : m.oddPoints;
        // Turns the points back into a side so that the same helper can judge them. For an
        // even-side team with 2 points against 5, pa > pb is false and odd is false, so they agree
        // and the odd side took it: the team lost.
        const Taken points = pa == pb                 ? Taken::tie
                             : (pa > pb) == pair->odd ? Taken::oddLane
                                                      : Taken::evenLane;
        out += ", points " + number(pa) + " to " + number(pb) + result(points, 3, "won", "halved");
    }
    if (!isScratch(lg)) out += " (with handicap)";
    return out + season;
}

// Each game (1 .. 3, 4 the series) team t did not earn against a bye, in a line of its own; `only`
// limits it to one of them.
void unearnedLines(const SeasonAt& s, int t, int only, std::vector<std::string>& out) {
    // Only a week recorded under the rule that a win against a bye must be earned has lines to
    // give. The team range is checked here because the index goes straight into the arrays below.
    if (s.week == nullptr || !s.week->byeEarnLess || t < 0 || t > maxTeamIndex) return;
    // The policy is rebuilt from the allowance recorded with the week, not taken from the league's
    // present policies, which may have changed since that week was settled.
    LeaguePolicies bye;
    bye.bye = ByeRule::earn;
    bye.byeLess = *s.week->byeEarnLess;
    const ConstTeamFigures x = teamFigures(s.st.league, t);
    // The target is the team's sum of averages less the allowance for each row that bowled: 640
    // with an allowance of 10 and 4 rows gives 600.
    const long double target =
        static_cast<long double>(s.entry.marks.averageSum[static_cast<std::size_t>(t)]) -
        1.0L * bye.byeLess * s.entry.marks.rowsBowled[static_cast<std::size_t>(t)];
    for (const auto& [team, game] : s.week->unearned) {
        if (team != t || game < 1 || game > 4 || (only != 0 && game != only)) continue;
        const long double pins = game == 4 ? x.seriesScratch() : x.game(game);
        std::string line = unearnedExplanation(bye, game, target, pins);
        out.push_back(capitalised(line));
    }
}

std::string standingSentence(const SeasonAt& s, int t) {
    // Ordering the standings rewrites the tables, so it is done on a copy and the replayed season
    // stays as it was for the other sentences.
    League lg = s.st.league;
    orderStandings(lg);
    const int last = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    int place = 0;
    for (int p = 0; p <= last; ++p) {
        // The ordered table carries names, not team numbers, so the team's place is found by
        // matching its name.
        if (lg.standingsName[static_cast<std::size_t>(p)] == lg.teamName[static_cast<std::size_t>(t)]) {
            place = p + 1;
            break;
        }
    }
    const ConstTeamFigures x = teamFigures(lg, t);
    std::string out = "Standing: place " + std::to_string(place) + " of " + std::to_string(last + 1) + ", " +
                      number(x.gamesWon()) + (x.gamesWon() == 1 ? " game won, " : " games won, ") +
                      number(x.grandTotal()) + " pins";
    // Takes a position counted from 0 and adds nothing when it is off either end of the table, so
    // the first team has nobody ahead and the last nobody behind. In the key, element 1 is games
    // won and element 0 is pins.
    const auto neighbour = [&](int p, const char* where) {
        if (p < 0 || p > last) return;
        const auto& key = lg.standingsKey[static_cast<std::size_t>(p)];
        out += std::string("; ") + where + " " + person(lg.standingsName[static_cast<std::size_t>(p)]) +
               " (" + number(key[1]) + " won, " + number(key[0]) + " pins)";
    };
    // The place is counted from 1 and positions from 0: for place 3, which is position 2, the team
    // above is at position 1 (place - 2) and the one below at position 3 (place).
    neighbour(place - 2, "behind");
    neighbour(place, "ahead of");
    return out + "; ordered by games won, then pins";
}

// The order is shared with the best results gathered below and with the lists in the league's
// table, so one index serves all three; 1 and 3 are the handicap lists.
constexpr const char* listNames[] = {"scratch game", "handicap game", "scratch series", "handicap series"};

// An entry may name two people joined by a plus sign, each cut to six letters. So "martin+hansen"
// holds "Martinez", whose first six letters match the left half. Without a plus sign the whole
// name must match.
bool holds(const std::string& entry, const std::string& name) {
    const std::string e = trimmedLower(entry);
    const std::string n = trimmedLower(name);
    if (e == n) return true;
    const std::size_t plus = e.find('+');
    if (plus == std::string::npos) return false;
    const std::string six = n.substr(0, 6);
    return e.substr(0, plus) == six || e.substr(plus + 1) == six;
}

void highGameLines(const SeasonAt& s, const Who& w, int bowlers, std::vector<std::string>& out) {
    const League& lg = s.st.league;
    if (w.isSub()) {
        out.push_back("High games: substitutes never enter the season's high-game lists");
        return;
    }
    // The best results the record can show, in the order of listNames. They explain why a name is
    // missing from a list; the lists themselves are read from the league.
    std::array<long double, 4> best{};
    std::string name;
    std::vector<int> groups;
    if (w.isTeam()) {
        name = lg.teamName[static_cast<std::size_t>(w.team)];
        best = s.teamBests[static_cast<std::size_t>(w.team)];
        groups = {1};
    } else {
        name = lg.bowlerName[static_cast<std::size_t>(w.team)][static_cast<std::size_t>(w.slot)];
        for (const TypedWeek& tw : s.weeks) {
            for (const TypedSheet& sheet : tw.week->sheets) {
                for (const TypedRow& row : sheet.rows) {
                    if (!rowIs(sheet, row, w, bowlers, holderOf(lg, w))) continue;
                    long double series = 0;
                    for (single g : row.games) {
                        // A blind score is negative and counts as 0 here, and the handicap is
                        // added only to a game really bowled. Otherwise a bowler with no game
                        // would seem to have a best handicap game equal to the handicap alone.
                        const long double own = g > 0 ? g : 0;
                        series += own;
                        best[0] = std::max(best[0], own);
                        if (own > 0) best[1] = std::max(best[1], own + row.handicapUsed);
                    }
                    best[2] = std::max(best[2], series);
                    if (series > 0)
                        best[3] = std::max(best[3], series + 3 * static_cast<long double>(row.handicapUsed));
                }
            }
        }
        // The group numbers are where each set of lists starts in the league's table: 1 for teams,
        // 13 for men or for everybody in a league that is not mixed, 25 for women in a mixed one.
        // In a mixed league a bowler with neither sex code is looked up in both sets.
        const single sex = bowlerFigures(lg, w.team, w.slot).sex();
        if (sex != sexCode::female) groups.push_back(13);
        if (isMixed(lg) && sex != sexCode::male) groups.push_back(25);
    }
    for (int first : groups) {
        const std::string who = first == 1 ? "team " : first == 25 ? "women's " : isMixed(lg) ? "men's " : "";
        for (int list = 0; list < 4; ++list) {
            if (isScratch(lg) && (list == 1 || list == 3)) continue;
            // Each set is four lists of three places, one after another. The women's handicap
            // series list, for example, starts at 25 + 3 * 3 = 34 and ends at 36.
            const int start = first + 3 * list;
            const std::string listName = who + listNames[list];
            int on = 0;
            for (int n = start; n < start + 3; ++n) {
                if (holds(lg.highName[static_cast<std::size_t>(n)], name)) on = n;
            }
            const int third = lg.highScore[static_cast<std::size_t>(start + 2)];
            if (on != 0) {
                static constexpr const char* places[] = {"first", "second", "third"};
                out.push_back("High games: on the " + listName + " list, " + places[on - start] + " with " +
                              number(lg.highScore[static_cast<std::size_t>(on)]));
            } else if (best[static_cast<std::size_t>(list)] == 0) {
                out.push_back("High games: not on the " + listName + " list: no result in the season record");
            } else if (best[static_cast<std::size_t>(list)] <= third) {
                out.push_back("High games: not on the " + listName +
                              " list: " + number(best[static_cast<std::size_t>(list)]) +
                              " is below the third entry, " + number(third));
            } else {
                out.push_back("High games: not on the " + listName + " list, though " +
                              number(best[static_cast<std::size_t>(list)]) + " is above the third entry, " +
                              number(third) + ": the list was changed by hand");
            }
        }
    }
}

void handLines(const SeasonAt& s, const Who& w, const std::vector<std::string>& figures,
               std::vector<std::string>& out) {
    const std::string holder = holderOf(s.st.league, w);
    for (const HandChange& h : s.byHand) {
        // The place alone is not enough: a change made while somebody else held the slot is left
        // out by comparing the holder's name at that time with the name there now.
        if (!touches(h.change, w) || h.holder != holder) continue;
        const std::string name = figureName(h.change);
        // An empty list of figures lets every change through; otherwise the names given by the
        // caller must be spelled exactly as figureName writes them.
        if (!figures.empty() && std::find(figures.begin(), figures.end(), name) == figures.end()) continue;
        out.push_back("  " + name + " changed by hand (" + commandWords(h.kind) + ") on " + h.made + ": " +
                      number(h.change.before) + " -> " + number(h.change.after));
    }
}

// Whose place a change by hand touched, by the name the place had once it was made.
std::string holderAt(const League& lg, const FigureChange& c) {
    // The indices come from a recorded event, so each is checked against its array before use. An
    // item that belongs to no place with a name gives an empty holder.
    if (c.item == "subSheet" && c.i >= 0 && c.i <= maxSubNumber)
        return trimmedLower(lg.subName[static_cast<std::size_t>(c.i)]);
    if (c.i < 0 || c.i > maxTeamIndex) return {};
    if (c.item == "teamExtra" || (c.item == "sheet" && c.j == 0))
        return trimmedLower(lg.teamName[static_cast<std::size_t>(c.i)]);
    if (c.item == "sheet" && c.j >= 1 && c.j <= maxSlot)
        return trimmedLower(lg.bowlerName[static_cast<std::size_t>(c.i)][static_cast<std::size_t>(c.j)]);
    return {};
}

// Applies the events one by one up to and including the chosen one, gathering on the way what the
// final league state no longer shows: the typed weeks, the changes by hand and the teams' best
// results. The events must be in order of id, since the loop stops at the first later one.
SeasonAt replayTo(const std::vector<SeasonEvent>& events, std::int64_t lastSave) {
    SeasonAt s;
    // Typed scores wait here until a save gives them a file name; scores never followed by a save
    // within the range are not listed as a week.
    const WeekEvent* pending = nullptr;
    for (const SeasonEvent& e : events) {
        if (e.id > lastSave) break;
        const auto* w = std::get_if<WeekEvent>(&e.data);
        if (w != nullptr) pending = w;
        // The event is applied before anything is read from the league, because both the holder's
        // name and the team figures below must be those the event left behind.
        replayEvent(s.st, e);
        if (isChangeByHand(e.kind)) {
            // A place given a new name is a newcomer's: the figures cleared with it were the leaver's,
            // not changes of hers.
            const auto renamed = [&](const FigureChange& c) {
                return std::any_of(e.changes.begin(), e.changes.end(), [&](const FigureChange& n) {
                    return ((n.item == "bowlerName" && c.item == "sheet" && c.j == n.j) ||
                            (n.item == "subName" && c.item == "subSheet")) &&
                           n.i == c.i;
                });
            };
            for (const FigureChange& c : e.changes) {
                if (!renamed(c)) s.byHand.push_back({e.kind, e.made, c, holderAt(s.st.league, c)});
            }
        }
        if (w != nullptr) {
            const League& lg = s.st.league;
            for (int t = 0; t <= std::clamp<int>(lg.lastTeam, 0, maxTeamIndex); ++t) {
                const ConstTeamFigures x = teamFigures(lg, t);
                // Team figures show the games of the latest week, so the best ones are collected
                // after each week is replayed, before the next replaces them. A team with no first
                // game did not bowl and is passed over.
                if (x.game(1) == 0) continue;
                auto& best = s.teamBests[static_cast<std::size_t>(t)];
                for (int g = 1; g <= 3; ++g) {
                    best[0] = std::max<long double>(best[0], x.game(g));
                    best[1] = std::max(best[1], teamGameWithHandicap(x, g));
                }
                best[2] = std::max<long double>(best[2], x.seriesScratch());
                best[3] = std::max<long double>(best[3], x.seriesWithHandicap());
            }
        }
        // A save closes the waiting week: it is labelled, becomes the explained week for now, and
        // the computed entry is copied before later events can change it. Clearing the waiting
        // pointer keeps a second save from listing the same week twice.
        if (const auto* save = std::get_if<SaveEvent>(&e.data); save != nullptr && pending != nullptr) {
            s.weeks.push_back({weekLabel(save->file), pending});
            s.week = pending;
            s.entry = s.st.lastWeek;
            pending = nullptr;
        } else if (std::holds_alternative<SaveEvent>(e.data)) {
            s.week = nullptr;
        }
        // A taken file matters only when it is the very event asked about; one met earlier in the
        // season has already had its effect through the replay.
        if (const auto* taken = std::get_if<FileTakenEvent>(&e.data); taken != nullptr && e.id == lastSave) {
            s.week = nullptr;
            s.takenFile = taken->file;
        }
    }
    return s;
}

}  // namespace

ExplanationOutcome explainFigure(const std::vector<SeasonEvent>& events, const std::string& weekFile,
                                 const std::string& name, const std::string& figure,
                                 const LeaguePolicies& policies) {
    // The week is the last save of its file, or else the file as the record took it; with no file named,
    // the last week saved, or else the last file taken.
    std::string file = weekFile;
    if (file.empty()) {
        for (const SeasonEvent& e : events) {
            if (const auto* t = std::get_if<FileTakenEvent>(&e.data)) file = t->file;
        }
        for (const SeasonEvent& e : events) {
            if (const auto* save = std::get_if<SaveEvent>(&e.data)) file = save->file;
        }
    }
    // Ids are taken to be above 0, so 0 is left to mean that the file was not found. Once a save
    // of the file has been seen, a taken copy of it no longer counts, while a later save always
    // replaces an earlier one.
    std::int64_t lastSave = 0;
    bool saved = false;
    for (const SeasonEvent& e : events) {
        if (const auto* save = std::get_if<SaveEvent>(&e.data); save != nullptr && save->file == file) {
            lastSave = e.id;
            saved = true;
        } else if (const auto* t = std::get_if<FileTakenEvent>(&e.data);
                   t != nullptr && t->file == file && !saved) {
            lastSave = e.id;
        }
    }
    // An empty name means the record has neither a save nor a taken file, which deserves its own
    // message; the next test is for a named file the record does not know.
    if (file.empty()) return {2, "", "veltro5: the season record holds no week yet\n"};
    if (lastSave == 0) return {2, "", "veltro5: " + file + " is not in the season record\n"};
    SeasonAt s = replayTo(events, lastSave);
    const League& lg = s.st.league;
    const std::string label = weekLabel(file);
    // Both counts come from the league's data and are used as array bounds below, so they are held
    // within what the arrays can take.
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    // The name arrives from the command line in UTF-8 and must be brought to code page 437, in
    // which the league's names are kept, or accented letters would not match.
    const std::string wanted = trimmedLower(utf8ToCp437(name));
    Who w;
    bool found = false;
    // Regular bowlers are searched first, then substitutes, then teams, and the first match ends
    // the search. A name shared by a bowler and a team therefore means the bowler. Names are those
    // of the explained week, so somebody who left later can still be found there.
    for (int t = 0; t <= lastTeam && !found; ++t) {
        for (int slot = 1; slot <= bowlers && !found; ++slot) {
            if (trimmedLower(lg.bowlerName[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot)]) ==
                wanted) {
                w = {t, slot, 0};
                found = true;
            }
        }
    }
    for (int sub = 1; sub <= maxSubNumber && static_cast<single>(sub) <= lg.subCount && !found; ++sub) {
        if (trimmedLower(lg.subName[static_cast<std::size_t>(sub)]) == wanted) {
            w = {-1, 0, sub};
            found = true;
        }
    }
    for (int t = 0; t <= lastTeam && !found; ++t) {
        if (trimmedLower(lg.teamName[static_cast<std::size_t>(t)]) == wanted) {
            w = {t, 0, 0};
            found = true;
        }
    }
    if (!found)
        return {2, "",
                "veltro5: '" + shownText(name) + "' is no bowler, sub or team of " + shownPath(file) + "\n"};

    std::vector<std::string> out;
    // With no figure named, each section that fits the person or team is written; otherwise just
    // the one asked for.
    const bool all = figure.empty();
    const auto wants = [&](const char* f) { return all || figure == f; };
    if (w.isTeam()) {
        if (!all && (figure == "average" || figure == "handicap" || figure == "series")) {
            return {2, "",
                    "veltro5: " + figure + " is a bowler's figure; '" + shownText(name) + "' is a team\n"};
        }
        if (wants("games-won")) {
            out.push_back(gamesWonSentence(s, w.team, label));
            unearnedLines(s, w.team, 0, out);
            handLines(s, w, {"games won"}, out);
        }
        if (wants("points")) {
            out.push_back(pointsSentence(s, w.team, label));
            // In the full answer the games-won section has already listed every unearned game, the
            // fourth included, so it is repeated only when points alone were asked for.
            if (!all) unearnedLines(s, w.team, 4, out);
        }
        if (wants("standing")) {
            out.push_back(standingSentence(s, w.team));
            // Changes to games won appear under games-won as well; leaving them out of the full
            // answer avoids printing the same line twice.
            if (!all) handLines(s, w, {"games won", "pins"}, out);
        }
        if (wants("high-game")) highGameLines(s, w, bowlers, out);
    } else {
        if (!all && (figure == "games-won" || figure == "points" || figure == "standing")) {
            return {2, "", "veltro5: " + figure + " is a team's figure; '" + shownText(name) + "' bowls\n"};
        }
        // The cast gives both branches the same read-only type, so the sentences below need not
        // know whether the bowler is a regular or a substitute.
        const ConstBowlerFigures f =
            w.isSub() ? subFigures(lg, w.sub) : ConstBowlerFigures(bowlerFigures(lg, w.team, w.slot));
        if (wants("average")) {
            std::string a = averageSentence(s, w, f, bowlers);
            out.push_back(capitalised(a));
            handLines(s, w, {"average", "pins", "games"}, out);
        }
        if (wants("handicap")) {
            out.push_back(handicapSentence(s, w, f, bowlers));
            handLines(s, w, {"handicap", "handicap used"}, out);
        }
        if (wants("series")) out.push_back(seriesSentence(s, w, label, bowlers, policies));
        if (wants("high-game")) highGameLines(s, w, bowlers, out);
    }
    ExplanationOutcome outcome;
    for (const std::string& line : out) outcome.out += line + "\n";
    return outcome;
}

ExplanationOutcome explainFigureRun(const FigureExplanationRequest& request,
                                    const std::filesystem::path& folder) {
    // A folder without a record is told apart before opening, so it is reported as wrong use with
    // status 2 and not as a read failure with status 1.
    if (!fileFacts(seasonRecordIn(folder))) {
        return {2, "",
                "veltro5: " + folder.string() + " has no season record (" + std::string(seasonRecordName) +
                    ")\n"};
    }
    try {
        // An explanation only reads: the record keeps the version it has.
        const std::unique_ptr<SeasonDatabase> db = openSeasonRecord(folder, RecordAccess::read);
        // Corrections are worked into the events before anything is explained, so the answer
        // follows the scores as corrected.
        const std::vector<SeasonEvent> events = withCorrections(readEvents(*db, false));
        // File names are compared letter for letter with those in the record, so the typed name is
        // put in capitals first. An empty one stays empty and leads to the default week.
        return explainFigure(events, upperCase(request.weekFile), request.name, request.figure,
                             readPolicies(*db));
    } catch (const DeviceFailure& f) {
        return {1, "", "veltro5: cannot read the season record: " + std::string(f.what()) + "\n"};
    }
}

// Accepts an optional week file, then the name, then an optional figure, and returns an error text
// or an empty string. The operands are taken from both ends, so what remains in the middle must be
// the name.
std::string readExplanationOperands(Options& options, const std::vector<std::string>& operands) {
    FigureExplanationRequest& r = options.explainFigure;
    std::vector<std::string> rest = operands;
    if (!rest.empty() && lowerCase(rest.front()).ends_with(".lgd")) {
        const std::filesystem::path week(rest.front());
        // A week file given with its folder also sets the league folder; a bare file name leaves
        // that option as it was.
        if (week.has_parent_path()) options.leagueFolder = week.parent_path().string();
        r.weekFile = week.filename().string();
        rest.erase(rest.begin());
    }
    // The last operand is read as a figure only if another remains for the name. A single operand
    // is therefore always a name, even if it reads "series".
    if (rest.size() >= 2) {
        const std::string last = lowerCase(rest.back());
        if (std::find_if(std::begin(explainedFigures), std::end(explainedFigures),
                         [&](const char* f) { return last == f; }) == std::end(explainedFigures)) {
            return "--explain: '" + shownText(rest.back()) +
                   "' is not a figure (average, handicap, series, games-won, points, high-game, standing)";
        }
        r.figure = last;
        rest.pop_back();
    }
    // One operand must be left. None means that just a week file was given; two or more usually
    // mean a name of several words typed without quotes.
    if (rest.size() != 1) return "--explain needs the NAME of a bowler, sub or team (one operand, quoted)";
    r.name = rest.front();
    return "";
}

}  // namespace veltro
