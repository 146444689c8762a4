#include "scoring/sub_list.h"

#include <algorithm>

#include "league/numbers.h"
#include "screen/boxes.h"

namespace veltro {

void showSubList(App& app, int first) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    cls(ui);
    const single n = lg.subCount;
    const int whole = toInt16(n);
    // One row per three entries, rounded up by the remainder, and one row less when entry 0 is left out.
    const int bottom = toInt16((static_cast<long double>(n) + whole % 3) / 3 + 3 - first);
    ui.boxSpec = "20104" + twoDigits(bottom) + "77";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "[ S U B   L I S T ]", 1);

    const auto entry = [&](int s) { return formatPicture("##", s) + " " + lg.subName[s]; };
    const auto shown = [&](int s) { return s <= maxSubNumber && static_cast<single>(s) <= n; };
    int row = 2;
    for (int s = first; shown(s); s += 3, ++row) {
        printAt(ui, row, 5, entry(s));
        if (shown(s + 1)) printAt(ui, row, 29, entry(s + 1));
        if (shown(s + 2)) printAt(ui, row, 53, entry(s + 2));
    }
}

}  // namespace veltro
