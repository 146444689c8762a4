#pragma once
// SQLite, the system's shared library, loaded the first time the season record is opened rather than
// at every start: the title does not wait for it, and a run that never opens the record never loads it.
// The calls keep SQLite's own names and types (from sqlite3.h), without the sqlite3_ prefix.
#include <sqlite3.h>

namespace veltro {

// clang-format off
#define VELTRO_SQLITE_CALLS(X) \
    X(backup_finish) X(backup_init) X(backup_step) X(bind_blob64) X(bind_double) X(bind_int64) \
    X(bind_null) X(bind_text64) X(busy_timeout) X(clear_bindings) X(close) X(close_v2) \
    X(column_blob) X(column_bytes) X(column_double) X(column_int64) X(column_text) X(column_type) \
    X(errcode) X(errmsg) X(errstr) X(exec) X(extended_result_codes) X(finalize) X(free) \
    X(last_insert_rowid) X(open_v2) X(prepare_v2) X(reset) X(step) X(system_errno)
// clang-format on

struct SqliteLibrary {
#define VELTRO_SQLITE_CALL(name) decltype(&::sqlite3_##name) name = nullptr;
    VELTRO_SQLITE_CALLS(VELTRO_SQLITE_CALL)
#undef VELTRO_SQLITE_CALL
};

// The library's calls, loaded on first use (once, whichever thread asks first); a DeviceFailure when the
// library cannot be loaded or lacks a call.
const SqliteLibrary& sqliteLibrary();

}  // namespace veltro
