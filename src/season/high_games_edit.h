#pragma once
// Main-menu choice 6: the high-game lists corrected by hand, one entry at a time.
#include "context/app.h"

namespace veltro {

// Shows every entry and asks for one to change, then its new name and score, until Escape at the
// entry number. Marks the data as changed as soon as it starts, whether or not anything changes.
void changeHighGames(App& app);

}  // namespace veltro
