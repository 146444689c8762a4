#pragma once
// The one recovery routine for printer, disk and memory failures, installed at start for the whole run.
#include "context/app.h"

namespace veltro {

// Shows the failure's screen and returns retry or skip, or jumps to the main menu, to the Save Data
// screen, or to the end of the program.
Recovery recoverFromError(App& app, const DeviceFailure& failure);
[[noreturn]] void showNotEnoughMemory(App& app);

}  // namespace veltro
