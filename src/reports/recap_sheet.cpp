#include "reports/recap_sheet.h"

#include <memory>
#include <string>

#include "books/derived_figures.h"
#include "league/numbers.h"
#include "reports/print_frame.h"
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
void printTeamLine(App& app, const League& lg, int t) {
    const ConstTeamFigures team = teamFigures(lg, t);
    printTextAt(app, 1, lg.teamName[t]);
    for (int g = 0; g < 3; ++g) {
        printPictureAt(app, 29 + 5 * g, "####", teamGameWithHandicap(team, g + 1));
    }
    printPictureAt(app, 45, "####", team.seriesWithHandicap());
    printPictureAt(app, 55, "#####", team.grandTotal());
    const single gamesBowled = team.gamesBowled();
    printPictureAt(app, 65, "##", gamesBowled);
    if (gamesBowled > 0) {
        printPictureAt(app, 74, "####", seasonAverage(team.grandTotal(), gamesBowled));
        endLine(app);
    }
}

// A bowler's or a sub's week and season; both records keep them in the same fields. The name is put
// where the line stands, without a column move, so that it runs on after an open team line.
void printBowlerLine(App& app, const std::string& name, single handicap, ConstBowlerFigures f) {
    printText(app, name);
    printPictureAt(app, 25, "###", handicap);
    printPictureAt(app, 30, "###", f.game(1));
    printPictureAt(app, 35, "###", f.game(2));
    printPictureAt(app, 40, "###", f.game(3));
    printPictureAt(app, 45, "####", f.series());
    printPictureAt(app, 55, "#####", f.grandTotal());
    printPictureAt(app, 65, "##", f.gamesBowled());
    printPictureAt(app, 75, "###", f.average());
    endLine(app);
}

// A row whose score came from a policy: the score each game with its mark ("a" absentee, "v"
// vacancy) beside it, and the bowler's own season as it stands, which never takes it.
void printMarkedLine(App& app, const League& lg, const WeekMarks& marks, int t, int b) {
    const RowMark mark = marks.row[t][b];
    const single score = marks.scoreOf[t][b];
    const ConstSlotFigures f = bowlerFigures(lg, t, b);
    const std::string sign = mark == RowMark::absent ? "a" : "v";
    printText(app, lg.bowlerName[t][b]);
    printPictureAt(app, 25, "###", f.handicapUsed());
    for (int g = 0; g < 3; ++g) {
        printPictureAt(app, 30 + 5 * g, "###", score);
        printText(app, sign);
    }
    printPictureAt(app, 45, "####", 3 * score);
    printText(app, sign);
    printPictureAt(app, 55, "#####", f.grandTotal());
    printPictureAt(app, 65, "##", f.gamesBowled());
    printPictureAt(app, 75, "###", f.average());
    endLine(app);
}

void printTeams(App& app, const League& lg, const WeekMarks& marks) {
    for (int t = 0; t <= lg.lastTeam; ++t) {
        printTeamLine(app, lg, t);
        // Regular bowlers who bowled this week; the week's subs in the slots above are listed below.
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            const ConstSlotFigures f = bowlerFigures(lg, t, b);
            if (marks.row[t][b] != RowMark::none) {
                printMarkedLine(app, lg, marks, t, b);
            } else if (f.series() > 0) {
                printBowlerLine(app, lg.bowlerName[t][b], f.handicapUsed(), f);
            }
        }
        endLine(app);
    }
}

void printSubs(App& app, const League& lg) {
    printRule(app, 79);
    printTextAt(app, 38, "SUBS");
    endLine(app);
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        const ConstBowlerFigures f = subFigures(lg, s);
        if (weekPins(f) > 0) printBowlerLine(app, lg.subName[s], f.handicap(), f);
    }
}

void printHighlight(App& app, std::string_view label, const std::string& name, long double value) {
    printTextAt(app, 1, label);
    printTextAt(app, 40, name);
    printPictureAt(app, 70, "#####", value);
    endLine(app);
}

void printHighBowlers(App& app, const WeekEntry& w) {
    printRule(app, 79);
    printTextAt(app, 34, "High bowlers");
    endLine(app);
    endLine(app);
    printHighlight(app, "High Handicap game ", w.weekHighHcpGameName, w.weekHighHcpGame);
    printHighlight(app, "High Handicap Series ", w.weekHighHcpSeriesName, w.weekHighHcpSeries);
    printHighlight(app, "Most Pins over average is ", w.weekOverAverageName, w.weekOverAverage);
    printHighlight(app, "Most Pins over Series is ", w.weekOverSeriesName, w.weekOverSeries);
}

}  // namespace

void printRecapSheet(App& app) {
    // A week file keeps no games: straight after a load the week is the season record's, as its
    // computation left it, when the record has it; otherwise the books in memory, as always.
    auto recorded = std::make_unique<League>();
    WeekEntry recordedEntry;
    const bool fromRecord =
        !app.run.recapPending && journalOf(app).weekOfLoadedFile(*recorded, recordedEntry);
    const League& lg = fromRecord ? *recorded : app.league;
    const WeekEntry& week = fromRecord ? recordedEntry : app.week;
    cls(app.ui);
    printReport(app, "recap sheet", [&] {
        checkPrinterReady(app);
        printAt(app.ui, 12, 34, "   Printing  ");
        present(app.ui);
        printHeading(app);
        printTeams(app, lg, week.marks);
        printSubs(app, lg);
        printHighBowlers(app, week);
        printMarkLegend(app, week.marks, false);
        finishPrintout(app);
    });
    app.run.recapPending = false;
}

}  // namespace veltro
