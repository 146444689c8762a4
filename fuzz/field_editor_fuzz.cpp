// Arbitrary bytes as keys typed into the field editor.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure =
        veltro::fuzz::checkFieldEditorInput({reinterpret_cast<const char*>(data), size});
    if (!failure.empty()) {
        std::fprintf(stderr, "field editor: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
