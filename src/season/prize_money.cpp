#include "season/prize_money.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "books/prize_money.h"
#include "league/numbers.h"
#include "reports/print_frame.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "season/prize_printouts.h"

namespace veltro {
namespace {

using Figures = PrizeFigures;
constexpr int winsFigure = prizeFigure::wins;
constexpr int highTeamFigure = prizeFigure::highTeam;

struct FigureField {
    int row;
    int col;
    int16 length;
};
// The wins take four characters, room for a half ("26.5"), and end inside the box's border.
constexpr std::array<FigureField, 5> figureFields = {
    {{6, 55, 4}, {8, 53, 5}, {10, 53, 5}, {12, 53, 5}, {16, 53, 5}}};
// Where a money figure is shown back: its "$" covers the one that ends the label.
constexpr int moneyColumn = 50;
constexpr single moneyLimit = prizeMoneyLimit;

constexpr std::array<std::string_view, 6> entryLabels = {
    "Number of wins...........",  "Amount per win...........$", "Place Money..............$",
    "High Team Game or Series $", "Total....................$", "Less Charges.............$"};

void showMoney(Ui& ui, int row, long double value) {
    printAt(ui, row, moneyColumn, formatPicture("$####.##", value));
}

// The title on the box's top border. A name too long for the 22 cells erased would leave the ends of
// its title behind, so a longer previous title is erased over its own width as well.
void showBowlerTitle(Ui& ui, const std::string& name, std::size_t& previousLength) {
    colour(ui, 15, 1);
    printCentred(ui, std::string(22, chars::horizontal), 4);
    if (previousLength > 22) {
        colour(ui, 15, 1);
        printAt(ui, 4, centredColumn(previousLength), std::string(previousLength, chars::horizontal));
    }
    const std::string title = "[ " + name + " ]";
    colour(ui, 15, 4);
    printCentred(ui, title, 4);
    previousLength = title.size();
}

void showLabels(Ui& ui) {
    colour(ui, 15, 1);
    for (std::size_t i = 0; i < entryLabels.size(); ++i) {
        printAt(ui, 6 + 2 * static_cast<int>(i), 25, entryLabels[i]);
    }
    printAt(ui, 17, 40, "Total.....$");
}

// A whole number of wins is shown back in "##", where it always stood. A fraction stays as typed: "##"
// would show .5 as 1, and Enter on the field would then keep 1.
void showFigureBack(Ui& ui, int i, single value) {
    colour(ui, 15, 1);
    if (i == winsFigure) {
        if (value == std::trunc(value)) {
            const FigureField& f = figureFields[winsFigure];
            printAt(ui, f.row, f.col, std::string(static_cast<std::size_t>(f.length), ' '));
            printAt(ui, f.row, 56, formatPicture("##", value));
        }
        return;
    }
    showMoney(ui, figureFields[static_cast<std::size_t>(i)].row, value);
}

// The five fields in turn; the Up arrow goes back a field. False when Escape ends the entry.
bool typeFigures(Ui& ui, Figures& figures) {
    int i = 0;
    while (i < static_cast<int>(figureFields.size())) {
        const FigureField& f = figureFields[static_cast<std::size_t>(i)];
        locate(ui, f.row, f.col);
        ui.fieldLength = f.length;
        editField(ui);
        if (ui.keyCode == "E") return false;
        if (ui.keyCode == "U") {
            if (i == 0) {
                beep(ui);
            } else {
                --i;
            }
            continue;
        }
        const auto value = static_cast<single>(valueOfText(ui.fieldText));
        // The wins are held to the two digits the sheet and the labels print, as they were by their field.
        if (value > moneyLimit) {
            beep(ui);
            continue;
        }
        figures[static_cast<std::size_t>(i)] = value;
        showFigureBack(ui, i, value);
        if (i == highTeamFigure) showMoney(ui, 14, prizeSubtotal(figures));
        ++i;
    }
    return true;
}

// 'Y', 'N' or 'D' (dup), or 'E' for Escape.
char confirmFigures(Ui& ui, const Figures& figures) {
    for (;;) {
        showMoney(ui, 17, static_cast<single>(prizeReturned(figures)));
        ui.promptText = "Is this correct (y/n <d>up)";
        ui.promptUsesField = 0;
        askPrompt(ui);
        if (isEscapeKey(ui.menuKey)) return 'E';
        if (ui.menuKey == "Y" || ui.menuKey == "N" || ui.menuKey == "D") {
            colour(ui, 15, 3);
            for (int r = 22; r <= 25; ++r) printAt(ui, r, 23, std::string(36, ' '));
            colour(ui, 15, 1);
            return ui.menuKey[0];
        }
        beep(ui);
    }
}

// One bowler's figures, typed or carried from the bowler before. False when Escape ends the entry.
bool enterBowler(Ui& ui, Figures& figures) {
    if (ui.menuKey != "D") {
        showLabels(ui);
        if (!typeFigures(ui, figures)) return false;
    }
    for (;;) {
        const char answer = confirmFigures(ui, figures);
        if (answer == 'E') return false;
        if (answer != 'N') return true;
        if (!typeFigures(ui, figures)) return false;
    }
}

void drawPrizeFundMenu(Ui& ui) {
    clearAndDrawMenuBox(ui);
    setAlertColours(ui);
    printCentred(ui, "  P R I Z E  F U N D  ", 7);
    setAlertColours(ui);
    printCentred(ui, "  M E N U  ", 8);
    setNormalColours(ui);
    printAt(ui, 12, 27, "1) Print Prize Money Sheet");
    printAt(ui, 15, 27, "2) Print Prize Money Labels");
    printAt(ui, 18, 27, "Q) Quit To Util Menu");
    printCentred(ui, "[ Enter Choice : : ]", 21);
}

}  // namespace

void enterPrizeMoney(App& app) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    PrizeFund& fund = app.prizeFund;
    cls(ui);
    ui.menuKey.clear();
    fund.denominationCount.fill(0);
    ui.boxSpec = "204201960";
    clearAndDrawBox(ui);

    Figures figures{};
    std::size_t titleLength = 0;
    const int lastTeam = std::min<int>(lg.lastTeam, maxTeamIndex);
    const int lastSlot = std::min<int>(lg.bowlersPerTeam, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= lastSlot; ++b) {
            auto& record = fund.prize[t][b];
            record.fill(0);
            showBowlerTitle(ui, lg.bowlerName[t][b], titleLength);
            if (!enterBowler(ui, figures)) {
                prizeFundMenu(app);
                return;
            }
            storePrize(fund, t, b, figures);
        }
    }
    prizeFundMenu(app);
}

void prizeFundMenu(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        cls(ui);
        drawPrizeFundMenu(ui);
        showPrintoutNotice(app, 23);
        readMenuChoice(ui);
        switch (findPosition("12Q", ui.fieldText)) {
            case 1:
                printPrizeMoneySheet(app);
                break;
            case 2:
                printPrizeLabels(app);
                break;
            case 3:
                return;
            default:
                break;  // shown again, without a beep
        }
    }
}

}  // namespace veltro
