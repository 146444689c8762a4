/*
 * Turns the stored prize records into two printouts, a wide sheet for the league and a stack of
 * small labels. Both walk the same slots through forEachBowler, so labels come out in the order of
 * the sheet's lines. Each job's body is a lambda handed to printReport, and it places text and
 * pictures by column, ending each line itself. The records are only read here: most figures print
 * as stored, while the win money, the place-and-team sum and the grand total come from the prize
 * money helpers.
 */
#include "season/prize_printouts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "books/prize_money.h"
#include "league/numbers.h"
#include "reports/print_frame.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "season/prize_money.h"

namespace veltro {
namespace {

struct Denomination {
    std::string_view label;
    long double value;
};
// The order is tied to denominationCount: entry d here labels and values count d there. Entry 4 is
// the quarters, so a count of 3 prints as 3 * 0.25 = $0.75.
constexpr std::array<Denomination, denominations> denominationLines = {{
    {"Number of Twenties = ", 20},
    {"Number of Tens     = ", 10},
    {"Number of Fives    = ", 5},
    {"Number of Ones     = ", 1},
    {"Number of Quarters = ", 0.25L},
    {"Number of Dimes    = ", 0.1L},
    {"Number of Nickels  = ", 0.05L},
    {"Number of Pennies  = ", 0.01L},
}};

// Wins are whole as a rule; half a win shows its half.
std::string_view winsPicture(single wins) {
    // 12 wins print as "12" and 12.5 as "12.5". The longer picture is four characters, which on a
    // label fills columns 11 to 14, right up to the " @ " at 15.
    return wins == std::trunc(wins) ? "##" : "##.#";
}

// Every regular bowler slot, team by team, as the entry walks them.
template <class Each>
void forEachBowler(const App& app, Each each) {
    const League& lg = app.league;
    // Both limits are clamped to the array bounds, so oversized league figures cannot index past
    // the tables. Teams count from 0 with lastTeam included, slots from 1.
    const int lastTeam = std::min<int>(lg.lastTeam, maxTeamIndex);
    const int lastSlot = std::min<int>(lg.bowlersPerTeam, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= lastSlot; ++b) each(lg.bowlerName[t][b], app.prizeFund.prize[t][b]);
    }
}

// The columns here are repeated in the bowler lines of prizeMoneySheet; move one and the other
// must follow.
void printSheetHeading(App& app) {
    printTextAt(app, 1, "Name");
    printTextAt(app, 25, "No. of");
    printTextAt(app, 33, "Amt per");
    printTextAt(app, 41, "Place");
    showPrintingNotice(app);
    printTextAt(app, 49, "Hi Team");
    printTextAt(app, 57, "Sub");
    printTextAt(app, 65, "Total");
    printTextAt(app, 73, "Amount");
    endLine(app);
    printTextAt(app, 25, "Wins");
    printTextAt(app, 33, "Win");
    printTextAt(app, 41, "Money");
    printTextAt(app, 49, "Amount");
    printTextAt(app, 57, "Total");
    printTextAt(app, 65, "Charges");
    printTextAt(app, 73, "Returned");
    endLine(app);
    printRule(app, 79);
    endLine(app);
}

// Five lines of X and an empty one take the same six lines as a real label, and 30 characters
// reach the column where a label's last amount ends.
void printTestLabel(App& app) {
    showPrintingNotice(app);
    for (int i = 0; i < 5; ++i) printLine(app, std::string(30, 'X'));
    endLine(app);
}

void printLabel(App& app, const std::string& name, const std::array<single, 8>& r, bool first) {
    // The name centred on column 14. An empty name still takes its line, so that every label is six
    // lines high and the stock stays lined up.
    if (!name.empty()) {
        // A 10-letter name starts at 14 - 5 = 9. A 28-letter one would start at 0, so the start is
        // held at column 1.
        const long double start = std::nearbyint(14.0L - static_cast<long double>(name.size()) / 2);
        printTextAt(app, std::max(1, static_cast<int>(start)), name);
    }
    endLine(app);

    const single wins = r[prizeField::wins];
    printTextAt(app, 1, "Games Won ");
    printPictureAt(app, 11, winsPicture(wins), wins);
    // The notice goes up with the first label only, not again for each bowler.
    if (first) showPrintingNotice(app);
    printTextAt(app, 15, " @ ");
    printPictureAt(app, 18, "$##.##", r[prizeField::perWin]);
    printPictureAt(app, 24, "$###.##", prizeWinMoney(r));
    endLine(app);

    printTextAt(app, 1, "Place");
    printPictureAt(app, 7, "$##.##", r[prizeField::place]);
    printTextAt(app, 13, "Team");
    printPictureAt(app, 18, "$##.##", r[prizeField::highTeam]);
    // The pictures sit edge to edge: "$##.##" from 18 ends at 23 and this one runs from 24 to 30.
    // A wider picture would run into its neighbour.
    printPictureAt(app, 24, "$###.##", prizePlaceAndTeam(r));
    endLine(app);

    printTextAt(app, 1, "Sub Total");
    printPictureAt(app, 24, "$###.##", r[prizeField::subtotal]);
    endLine(app);

    printTextAt(app, 1, "Less Chgs.");
    printPictureAt(app, 11, "$##.##", r[prizeField::charges]);
    printTextAt(app, 18, "Total");
    printPictureAt(app, 24, "$###.##", r[prizeField::returned]);
    endLine(app);

    endLine(app);
}

void prizeMoneySheet(App& app) {
    checkPrinterReady(app);
    printSheetHeading(app);

    forEachBowler(app, [&](const std::string& name, const std::array<single, 8>& r) {
        printTextAt(app, 1, name);
        printPictureAt(app, 25, winsPicture(r[prizeField::wins]), r[prizeField::wins]);
        printPictureAt(app, 33, "$###.##", r[prizeField::perWin]);
        printPictureAt(app, 41, "$###.##", r[prizeField::place]);
        printPictureAt(app, 49, "$###.##", r[prizeField::highTeam]);
        printPictureAt(app, 57, "$###.##", r[prizeField::subtotal]);
        printPictureAt(app, 65, "$###.##", r[prizeField::charges]);
        printPictureAt(app, 73, "$###.##", r[prizeField::returned]);
        endLine(app);
    });

    printRule(app, 79);
    printTextAt(app, 62, "Total");
    // Worked out once and printed twice, here and under the denominations; the lower total is this
    // figure, not a sum of the lines above it. Its picture is one digit wider than the Amount
    // Returned column's, so it starts at 72 instead of 73 to keep the decimal points in line.
    const single grandTotal = prizeFundReturned(app.prizeFund, app.league);
    printPictureAt(app, 72, "$####.##", grandTotal);
    endLine(app);
    endLine(app);

    for (std::size_t d = 0; d < denominationLines.size(); ++d) {
        const DenominationCount count = app.prizeFund.denominationCount[d];
        printTextAt(app, 1, denominationLines[d].label);
        printText(app, formatPicture("####", count));
        printPictureAt(app, 40, "$####.##", count * denominationLines[d].value);
        endLine(app);
    }
    printTextAt(app, 40, "========");
    endLine(app);
    printTextAt(app, 30, "Total");
    printPictureAt(app, 40, "$####.##", grandTotal);
    endLine(app);
    if (app.league.pageEject == "Y") printLine(app, "\f");
}

}  // namespace

void printPrizeMoneySheet(App& app) {
    printReport(app, "prize money sheet", [&] { prizeMoneySheet(app); });
}

// Y prints a test label and asks again, as often as needed to line up the stock. Escape leaves
// without printing the labels; any other key goes on to them.
void printPrizeLabels(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        colour(ui, 15, 3);
        cls(ui);
        showPrintoutNotice(app, 19);  // the test label's, above the question
        colour(ui, 15, 1);
        ui.promptText = "Print Test Label (y/n)";
        ui.promptUsesField = 0;
        askPrompt(ui);
        if (isEscapeKey(ui.menuKey)) return;
        if (ui.menuKey != "Y") break;
        printReport(app, "test label", [&] { printTestLabel(app); });
    }

    printReport(app, "labels", [&] {
        checkPrinterReady(app);
        // Declared outside the walk and captured by reference, so it stays false after the first
        // label whatever the team.
        bool first = true;
        forEachBowler(app, [&](const std::string& name, const std::array<single, 8>& r) {
            printLabel(app, name, r, first);
            first = false;
        });
    });
}

}  // namespace veltro
