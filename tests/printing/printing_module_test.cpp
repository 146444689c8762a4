// Finding and loading the printing module: where the program looks for it, and the plain reason it
// gives for each way the module can be unusable.
#include "printing/printing_module.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "printing/printout_pdf.h"
#include "support/printing_module.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

// Beside the program in the build folder; under the prefix's lib/veltro5 once installed in its bin.
TEST(PrintingModule, LooksBesideTheProgramThenUnderItsPrefix) {
    // The second place is reached from the parent of the program's folder: release is dropped and
    // lib/veltro5 is added to /work/build.
    EXPECT_EQ(printingModuleFiles("/work/build/release/veltro5"),
              (std::vector<fs::path>{"/work/build/release/veltro5-printing.so",
                                     "/work/build/lib/veltro5/veltro5-printing.so"}));
    EXPECT_EQ(printingModuleFiles("/usr/local/bin/veltro5"),
              (std::vector<fs::path>{"/usr/local/bin/veltro5-printing.so",
                                     "/usr/local/lib/veltro5/veltro5-printing.so"}));
}

// A missing file ahead of the usable one is passed over and leaves no problem text behind.
TEST(PrintingModule, TheFirstFileThatIsThereIsLoaded) {
    TempFolder t;
    PrintingModule module({t.path() / "missing.so", test::builtPrintingModule(), t.path() / "never.so"});
    const VeltroPrintingFunctions* functions = module.functions();
    ASSERT_NE(functions, nullptr) << module.problem();
    EXPECT_EQ(module.problem(), "");
    EXPECT_NE(functions->renderPdf, nullptr);
    EXPECT_EQ(module.functions(), functions) << "loaded once";
}

TEST(PrintingModule, AModuleThatCannotBeUsedSaysWhy) {
    TempFolder t;
    {
        // The inner block closes the stream, so the text is on disk before the loader opens it.
        // Ten lines of 26 bytes make 260, more than the 64 bytes of a 64-bit ELF header; a single
        // line would be refused as too short instead of for its header.
        std::ofstream text(t.path() / "text.so");
        for (int i = 0; i < 10; ++i) text << "not a library, only words\n";
    }
    struct Case {
        const char* what;
        fs::path file;
        std::string problem;
    };
    // A file that is not there is named without its folder, while the loader's own message carries
    // the full path.
    const Case cases[] = {
        {"not there", t.path() / "veltro5-printing.so",
         "the printing module veltro5-printing.so was not found"},
        {"not a library", t.path() / "text.so",
         "the printing module cannot be loaded: " + (t.path() / "text.so").string() + ": invalid ELF header"},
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
        // Asking again after a failure must give null again, not a half-loaded module.
        EXPECT_EQ(module.functions(), nullptr) << "and stays so";
    }
}

// What the preparation's warm-up saw, on the thread it ran on.
struct Warmed {
    static inline std::atomic<int> calls = 0;
    static inline std::atomic<bool> finished = false;
    static inline std::thread::id thread;
    static inline const VeltroPrintingFunctions* functions = nullptr;
    static inline bool signalsBlocked = false;
    static void reset() {
        calls = 0;
        started = false;
        finished = false;
        functions = nullptr;
        signalsBlocked = false;
    }
    static inline std::atomic<bool> started = false;
    static void warm(const VeltroPrintingFunctions& f) {
        started = true;
        ++calls;
        thread = std::this_thread::get_id();
        functions = &f;
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        signalsBlocked = true;
        for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH})
            signalsBlocked &= sigismember(&mask, sig) == 1;
        // Long enough that a use of the module that did not wait would come first.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    }
};

TEST(PrintingModule, PreparedOnAThreadOfItsOwnThatTheFirstUseWaitsFor) {
    Warmed::reset();
    test::PrintingModuleFile module(test::builtPrintingModule());
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, nullptr, &before);
    preparePrintingModule(Warmed::warm);
    sigset_t after;
    pthread_sigmask(SIG_BLOCK, nullptr, &after);
    EXPECT_EQ(sigismember(&after, SIGTERM), sigismember(&before, SIGTERM))
        << "the caller's signals are as they were";

    // A use that comes once the warming has begun waits for its end (one that comes while the module
    // is still being loaded has the warming left out: the use sets up what it needs itself).
    for (int i = 0; i < 10000 && !Warmed::started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(Warmed::started);
    const VeltroPrintingFunctions* functions = printingModule().functions();
    EXPECT_TRUE(Warmed::finished) << "the module was handed out while it was still being prepared";
    ASSERT_NE(functions, nullptr) << printingModule().problem();
    EXPECT_EQ(Warmed::calls, 1);
    EXPECT_EQ(Warmed::functions, functions) << "the preparation warmed the module the program uses";
    EXPECT_NE(Warmed::thread, std::this_thread::get_id());
    EXPECT_TRUE(Warmed::signalsBlocked) << "a signal could be taken by the preparing thread";
}

TEST(PrintingModule, PreparedFontsMakeTheSamePdf) {
    test::PrintingModuleFile module(test::builtPrintingModule());
    const VeltroPrintingFunctions& f = *printingModule().functions();
    const auto pdfOf = [&f] {
        const char* lines[] = {"Standings after week 12", "  1 Pin Pals        36  12"};
        // One page of two lines: the single entry, 2, covers both strings above.
        const std::size_t lengths[] = {2};
        const VeltroSheet sheet{612, 792, 7.2, 12, 14.4, 12};
        std::string pdf;
        std::string why;
        EXPECT_EQ(f.renderPdf(lines, lengths, 1, &sheet, "t", outputInto(pdf), outputInto(why)), 1) << why;
        // The creation date differs from one second to the next.
        const auto date = pdf.find("/CreationDate");
        // Just the bytes ahead of the date are compared, or the whole PDF when it has no date.
        return date == std::string::npos ? pdf : pdf.substr(0, date);
    };
    // This PDF has to be made before the fonts are readied below, or there would be nothing to
    // compare the prepared result with.
    const std::string before = pdfOf();
    // Readied on another thread, as in a real preparation, and joined so that the work is complete
    // before the second PDF.
    std::thread([&f] { readyPdfFonts(f); }).join();
    EXPECT_EQ(pdfOf(), before);
}

TEST(PrintingModule, AModuleThatCannotBeLoadedIsReportedAtItsFirstUseAsWithoutPreparation) {
    TempFolder t;
    const fs::path missing = t.path() / "veltro5-printing.so";
    Warmed::reset();
    test::PrintingModuleFile module(missing);
    // The failure is not raised here; it waits until the functions are asked for, with the same
    // text as a module loaded directly.
    preparePrintingModule(Warmed::warm);
    EXPECT_EQ(printingModule().functions(), nullptr);
    EXPECT_EQ(printingModule().problem(), "the printing module veltro5-printing.so was not found");
    // With no function table there is nothing to warm, so the warm-up is not called.
    EXPECT_EQ(Warmed::calls, 0);
}

}  // namespace
}  // namespace veltro
