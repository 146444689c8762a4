#pragma once
// The standings order as the screens bring it up to date, with the "Sorting" box shown while the books
// order it (books/standings.h).
#include "books/standings.h"
#include "context/app.h"

namespace veltro {

// The "Sorting" box shown while the standings are ordered.
void showSortingBox(Ui& ui);

// Orders the standings with the "Sorting" box shown, leaving the screen cleared. Does nothing while
// standingsSorted is 1; callers set it to 0 whenever the figures change.
void sortStandings(App& app);

}  // namespace veltro
