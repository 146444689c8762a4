#pragma once
// The real terminal, through ncursesw: renders the screen buffer with minimal updates and delivers
// keys in the PC's form.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/signals.h"  // TerminalSignalled comes out of waitKey, pollKey and present
#include "platform/terminal.h"

namespace veltro {

// Standard input and output are both terminals.
bool onTerminal();

class CursesTerminal : public Terminal {
public:
    // Takes the terminal over. A type (TERM) that is unknown or cannot place the cursor is refused
    // with a runtime_error saying so, before anything is sent to the terminal.
    CursesTerminal();
    // Restores the terminal: the shell's own screen comes back (one without a second screen is cleared).
    ~CursesTerminal() override;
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
