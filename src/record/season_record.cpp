#include "record/season_record.h"

#include <system_error>

#include "record/record_store.h"

namespace veltro {

std::unique_ptr<SeasonDatabase> openSeasonRecord(const std::filesystem::path& folder, RecordAccess access) {
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return nullptr;
    if (access == RecordAccess::write) return writableSeasonRecord(folder, WhenMissing::fail);
    // A reading connection of its own that SQLite lets write nothing (query_only). It is opened
    // writable only so that, as the last one to close, it takes away the WAL files a read leaves.
    // A record that is a symbolic link is read through it, never written: opened read-only.
    std::error_code ec;
    const bool linked = std::filesystem::is_symlink(file, ec);
    auto db = std::make_unique<SeasonDatabase>(
        file, linked ? SeasonDatabase::Mode::readOnly : SeasonDatabase::Mode::readWrite);
    if (!linked) db->exec("PRAGMA query_only=1");
    const int version = db->userVersion();
    if (version == seasonRecordVersion) return db;
    if (version > seasonRecordVersion) {
        prepareRecord(*db);  // says the record is a later version's, and changes nothing
        return db;
    }
    auto copy = std::make_unique<SeasonDatabase>(":memory:", SeasonDatabase::Mode::create);
    db->copyInto(*copy);
    prepareRecord(*copy);
    return copy;
}

std::unique_ptr<SeasonDatabase> writableSeasonRecord(const std::filesystem::path& folder,
                                                     WhenMissing missing) {
    const std::filesystem::path file = seasonRecordIn(folder);
    const SeasonDatabase::Mode mode = missing == WhenMissing::make && !fileFacts(file)
                                          ? SeasonDatabase::Mode::create
                                          : SeasonDatabase::Mode::readWrite;
    auto db = std::make_unique<SeasonDatabase>(file, mode);
    prepareRecord(*db);
    return db;
}

std::optional<int> seasonRecordVersionIn(const std::filesystem::path& folder) {
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return std::nullopt;
    return SeasonDatabase(file, SeasonDatabase::Mode::readOnly).userVersion();
}

}  // namespace veltro
