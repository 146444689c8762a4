/*
 * Clears the screen, then leaves by throwing EndProgram.
 */
#include "league/jumps.h"

#include "league/app.h"

namespace veltro {

void endProgram(App& app) {
    colour(app.ui, 7, 0);
    cls(app.ui);
    // Control never returns to the caller's next statement.
    throw EndProgram{};
}

}  // namespace veltro
