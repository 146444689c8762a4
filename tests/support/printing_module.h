#pragma once
// The printing module the tests load: the one this build made, or for the length of a test another
// file (one that is missing, broken or from another version), to see the program do without it.
#include <filesystem>

#include "printing/printing_module.h"

namespace veltro::test {

inline std::filesystem::path builtPrintingModule() {
    return VELTRO_PRINTING_MODULE;
}

class PrintingModuleFile {
public:
    explicit PrintingModuleFile(const std::filesystem::path& file) { usePrintingModule(file); }
    ~PrintingModuleFile() { usePrintingModule(builtPrintingModule()); }
    PrintingModuleFile(const PrintingModuleFile&) = delete;
    PrintingModuleFile& operator=(const PrintingModuleFile&) = delete;
};

}  // namespace veltro::test
