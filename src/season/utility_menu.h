#pragma once
// End Of Year Utils: the prize money program and the final average sheet.
#include "context/app.h"

namespace veltro {

// Loops until Q, which returns to the main menu.
void utilityMenu(App& app);

}  // namespace veltro
