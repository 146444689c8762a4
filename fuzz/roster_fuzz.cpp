// Arbitrary bytes as the roster file of --import-roster.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "checks.h"

// The abort is what makes libFuzzer treat the input as a failure and keep it; after an empty text
// fuzzing simply goes on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = veltro::fuzz::checkRosterInput({reinterpret_cast<const char*>(data), size});
    if (!failure.empty()) {
        std::fprintf(stderr, "roster: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
