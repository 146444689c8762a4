#include "setup/rules_form.h"

#include <array>
#include <string>
#include <vector>

#include "books/policies.h"
#include "context/jumps.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "setup/policy_screen.h"

namespace veltro {
namespace {

// Where a field is edited on the form; its length is rulesFieldLength's.
struct RulesField {
    int row;
    int col;  // first column of the editing field
};

constexpr int firstField = rulesField::first;
constexpr int lastField = rulesField::last;
constexpr int confirmation = rulesConfirmation;

// Indexed by field number; entry 0 is not used.
constexpr std::array<RulesField, lastField + 1> fields = {{
    {0, 0},
    {4, 46},   // 1 league name
    {5, 46},   // 2 president
    {6, 46},   // 3 secretary
    {7, 46},   // 4 association
    {8, 46},   // 5 scratch league
    {9, 46},   // 6 handicap percentage
    {10, 46},  // 7 handicap base
    {11, 46},  // 8 mixed league
    {12, 53},  // 9 points per game
    {13, 53},  // 10 points for the series
    {14, 69},  // 11 team handicap typed
    {17, 68},  // 12 average period games
    {19, 46},  // 13 number of teams
    {20, 46},  // 14 bowlers per team
}};

// The points, the team handicap flag, the average period and the team count are also taken when the
// field is left with Left or Right; the other fields only with Enter.
bool storesOnSideArrows(int f) {
    return f >= 9 && f <= 13;
}

std::string yesOrNo(bool yes) {
    return yes ? "Y" : "N";
}

void showPercent(Ui& ui, double fraction) {
    printAt(ui, 9, 46, formatPicture(percentPicture, fraction));
}

void showCurrentRules(App& app) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    printAt(ui, 4, 46, lg.leagueName);
    printAt(ui, 5, 46, lg.leaguePresident);
    printAt(ui, 6, 46, lg.leagueSecretary);
    printAt(ui, 7, 46, lg.association);
    printAt(ui, 8, 46, yesOrNo(isScratch(lg)));
    showPercent(ui, lg.handicapPercent);
    // Plain numbers start with a sign position, so these stand one column left of their field.
    printAt(ui, 10, 45, plainNumber(lg.handicapBase));
    printAt(ui, 11, 46, yesOrNo(isMixed(lg)));
    printAt(ui, 12, 52, plainNumber(lg.pointsPerGame));
    printAt(ui, 13, 52, plainNumber(lg.pointsForSeries));
    printAt(ui, 14, 69, yesOrNo(isTeamHandicapSupplied(lg)));
    printAt(ui, 17, 67, plainNumber(lg.averagePeriodGames));
    printAt(ui, 19, 45, plainNumber(static_cast<int16>(lg.lastTeam + 1)));
    printAt(ui, 20, 46, plainNumber(lg.bowlersPerTeam));
}

void drawRulesScreen(App& app) {
    Ui& ui = app.ui;
    cls(ui);
    ui.boxSpec = "203052275";
    clearAndDrawBox(ui);
    printCentred(ui, "[ Startup ]", 3);
    showRulesForm(ui);
    ui.hintText = "Use up arrow to back up";
    showEscHint(ui);
    if (app.run.rulesMode == RulesMode::changeHandicaps) showCurrentRules(app);
}

// An odd number of teams cannot be paired on the lanes.
void showByeNotice(Ui& ui) {
    ui.boxSpec = "221252455";
    drawBoxHere(ui);
    setAlertColours(ui);
    printCentred(ui, "Add a bye or dummy team  ", 22);
    printCentred(ui, "for even number of teams ", 23);
    waitKey(ui);
    ui.promptBackdrop = 2;
    erasePromptArea(ui);
    showEscHint(ui);
}

// The rules held against the associations' limits, on the form's free row under the average period:
// the first finding, and how many more --check-rules lists. Warnings only; nothing shown when the
// rules keep the limits.
void showRuleFindings(App& app) {
    Ui& ui = app.ui;
    const std::vector<std::string> found = ruleFindings(app.league, journalOf(app).policies());
    if (found.empty()) return;
    std::string line = found.front().substr(0, 66);
    if (found.size() > 1) {
        const std::string more = " (+" + std::to_string(found.size() - 1) + ", see --check-rules)";
        line = found.front().substr(0, 66 - more.size()) + more;
    }
    printAt(ui, 18, 7, std::string(66, ' '));
    printAt(ui, 18, 7, line);
}

// True for yes; no shows the Esc hint again for the walk back up from the last field. P opens the
// league's absentee, vacancy and bye policies, and then the form and its question again.
bool confirmRules(App& app) {
    Ui& ui = app.ui;
    for (;;) {
        showRuleFindings(app);
        ui.promptText = " Is this correct (y/n)? ";
        ui.promptBackdrop = 2;
        erasePromptArea(ui);
        askPrompt(ui);
        const std::string answer = upperCase(ui.fieldText);
        if (answer == "N") {
            showEscHint(ui);
            return false;
        }
        if (answer == "Y") return true;
        if (answer == "P") {
            editPolicies(app);
            drawRulesScreen(app);
            if (app.run.rulesMode == RulesMode::newLeague) showCurrentRules(app);
            continue;
        }
        beep(ui);
    }
}

// Stores field f from its text and shows what the store changed; returns the field to ask next (f
// itself when the answer is refused).
int storeRulesField(App& app, int f, const std::string& text) {
    Ui& ui = app.ui;
    const RulesAnswer answer = storeRulesAnswer(app.league, f, text);
    if (answer.refused != Refusal::none) {
        beep(ui);
        if (answer.refused == Refusal::oddTeams) showByeNotice(ui);
        return answer.next;
    }
    if (answer.handicapShownAgain) {
        showPercent(ui, app.league.handicapPercent);
        if (f == 5) printAt(ui, 10, 45, plainNumber(app.league.handicapBase));
    }
    return answer.next;
}

}  // namespace

void showRulesForm(Ui& ui) {
    colour(ui, 15, 1);
    printAt(ui, 4, 7, "League Name...........................");
    printAt(ui, 5, 7, "League President......................");
    printAt(ui, 6, 7, "League Secretary......................");
    printAt(ui, 7, 7, "Association...........................");
    printAt(ui, 8, 7, "Is this a scratch league (y/n)........");
    printAt(ui, 9, 7, "The Ind. Handicap is.................%");
    printAt(ui, 10, 7, "Subtracted From.......................");
    printAt(ui, 11, 7, "Is this a mixed league (y/n)..........");
    printAt(ui, 12, 6, "/    Points for  \\  Points awarded per game...");
    printAt(ui, 13, 6, "\\  4th Game only /  Points awarded for series.");
    printAt(ui, 14, 11, "User supply team handicap to a team handicap league (y/n) ");
    printCentred(ui, "Some leagues keep the bowlers average for several games", 15);
    printCentred(ui, "and calculate them when this period is over", 16);
    printCentred(ui, "I wish to keep the average for how many games (0-12) ", 17);
    printAt(ui, 19, 7, "How many teams (1-36).................");
    printAt(ui, 20, 7, "How many bowlers per team (1-5).......");
}

void editLeagueRules(App& app) {
    Ui& ui = app.ui;
    if (app.run.rulesMode == RulesMode::changeHandicaps) clearScratchHandicap(app.league);
    drawRulesScreen(app);
    int f = firstField;
    for (;;) {
        if (f == confirmation) {
            if (const int broken = firstBrokenRule(app.league); broken != 0) {
                beep(ui);
                f = broken;
                continue;
            }
            if (confirmRules(app)) return;
            f = lastField;
            continue;
        }
        const RulesField& at = fields[static_cast<std::size_t>(f)];
        locate(ui, at.row, at.col);
        ui.fieldLength = static_cast<int16>(rulesFieldLength(f));
        editField(ui);
        switch (findPosition("EUD", ui.keyCode)) {
            case 1:
                if (app.run.rulesMode == RulesMode::changeHandicaps) throw GoToMainMenu{};
                throw GoToDataFileMenu{};
            case 2:
                f = f == firstField ? lastField : f - 1;
                continue;
            case 3:
                f = f == lastField ? firstField : f + 1;
                continue;
            default:
                break;
        }
        if (ui.keyCode != "N" && !storesOnSideArrows(f)) continue;
        f = storeRulesField(app, f, ui.fieldText);
    }
}

void changeHandicaps(App& app) {
    app.run.rulesMode = RulesMode::changeHandicaps;
    app.run.saveState = SaveState::changed;
    editLeagueRules(app);
}

}  // namespace veltro
