#pragma once
// The warning screen that guards unsaved work, with its question "Continue anyway (y/n)".
#include <string_view>

#include "screen/ui.h"

namespace veltro {

inline constexpr std::string_view unsavedWarning = " Warning!!! Data was not been saved and will be lost";
inline constexpr std::string_view recapWarning = " Warning!!! Print Recap Sheet or it will be lost";

// Shows the warning and leaves the answer in fieldText (the screen is cleared when it is N).
void askContinue(Ui& ui, std::string_view warning);

}  // namespace veltro
