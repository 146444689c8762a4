#pragma once
// The signals from outside that end the program: SIGTERM, SIGHUP, SIGINT and SIGQUIT. Their handler
// only notes the signal. The program ends at its next safe point (a wait for a key, the screen shown,
// the start of a file read or listing, the end of a save) by unwinding, so that a save under way completes
// first and the terminal is restored. Typed Ctrl-C and Ctrl-\ never raise them: the terminal is in raw mode.
#include <signal.h>

#include <array>
#include <exception>

namespace veltro {

// Thrown at a safe point once an ending signal has arrived; the program then exits with 128 + signal.
struct TerminalSignalled : std::exception {
    explicit TerminalSignalled(int s) : signal(s) {}
    const char* what() const noexcept override { return "terminated by a signal"; }
    int signal;
};

inline constexpr std::array<int, 4> endingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Catches the ending signals for its lifetime (without SA_RESTART, so that a wait wakes up) and puts
// the earlier handlers back when it goes. Installed after curses, whose own handlers for SIGINT and
// SIGTERM would exit on the spot, in the middle of a save.
class EndingSignals {
public:
    EndingSignals();
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    std::array<struct sigaction, endingSignals.size()> previous_{};
};

// Throws TerminalSignalled when an ending signal has arrived.
void endIfSignalled();

}  // namespace veltro
