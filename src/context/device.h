#pragma once
// The one recovery wrapper for printer, disk and memory operations: a failure goes to the installed
// error recovery, which retries the operation, skips it, or jumps elsewhere.
#include <new>
#include <optional>

#include "context/app.h"

namespace veltro {

// Runs op until it succeeds (true) or the recovery says to skip it (false).
template <class Op>
bool runDevice(App& app, int where, Op&& op) {
    for (;;) {
        std::optional<DeviceFailure> failed;
        try {
            op();
            return true;
        } catch (const DeviceFailure& f) {
            failed = f;
            if (failed->place == 0) failed->place = where;
        } catch (const std::bad_alloc&) {
            failed = DeviceFailure(failure::outOfMemory, "not enough memory", where);
        }
        if (app.recover == nullptr) throw *failed;
        if (app.recover(app, *failed) == Recovery::skip) return false;
    }
}

}  // namespace veltro
