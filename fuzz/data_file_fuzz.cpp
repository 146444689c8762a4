// Arbitrary bytes as a damaged or foreign data file would bring them to the reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = veltro::fuzz::checkDataFileInput({reinterpret_cast<const char*>(data), size});
    if (!failure.empty()) {
        std::fprintf(stderr, "data file: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
