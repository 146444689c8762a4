#pragma once
// The season record's database (season.sqlite in the league folder), through SQLite: a connection, its
// prepared statements with bound parameters, transactions and the online backup. Every failure is a
// DeviceFailure with the failure number of its cause (61 disk full, 70 write-protected, 72 media or a
// damaged file, 7 memory, 75 anything else), as for the data files.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device_failure.h"

struct sqlite3;
struct sqlite3_stmt;

namespace veltro {

class SeasonDatabase;

// SQLite's own finding that the file is not a database or is a damaged one (as against a disk that
// failed under it): the record is set aside and begun again rather than written into.
struct DamagedDatabase : DeviceFailure {
    using DeviceFailure::DeviceFailure;
};

// The record keeps its text in UTF-8, so that any SQLite reader shows the names as typed; the program's
// own texts are code page 437. Every code goes over and comes back as itself (code 0 as U+0000, the
// control codes as their glyphs); a character without a code, put in by another program, is dropped.
std::string recordTextOf(std::string_view cp437);
std::string programTextOf(std::string_view utf8);

// One prepared statement. Parameters are numbered from 1 and columns from 0, as SQLite numbers them.
// Text goes in and comes out in code page 437, kept in UTF-8 between (bindUtf8 and utf8Text for text
// that is UTF-8 already, as the command line gives it).
class Statement {
public:
    Statement(SeasonDatabase& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int at, double value);
    Statement& bind(int at, std::int64_t value);
    Statement& bind(int at, int value) { return bind(at, static_cast<std::int64_t>(value)); }
    Statement& bind(int at, std::string_view text);
    Statement& bind(int at, const char* text) { return bind(at, std::string_view(text)); }
    Statement& bindUtf8(int at, std::string_view text);
    Statement& bindBlob(int at, std::string_view bytes);
    Statement& bindNull(int at);
    // A real that SQLite would keep as NULL (a NaN) goes in as NULL and comes back as a NaN.
    Statement& bindReal(int at, double value);

    // The next row (true) or the end (false); the statement is reset by run() and by reset().
    bool step();
    // Runs a statement that returns no rows, then resets it for the next values.
    void run();
    void reset();

    bool isNull(int column) const;
    double real(int column) const;  // NULL reads as a NaN
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::string utf8Text(int column) const;
    std::string blob(int column) const;

private:
    SeasonDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SeasonDatabase {
public:
    enum class Mode { readOnly, readWrite, create };
    // Opens (or with Mode::create makes) the database at `file`; a file that is not a database fails
    // with the media failure. A writable connection is put in WAL mode with full syncs, so that a
    // committed transaction is on the disk before the program goes on.
    SeasonDatabase(const std::filesystem::path& file, Mode mode);
    ~SeasonDatabase();
    SeasonDatabase(const SeasonDatabase&) = delete;
    SeasonDatabase& operator=(const SeasonDatabase&) = delete;

    // Runs SQL text of the program's own (the schema), never text built from input.
    void exec(const char* sql);
    int userVersion();
    void setUserVersion(int version);
    std::int64_t lastInsertId() const;
    // PRAGMA quick_check: empty when the database is whole, else SQLite's first finding.
    std::string damage();

    // The database as it stands, copied page by page through SQLite's online backup into `file`
    // (written beside it under a temporary name, flushed and renamed into place).
    void backUpTo(const std::filesystem::path& file);

    // The database as it stands, copied through SQLite's online backup into another connection (a
    // database in memory, to read an older record as a current one without touching its file).
    void copyInto(SeasonDatabase& to);

    // Turns SQLite's result code into a DeviceFailure unless it is one of the `ok` codes.
    [[noreturn]] void fail(int code, std::string_view doing) const;
    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    // Whether its path still names the file this connection opened (not removed or replaced since).
    bool stillAtItsPath() const;

private:
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// BEGIN IMMEDIATE .. COMMIT; rolled back when left without commit().
class Transaction {
public:
    explicit Transaction(SeasonDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    SeasonDatabase& db_;
    bool open_ = true;
};

// The size and modification time (nanoseconds since 1970) of a file, or nothing when it is not a
// regular file; for telling whether a folder still holds what the record says it does.
struct FileFacts {
    std::int64_t size = 0;
    std::int64_t modified = 0;
};
std::optional<FileFacts> fileFacts(const std::filesystem::path& file);

// Removes a database that is not open, with its write-ahead log and shared-memory files.
void removeDatabase(const std::filesystem::path& file);

// Moves a database that is not open to `to`, its write-ahead log and shared-memory files beside it under
// the same name; fails (and moves nothing more) when the database itself cannot be moved.
void moveDatabase(const std::filesystem::path& file, const std::filesystem::path& to);

// Looks at the write-ahead log a killed run left beside `file` before SQLite reads it (SQLite silently
// drops every frame from a damaged one on): empty when there is none or it is whole, else what is wrong.
// A frame of the log's own generation whose checksum fails, with more of that generation after it, is
// damage; the frames after the last commit are simply a transaction that never finished.
std::string writeAheadLogDamage(const std::filesystem::path& file);

}  // namespace veltro
