/*
 * Ends the run by a throw after clearing the screen.
 */
#include "context/jumps.h"

#include "context/app.h"

namespace veltro {

void endProgram(App& app) {
    colour(app.ui, 7, 0);
    cls(app.ui);
    throw EndProgram{};
}

}  // namespace veltro
