#pragma once
// The screens that every correction of the edit menu shares: which team or bowler, name or figure,
// the new name, and the two figure menus.
#include <string>

#include "context/app.h"

namespace veltro {

// Escape inside a correction: the edit menu starts again. Caught only by editScores.
struct BackToEditMenu {};

// "<1) Name Or <2> Score (1-2)" under the name; the caller edits the answer at (23, 53).
void askNameOrScore(App& app, const std::string& name);
// The current name, the hint, and "New Name:"; the caller edits 20 characters at (15, 35).
void showNewNameBox(App& app, const std::string& name, const std::string& hint);
// The eight figures of a team, or of a bowler or a sub, numbered for "Enter Choice 1-8 ".
void showTeamFieldMenu(App& app, const std::string& title);
void showPlayerFieldMenu(App& app, const std::string& title);

// The regular bowlers of team t, numbered, without a title.
void showBowlerList(App& app, int t);
// Shows the list and returns the slot typed at "Bowlers No."; Escape throws BackToEditMenu.
int chooseBowler(App& app, int t);

// The team typed after the hint (2 characters); a number that names no team beeps and asks again.
int askTeamOf(App& app, const char* hint);
// The sub typed after the hint, 1 to subCount; any other number beeps and asks again.
int askSubNumber(App& app, const char* hint);

// Edits a field of `length` characters at the cursor; Escape throws BackToEditMenu.
void editOrLeave(Ui& ui, int16 length);
// The value of the field just edited, rounded: the number a secretary typed for a choice.
int typedNumber(const Ui& ui);
// The team index for the number typed, or -1 when it names no team.
int typedTeam(const App& app);

}  // namespace veltro
