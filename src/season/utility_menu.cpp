/*
 * Runs the year-end menu as a loop: it redraws the screen, reads one choice and calls the matching
 * job, then starts over when that job returns. Only Q leaves the loop.
 */
#include "season/utility_menu.h"

#include "reports/print_frame.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "season/final_average.h"
#include "season/lane_schedule.h"
#include "season/prize_money.h"

namespace veltro {
namespace {

void drawUtilityMenu(Ui& ui) {
    clearAndDrawMenuBox(ui);
    setAlertColours(ui);
    printAt(ui, 7, 33, " U T I L I T Y ");
    printAt(ui, 8, 33, "    M E N U    ");
    setNormalColours(ui);
    printAt(ui, 12, 27, "1) Prize Money Program");
    printAt(ui, 15, 27, "2) Print Final Average Sheet");
    printAt(ui, 16, 27, "3) Lane Schedule");
    printAt(ui, 18, 27, "Q) Quit, Return To Main Menu");
    printCentred(ui, "[ Enter Choice : : ]", 21);
}

}  // namespace

void utilityMenu(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        cls(ui);
        drawUtilityMenu(ui);
        showPrintoutNotice(app, 23);
        readMenuChoice(ui);
        // The case number is the position in "12Q3", not the digit typed: Q is case 3 and choice 3
        // is case 4. A new choice added at the end of the string leaves the existing cases alone.
        switch (findPosition("12Q3", ui.fieldText)) {
            case 1:
                enterPrizeMoney(app);
                break;
            case 2:
                printFinalAverageSheet(app);
                break;
            case 3:
                return;
            case 4:
                makeLaneSchedule(app);
                break;
            default:
                beep(ui);
                break;
        }
    }
}

}  // namespace veltro
