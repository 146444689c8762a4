#pragma once
// The league rules form: names and officers, scratch or handicap, the handicap rule, mixed, points, team
// handicap typed or not, the book-average period, the number of teams and of bowlers per team. The
// fields form a ring walked with Enter and the Up and Down arrows; each accepted value is stored at once.
//
// Two modes, by run.rulesMode: newLeague (the fields start empty), or changeHandicaps
// (the current values are shown and kept unless retyped).
#include <string>

#include "context/app.h"

namespace veltro {

// The position after the last field: the confirmation question.
inline constexpr int rulesConfirmation = 15;

// Why an answer was not stored; the form beeps and asks the same field again.
enum class Refusal { none, notYesOrNo, outOfRange, oddTeams };

struct RulesAnswer {
    int next = 1;  // the field to ask next (the same one when refused), rulesConfirmation after 14
    Refusal refused = Refusal::none;
    bool handicapShownAgain = false;  // the handicap fields show the stored values again
};

// The length of rules field f (1 .. 14), 0 for any other number.
int rulesFieldLength(int f);
// What the form does with text T accepted in field f (ended with Enter): the rules of the store table,
// without the screen. A yes-or-no field sets its flag to the no value before refusing another answer.
RulesAnswer storeRulesAnswer(League& lg, int f, const std::string& text);

// Returns once the form is confirmed. Escape (or an extended key other than the arrows) leaves it:
// GoToMainMenu in edit mode, GoToDataFileMenu for a new league. Values stored before stay stored.
void editLeagueRules(App& app);

// The labels of every field and the two lines that introduce the average period.
void showRulesForm(Ui& ui);

// Main-menu choice 9: the form in edit mode; the data counts as changed.
void changeHandicaps(App& app);

}  // namespace veltro
