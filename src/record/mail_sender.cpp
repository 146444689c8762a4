/*
 * Keeps one mailing address in the season record, opening the database anew for each call.
 */
#include "record/mail_sender.h"

#include "platform/season_database.h"
#include "record/record_store.h"

namespace veltro {

std::optional<std::string> keptSender(const std::filesystem::path& folder) {
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return std::nullopt;
    SeasonDatabase db(file, SeasonDatabase::Mode::readOnly);
    // A record of a version before 4 has no sender's table yet.
    if (db.userVersion() < 4) return std::nullopt;
    Statement s(db, "SELECT address FROM mail_sender WHERE id = 1");
    if (!s.step()) return std::nullopt;
    return s.utf8Text(0);
}

bool keepSender(const std::filesystem::path& folder, const std::string& address) {
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return false;
    SeasonDatabase db(file, SeasonDatabase::Mode::readWrite);
    // Version 0 is a database that was never set up as a record.
    if (db.userVersion() == 0) return false;
    // An older record must climb first, since that creates the mail_sender table.
    prepareRecord(db);
    // The table admits only id 1, so a second address conflicts with the first and overwrites it.
    Statement s(db,
                "INSERT INTO mail_sender (id, address, made) VALUES (1, ?1, datetime('now', 'localtime')) "
                "ON CONFLICT (id) DO UPDATE SET address = excluded.address, made = excluded.made");
    s.bindUtf8(1, address).run();
    return true;
}

}  // namespace veltro
