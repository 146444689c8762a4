#pragma once
// The league's absentee, vacancy and bye policies on a screen of their own, opened with P at the
// confirmation of the rules form (a new league's, or Change Handicaps'). Each field shows the policy in
// force and keeps it on an empty Enter; the policies go into the season record once confirmed, and the
// league's rules are then held against the association limits, each finding a line (warnings only).
#include "context/app.h"

namespace veltro {

// Returns when the screen is confirmed or left with Escape (nothing stored then).
void editPolicies(App& app);

}  // namespace veltro
