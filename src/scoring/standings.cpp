/*
 * Presents a notice box before the work begins, then orders the standings, unless they are already
 * marked as sorted.
 */
#include "scoring/standings.h"

#include "screen/boxes.h"

namespace veltro {

void showSortingBox(Ui& ui) {
    cls(ui);
    ui.boxSpec = "211331345";
    clearAndDrawBox(ui);
    printCentred(ui, "Sorting", 12);
    present(ui);
}

void sortStandings(App& app) {
    if (app.league.standingsSorted == 1) return;
    showSortingBox(app.ui);
    orderStandings(app.league);
    cls(app.ui);
}

}  // namespace veltro
