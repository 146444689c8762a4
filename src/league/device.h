#pragma once
// The one recovery wrapper for printer, disk and memory operations: a failure goes to the installed
// error recovery, which retries the operation, skips it, or jumps elsewhere.
#include <new>
#include <optional>

#include "league/app.h"

namespace veltro {

// Where in the program a device operation runs; shown on the general error screen.
namespace place {
inline constexpr int readLeagueFile = 110;
inline constexpr int leagueFileCounts = 111;
inline constexpr int leagueFileLine = 112;
inline constexpr int writeLeagueFile = 120;
inline constexpr int listDataFiles = 130;
inline constexpr int printerLine = 210;
inline constexpr int printerStatus = 220;
inline constexpr int printerEnd = 230;
}  // namespace place

// Runs op until it succeeds (true) or the recovery says to skip it (false).
template <class Op>
bool runDevice(App& app, int where, Op&& op) {
    for (;;) {
        std::optional<DeviceFailure> failure;
        try {
            op();
            return true;
        } catch (const DeviceFailure& f) {
            failure = f;
            if (failure->place == 0) failure->place = where;
        } catch (const std::bad_alloc&) {
            failure = DeviceFailure(7, "not enough memory", where);
        }
        if (app.recover == nullptr) throw *failure;
        if (app.recover(app, *failure) == Recovery::skip) return false;
    }
}

}  // namespace veltro
