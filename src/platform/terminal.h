#pragma once
// The screen-and-keyboard service. A key is delivered in the PC's form: one byte, or a zero byte
// followed by the scan code of an extended key.
#include <optional>
#include <string>

#include "platform/screen_buffer.h"

namespace veltro {

class Terminal {
public:
    virtual ~Terminal() = default;

    // Blocks until a key is typed (no CPU is used while waiting); shows the screen first.
    virtual std::string waitKey() = 0;
    // A key that is already waiting, or nothing. Used only to throw away keys typed ahead.
    virtual std::optional<std::string> pollKey() = 0;
    virtual void beep() = 0;
    // Shows the buffer now, for notices that stand while the program works without waiting for a key.
    virtual void present() = 0;

    ScreenBuffer screen;
    // Run once, the next time a wait for a key has shown the screen, before the wait itself: work that
    // must not hold up what the screen shows starts there.
    void (*onceShown)() = nullptr;
};

}  // namespace veltro
