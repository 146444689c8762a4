#include "record/season_record.h"

#include "record/record_store.h"

namespace veltro {

std::unique_ptr<SeasonDatabase> openSeasonRecord(const std::filesystem::path& folder, RecordAccess access) {
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return nullptr;
    if (access == RecordAccess::write) {
        auto db = std::make_unique<SeasonDatabase>(file, SeasonDatabase::Mode::readWrite);
        prepareRecord(*db);
        return db;
    }
    // A reading connection of its own that SQLite lets write nothing (query_only). It is opened
    // writable only so that, as the last one to close, it takes away the WAL files a read leaves.
    auto db = std::make_unique<SeasonDatabase>(file, SeasonDatabase::Mode::readWrite);
    db->exec("PRAGMA query_only=1");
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

}  // namespace veltro
