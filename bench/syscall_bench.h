#pragma once
#include <string>

namespace veltro::bench {

// The child's part of the system-call count: prints one standing sheet into PRINTER.TXT in `folder`.
int printStandingSheetIn(const std::string& folder);
// The child's part of the flush count: saves the largest league's week file in `folder` three times,
// with the season recorder when `recorded`, opening THIRD-SAVE there before the third.
int saveThriceIn(const std::string& folder, bool recorded);

}  // namespace veltro::bench
