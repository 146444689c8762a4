#include "setup/names_entry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "context/jumps.h"
#include "files/save_data.h"
#include "league/numbers.h"
#include "platform/screen_buffer.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

constexpr int nameLength = setupNameLength;
constexpr double maxSetupSubs = maxSubsAtSetup;

// With 36 teams the last pair stands on row 21, where the prompt area and the Esc-hint box are drawn
// too. The cells they share are kept after each edit there and put back before the next, so that the
// names the fields show (their defaults on a second walk) are never cut.
struct TeamScreen {
    static constexpr int sharedRow = 21;
    static constexpr int firstShared = 25;
    std::array<Cell, 30> kept{};
    bool holdsNames = false;

    void keep(const ScreenBuffer& s) {
        for (std::size_t i = 0; i < kept.size(); ++i)
            kept[i] = cellAt(s, sharedRow, firstShared + static_cast<int>(i));
        holdsNames = true;
    }
    void putBack(ScreenBuffer& s) const {
        if (!holdsNames) return;
        auto& row = s.cells[sharedRow - 1];
        std::copy(kept.begin(), kept.end(), row.begin() + (firstShared - 1));
    }
};

int rowOfPair(int t) {
    return 4 + t / 2;
}

// One team's field: its number and "..." at labelCol, the name in the 20 cells after them.
void editTeamName(App& app, TeamScreen& screen, int t, int labelCol) {
    Ui& ui = app.ui;
    const int r = rowOfPair(t);
    colour(ui, 15, 1);
    ui.fieldLength = nameLength;
    ui.promptText = "Enter Team Name";
    showPrompt(ui);
    if (r == TeamScreen::sharedRow) screen.putBack(ui.term.screen);
    printAt(ui, r, labelCol, formatPicture("##", t + 1) + "...");
    locate(ui, r, labelCol + 5);
    editField(ui);
    if (r == TeamScreen::sharedRow) screen.keep(ui.term.screen);
}

// Escape in a name field: Y restarts the set-up, any other answer returns to ask the field again.
void offerReRun(Ui& ui, int backdrop) {
    ui.promptBackdrop = static_cast<int16>(backdrop);
    if (askReRunStartup(ui)) throw RestartSetup{};
}

// What the name entry does once a team's field is left other than by Escape or Up.
void takeTeamName(App& app, const SetupState& st, int t) {
    Ui& ui = app.ui;
    if (!ui.fieldText.empty()) app.league.teamName[t] = ui.fieldText;
    if (startsMidSeason(st) && ui.keyCode == "N") enterTeamStartTotals(app, t);
}

void walkTeamPairs(App& app, const SetupState& st, TeamScreen& screen) {
    Ui& ui = app.ui;
    League& lg = app.league;
    int t = 0;
    bool second = false;
    while (t <= lg.lastTeam) {
        if (!second) {
            editTeamName(app, screen, t, 7);
            if (ui.keyCode == "E") {
                offerReRun(ui, 2);
            } else if (ui.keyCode == "U") {
                if (t == 0) {
                    beep(ui);
                } else {
                    t -= 2;
                    second = true;
                }
            } else {
                takeTeamName(app, st, t);
                second = true;
            }
            continue;
        }
        editTeamName(app, screen, t + 1, 40);
        if (ui.keyCode == "E") {
            offerReRun(ui, 2);
        } else if (ui.keyCode == "U") {
            // The typed text is not stored, so the field shows the stored name again, in full.
            const std::string& stored = lg.teamName[t + 1];
            std::string shown = stored.substr(0, nameLength);
            shown.resize(nameLength, ' ');
            printAt(ui, rowOfPair(t), 45, shown);
            if (rowOfPair(t) == TeamScreen::sharedRow) screen.keep(ui.term.screen);
            second = false;
        } else {
            takeTeamName(app, st, t + 1);
            second = false;
            t += 2;
        }
    }
}

// The yes-or-no answer to "Is this correct (y/n)? " in the bottom prompt box, asked until it is one
// of them; with eraseEachTime the prompt area is repainted before each asking. The team screen's
// names on the shared row stay in view.
bool confirmNames(Ui& ui, int backdrop, bool eraseEachTime, const TeamScreen* teams = nullptr) {
    ui.promptText = "Is this correct (y/n)? ";
    ui.promptBackdrop = static_cast<int16>(backdrop);
    erasePromptArea(ui);
    if (teams != nullptr) teams->putBack(ui.term.screen);
    for (bool first = true;; first = false) {
        if (!first) {
            beep(ui);
            if (eraseEachTime) erasePromptArea(ui);
        }
        askPrompt(ui);
        const std::string answer = upperCase(ui.fieldText);
        if (answer == "Y") return true;
        if (answer == "N") return false;
    }
}

// The bowler slots of team t, from slot 1 to the last.
void enterTeamBowlers(App& app, const SetupState& st, int t) {
    Ui& ui = app.ui;
    League& lg = app.league;
    int b = 1;
    while (b <= lg.bowlersPerTeam) {
        ui.hintText = "Enter Bowler's Name";
        colour(ui, 15, 1);
        showEscHint(ui);
        locate(ui, b + 12, 30);
        ui.fieldLength = nameLength;
        editField(ui);
        // Kept whatever key ended the edit, unlike a team name.
        if (!ui.fieldText.empty()) lg.bowlerName[t][b] = ui.fieldText;
        switch (findPosition("UDNE", ui.keyCode)) {
            case 1:
                if (b == 1) {
                    beep(ui);
                } else {
                    --b;
                }
                break;
            case 2:
            case 3:
                if (startsMidSeason(st) && ui.keyCode == "N") enterPlayerStartTotals(app, false, t, b);
                ++b;
                break;
            case 4:
                offerReRun(ui, 0);
                break;
            default:
                beep(ui);
                break;  // Left or Right
        }
    }
}

// "How many subs  0-36:" until the count is in range. The count is kept whole: the list asks the
// subs up to the count and the data file writes the rounded count, so a fraction would disagree.
void askSubCount(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        ui.boxSpec = "210151265";
        clearAndDrawBox(ui);
        setAlertColours(ui);
        printCentred(ui, "How many subs  0-36:", 11);
        ui.fieldLength = 2;
        editField(ui);
        const double n = valueOfText(ui.fieldText);
        if (n > maxSetupSubs || n < 0) {
            beep(ui);
            continue;
        }
        app.league.subCount = static_cast<single>(std::trunc(n));
        return;
    }
}

// One sub of the list; false when the list is to be started again.
bool enterSub(App& app, int s) {
    Ui& ui = app.ui;
    League& lg = app.league;
    ui.boxSpec = "209101170";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printAt(ui, 10, 20, "Input new subs name:");
    colour(ui, 15, 1);
    ui.fieldLength = nameLength;
    editField(ui);
    lg.subName[s] = ui.fieldText;
    if (ui.keyCode == "N") enterPlayerStartTotals(app, true, s);
    if (ui.keyCode != "E") return true;
    ui.promptBackdrop = 2;
    erasePromptArea(ui);
    ui.promptText = "Redo from start (Y/N)";
    askPrompt(ui);
    if (upperCase(ui.fieldText) == "Y") throw RestartSetup{};
    lg.subCount = 0;
    return false;
}

}  // namespace

bool askReRunStartup(Ui& ui) {
    beep(ui);
    ui.promptUsesField = 1;
    erasePromptArea(ui);
    ui.promptText = "Re-Run Startup (Y/N)";
    askPrompt(ui);
    ui.menuKey = upperCase(ui.fieldText);
    ui.promptUsesField = 0;
    return ui.menuKey == "Y";
}

void enterTeamNames(App& app, const SetupState& st) {
    Ui& ui = app.ui;
    ui.boxSpec = "203052275";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "[ Enter Team Names ]", 3);
    TeamScreen screen;
    do {
        walkTeamPairs(app, st, screen);
    } while (!confirmNames(ui, 2, false, &screen));
}

void enterBowlerNames(App& app, const SetupState& st) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        ui.boxSpec = "212251855";
        clearAndDrawBox(ui);
        setAlertColours(ui);
        printCentred(ui, "[ " + lg.teamName[t] + " ]", 12);
        do {
            enterTeamBowlers(app, st, t);
        } while (!confirmNames(ui, 0, true));
    }
}

void enterSubList(App& app) {
    for (;;) {
        askSubCount(app);
        bool complete = true;
        const int count = static_cast<int>(app.league.subCount);  // whole, at most 36
        for (int s = 1; s <= count && complete; ++s) complete = enterSub(app, s);
        if (complete) return;
    }
}

void askPageEject(App& app) {
    Ui& ui = app.ui;
    League& lg = app.league;
    app.run.saveFileName = startFileName;
    colour(ui, 15, 3);
    cls(ui);
    ui.boxSpec = "210151265";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "Would you like a form-feed after a printout", 11);
    ui.promptText = "Printer page eject (y/n)";
    for (;;) {
        askPrompt(ui);
        const std::string answer = upperCase(ui.fieldText);
        if (findPosition("YN", answer) > 0) {
            lg.pageEject = answer;
            break;
        }
        beep(ui);
    }
    app.run.saveReturns = true;
    showStandBy(ui);
    saveLeague(app);
}

}  // namespace veltro
