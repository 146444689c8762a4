#pragma once
// Edit menu choice 4: a sub takes a regular bowler's place on a team, with the sub's season figures,
// and the bowler goes onto the sub list with his own.
#include "context/app.h"

namespace veltro {

// The exchange happens as soon as a sub number is accepted; Escape before it throws BackToEditMenu.
void swapSub(App& app);

}  // namespace veltro
