#include "platform/season_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/device_failure.h"
#include "platform/safe_file.h"
#include "platform/sqlite_library.h"

namespace veltro {
namespace {

// The system's own words when it gave a reason, SQLite's otherwise, with the file's name.
std::string reasonOf(int systemErrno, const std::string& sqliteWords, const std::filesystem::path& file) {
    const std::string words = systemErrno != 0 ? std::strerror(systemErrno) : sqliteWords;
    return words + ": " + file.filename().string();
}

int failureNumberOf(int code, int systemErrno) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return failure::diskFull;
        case SQLITE_NOMEM:
            return failure::outOfMemory;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return failure::permissionDenied;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return failure::diskMedia;
        case SQLITE_IOERR:
            return systemErrno != 0 ? failureNumberFor(systemErrno) : failure::diskMedia;
        case SQLITE_CANTOPEN:
            return systemErrno != 0 ? failureNumberFor(systemErrno) : failure::pathAccess;
        default:
            return failure::pathAccess;
    }
}

void syncFolderOf(const std::filesystem::path& file) {
    const int fd =
        ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SeasonDatabase::SeasonDatabase(const std::filesystem::path& file, Mode mode) : file_(file) {
    int flags = SQLITE_OPEN_NOMUTEX;
    flags |= mode == Mode::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Mode::create) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqliteLibrary().open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        int e = db_ != nullptr ? sqliteLibrary().system_errno(db_) : 0;
        // SQLite tries a read-only open after the one that failed, and reports that one's errno.
        if (mode == Mode::create && e == ENOENT) {
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) {
                ::close(fd);
                ::unlink(file.c_str());
            } else {
                e = errno;
            }
        }
        const std::string why = db_ != nullptr ? sqliteLibrary().errmsg(db_) : sqliteLibrary().errstr(rc);
        sqliteLibrary().close(db_);
        db_ = nullptr;
        DeviceFailure f(failureNumberOf(rc, e), "cannot open " + file.string() + ": " + why);
        f.reason = reasonOf(e, why, file);
        throw f;
    }
    sqliteLibrary().extended_result_codes(db_, 1);
    // A second connection (the sqlite3 shell) may hold the file for a moment.
    sqliteLibrary().busy_timeout(db_, 2000);
    try {
        if (mode != Mode::readOnly) {
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=FULL");
        }
        exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        // A constructor that throws runs no destructor: the connection is closed here.
        sqliteLibrary().close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

SeasonDatabase::~SeasonDatabase() {
    sqliteLibrary().close_v2(db_);
}

void SeasonDatabase::fail(int code, std::string_view doing) const {
    const int e = db_ != nullptr ? sqliteLibrary().system_errno(db_) : 0;
    const std::string why = db_ != nullptr ? sqliteLibrary().errmsg(db_) : sqliteLibrary().errstr(code);
    DeviceFailure f(failureNumberOf(code, e), std::string(doing) + " " + file_.string() + ": " + why);
    f.reason = reasonOf(e, why, file_);
    throw f;
}

void SeasonDatabase::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqliteLibrary().exec(db_, sql, nullptr, nullptr, &message);
    sqliteLibrary().free(message);
    if (rc != SQLITE_OK) fail(rc, "cannot write");
}

int SeasonDatabase::userVersion() {
    Statement s(*this, "PRAGMA user_version");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void SeasonDatabase::setUserVersion(int version) {
    // A pragma takes no parameters; the number is the program's own.
    const std::string sql = "PRAGMA user_version=" + std::to_string(version);
    exec(sql.c_str());
}

std::int64_t SeasonDatabase::lastInsertId() const {
    return sqliteLibrary().last_insert_rowid(db_);
}

void SeasonDatabase::copyInto(SeasonDatabase& to) {
    sqlite3_backup* backup = sqliteLibrary().backup_init(to.db_, "main", db_, "main");
    if (backup == nullptr) to.fail(sqliteLibrary().errcode(to.db_), "cannot copy");
    int rc = SQLITE_OK;
    do {
        rc = sqliteLibrary().backup_step(backup, 64);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int finished = sqliteLibrary().backup_finish(backup);
    if (rc != SQLITE_DONE) fail(rc, "cannot read");
    if (finished != SQLITE_OK) fail(finished, "cannot read");
}

void SeasonDatabase::backUpTo(const std::filesystem::path& file) {
    // Named as the program's temporaries are, so that a copy a killed run left is cleared at the next start.
    const std::filesystem::path temp = file.parent_path() / temporaryName(recordCopyTemporaryPrefix, 0);
    const std::filesystem::path tempJournal = temp.string() + std::string(sqliteJournalSuffix);
    ::unlink(temp.c_str());
    // A journal left beside a copy of this name would otherwise be rolled back into the new one.
    ::unlink(tempJournal.c_str());
    sqlite3* to = nullptr;
    int rc = sqliteLibrary().open_v2(temp.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto give_up = [&](int code) {
        const int e = to != nullptr ? sqliteLibrary().system_errno(to) : 0;
        const std::string why = to != nullptr ? sqliteLibrary().errmsg(to) : sqliteLibrary().errstr(code);
        sqliteLibrary().close(to);
        ::unlink(temp.c_str());
        DeviceFailure f(failureNumberOf(code, e), "cannot keep " + file.string() + ": " + why);
        f.reason = reasonOf(e, why, file);
        throw f;
    };
    if (rc != SQLITE_OK) give_up(rc);
    sqlite3_backup* backup = sqliteLibrary().backup_init(to, "main", db_, "main");
    if (backup == nullptr) give_up(sqliteLibrary().errcode(to));
    do {
        rc = sqliteLibrary().backup_step(backup, 64);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int finished = sqliteLibrary().backup_finish(backup);
    if (rc != SQLITE_DONE) give_up(rc);
    if (finished != SQLITE_OK) give_up(finished);
    // The copy is one file of its own: no journal beside it.
    rc = sqliteLibrary().exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) give_up(rc);
    rc = sqliteLibrary().close(to);
    to = nullptr;
    if (rc != SQLITE_OK) give_up(rc);
    const int fd = ::open(temp.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        DeviceFailure f(failureNumberFor(e), "cannot keep " + file.string());
        throw f;
    }
    syncFolderOf(file);
}

Statement::Statement(SeasonDatabase& db, std::string_view sql) : db_(db) {
    const int rc =
        sqliteLibrary().prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.fail(rc, "cannot read");
}

Statement::~Statement() {
    sqliteLibrary().finalize(stmt_);
}

Statement& Statement::bind(int at, double value) {
    const int rc = sqliteLibrary().bind_double(stmt_, at, value);
    if (rc != SQLITE_OK) db_.fail(rc, "cannot write");
    return *this;
}

Statement& Statement::bind(int at, std::int64_t value) {
    const int rc = sqliteLibrary().bind_int64(stmt_, at, value);
    if (rc != SQLITE_OK) db_.fail(rc, "cannot write");
    return *this;
}

Statement& Statement::bind(int at, std::string_view text) {
    const int rc =
        sqliteLibrary().bind_text64(stmt_, at, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) db_.fail(rc, "cannot write");
    return *this;
}

Statement& Statement::bindBlob(int at, std::string_view bytes) {
    const int rc = sqliteLibrary().bind_blob64(stmt_, at, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_.fail(rc, "cannot write");
    return *this;
}

Statement& Statement::bindNull(int at) {
    const int rc = sqliteLibrary().bind_null(stmt_, at);
    if (rc != SQLITE_OK) db_.fail(rc, "cannot write");
    return *this;
}

Statement& Statement::bindReal(int at, double value) {
    return std::isnan(value) ? bindNull(at) : bind(at, value);
}

bool Statement::step() {
    const int rc = sqliteLibrary().step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqliteLibrary().reset(stmt_);
    db_.fail(rc, "cannot use");
}

void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqliteLibrary().reset(stmt_);
    sqliteLibrary().clear_bindings(stmt_);
}

bool Statement::isNull(int column) const {
    return sqliteLibrary().column_type(stmt_, column) == SQLITE_NULL;
}

double Statement::real(int column) const {
    if (isNull(column)) return std::numeric_limits<double>::quiet_NaN();
    return sqliteLibrary().column_double(stmt_, column);
}

std::int64_t Statement::integer(int column) const {
    return sqliteLibrary().column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqliteLibrary().column_text(stmt_, column));
    return p == nullptr
               ? std::string()
               : std::string(p, static_cast<std::size_t>(sqliteLibrary().column_bytes(stmt_, column)));
}

std::string Statement::blob(int column) const {
    const auto* p = static_cast<const char*>(sqliteLibrary().column_blob(stmt_, column));
    return p == nullptr
               ? std::string()
               : std::string(p, static_cast<std::size_t>(sqliteLibrary().column_bytes(stmt_, column)));
}

Transaction::Transaction(SeasonDatabase& db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (open_) sqliteLibrary().exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

std::optional<FileFacts> fileFacts(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileFacts{static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void removeDatabase(const std::filesystem::path& file) {
    for (const char* end : {"-wal", "-shm", ""}) ::unlink((file.string() + end).c_str());
    syncFolderOf(file);
}

}  // namespace veltro
