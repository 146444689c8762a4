#pragma once
// A terminal without a screen: keys come from a script, and the screen, the beeps and the cursor stay
// in memory for inspection. Used to run every screen and flow headless.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace veltro {

// Thrown when the program waits for a key and the script has none left.
struct ScriptEnded : std::exception {
    const char* what() const noexcept override { return "the key script ran out"; }
};

class VirtualTerminal : public Terminal {
public:
    std::string waitKey() override;
    std::optional<std::string> pollKey() override;
    void beep() override { ++beeps; }
    void present() override { ++presents; }

    // Keys typed while the program waits for them.
    std::deque<std::string> script;
    // Keys already in the keyboard buffer before the program asks (typed ahead).
    std::deque<std::string> typedAhead;
    int beeps = 0;
    int presents = 0;
    int keysRead = 0;
    // Beep count at the moment each scripted key was read: lets a test tell which key was refused.
    std::vector<int> beepsBeforeKey;
    // Called with the index of each scripted key just before it is delivered: a test uses it to change
    // the world while the secretary "presses the key" (switch the printer on, free the disk).
    std::function<void(int)> beforeKey;
};

}  // namespace veltro
