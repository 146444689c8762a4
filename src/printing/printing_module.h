#pragma once
// The printing module (veltro5-printing.so), loaded on first use: the PDF of a printout and the print
// spooler need libraries whose loading would cost more than the program's whole start. The module lies
// beside the program in the build folder and, once installed, in lib/veltro5/ under the prefix the
// program is installed in. When it cannot be loaded the program still prints to PRINTER.TXT; the PDF and
// the queue are then refused with the reason.
#include <filesystem>
#include <string>
#include <vector>

#include "printing/module/functions.h"

namespace veltro {

inline constexpr const char* printingModuleName = "veltro5-printing.so";

class PrintingModule {
public:
    // The module in the first of these files that exists, loaded on the first call to functions().
    explicit PrintingModule(std::vector<std::filesystem::path> candidates);
    PrintingModule(const PrintingModule&) = delete;
    PrintingModule& operator=(const PrintingModule&) = delete;

    // The module's functions, or null when it cannot be loaded; problem() then says why.
    const VeltroPrintingFunctions* functions();
    // Why the module cannot be loaded, in plain words; empty once it is loaded (or not yet tried).
    const std::string& problem() const { return problem_; }

private:
    std::vector<std::filesystem::path> candidates_;
    bool tried_ = false;
    const VeltroPrintingFunctions* functions_ = nullptr;
    std::string problem_;
};

// An output that appends what the module hands back to text.
VeltroOutput outputInto(std::string& text);

// Where the program looks for its module: beside the executable, then in ../lib/veltro5/ from it.
std::vector<std::filesystem::path> printingModuleFiles(const std::filesystem::path& executable);

// The process's module, looked for from /proc/self/exe unless usePrintingModule named another. Waits
// for a preparation under way to finish first.
PrintingModule& printingModule();
// Loads the process's module on a thread of its own and then lets `warm` set up what the module's
// first use would otherwise have to (its fonts), so that the first printout costs no more than the
// next. The thread takes no signals and touches only the module; a module that cannot be loaded is
// reported where it is first used, as when it is loaded there.
void preparePrintingModule(void (*warm)(const VeltroPrintingFunctions&));
// Makes the process use the module in this file from now on: the tests and benchmarks run from
// folders of their own, not from beside the program.
void usePrintingModule(const std::filesystem::path& file);

}  // namespace veltro
