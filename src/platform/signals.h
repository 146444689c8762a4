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

// Throws TerminalSignalled when an ending signal has arrived, unless a save is under way: then the
// signal waits for the save's end, where endIfSignalled() is called again.
void endIfSignalled();

// A wait for the secretary's key ends the program even inside a save: a save that needs an answer
// (the error recovery's box) cannot finish without one.
void endIfSignalledWhileWaiting();

// Marks a save under way for its lifetime, so that the safe points inside it (the reads of the week
// files that begin the season record, the end of the file's write) let it finish.
class SaveUnderWay {
public:
    SaveUnderWay();
    ~SaveUnderWay();
    SaveUnderWay(const SaveUnderWay&) = delete;
    SaveUnderWay& operator=(const SaveUnderWay&) = delete;
};

}  // namespace veltro
