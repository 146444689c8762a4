#pragma once
// What a run without a screen hands back to main(): its exit status and what it says on standard output
// and standard error.
#include <string>

namespace veltro {

struct RunOutcome {
    int exitStatus = 0;
    std::string out;
    std::string err;
};

inline constexpr int refusedStatus = 1;   // the input or the disk refused the work; nothing was written
inline constexpr int badUsageStatus = 2;  // the command line itself is wrong

}  // namespace veltro
