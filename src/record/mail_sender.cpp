#include "record/mail_sender.h"

#include "platform/season_database.h"
#include "record/record_store.h"
#include "record/season_record.h"

namespace veltro {

std::optional<std::string> keptSender(const std::filesystem::path& folder) {
    // A record of a version before 4 is read with the sender's table empty.
    const std::unique_ptr<SeasonDatabase> db = openSeasonRecord(folder, RecordAccess::read);
    if (!db) return std::nullopt;
    Statement s(*db, "SELECT address FROM mail_sender WHERE id = 1");
    if (!s.step()) return std::nullopt;
    return s.utf8Text(0);
}

bool keepSender(const std::filesystem::path& folder, const std::string& address) {
    // A record begun by a save cut short, without its tables, is no record to keep it in.
    if (seasonRecordVersionIn(folder).value_or(0) == 0) return false;
    const std::unique_ptr<SeasonDatabase> db = writableSeasonRecord(folder, WhenMissing::fail);
    Statement s(*db,
                "INSERT INTO mail_sender (id, address, made) VALUES (1, ?1, datetime('now', 'localtime')) "
                "ON CONFLICT (id) DO UPDATE SET address = excluded.address, made = excluded.made");
    s.bindUtf8(1, address).run();
    return true;
}

}  // namespace veltro
