#include "files/data_file_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "context/device.h"
#include "context/jumps.h"
#include "files/league_files.h"
#include "league/data_file.h"
#include "league/season_order.h"
#include "platform/keys.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// The box holds 19 rows of two entries: up to 37 files it is sized to them, beyond that it keeps that
// size and shows 19 rows of the list at a time, from the row `top` on.
constexpr int shownRows = 19;
constexpr int boxRightBorder = 75;

int rowOf(int sel, int top = 0) {
    return 3 + (sel + 1) / 2 - top;
}

// The first row shown, moved only as far as it takes to keep the selected entry in view.
int topFor(int sel, int top, int entries) {
    const int row = (sel + 1) / 2 - 1;
    const int rows = (entries + 1) / 2;
    if (row < top) top = row;
    if (row >= top + shownRows) top = row - shownRows + 1;
    return std::clamp(top, 0, std::max(0, rows - shownRows));
}
int columnOf(int sel) {
    return sel % 2 == 1 ? 20 : 45;
}

// A name stands as it is; only a name long enough to run over the box's right border is cut there.
std::string shownAt(const std::string& name, int column) {
    return name.substr(0, static_cast<std::size_t>(boxRightBorder - column));
}

void showEntry(App& app, int sel, int fg, int bg, int top) {
    colour(app.ui, fg, bg);
    const std::string& name = app.run.fileList[static_cast<std::size_t>(sel)];
    printAt(app.ui, rowOf(sel, top), columnOf(sel), shownAt(name, columnOf(sel)));
    locate(app.ui, rowOf(sel, top), columnOf(sel));
}

void drawMenu(App& app, int found, int top) {
    Ui& ui = app.ui;
    cls(ui);
    setNormalColours(ui);
    const int rows = (found + 2) / 2;
    ui.boxSpec = "20206" + twoDigits(std::min(rows, shownRows) + 4) + "760000";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "[ F I L E S  M E N U ]", 2);
    // A list longer than the box says so above and below the rows it shows.
    if (rows > shownRows) {
        setNormalColours(ui);
        const std::string above = top > 0 ? "- " + std::to_string(2 * top) + " earlier, PgUp -" : "";
        const int hidden = found + 1 - 2 * (top + shownRows);
        if (!above.empty()) printCentred(ui, above, 3);
        // The rows fill the box, so the word for those below stands in its bottom border.
        if (hidden > 0) printCentred(ui, "[ " + std::to_string(hidden) + " later, PgDn ]", 4 + shownRows);
    }
    const int last = std::min(found + 1, 2 * (top + shownRows));
    for (int i = 2 * top + 1; i <= last; i += 2) {
        printAt(ui, rowOf(i, top), 20, shownAt(app.run.fileList[static_cast<std::size_t>(i)], 20));
        // An entry in the right column is shown only when it starts with "A" or later, so an empty
        // entry leaves the cells blank.
        const std::string& right = app.run.fileList[static_cast<std::size_t>(i + 1)];
        if (!right.empty() && static_cast<unsigned char>(right[0]) >= 'A') {
            printAt(ui, rowOf(i, top), 45, shownAt(right, 45));
        }
    }
    colour(ui, 0, 3);
    printCentred(ui, "Choose last weeks Data and Press Enter to accept ESC To abort", 1);
}

void showLoading(App& app, const std::string& name) {
    Ui& ui = app.ui;
    ui.boxSpec = "210291450";
    clearAndDrawBox(ui);
    printCentred(ui, "Please Stand By", 11);
    printCentred(ui, "Data  from", 12);
    printAt(ui, 13, 36, name.substr(0, 3));
    printAt(ui, 13, 40, name.size() > 3 ? name.substr(3, 2) : std::string());
    present(ui);
}

// Enter (or an extended key other than the arrows) on the selected entry.
void choose(App& app, int sel, SetupRoutine setup, LoadedRoutine afterLoad) {
    Ui& ui = app.ui;
    if (sel == 1) {
        setNormalColours(ui);
        cls(ui);
        setup(app);
        throw GoToDataFileMenu{};  // the set-up's new START.LGD is listed when the menu is shown again
    }
    setNormalColours(ui);
    cls(ui);
    const std::string name = app.run.fileList[static_cast<std::size_t>(sel)];
    showLoading(app, name);
    // Zeroed before reading, so that a failure that jumps from the reading to the main menu leaves the
    // save routine ending at the main menu too.
    app.run.saveReturns = false;
    // Named before reading: a failure that resumes at the main menu leaves this file's figures there.
    app.dataFileName = name;
    app.dataFileInPart = true;
    if (!readLeagueFile(app, name)) throw GoToDataFileMenu{};
    app.dataFileInPart = false;
    // The next week is offered from the week loaded, whatever is changed before it is typed.
    app.run.lastWeekDate = app.league.dateBowled;
    if (afterLoad != nullptr) afterLoad(app);
}

}  // namespace

std::vector<std::string> inSeasonOrder(FileStore& files, std::vector<std::string> names) {
    struct Entry {
        SeasonPlace place;
        std::string name;
    };
    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (std::string& name : names) {
        SeasonPlace place;
        // A file that cannot be read now is listed as one the reader cannot make sense of; choosing it
        // reads it again, and then its failure reaches the error recovery.
        try {
            place = seasonPlaceOf(files.readFile(name));
        } catch (const DeviceFailure&) {
        }
        entries.push_back({place, std::move(name)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return earlierInSeason(a.place, b.place); });
    std::vector<std::string> ordered;
    ordered.reserve(entries.size());
    for (Entry& e : entries) ordered.push_back(std::move(e.name));
    return ordered;
}

int scanDataFiles(App& app) {
    std::vector<std::string> names;
    runDevice(app, place::listDataFiles, [&] { names = app.files.listDataFiles(); });
    // Read from the files themselves, with a season record or without: opening the record costs more
    // than reading the files it would spare.
    names = inSeasonOrder(app.files, std::move(names));
    // Entries left from an earlier scan would show as files that are no longer there.
    for (std::size_t i = 2; i < app.run.fileList.size(); ++i) app.run.fileList[i].clear();
    // Room for every name, and an empty entry after the last one for the right column's check.
    if (app.run.fileList.size() < names.size() + 3) app.run.fileList.resize(names.size() + 3);
    for (std::size_t k = 0; k < names.size() && k + 2 < app.run.fileList.size(); ++k) {
        app.run.fileList[k + 2] = names[k];
    }
    return static_cast<int>(names.size());
}

int moveSelection(int sel, int entries, char key) {
    const int n = entries;
    if (n <= 1) return 1;  // STARTUP alone: there is nothing else to select
    switch (key) {
        case 'U':
            return sel == 1 ? n - 1 : sel == 2 ? n : sel - 2;
        case 'L':
            return sel == 1 ? n : sel == 2 ? 1 : sel - 1;
        // For Down and Right the last two entries come first: with two entries Down from entry 2 stays
        // and Right from entry 2 goes back to 1.
        case 'D':
            return sel == n ? 2 : sel == n - 1 ? 1 : sel + 2;
        case 'R':
            return sel == n ? 1 : sel + 1;
        default:
            return sel;
    }
}

void dataFileMenu(App& app, SetupRoutine setup, LoadedRoutine afterLoad) {
    Ui& ui = app.ui;
    hideCursor(ui);
    const int found = scanDataFiles(app);
    app.run.fileList[1] = "STARTUP";
    locate(ui, 1, 1);
    colour(ui, 15, 1);
    cls(ui);
    const int entries = found + 1;
    int sel = entries;  // the week furthest into the season, or STARTUP when there is none
    const bool longList = (entries + 1) / 2 > shownRows;
    int top = topFor(sel, 0, entries);
    drawMenu(app, found, top);
    for (;;) {
        showEntry(app, sel, 0, 7, top);
        waitKeyCoded(ui);
        const std::string key = ui.lastKey;
        if (key.size() == 1) {
            if (key[0] == 27) endProgram(app);
            if (key[0] != 13) {
                beep(ui);
                continue;
            }
            choose(app, sel, setup, afterLoad);
            return;
        }
        showEntry(app, sel, 15, 1, top);
        const auto scan = static_cast<unsigned char>(key.back());
        const bool arrow = !ui.keyCode.empty() && findPosition("UDLR", ui.keyCode) > 0;
        const bool page = longList && (scan == keys::scanPgUp || scan == keys::scanPgDn);
        if (arrow || page) {
            if (arrow) {
                sel = moveSelection(sel, entries, ui.keyCode[0]);
            } else {
                // A page of rows up or down, in the same column, stopping at either end.
                const int step = 2 * shownRows * (scan == keys::scanPgUp ? -1 : 1);
                sel = std::clamp(sel + step, sel % 2 == 1 ? 1 : 2,
                                 entries % 2 == sel % 2 ? entries : entries - 1);
            }
            if (const int moved = topFor(sel, top, entries); moved != top) {
                top = moved;
                drawMenu(app, found, top);
            }
            continue;
        }
        choose(app, sel, setup, afterLoad);
        return;
    }
}

}  // namespace veltro
