#pragma once
// Runs the built program as a separate process, the way a shell would, for what it does before (or
// without) taking over a terminal: the command line, the folder checks, the runs with no screen.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace veltro::test {

struct ProgramRun {
    int exitStatus = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Starts argv[0] with standard input from /dev/null, standard output and error into these files and
// the environment changes applied (an empty value unsets a variable); returns its process id. With
// ownGroup it leads a process group of its own, so that its helpers can be ended with it.
pid_t startCaptured(std::vector<std::string> argv, const std::filesystem::path& outFile,
                    const std::filesystem::path& errFile, const std::map<std::string, std::string>& env = {},
                    bool ownGroup = false);

// The program's path in this build.
std::string programPath();

// Runs the program with these arguments (not counting argv[0]), standard input from /dev/null, and
// the extra environment variables set (an empty value unsets one).
ProgramRun runVeltro(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {});

}  // namespace veltro::test
