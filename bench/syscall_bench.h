#pragma once
#include <string>

namespace veltro::bench {

// The child's part of the system-call count: prints one standing sheet into PRINTER.TXT in `folder`.
int printStandingSheetIn(const std::string& folder);

}  // namespace veltro::bench
