#pragma once
// The real terminal, through ncursesw: renders the screen buffer with minimal updates and delivers
// keys in the PC's form.
#include <memory>
#include <stdexcept>

#include "platform/terminal.h"

namespace veltro {

// Standard input and output are both terminals.
bool onTerminal();

// Thrown out of waitKey after SIGTERM or SIGHUP, so that the program unwinds and the terminal is restored.
struct TerminalSignalled : std::exception {
    explicit TerminalSignalled(int s) : signal(s) {}
    const char* what() const noexcept override { return "terminated by a signal"; }
    int signal;
};

class CursesTerminal : public Terminal {
public:
    CursesTerminal();
    ~CursesTerminal() override;  // restores the terminal, left cleared in white on black
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    std::string waitKey() override;
    std::optional<std::string> pollKey() override;
    void beep() override;
    void present() override;

private:
    struct State;  // the curses side, kept out of this header so that curses' macros stay in one file
    std::unique_ptr<State> state;
};

}  // namespace veltro
