// Finding and loading the printing module: where the program looks for it, and the plain reason it
// gives for each way the module can be unusable.
#include "printing/printing_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/printing_module.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
    TempFolder() {
        std::string t = (fs::temp_directory_path() / "veltro-module-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Beside the program in the build folder; under the prefix's lib/veltro5 once installed in its bin.
TEST(PrintingModule, LooksBesideTheProgramThenUnderItsPrefix) {
    EXPECT_EQ(printingModuleFiles("/work/build/release/veltro5"),
              (std::vector<fs::path>{"/work/build/release/veltro5-printing.so",
                                     "/work/build/lib/veltro5/veltro5-printing.so"}));
    EXPECT_EQ(printingModuleFiles("/usr/local/bin/veltro5"),
              (std::vector<fs::path>{"/usr/local/bin/veltro5-printing.so",
                                     "/usr/local/lib/veltro5/veltro5-printing.so"}));
}

TEST(PrintingModule, TheFirstFileThatIsThereIsLoaded) {
    TempFolder t;
    PrintingModule module({t.path / "missing.so", test::builtPrintingModule(), t.path / "never.so"});
    const VeltroPrintingFunctions* functions = module.functions();
    ASSERT_NE(functions, nullptr) << module.problem();
    EXPECT_EQ(module.problem(), "");
    EXPECT_NE(functions->renderPdf, nullptr);
    EXPECT_EQ(module.functions(), functions) << "loaded once";
}

TEST(PrintingModule, AModuleThatCannotBeUsedSaysWhy) {
    TempFolder t;
    {
        std::ofstream text(t.path / "text.so");
        for (int i = 0; i < 10; ++i) text << "not a library, only words\n";
    }
    struct Case {
        const char* what;
        fs::path file;
        std::string problem;
    };
    const Case cases[] = {
        {"not there", t.path / "veltro5-printing.so",
         "the printing module veltro5-printing.so was not found"},
        {"not a library", t.path / "text.so",
         "the printing module cannot be loaded: " + (t.path / "text.so").string() + ": invalid ELF header"},
        {"from another version", VELTRO_OTHER_VERSION_MODULE,
         std::string(VELTRO_OTHER_VERSION_MODULE) + " is not the printing module of this VELTRO-5"},
        // Built with no path to the library it needs, as a module whose libraries were taken away.
        {"a library it needs missing", VELTRO_NEEDS_GONE_MODULE,
         "the printing module cannot be loaded: libveltro_test_gone.so is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintingModule module({c.file});
        EXPECT_EQ(module.functions(), nullptr);
        EXPECT_EQ(module.problem(), c.problem);
        EXPECT_EQ(module.functions(), nullptr) << "and stays so";
    }
}

}  // namespace
}  // namespace veltro
