#pragma once
// A failure of the printer, a disk file or memory. It carries the failure number the error recovery
// knows (24 printer time-out, 61 disk full, 62 past end of file, 64 bad file name, 72 disk media, ...)
// and the place in the program where it happened.
#include <stdexcept>
#include <string>

namespace veltro {

struct DeviceFailure : std::runtime_error {
    DeviceFailure(int failureNumber, const std::string& what, int where = 0)
        : std::runtime_error(what), number(failureNumber), place(where) {}
    int number;
    int place;
};

// Maps an errno value to a failure number.
int failureNumberFor(int errnoValue);

}  // namespace veltro
