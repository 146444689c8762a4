/*
 * Edits the league's absentee, vacancy and bye policies on a working copy taken from the season
 * journal. The fields are walked one by one, each accepted entry changing the copy; past the last
 * field the rule findings for the copy are shown and a confirmation is asked. Y writes the copy
 * back to the journal, N returns to the first field with the changes kept, and Escape in a field
 * drops the copy.
 */
#include "setup/policy_screen.h"

#include <array>
#include <string>
#include <vector>

#include "books/policies.h"
#include "league/text.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

struct PolicyField {
    const char* option;  // as the command line names it
    const char* label;
    int row;
};

// The index of an entry is also its case in valueOf, where the last one falls to the default.
// Adding or moving a row means changing that switch too.
constexpr std::array<PolicyField, 6> fields = {{
    {"absentee", "Absentee (none/average-N/percent-P/score-S)", 5},
    {"absentee-handicap", "Absentee with handicap (yes/no)", 6},
    {"absentee-weeks", "Absentee weeks a season (0 no limit)", 7},
    {"vacancy", "Vacancy (none/score-S)", 9},
    {"vacancy-handicap", "Vacancy handicap from its score (yes/no)", 10},
    {"bye", "Bye (points/earn-N)", 12},
}};
constexpr int valueColumn = 54;
constexpr int valueLength = 12;
constexpr int findingsRow = 14;

std::string valueOf(const LeaguePolicies& p, std::size_t f) {
    switch (f) {
        case 0:
            return absenteeText(p);
        case 1:
            return p.absenteeHandicap ? "yes" : "no";
        case 2:
            return std::to_string(p.absenteeWeeks);
        case 3:
            return vacancyText(p);
        case 4:
            return p.vacancyHandicap ? "yes" : "no";
        default:
            return byeText(p);
    }
}

void drawScreen(App& app, const LeaguePolicies& p) {
    Ui& ui = app.ui;
    cls(ui);
    ui.boxSpec = "203052275";
    clearAndDrawBox(ui);
    printCentred(ui, "[ Absentee, Vacancy and Bye ]", 3);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        printAt(ui, fields[f].row, 7, fields[f].label);
        printAt(ui, fields[f].row, valueColumn, valueOf(p, f));
    }
    ui.hintText = "Use up arrow to back up";
    showEscHint(ui);
}

// The findings of the rules and these policies, a line each under the fields, cut to the box.
void showFindings(App& app, const LeaguePolicies& p) {
    Ui& ui = app.ui;
    // Blanks all seven rows first, since a second pass may find less than the one before and would
    // leave old lines standing.
    for (int r = findingsRow; r <= 20; ++r) printAt(ui, r, 7, std::string(66, ' '));
    const std::vector<std::string> found = ruleFindings(app.league, p);
    if (found.empty()) {
        printAt(ui, findingsRow, 7, "The rules keep the associations' common limits.");
        return;
    }
    int r = findingsRow;
    for (const std::string& line : found) {
        // Rows 14 to 20 hold seven findings; further ones are not shown.
        if (r > 20) break;
        printAt(ui, r++, 7, line.substr(0, 66));
    }
}

bool confirmPolicies(Ui& ui) {
    for (;;) {
        ui.promptText = " Is this correct (y/n)? ";
        ui.promptBackdrop = 2;
        erasePromptArea(ui);
        askPrompt(ui);
        const std::string answer = upperCase(ui.fieldText);
        if (answer == "N") {
            // Asking has erased the prompt area, so the hint is drawn again before the fields are
            // edited once more.
            showEscHint(ui);
            return false;
        }
        if (answer == "Y") return true;
        beep(ui);
    }
}

}  // namespace

void editPolicies(App& app) {
    Ui& ui = app.ui;
    LeaguePolicies p = journalOf(app).policies();
    drawScreen(app, p);
    std::size_t f = 0;
    for (;;) {
        // Reached only by an accepted entry in the last field. From field 5 that gives 6, while
        // Down wraps to 0, and Up from 0 goes to 5, so the arrows never open the confirmation.
        if (f == fields.size()) {
            showFindings(app, p);
            if (confirmPolicies(ui)) {
                journalOf(app).changePolicies(p);
                return;
            }
            f = 0;
            continue;
        }
        locate(ui, fields[f].row, valueColumn);
        ui.fieldLength = valueLength;
        editField(ui);
        if (ui.keyCode == "E") return;
        // Up and Down move on before the text is looked at, so what was typed in the field is not
        // stored.
        if (ui.keyCode == "U") {
            f = f == 0 ? fields.size() - 1 : f - 1;
            continue;
        }
        if (ui.keyCode == "D") {
            f = (f + 1) % fields.size();
            continue;
        }
        const std::string text = trimBlanks(ui.fieldText);
        // An empty field keeps the policy as it is. A non-empty result from storePolicyOption
        // counts as a refusal, and the same field is asked again.
        if (!text.empty() && !storePolicyOption(p, fields[f].option, text).empty()) {
            beep(ui);
            continue;
        }
        // The old text is blanked first: "none" over "score-120" would otherwise read "nonee-120".
        // The value is then shown as the copy holds it, not as it was typed.
        printAt(ui, fields[f].row, valueColumn, std::string(valueLength, ' '));
        printAt(ui, fields[f].row, valueColumn, valueOf(p, f));
        ++f;
    }
}

}  // namespace veltro
