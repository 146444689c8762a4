#pragma once
// A change of the books as the list of figures it changed, each with its value before and after: what
// a correction through Edit Scores, a change of the high games, Zero Team Standings or Change Handicaps
// did, and what the screens left in the books beyond the arithmetic of a week. A figure is named by
// the League member it sits in and its indexes; the standings order is left out, since it is worked
// out again whenever it is shown.
#include <string>
#include <vector>

#include "league/league.h"

namespace veltro {

struct FigureChange {
    std::string item;  // the League member: "sheet", "subName", "handicapBase", ...
    int i = -1;        // its indexes, -1 where it has fewer
    int j = -1;
    int k = -1;
    bool isText = false;
    double before = 0;
    double after = 0;
    std::string beforeText;
    std::string afterText;
};
using FigureChanges = std::vector<FigureChange>;

// Every figure whose value differs between the two (bit for bit, so that -0 and a NaN count), in the
// order of the League's members.
FigureChanges changesBetween(const League& before, const League& after);

// Sets each changed figure to its value after; a change that names no figure of the League is passed
// over.
void applyChanges(League& lg, const FigureChanges& changes);

// Whose change it was: the secretary's, by hand (Edit Scores, the high games, Zero Team Standings,
// Change Handicaps), or what a screen left beside the arithmetic of a week, a refresh or a load.
enum class ChangeKind { byHand, besideTheArithmetic };

// The recorded changes placed on the books as the replay has them. A figure that the replay brought
// to its value before is set to its value after, as when it was made. One that the replay brought
// elsewhere (an earlier week was corrected since): an amount changed by hand is moved by the
// difference the secretary made, so that the correction and the change both stand; any other change
// by hand is set as made; a change beside the arithmetic gives way to the replay's figure.
void applyRecordedChanges(League& lg, const FigureChanges& changes, ChangeKind kind);

// A reader's name for the figure ("average", "game1", "games won", "pins"), "" where it has none.
std::string figureName(const FigureChange& change);

// Whether the figure is one the data file keeps, so that it reaches a week file.
bool reachesWeekFile(const FigureChange& change);

}  // namespace veltro
