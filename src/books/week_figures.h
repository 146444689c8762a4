#pragma once
// The figures of the week that was bowled, apart from their printing: the recap sheet's lines (each
// team with its handicapped games, and under it every bowler who bowled, then the substitutes), the
// match of each pair of lanes and the week's individual highs. The week's pages and the mail show
// them; they come from the books as the week's computation left them, so they are the recap's own.
// Names are the stored code page 437 bytes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/policies.h"
#include "league/week_entry.h"

namespace veltro {

// A bowler's or a substitute's line of the recap: the handicap bowled with, the three games (a blind
// score negative, as kept), the series and the season after the week. A row whose score came from a
// policy (mark absent or vacant) has that score each game and three times it as the series, which
// count for the team only: the season figures beside it are the bowler's own, unchanged.
struct WeekBowler {
    std::string name;
    single handicap = 0;
    std::array<single, 3> games{};
    single series = 0;
    single grandTotal = 0;
    single gamesBowled = 0;
    single average = 0;
    RowMark mark = RowMark::none;
};

struct WeekTeam {
    int team = 0;  // team index, 0 up
    std::string name;
    std::array<long double, 3> games{};  // with the team handicap of each game
    single series = 0;                   // with handicap
    single grandTotal = 0;
    single gamesBowled = 0;
    std::optional<long double> average;  // none before a game
    std::vector<WeekBowler> bowlers;     // the team's own bowlers who bowled
};

// Which side took a game or the series of a pair: the odd lane, the even lane, or a tie.
enum class Taken { oddLane, evenLane, tie };

struct WeekMatch {
    int lane = 0;  // the odd lane, 1 up; the even lane is lane + 1
    int oddTeam = 0;
    int evenTeam = 0;
    std::array<Taken, 3> games{};
    Taken series = Taken::tie;
    // The games each side won this week, the fourth point included (halves on a tie); a game against a
    // bye that the league's rule left unearned counts for neither side.
    single oddWon = 0;
    single evenWon = 0;
    // Games 1 .. 3 and the fourth point (3) not earned against a bye.
    std::array<bool, 4> oddUnearned{};
    std::array<bool, 4> evenUnearned{};
    // The points each side scored (games and series), when the league gives points.
    bool points = false;
    single oddPoints = 0;
    single evenPoints = 0;
};

struct WeekHigh {
    std::string label;  // as the recap prints it: "High Handicap game"
    std::string name;
    long double value = 0;
};

struct WeekFigures {
    std::string dateBowled;
    bool handicapLeague = false;
    std::vector<WeekTeam> teams;  // team-number order, as the recap has them
    std::vector<WeekBowler> subs;
    std::vector<WeekMatch> matches;  // lane order
    std::vector<WeekHigh> highs;     // the recap's four "High bowlers" lines
};

// The week as the recap sheet prints it from this league and week entry: the same lines, the same
// choice of who appears (a bowler with a series this week or a row given a policy's score, a
// substitute with pins), and the matches as the close of the week settled them. Nothing in the league
// changes.
WeekFigures weekFigures(const League& lg, const WeekEntry& week);

// Whether any row of the week carries this mark.
bool anyMarked(const WeekFigures& w, RowMark mark);

}  // namespace veltro
