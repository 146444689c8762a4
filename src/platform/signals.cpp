#include "platform/signals.h"

#include <csignal>

namespace veltro {
namespace {

// The one thing a signal handler may safely touch.
volatile std::sig_atomic_t pendingSignal = 0;

void noteSignal(int sig) {
    // The first signal decides the exit status.
    if (pendingSignal == 0) pendingSignal = sig;
}

int savesUnderWay = 0;

}  // namespace

EndingSignals::EndingSignals() {
    pendingSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = noteSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    for (std::size_t i = 0; i < endingSignals.size(); ++i) sigaction(endingSignals[i], &sa, &previous_[i]);
}

EndingSignals::~EndingSignals() {
    for (std::size_t i = 0; i < endingSignals.size(); ++i)
        sigaction(endingSignals[i], &previous_[i], nullptr);
    // What was caught has been acted on (or the program is ending anyway).
    pendingSignal = 0;
}

void endIfSignalledWhileWaiting() {
    if (const int sig = pendingSignal; sig != 0) throw TerminalSignalled(sig);
}

void endIfSignalled() {
    if (savesUnderWay == 0) endIfSignalledWhileWaiting();
}

SaveUnderWay::SaveUnderWay() {
    ++savesUnderWay;
}

SaveUnderWay::~SaveUnderWay() {
    --savesUnderWay;
}

}  // namespace veltro
