/*
 * Finds the mail module, loads it and asks it for its function table. The places to look are the
 * file set by useMailModule alone or, without one, two paths worked out from the running program's
 * own. The first file that exists settles the outcome, good or bad, and a later call goes through
 * the same search again.
 */
#include "printing/mail_module.h"

#include <dlfcn.h>

#include <optional>
#include <system_error>
#include <vector>

namespace veltro {
namespace {

std::optional<std::filesystem::path>& chosenFile() {
    static std::optional<std::filesystem::path> file;
    return file;
}

std::vector<std::filesystem::path> candidates() {
    if (chosenFile()) return {*chosenFile()};
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path folder = executable.parent_path();
    // For /opt/x/bin/prog this gives /opt/x/bin first, then /opt/x/lib/veltro5.
    return {folder / mailModuleName, folder.parent_path() / "lib" / "veltro5" / mailModuleName};
}

}  // namespace

const VeltroMailFunctions* mailFunctions(std::string& problem) {
    for (const std::filesystem::path& file : candidates()) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        // Never closed: glib keeps its types registered until the process ends.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // Stops here and doesn't try the next place, so that the loader's reason reaches the
            // caller.
            const char* why = ::dlerror();
            problem = "the mail module cannot be loaded: " + std::string(why ? why : file.c_str());
            return nullptr;
        }
        using Entry = const VeltroMailFunctions* (*)(unsigned);
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, mailFunctionsSymbol));
        const VeltroMailFunctions* functions = entry ? entry(mailFunctionsVersion) : nullptr;
        // Reached both when the symbol is missing and when the module refuses the version.
        if (functions == nullptr) problem = file.string() + " is not the mail module of this VELTRO-5";
        return functions;
    }
    problem = std::string("the mail module ") + mailModuleName + " was not found";
    return nullptr;
}

void useMailModule(const std::filesystem::path& file) {
    chosenFile() = file;
}

}  // namespace veltro
