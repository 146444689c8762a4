#include "reports/recap_sheet.h"

#include <string>

#include "books/season_week.h"
#include "league/numbers.h"
#include "reports/print_frame.h"
#include "reports/sheet_week.h"
#include "screen/ui.h"

namespace veltro {
namespace {

void printHeading(App& app) {
    printTextAt(app, 1, "BOWLER");
    printTextAt(app, 23, "HNDCP");
    printTextAt(app, 30, "G1");
    printTextAt(app, 35, "G2");
    printTextAt(app, 40, "G3");
    printTextAt(app, 45, "TOTAL");
    printTextAt(app, 55, "GTOTAL");
    printTextAt(app, 65, "GAMES");
    printTextAt(app, 72, "AVERAGE");
    endLine(app);
    printRule(app, 79);
}

// A team that has no games in its record gets no average, and its line stays open: the first bowler's
// name, or the team's closing empty line, follows on it.
void printTeamLine(App& app, const WeekTeam& team) {
    printTextAt(app, 1, team.name);
    for (int g = 0; g < 3; ++g) printPictureAt(app, 29 + 5 * g, "####", team.games[g]);
    printPictureAt(app, 45, "####", team.series);
    printPictureAt(app, 55, "#####", team.grandTotal);
    printPictureAt(app, 65, "##", team.gamesBowled);
    if (team.average) {
        printPictureAt(app, 74, "####", *team.average);
        endLine(app);
    }
}

// A bowler's or a sub's week and season. The name is put where the line stands, without a column
// move, so that it runs on after an open team line. A row given a policy's score has its mark ("a"
// absentee, "v" vacancy) beside each game and the series.
void printBowlerLine(App& app, const WeekBowler& b) {
    const std::string sign = b.mark == RowMark::absent ? "a" : b.mark == RowMark::vacant ? "v" : "";
    printText(app, b.name);
    printPictureAt(app, 25, "###", b.handicap);
    for (int g = 0; g < 3; ++g) {
        printPictureAt(app, 30 + 5 * g, "###", b.games[g]);
        printText(app, sign);
    }
    printPictureAt(app, 45, "####", b.series);
    printText(app, sign);
    printPictureAt(app, 55, "#####", b.grandTotal);
    printPictureAt(app, 65, "##", b.gamesBowled);
    printPictureAt(app, 75, "###", b.average);
    endLine(app);
}

void printHighlight(App& app, std::string_view label, const WeekHigh& high) {
    printTextAt(app, 1, label);
    printTextAt(app, 40, high.name);
    printPictureAt(app, 70, "#####", high.value);
    endLine(app);
}

void printHighBowlers(App& app, const WeekFigures& w) {
    printRule(app, 79);
    printTextAt(app, 34, "High bowlers");
    endLine(app);
    endLine(app);
    // The sheet's own wording of the four highs, in the books' order.
    static constexpr std::string_view labels[] = {"High Handicap game ", "High Handicap Series ",
                                                  "Most Pins over average is ", "Most Pins over Series is "};
    for (std::size_t i = 0; i < w.highs.size() && i < std::size(labels); ++i) {
        printHighlight(app, labels[i], w.highs[i]);
    }
}

}  // namespace

void printRecapLines(App& app, const WeekFigures& w) {
    printHeading(app);
    for (const WeekTeam& team : w.teams) {
        printTeamLine(app, team);
        for (const WeekBowler& b : team.bowlers) printBowlerLine(app, b);
        endLine(app);
    }
    printRule(app, 79);
    printTextAt(app, 38, "SUBS");
    endLine(app);
    for (const WeekBowler& b : w.subs) printBowlerLine(app, b);
    printHighBowlers(app, w);
    if (const std::string legend = recapLegend(w); !legend.empty()) {
        printRule(app, 79);
        printLine(app, legend);
    }
}

void printRecapSheet(App& app) {
    const SeasonWeek season = sheetWeek(app);
    const WeekFigures& w = *season.week;
    cls(app.ui);
    printReport(app, "recap sheet", [&] {
        checkPrinterReady(app);
        printAt(app.ui, 12, 34, "   Printing  ");
        present(app.ui);
        printRecapLines(app, w);
        finishPrintout(app);
    });
    app.run.recapPending = false;
}

}  // namespace veltro
