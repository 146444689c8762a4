#pragma once
// The week's recap sheet: every team with its handicapped games, the bowlers and substitutes who bowled
// this week, and the week's individual highlights.
#include "context/app.h"

namespace veltro {

// Main-menu command. Clears recapPending once the whole sheet has gone to the printer, and not before.
void printRecapSheet(App& app);

}  // namespace veltro
