#pragma once
// Correct a saved week (main-menu choice C): the weeks the season record holds as typed, the chosen
// week's score sheets as the record has them, gone over with the usual sheet, then what that changes
// week by week and, on Y, every changed week file written with the record.
#include "context/app.h"

namespace veltro {

void correctSavedWeek(App& app);

}  // namespace veltro
