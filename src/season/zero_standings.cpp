#include "season/zero_standings.h"

#include "books/corrections.h"
#include "books/halves.h"
#include "context/device.h"
#include "scoring/standings.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {

void zeroTeamStandings(App& app) {
    Ui& ui = app.ui;
    colour(ui, 15, 3);
    cls(ui);
    setNormalColours(ui);
    ui.promptText = "Zero games won (y/n)? ";
    ui.promptUsesField = 0;
    askPrompt(ui);
    if (ui.fieldText != "Y") return;

    showStandBy(ui);
    // Zeroing the standings in mid season splits it: the first half's final standings are kept for
    // the standing sheet, unless a split was made already.
    if (standingsBegun(app.league)) {
        runDevice(app, place::seasonRecord, [&] {
            SeasonJournal& journal = journalOf(app);
            if (!journal.firstHalf()) journal.keepFirstHalf(currentStandings(app.league));
        });
    }
    zeroStandings(app.league);
    sortStandings(app);
}

}  // namespace veltro
