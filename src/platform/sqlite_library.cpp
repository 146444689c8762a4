/*
 * Loads SQLite's shared library with dlopen, fills a table of function pointers by name and hands
 * that table out. A failure is stored as text by load and thrown by sqliteLibrary.
 */
#include "platform/sqlite_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/device_failure.h"

namespace veltro {
namespace {

// Debian's libsqlite3-0; the program's package depends on it.
constexpr const char* sqliteSoname = "libsqlite3.so.0";

struct Loaded {
    SqliteLibrary calls;
    std::string problem;
};

Loaded load() {
    Loaded l;
    // Kept for the life of the process: connections may be open until it ends.
    void* handle = ::dlopen(sqliteSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        l.problem =
            std::string("the season record's library cannot be loaded: ") + (why ? why : sqliteSoname);
        return l;
    }
// Each listed name becomes a lookup of that name with the sqlite3_ prefix, cast to the type of its
// table entry. If several are missing, the first is the one reported.
#define VELTRO_SQLITE_CALL(name)                                                                \
    l.calls.name = reinterpret_cast<decltype(l.calls.name)>(::dlsym(handle, "sqlite3_" #name)); \
    if (l.calls.name == nullptr && l.problem.empty())                                           \
        l.problem = std::string(sqliteSoname) + " has no sqlite3_" #name;
    VELTRO_SQLITE_CALLS(VELTRO_SQLITE_CALL)
#undef VELTRO_SQLITE_CALL
    return l;
}

}  // namespace

const SqliteLibrary& sqliteLibrary() {
    // Runs load once. A failure is kept too, so later calls throw the same problem without trying
    // again.
    static const Loaded loaded = load();
    if (!loaded.problem.empty()) throw DeviceFailure(failure::pathAccess, loaded.problem);
    return loaded.calls;
}

}  // namespace veltro
