#pragma once
// The league rules form: names and officers, scratch or handicap, the handicap rule, mixed, points, team
// handicap typed or not, the book-average period, the number of teams and of bowlers per team. The
// fields form a ring walked with Enter and the Up and Down arrows; each accepted value is stored at once.
//
// Two modes, by run.rulesMode: newLeague (the fields start empty), or changeHandicaps
// (the current values are shown and kept unless retyped).
#include <string>

#include "books/setup_rules.h"
#include "context/app.h"

namespace veltro {

// The answers are stored by the set-up's rules (books/setup_rules.h: storeRulesAnswer).

// Returns once the form is confirmed. Escape (or an extended key other than the arrows) leaves it:
// GoToMainMenu in edit mode, GoToDataFileMenu for a new league. Values stored before stay stored.
void editLeagueRules(App& app);

// The labels of every field and the two lines that introduce the average period.
void showRulesForm(Ui& ui);

// Main-menu choice 9: the form in edit mode; the data counts as changed.
void changeHandicaps(App& app);

}  // namespace veltro
