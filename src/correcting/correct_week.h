#pragma once
// Correct a saved week (main-menu choice C): the weeks the season record holds as typed, the chosen
// week's score sheets as the record has them, gone over with the usual sheet, then what that changes
// week by week and, on Y, every changed week file written with the record.
#include <string>
#include <vector>

#include "context/app.h"

namespace veltro {

void correctSavedWeek(App& app);

// The list of what a correction changes as the screen shows it: each change a line in the code page,
// one too long for the screen broken at blanks onto indented lines after it.
std::vector<std::string> changeLines(const std::vector<std::string>& changes);

}  // namespace veltro
