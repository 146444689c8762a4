#include "support/chromium.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "support/file_bytes.h"
#include "support/run_program.h"

namespace veltro::test {
namespace {

// What the browser says when neither of its sandboxes can start: no user namespaces (a container, a
// locked-down kernel) and no setuid helper.
constexpr std::string_view noSandbox = "No usable sandbox!";

// Once the browser has found its sandbox unusable here, every later run in this process goes without it.
bool sandboxUnusable = false;

}  // namespace

std::string chromiumProgram() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return {};
}

namespace {

BrowserRun runOnce(const std::string& program, const std::vector<std::string>& args, bool sandboxed) {
    std::string dir = (std::filesystem::temp_directory_path() / "veltro-chromium-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    const std::filesystem::path home = dir;
    const std::filesystem::path outFile = home / "out";
    const std::filesystem::path errFile = home / "err";

    std::vector<std::string> storage = {program,
                                        "--headless",
                                        "--disable-gpu",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--user-data-dir=" + (home / "profile").string()};
    if (!sandboxed) storage.emplace_back("--no-sandbox");
    storage.insert(storage.end(), args.begin(), args.end());

    // A process group of its own, so that the browser's helpers end with it.
    const pid_t pid = startCaptured(std::move(storage), outFile, errFile, {{"HOME", home.string()}}, true);
    BrowserRun run;
    run.sandboxed = sandboxed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            ::kill(-pid, SIGKILL);  // any helper the browser left behind
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.out = test::bytesOfFile(outFile);
    run.err = test::bytesOfFile(errFile);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return run;
}

}  // namespace

BrowserRun runChromium(const std::vector<std::string>& args) {
    const std::string program = chromiumProgram();
    if (program.empty()) throw std::runtime_error("no chromium installed");
    // The browser's sandbox refuses to start as root, which is how the tests run on these machines.
    if (::geteuid() == 0) return runOnce(program, args, false);
    if (!sandboxUnusable) {
        BrowserRun run = runOnce(program, args, true);
        if (run.err.find(noSandbox) == std::string::npos) return run;
        sandboxUnusable = true;
        std::fprintf(stderr,
                     "note: Chromium's sandbox cannot start here (no user namespaces and no setuid "
                     "helper); the browser tests run it with --no-sandbox\n");
    }
    BrowserRun run = runOnce(program, args, false);
    testing::Test::RecordProperty("chromium_sandbox", "unavailable: run with --no-sandbox");
    return run;
}

}  // namespace veltro::test
