#pragma once
// The substitute list screen, shared by the week's substitute step and the sub corrections.
#include "context/app.h"

namespace veltro {

// The list from entry `first` (0 or 1, the value of subListFull) to subCount, three to a row under
// "[ S U B   L I S T ]". From entry 0 the first entry is the working entry, "New Sub ".
void showSubList(App& app, int first);

}  // namespace veltro
