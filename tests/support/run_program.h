#pragma once
// Runs the built program as a separate process, the way a shell would, for what it does before (or
// without) taking over a terminal: the command line, the folder checks, the runs with no screen.
#include <map>
#include <string>
#include <vector>

namespace veltro::test {

struct ProgramRun {
    int exitStatus = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// The program's path in this build.
std::string programPath();

// Runs the program with these arguments (not counting argv[0]), standard input from /dev/null, and
// the extra environment variables set (an empty value unsets one).
ProgramRun runVeltro(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {});

}  // namespace veltro::test
