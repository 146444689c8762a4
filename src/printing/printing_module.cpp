#include "printing/printing_module.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

namespace veltro {
namespace {

int appendToString(void* to, const char* bytes, std::size_t size) {
    try {
        static_cast<std::string*>(to)->append(bytes, size);
        return 0;
    } catch (...) {
        return -1;
    }
}

// The loader's words for a library that is not there, as the secretary would say it.
std::string plainLoadError(const char* why) {
    static constexpr std::string_view missing = ": cannot open shared object file: No such file or directory";
    std::string text = why;
    if (text.size() > missing.size() && text.ends_with(missing)) {
        text.resize(text.size() - missing.size());
        text += " is missing";
    }
    return text;
}

}  // namespace

VeltroOutput outputInto(std::string& text) {
    return VeltroOutput{&text, appendToString};
}

PrintingModule::PrintingModule(std::vector<std::filesystem::path> candidates)
    : candidates_(std::move(candidates)) {}

const VeltroPrintingFunctions* PrintingModule::functions() {
    if (tried_) return functions_;
    tried_ = true;
    const std::filesystem::path* found = nullptr;
    for (const std::filesystem::path& file : candidates_) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            found = &file;
            break;
        }
    }
    if (found == nullptr) {
        problem_ = std::string("the printing module ") + printingModuleName + " was not found";
        return nullptr;
    }
    // Never closed: the libraries it brings keep caches (fonts, the spooler's settings) until the
    // process ends.
    void* handle = ::dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        problem_ = "the printing module cannot be loaded: " + (why ? plainLoadError(why) : found->string());
        return nullptr;
    }
    using Entry = const VeltroPrintingFunctions* (*)(unsigned);
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, printingFunctionsSymbol));
    functions_ = entry ? entry(printingFunctionsVersion) : nullptr;
    if (functions_ == nullptr) {
        problem_ = found->string() + " is not the printing module of this VELTRO-5";
        ::dlclose(handle);
    }
    return functions_;
}

std::vector<std::filesystem::path> printingModuleFiles(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    return {folder / printingModuleName, folder.parent_path() / "lib" / "veltro5" / printingModuleName};
}

namespace {

// The process's module and the thread that prepares it: the thread is joined before anyone else uses
// the module, and at the latest when the program ends, before the module goes.
struct ProcessModule {
    std::unique_ptr<PrintingModule> module;
    std::thread preparing;
    // Set when someone waits for the thread: the fonts are then set up by the printout itself, which
    // needs them, rather than by a throw-away PDF it would wait for.
    std::atomic<bool> awaited{false};

    ~ProcessModule() { awaitPreparation(); }
    void awaitPreparation() {
        if (!preparing.joinable()) return;
        awaited = true;
        preparing.join();
        awaited = false;
    }
    PrintingModule& loader() {
        if (!module) {
            std::error_code ec;
            const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
            module = std::make_unique<PrintingModule>(ec ? std::vector<std::filesystem::path>{}
                                                         : printingModuleFiles(executable));
        }
        return *module;
    }
};

ProcessModule& processModule() {
    static ProcessModule p;
    return p;
}

}  // namespace

PrintingModule& printingModule() {
    ProcessModule& p = processModule();
    p.awaitPreparation();
    return p.loader();
}

void preparePrintingModule(void (*warm)(const VeltroPrintingFunctions&)) {
    ProcessModule& p = processModule();
    p.awaitPreparation();
    // Every signal stays with the main thread, which sleeps waiting for them and for keys.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        p.preparing = std::thread([&p, warm] {
            try {
                const VeltroPrintingFunctions* functions = p.loader().functions();
                if (functions != nullptr && warm != nullptr && !p.awaited) warm(*functions);
            } catch (...) {
                // Only a head start: the printout itself meets any trouble again and reports it.
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first printout loads the module, as it did before.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void usePrintingModule(const std::filesystem::path& file) {
    ProcessModule& p = processModule();
    p.awaitPreparation();
    p.module = std::make_unique<PrintingModule>(std::vector<std::filesystem::path>{file});
}

}  // namespace veltro
