#include "publish/hidden_print.h"

#include "context/jumps.h"
#include "platform/device_failure.h"
#include "platform/keys.h"

namespace veltro {

std::string printHidden(App& app, VirtualTerminal& terminal, void (*report)(App&)) {
    // More keys than any sheet of the league's limits turns pages.
    for (int key = 0; key < 100; ++key) terminal.script.emplace_back(1, keys::enter);
    try {
        report(app);
    } catch (const DeviceFailure& f) {
        return f.what();
    } catch (const ScriptEnded&) {
        return "the printer stopped part-way";
    } catch (const GoToMainMenu&) {
        return "the printer is not ready";
    }
    terminal.script.clear();
    return {};
}

}  // namespace veltro
