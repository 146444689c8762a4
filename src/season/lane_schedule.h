#pragma once
// The lane schedule made from a screen (End Of Year Utils, choice 3): the weeks, the first date, the
// holidays, the position weeks and the week that begins the second half, asked one field at a time;
// then the schedule kept with the season record and printed as a schedule sheet.
#include "context/app.h"

namespace veltro {

void makeLaneSchedule(App& app);

}  // namespace veltro
