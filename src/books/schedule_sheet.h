#pragma once
// The printed lane schedule: the league's name, a line a week, the holidays, where the second half
// begins and the balance of lanes and opponents. The same lines go to the printer from the schedule
// screen and from a run without a screen.
#include <string>
#include <vector>

#include "books/schedule.h"

namespace veltro {

std::vector<std::string> scheduleSheetLines(const League& lg, const Schedule& schedule);

}  // namespace veltro
