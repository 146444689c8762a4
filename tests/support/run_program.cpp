/*
 * Starts the built program in a child process and collects its exit status and what it wrote.
 * Output goes to files in a fresh temporary folder rather than through pipes, so the child cannot
 * block on a full pipe while the parent does nothing but wait for it. The files are read only
 * after the child has ended, and the folder is then removed.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/file_bytes.h"

namespace veltro::test {
namespace {}  // namespace

pid_t startCaptured(std::vector<std::string> argv, const std::filesystem::path& outFile,
                    const std::filesystem::path& errFile, const std::map<std::string, std::string>& env,
                    bool ownGroup) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid > 0) return pid;
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child leaves by _exit, which skips the exit handlers and the unwritten stdio buffers
    // that fork copied from the test program. 126 means that a redirection could not be opened,
    // 127 below that execv failed.
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (ownGroup) setpgid(0, 0);
    for (const auto& [name, value] : env) {
        if (value.empty()) {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

std::string programPath() {
    return VELTRO_PROGRAM;
}

ProgramRun runVeltro(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    std::string dir = (std::filesystem::temp_directory_path() / "veltro-run-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    const std::filesystem::path outFile = std::filesystem::path(dir) / "out";
    const std::filesystem::path errFile = std::filesystem::path(dir) / "err";

    std::vector<std::string> argv{programPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = startCaptured(std::move(argv), outFile, errFile, env);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    ProgramRun run;
    // A child ended by SIGKILL, signal 9, is reported as 137.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = test::bytesOfFile(outFile);
    run.err = test::bytesOfFile(errFile);
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace veltro::test
