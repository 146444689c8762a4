#pragma once
// The final average sheet: every bowler slot and substitute with pins, games and average, surname first
// and in character order, two columns to a page; in a mixed league the men or the women only if asked.
#include <string>
#include <string_view>

#include "context/app.h"

namespace veltro {

void printFinalAverageSheet(App& app);

// One line of the sheet: the name surname first, padded to 25, then the pins in 4, a blank, the games in
// 2, two blanks and the average in 3. A number too wide for its field is shown in full and pushes what
// follows to the right, rather than losing its leading digits.
std::string makeAverageEntry(std::string_view name, long double pins, long double games, long double average);
// Moves the surname to the front by moving the blanks between the words; the length stays the same.
std::string surnameFirst(std::string_view name);

}  // namespace veltro
