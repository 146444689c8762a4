#pragma once
// A program started on a pseudo-terminal of its own, as a person's terminal window would run it: keys
// go in, everything it draws comes out and is counted, and its CPU time is read from the kernel. Started
// under callgrind instead, it counts the instructions it runs: the same count on every run, where the
// time of a key moves with whatever else the machine is doing.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace veltro::bench {

class PtyProgram {
public:
    enum class Counting { none, instructions };
    // Starts argv[0] in `folder` on a terminal of rows x cols with TERM=xterm-256color; when counting,
    // under callgrind (valgrind on the PATH).
    PtyProgram(const std::vector<std::string>& argv, const std::string& folder, int rows = 25, int cols = 80,
               Counting counting = Counting::none);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    void send(std::string_view keys);
    void resize(int rows, int cols);
    // Reads what the program draws until it sleeps waiting for a key with nothing more to send; at
    // least one byte is awaited first. Returns the bytes read.
    std::size_t settle();
    // When the last byte of the latest settle() arrived.
    std::chrono::steady_clock::time_point lastOutput() const { return lastOutput_; }
    std::chrono::steady_clock::time_point started() const { return started_; }
    // The program's CPU time so far (user and system), in nanoseconds.
    long long cpuNanoseconds() const;
    // Counting: the instructions the program's main thread ran since it started or since the last call
    // (a thread of its own that works while it waits for a key keeps no key waiting and is left out),
    // or with everyThread those of all its threads (where a key waits for another thread's work).
    long long instructions(bool everyThread = false);
    // The threads the program runs now.
    int threads() const;
    // The program's resident memory now (VmRSS), in KiB.
    long long residentKiB() const;

private:
    bool asleepInPoll() const;

    pid_t pid_ = -1;
    std::string counts_;  // the folder of callgrind's files, "" when not counting
    bool keepCounts_ = false;
    int dumps_ = 0;
    int master_ = -1;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastOutput_;
};

}  // namespace veltro::bench
