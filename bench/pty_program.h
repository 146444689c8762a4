#pragma once
// A program started on a pseudo-terminal of its own, as a person's terminal window would run it: keys
// go in, everything it draws comes out and is counted, and its CPU time is read from the kernel.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace veltro::bench {

class PtyProgram {
public:
    // Starts argv[0] in `folder` on a terminal of rows x cols with TERM=xterm-256color.
    PtyProgram(const std::vector<std::string>& argv, const std::string& folder, int rows = 25, int cols = 80);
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

private:
    bool asleepInPoll() const;

    pid_t pid_ = -1;
    int master_ = -1;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastOutput_;
};

}  // namespace veltro::bench
