/*
 * Hands out keys from memory: a blocking wait drains typedAhead before it turns to the script,
 * while a poll looks at typedAhead alone, so scripted keys are left for the waits.
 */
#include "platform/virtual_terminal.h"

#include <utility>

namespace veltro {

std::string VirtualTerminal::waitKey() {
    if (onceShown != nullptr) std::exchange(onceShown, nullptr)();
    if (!typedAhead.empty()) {
        std::string k = typedAhead.front();
        typedAhead.pop_front();
        return k;
    }
    if (script.empty()) throw ScriptEnded{};
    if (beforeKey) beforeKey(keysRead);
    std::string k = script.front();
    script.pop_front();
    // Entry i belongs to scripted key i; typed-ahead keys add no entry.
    beepsBeforeKey.push_back(beeps);
    ++keysRead;
    return k;
}

std::optional<std::string> VirtualTerminal::pollKey() {
    if (typedAhead.empty()) return std::nullopt;
    std::string k = typedAhead.front();
    typedAhead.pop_front();
    return k;
}

}  // namespace veltro
