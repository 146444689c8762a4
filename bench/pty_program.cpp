#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace veltro::bench {
namespace {

std::string firstWordOf(const std::string& path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

// The program under callgrind: only instructions are counted (no cache model), a thread's counts go
// to a file of its own, and vgdb may ask for the counts while the program sleeps in ppoll (through
// pipes in the same folder, so that nothing is left behind in /tmp).
std::vector<std::string> underCallgrind(const std::vector<std::string>& argv, const std::string& counts) {
    std::vector<std::string> all = {"valgrind",
                                    "-q",
                                    "--tool=callgrind",
                                    "--separate-threads=yes",
                                    "--vgdb=yes",
                                    "--vgdb-error=999999999",
                                    "--vgdb-prefix=" + counts + "/vgdb",
                                    "--callgrind-out-file=" + counts + "/count"};
    all.insert(all.end(), argv.begin(), argv.end());
    return all;
}

// The "totals:" line of a callgrind file.
long long totalsIn(const std::string& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("totals:", 0) == 0) return std::atoll(line.c_str() + 7);
    }
    std::fprintf(stderr, "no instruction count in %s\n", path.c_str());
    std::exit(1);
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::string& folder, int rows, int cols,
                       Counting counting) {
    std::vector<std::string> command = argv;
    if (counting == Counting::instructions) {
        // VELTRO_BENCH_COUNTS names a folder where callgrind's files are kept, for callgrind_annotate.
        const char* kept = std::getenv("VELTRO_BENCH_COUNTS");
        keepCounts_ = kept != nullptr && *kept != '\0';
        const std::filesystem::path in = keepCounts_ ? kept : std::filesystem::temp_directory_path();
        std::string tmpl = (in / "veltro-count-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a folder for the counts");
        counts_ = tmpl;
        command = underCallgrind(argv, counts_);
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    started_ = std::chrono::steady_clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> args;
        for (const auto& a : command) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
    kill(pid_, SIGTERM);
    // Whatever it still draws while it ends is read and thrown away, so that it never blocks writing.
    char buf[4096];
    for (int i = 0; i < 200; ++i) {
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) break;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 10) > 0 && read(master_, buf, sizeof buf) < 0) {
        }
        if (i == 199) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    close(master_);
    if (!counts_.empty() && !keepCounts_) {
        std::error_code ec;
        std::filesystem::remove_all(counts_, ec);
    }
}

void PtyProgram::send(std::string_view keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("cannot type into the terminal");
}

void PtyProgram::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyProgram::asleepInPoll() const {
    // The system call it is in: 7 poll, 271 ppoll (x86-64); "running" while it runs.
    const std::string call = firstWordOf("/proc/" + std::to_string(pid_) + "/syscall");
    return call == "271" || call == "7";
}

std::size_t PtyProgram::settle() {
    std::size_t bytes = 0;
    char buf[65536];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) {
            bytes += static_cast<std::size_t>(n);
            lastOutput_ = std::chrono::steady_clock::now();
            continue;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "the program under measurement did not settle\n");
            std::exit(1);
        }
        if (bytes > 0 && asleepInPoll()) {
            // Asleep, and nothing came meanwhile: done.
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 0) == 0) return bytes;
            continue;
        }
        pollfd p{master_, POLLIN, 0};
        poll(&p, 1, 1);
    }
}

long long PtyProgram::instructions(bool everyThread) {
    if (counts_.empty()) throw std::logic_error("the program was not started to count its instructions");
    // callgrind writes the counts so far and starts again from zero; vgdb reaches it even while it
    // sleeps in a system call. Thread 1 is the main thread.
    const std::string ask =
        "vgdb --vgdb-prefix='" + counts_ + "/vgdb' --pid=" + std::to_string(pid_) + " dump >/dev/null 2>&1";
    if (std::system(ask.c_str()) != 0) {
        std::fprintf(stderr, "vgdb could not reach the program under callgrind (is valgrind installed?)\n");
        std::exit(1);
    }
    ++dumps_;
    if (!everyThread) return totalsIn(counts_ + "/count." + std::to_string(dumps_) + "-01");
    long long total = 0;
    for (int thread = 1; thread < 100; ++thread) {
        char name[32];
        std::snprintf(name, sizeof name, "/count.%d-%02d", dumps_, thread);
        if (std::filesystem::exists(counts_ + name)) total += totalsIn(counts_ + name);
    }
    return total;
}

int PtyProgram::threads() const {
    int n = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid_) + "/task", ec), end;
         !ec && it != end; it.increment(ec))
        ++n;
    return n;
}

long long PtyProgram::residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return 0;
}

long long PtyProgram::cpuNanoseconds() const {
    // The scheduler's own account, to the nanosecond (user and system time together).
    return std::atoll(firstWordOf("/proc/" + std::to_string(pid_) + "/schedstat").c_str());
}

}  // namespace veltro::bench
