/*
 * Opens an SQLite file, runs statements on it and turns SQLite's error codes into the program's
 * DeviceFailure, or DamagedDatabase when the content itself is bad. Statement and Transaction
 * borrow the connection that SeasonDatabase owns and report through it, so neither may be used
 * after it is gone. A statement is bound, stepped and then read by column; program text is stored
 * as UTF-8 and comes back as code page 437. Copies go through SQLite's backup interface, and a
 * database is moved or removed together with its log files. The write-ahead log can also be
 * checked byte by byte without SQLite.
 */
#include "platform/season_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/cp437.h"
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

// The low byte of an extended result code is the primary code: SQLITE_IOERR_WRITE is 778, and 778
// & 0xff gives 10, SQLITE_IOERR. For I/O and open errors the system's errno is more exact, so it
// decides when there is one.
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

// Masked as in failureNumberOf, so that an extended code such as SQLITE_CORRUPT_INDEX (779, low
// byte 11) counts too.
bool isDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// A new or changed name lasts through a power loss only once its folder is flushed. A bare file
// name has an empty parent path, which stands for the current folder. Failures are ignored.
void syncFolderOf(const std::filesystem::path& file) {
    const int fd =
        ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SeasonDatabase::SeasonDatabase(const std::filesystem::path& file, Mode mode) : file_(file) {
    // As for a week file, only a regular file is written: a link would be written through to wherever
    // it leads.
    if (struct stat st{}; mode != Mode::readOnly && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        DeviceFailure f(failure::pathAccess, "not written through a symbolic link: " + file.string());
        f.reason =
            file.filename().string() + " is a symbolic link, not followed (only a regular file is replaced)";
        throw f;
    }
    // NOMUTEX leaves out the connection's own locking, so two threads must not use one connection
    // at the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    flags |= mode == Mode::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Mode::create) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqliteLibrary().open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can fail without giving a handle, as when memory runs out; then there is no errno
        // to ask for and the words come from the code alone.
        int e = db_ != nullptr ? sqliteLibrary().system_errno(db_) : 0;
        // SQLite tries a read-only open after the one that failed, and reports that one's errno.
        if (mode == Mode::create && e == ENOENT) {
            // Creating the file directly brings out the real errno, such as EACCES. If it
            // succeeds, the probe is removed again and ENOENT stands.
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) {
                ::close(fd);
                ::unlink(file.c_str());
            } else {
                e = errno;
            }
        }
        // Copied before the close, because the message belongs to the connection.
        const std::string why = db_ != nullptr ? sqliteLibrary().errmsg(db_) : sqliteLibrary().errstr(rc);
        sqliteLibrary().close(db_);
        db_ = nullptr;
        if (isDamage(rc)) {
            DamagedDatabase f(failure::diskMedia, "cannot open " + file.string() + ": " + why);
            f.reason = reasonOf(0, why, file);
            throw f;
        }
        DeviceFailure f(failureNumberOf(rc, e), "cannot open " + file.string() + ": " + why);
        f.reason = reasonOf(e, why, file);
        throw f;
    }
    sqliteLibrary().extended_result_codes(db_, 1);
    // A second connection (the sqlite3 shell) may hold the file for a moment.
    sqliteLibrary().busy_timeout(db_, 2000);
    try {
        if (mode != Mode::readOnly) {
            // Setting the journal mode can write to the file, so a read-only connection skips it.
            // With a write-ahead log, FULL flushes the log at every commit, so that a committed
            // change outlasts a power loss.
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=FULL");
        }
        // SQLite keeps this setting per connection and it is usually off by default, so it is set
        // at each open.
        exec("PRAGMA foreign_keys=ON");
        // Remembers which file was opened, for stillAtItsPath to compare with later.
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0) {
            device_ = st.st_dev;
            inode_ = st.st_ino;
        }
    } catch (...) {
        // A constructor that throws runs no destructor: the connection is closed here.
        sqliteLibrary().close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

SeasonDatabase::~SeasonDatabase() {
    // close_v2 accepts a connection that still has unfinalized statements and puts off the real
    // close until the last of them is finalized.
    sqliteLibrary().close_v2(db_);
}

// Does not return: both paths throw. It must be called before anything else uses the connection,
// since errno and message are those of the latest failed call. For damage the errno is left out of
// the reason, so that SQLite's words are shown.
void SeasonDatabase::fail(int code, std::string_view doing) const {
    const int e = db_ != nullptr ? sqliteLibrary().system_errno(db_) : 0;
    const std::string why = db_ != nullptr ? sqliteLibrary().errmsg(db_) : sqliteLibrary().errstr(code);
    const std::string what = std::string(doing) + " " + file_.string() + ": " + why;
    if (isDamage(code)) {
        DamagedDatabase f(failure::diskMedia, what);
        f.reason = reasonOf(0, why, file_);
        throw f;
    }
    DeviceFailure f(failureNumberOf(code, e), what);
    f.reason = reasonOf(e, why, file_);
    throw f;
}

void SeasonDatabase::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqliteLibrary().exec(db_, sql, nullptr, nullptr, &message);
    // The separate message is not needed, as fail reads the same words from the connection; it is
    // SQLite's memory and is freed on success and failure alike.
    sqliteLibrary().free(message);
    if (rc != SQLITE_OK) fail(rc, "cannot write");
}

// SQLite keeps this number in the file's header, and it is 0 in a new database until
// setUserVersion changes it.
int SeasonDatabase::userVersion() {
    Statement s(*this, "PRAGMA user_version");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void SeasonDatabase::setUserVersion(int version) {
    // A pragma takes no parameters; the number is the program's own.
    const std::string sql = "PRAGMA user_version=" + std::to_string(version);
    exec(sql.c_str());
}

// An empty result means no damage was found. The argument 1 stops the check at the first problem,
// and quick_check saves time by not comparing index content with the tables.
std::string SeasonDatabase::damage() {
    Statement s(*this, "PRAGMA quick_check(1)");
    const std::string found = s.step() ? s.text(0) : std::string("no answer to the check");
    return found == "ok" ? std::string() : found;
}

std::int64_t SeasonDatabase::lastInsertId() const {
    return sqliteLibrary().last_insert_rowid(db_);
}

// Replaces the whole content of the other database with this one's, 64 pages at a step. A busy or
// locked file is tried again rather than treated as failure.
void SeasonDatabase::copyInto(SeasonDatabase& to) {
    sqlite3_backup* backup = sqliteLibrary().backup_init(to.db_, "main", db_, "main");
    if (backup == nullptr) to.fail(sqliteLibrary().errcode(to.db_), "cannot copy");
    int rc = SQLITE_OK;
    do {
        rc = sqliteLibrary().backup_step(backup, 64);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Finishing frees the backup object, so it comes before either check can throw.
    const int finished = sqliteLibrary().backup_finish(backup);
    if (rc != SQLITE_DONE) fail(rc, "cannot read");
    if (finished != SQLITE_OK) fail(finished, "cannot read");
}

// Builds the copy under a temporary name in the destination's own folder, so that the closing
// rename stays within one file system and replaces an older copy in one step. Until then the older
// copy is untouched.
void SeasonDatabase::backUpTo(const std::filesystem::path& file) {
    // Named as the program's temporaries are, so that a copy a killed run left is cleared at the next start.
    const std::filesystem::path temp = file.parent_path() / temporaryName(recordCopyTemporaryPrefix, 0);
    const std::filesystem::path tempJournal = temp.string() + std::string(sqliteJournalSuffix);
    ::unlink(temp.c_str());
    // A journal or log left beside a copy of this name would otherwise be rolled into the new one.
    ::unlink(tempJournal.c_str());
    for (const std::string_view end : {sqliteWalSuffix, sqliteShmSuffix})
        ::unlink((temp.string() + std::string(end)).c_str());
    sqlite3* to = nullptr;
    int rc = sqliteLibrary().open_v2(temp.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Ends the attempt from any step up to the close: it reads errno and message while the handle
    // is still there, closes it, removes the temporary file and throws.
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
    // The handle must not be used after the close, so give_up takes its words from the code
    // instead.
    to = nullptr;
    if (rc != SQLITE_OK) give_up(rc);
    // The bytes are flushed before the rename; otherwise a power loss could leave the final name
    // on a file whose content never reached the disk.
    const int fd = ::open(temp.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // Saved at once, because the unlink that follows may change errno.
        const int e = errno;
        ::unlink(temp.c_str());
        DeviceFailure f(failureNumberFor(e), "cannot keep " + file.string());
        throw f;
    }
    syncFolderOf(file);
}

// The length is passed along, so the view needs no terminating zero. Only the first statement in
// the text is compiled. When this throws, the destructor does not run, but a failed prepare leaves
// no statement to finalize.
Statement::Statement(SeasonDatabase& db, std::string_view sql) : db_(db) {
    const int rc =
        sqliteLibrary().prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.fail(rc, "cannot read");
}

Statement::~Statement() {
    sqliteLibrary().finalize(stmt_);
}

// Parameters are numbered from 1, while the columns read after a step are numbered from 0. Each
// bind returns the statement so that calls can be chained.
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

namespace {

// Control bytes and 0x7f do not pass, because code page 437 has glyphs for them that need
// converting. Bytes from 0x80 up fail one bound or the other, whether char is signed or not.
bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

// Turns each code page 437 byte into its UTF-8 character: 0x82, an e with acute accent, becomes
// the two bytes 0xC3 0xA9. Plain ASCII is the same in both and is copied as it is.
std::string recordTextOf(std::string_view cp437) {
    if (plainAscii(cp437)) return std::string(cp437);
    std::string out;
    // Only a starting size: box-drawing characters take three bytes each, and the string then
    // grows.
    out.reserve(cp437.size() * 2);
    for (const char c : cp437) {
        const auto code = static_cast<std::uint8_t>(c);
        // A zero byte stays U+0000 and does not go through the table.
        appendUtf8(out, code == 0 ? U'\0' : cp437ToUnicode(code));
    }
    return out;
}

// The way back from recordTextOf. A character that code page 437 lacks is dropped, so the result
// can be shorter than what was stored.
std::string programTextOf(std::string_view utf8) {
    if (plainAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    // The loop has no step of its own; decodeUtf8 moves `at` past each character.
    for (std::size_t at = 0; at < utf8.size();) {
        const auto ch = decodeUtf8(utf8, at);
        // Not UTF-8 at all: the code page 437 bytes of a record of an earlier version, read as it stands.
        if (!ch) return std::string(utf8);
        if (const auto code = unicodeToCp437(*ch)) out.push_back(static_cast<char>(*code));
    }
    return out;
}

// For text in the program's code page; text that is UTF-8 already goes to bindUtf8, or it would be
// converted twice.
Statement& Statement::bind(int at, std::string_view text) {
    return bindUtf8(at, recordTextOf(text));
}

// SQLITE_TRANSIENT makes SQLite take its own copy. bind passes a temporary string that is gone
// before the statement is stepped.
Statement& Statement::bindUtf8(int at, std::string_view text) {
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

// NaN is the program's mark for no value and is stored as NULL; real turns NULL back into NaN.
Statement& Statement::bindReal(int at, double value) {
    return std::isnan(value) ? bindNull(at) : bind(at, value);
}

// True means a row is ready to read, false that the statement has finished. On an error the
// statement is reset first, so that it does not stay active while the exception travels.
bool Statement::step() {
    const int rc = sqliteLibrary().step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqliteLibrary().reset(stmt_);
    db_.fail(rc, "cannot use");
}

// For statements whose rows do not matter: they are stepped through and dropped, and the statement
// is left ready for new values.
void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqliteLibrary().reset(stmt_);
    // Resetting alone keeps the old values. Clearing them makes a parameter that is not bound
    // again NULL instead of a leftover from the last run.
    sqliteLibrary().clear_bindings(stmt_);
}

bool Statement::isNull(int column) const {
    return sqliteLibrary().column_type(stmt_, column) == SQLITE_NULL;
}

double Statement::real(int column) const {
    // Asked first because SQLite would read NULL as 0.0, which could not be told from a real zero.
    if (isNull(column)) return std::numeric_limits<double>::quiet_NaN();
    return sqliteLibrary().column_double(stmt_, column);
}

// NULL reads as 0 here; where that matters, ask isNull first.
std::int64_t Statement::integer(int column) const {
    return sqliteLibrary().column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    return programTextOf(utf8Text(column));
}

std::string Statement::utf8Text(int column) const {
    // column_text comes before column_bytes, since it may convert the value and so change its
    // length. Using that length also keeps zero bytes inside the text.
    const auto* p = reinterpret_cast<const char*>(sqliteLibrary().column_text(stmt_, column));
    return p == nullptr
               ? std::string()
               : std::string(p, static_cast<std::size_t>(sqliteLibrary().column_bytes(stmt_, column)));
}

// SQLite gives a null pointer for an empty blob as well as for NULL, so both come back as an empty
// string.
std::string Statement::blob(int column) const {
    const auto* p = static_cast<const char*>(sqliteLibrary().column_blob(stmt_, column));
    return p == nullptr
               ? std::string()
               : std::string(p, static_cast<std::size_t>(sqliteLibrary().column_bytes(stmt_, column)));
}

Transaction::Transaction(SeasonDatabase& db) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so a file held by another writer is reported
    // here and not halfway through the changes.
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Goes to SQLite directly and ignores the result, because exec throws and a destructor must
    // not.
    if (open_) sqliteLibrary().exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    open_ = false;
}

// Device and inode together identify a file, so another file put under the same name is noticed
// even if its content is equal. An inode of 0 counts as not known.
bool SeasonDatabase::stillAtItsPath() const {
    struct stat st {};
    return inode_ != 0 && ::stat(file_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

std::optional<FileFacts> fileFacts(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // The time is one count of nanoseconds: 2 seconds and 5 nanoseconds give 2000000005.
    return FileFacts{static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void removeDatabase(const std::filesystem::path& file) {
    // The log and its shared memory go first, so that stopping partway does not leave a log for a
    // later database of the same name to pick up.
    for (const char* end : {"-wal", "-shm", ""}) ::unlink((file.string() + end).c_str());
    syncFolderOf(file);
}

void moveDatabase(const std::filesystem::path& file, const std::filesystem::path& to) {
    if (::rename(file.c_str(), to.c_str()) != 0) {
        const int e = errno;
        DeviceFailure f(failureNumberFor(e), "cannot move " + file.string() + " to " + to.string());
        f.reason = reasonOf(e, "", file);
        throw f;
    }
    // SQLite finds the log by the database's name, so it has to follow to the new one. What cannot
    // be renamed is unlinked, so that it is not taken for the log of a later database at the old
    // path.
    for (const char* end : {"-wal", "-shm"}) {
        const std::string from = file.string() + end;
        if (::rename(from.c_str(), (to.string() + end).c_str()) != 0) ::unlink(from.c_str());
    }
    // The two names may lie in different folders, and each folder has to be flushed for its own
    // change.
    syncFolderOf(to);
    syncFolderOf(file);
}

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The log's running checksum over `n` bytes (a multiple of 8), in the byte order its magic names.
void walChecksum(const unsigned char* p, std::size_t n, bool bigEndianWords, std::uint32_t& s1,
                 std::uint32_t& s2) {
    const auto word = [bigEndianWords](const unsigned char* w) {
        return bigEndianWords ? bigEndian(w)
                              : (std::uint32_t{w[3]} << 24) | (std::uint32_t{w[2]} << 16) |
                                    (std::uint32_t{w[1]} << 8) | w[0];
    };
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        // The sums carry over from call to call and wrap at 32 bits by design. From 0 and 0, the
        // words 1 and 2 give s1 = 1 and s2 = 3; the words 3 and 4 then give 7 and 14.
        s1 += word(p + i) + s2;
        s2 += word(p + i + 4) + s1;
    }
}

}  // namespace

// Follows the checksums through the log and returns a description of the damage, or an empty
// string when it finds none. A log that cannot be opened or is empty also gives an empty string.
std::string writeAheadLogDamage(const std::filesystem::path& file) {
    const std::filesystem::path wal = file.string() + "-wal";
    const int fd = ::open(wal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    if (bytes.empty()) return {};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::string shown = wal.filename().string();
    if (bytes.size() < 32) return "a cut-short log: " + shown;
    const std::uint32_t magic = bigEndian(p);
    if (magic != 0x377f0682 && magic != 0x377f0683) return "not a log of this database: " + shown;
    // The lowest bit of the magic sets the word order for the checksums only; the header's own
    // numbers are big-endian either way.
    const bool bigEndianWords = (magic & 1) != 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    // The header's sum covers its first 24 bytes and is stored in the last 8. s1 and s2 are not
    // cleared afterwards, because the first frame continues from them.
    walChecksum(p, 24, bigEndianWords, s1, s2);
    if (s1 != bigEndian(p + 24) || s2 != bigEndian(p + 28)) return "a damaged log: " + shown;
    const std::uint32_t pageSize = bigEndian(p + 8) == 1 ? 65536 : bigEndian(p + 8);
    // The last test lets only powers of two pass: 4096 & 4095 is 0, while 5000 & 4999 is not.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return "a damaged log: " + shown;
    const std::size_t frameSize = 24 + std::size_t{pageSize};
    bool broken = false;
    // With 4096-byte pages a frame takes 4120 bytes, so frames begin at 32, 4152 and so on. An
    // incomplete frame at the end is not looked at, as a write cut short leaves one.
    for (std::size_t at = 32; at + frameSize <= bytes.size(); at += frameSize) {
        const unsigned char* frame = p + at;
        // A frame of an earlier generation ends this one: the log was begun again over it.
        if (std::memcmp(frame + 8, p + 16, 8) != 0) break;
        // One bad frame at the end is what an interrupted write leaves, and is not reported. If
        // frame 3 fails its sum and frame 4 still has this log's salts, the fault lies inside the
        // log and is reported.
        if (broken) return "a damaged log: " + shown;
        // The sum takes in the first 8 bytes of the frame header and the page, but not the salts
        // or the stored sum. Each frame builds on the one before, so frames cannot be checked
        // singly or out of order.
        walChecksum(frame, 8, bigEndianWords, s1, s2);
        walChecksum(frame + 24, pageSize, bigEndianWords, s1, s2);
        if (s1 != bigEndian(frame + 16) || s2 != bigEndian(frame + 20)) broken = true;
    }
    return {};
}

}  // namespace veltro
