#include "reports/standing_sheet.h"

#include <string>

#include "league/numbers.h"
#include "league/rules.h"
#include "reports/print_frame.h"
#include "screen/ui.h"

namespace veltro {
namespace {

void printStandings(App& app) {
    const League& lg = app.league;
    printTextAt(app, 7, "Team Name");
    printTextAt(app, 44, "Won");
    printTextAt(app, 49, "Lost");
    printTextAt(app, 60, "Total");
    printTextAt(app, 70, "Average");
    endLine(app);
    printRule(app, 79);
    for (int p = 0; p <= lg.lastTeam; ++p) {
        const auto& key = lg.standingsKey[p];  // 0 season pins, 1 games won, 2 games bowled
        printTextAt(app, 1, lg.standingsName[p]);
        printTextAt(app, 45, plainNumber(key[1]));
        // Lost is not kept: it is whatever the games bowled leave over the games won.
        printTextAt(app, 51, plainNumber(static_cast<single>(key[2] - key[1])));
        printPictureAt(app, 58, "######", key[0]);
        if (key[2] != 0) {
            printPictureAt(app, 71, "####", wholePart(static_cast<long double>(key[0]) / key[2]));
        } else {
            printText(app, " ");
        }
        endLine(app);
    }
    endLine(app);
}

// One row of the four-column block: scratch game, handicap game, scratch series, handicap series.
void printHandicapHighRow(App& app, int k) {
    const League& lg = app.league;
    struct Column {
        int offset, nameAt, scoreAt;
    };
    static constexpr Column columns[] = {{0, 1, 15}, {3, 20, 35}, {6, 40, 55}, {9, 60, 75}};
    for (const Column& c : columns) {
        printTextAt(app, c.nameAt, lg.highName[k + c.offset].substr(0, 13));
        printPictureAt(app, c.scoreAt, "####", lg.highScore[k + c.offset]);
    }
    endLine(app);
}

// A scratch league has no handicap results: only the scratch game and the scratch series.
void printScratchHighRow(App& app, int k) {
    const League& lg = app.league;
    printTextAt(app, 6, lg.highName[k]);
    printPictureAt(app, 31, "####", lg.highScore[k]);
    printTextAt(app, 46, lg.highName[k + 6]);
    printPictureAt(app, 71, "####", lg.highScore[k + 6]);
    endLine(app);
}

void printHighGames(App& app) {
    const League& lg = app.league;
    const bool handicap = isHandicapLeague(lg);
    if (handicap) {
        printLine(app, "High Scratch  Game High Handicap  Game High Scratch Series High Handicap Series");
    } else {
        printLine(app, "     High       Scratch       Game           High      Scratch      Series");
    }
    printRule(app, 79);
    // Teams, then bowlers (men in a mixed league), then women in a mixed league only.
    for (int group : {1, 13, 25}) {
        if (group == 25 && isNotMixed(lg)) break;
        for (int k = group; k < group + 3; ++k) {
            if (handicap) {
                printHandicapHighRow(app, k);
            } else {
                printScratchHighRow(app, k);
            }
        }
        endLine(app);
    }
}

struct HalfColumns {
    int name, handicap, grandTotal, gamesBowled, average;
};
constexpr HalfColumns leftHalf{1, 21, 24, 30, 34};
constexpr HalfColumns rightHalf{41, 61, 65, 71, 74};

// A bowler's or a sub's season figures; both records keep them in the same fields.
void printBowlerHalf(App& app, const HalfColumns& at, const std::string& name, ConstBowlerFigures f) {
    printTextAt(app, at.name, name);
    if (isHandicapLeague(app.league)) printPictureAt(app, at.handicap, "###", f.handicap());
    printPictureAt(app, at.grandTotal, "#####", f.grandTotal());
    printPictureAt(app, at.gamesBowled, "##", f.gamesBowled());
    printPictureAt(app, at.average, "###", f.average());
}

// The column a name centred on `centre` starts at; a half column goes to the even one.
int centredOn(int centre, const std::string& name) {
    return toInt16(centre - static_cast<long double>(name.size()) / 2);
}

void printBowlers(App& app) {
    const League& lg = app.league;
    printTextAt(app, 1, "Bowler's Name");
    printTextAt(app, 19, "Hdcp");
    printTextAt(app, 25, "Tpins");
    printTextAt(app, 31, "Gms");
    printTextAt(app, 35, "Ave");
    printTextAt(app, 40, "Bowler's Name");
    printTextAt(app, 59, "Hdcp");
    printTextAt(app, 65, "Tpins");
    printTextAt(app, 71, "Gms");
    printTextAt(app, 75, "Ave");
    endLine(app);
    printRule(app, 79);
    const int half = numberOfTeams(lg) / 2;
    for (int left = 0; left < half; ++left) {
        const int right = left + half;
        printTextAt(app, centredOn(20, lg.teamName[left]), lg.teamName[left]);
        printTextAt(app, centredOn(60, lg.teamName[right]), lg.teamName[right]);
        endLine(app);
        endLine(app);
        // Only the regular bowlers: the week's subs in the slots above appear in the sub list.
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            printBowlerHalf(app, leftHalf, lg.bowlerName[left][b], bowlerFigures(lg, left, b));
            printBowlerHalf(app, rightHalf, lg.bowlerName[right][b], bowlerFigures(lg, right, b));
            endLine(app);
        }
    }
}

void printSubs(App& app) {
    const League& lg = app.league;
    if (lg.subCount == 0) return;
    printLine(app, std::string(35, '=') + "[ SUBS ]" + std::string(36, '='));
    // Two subs a line. The count, not the names, says where the list ends: a name left above it by an
    // abandoned entry is no sub, and a sub typed without a name is still on the list.
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; s += 2) {
        printBowlerHalf(app, leftHalf, lg.subName[s], subFigures(lg, s));
        if (static_cast<single>(s + 1) > lg.subCount) break;  // the finishing line ends this one
        printBowlerHalf(app, rightHalf, lg.subName[s + 1], subFigures(lg, s + 1));
        endLine(app);
    }
}

}  // namespace

void printStandingSheet(App& app) {
    cls(app.ui);
    printReport(app, "standing sheet", [&] {
        checkPrinterReady(app);
        printLeagueHeader(app);
        printStandings(app);
        printHighGames(app);
        printBowlers(app);
        printSubs(app);
        finishPrintout(app);
    });
    cls(app.ui);
}

}  // namespace veltro
