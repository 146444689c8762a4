#pragma once
// The season record's events in season.sqlite: the schema (its version in PRAGMA user_version, for the
// migrations of later versions), writing an event with its rows, reading the season back, and settling
// the events still waiting for their week file. docs/season-record.md describes every table and view.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/season_database.h"
#include "record/season_events.h"

namespace veltro {

// 1: the events; 2: the league's policies and the week's marks; 3: the lane schedule and the first
// half's final standings; 4: the address the week is mailed from; 5: the corrections of saved weeks;
// 6: the text in UTF-8, whole numbers as INTEGER in the views, the marks and the week's highs as views;
// 7: the standing sheet's figures of each week file written.
inline constexpr int seasonRecordVersion = 7;
// The oldest version this program reads as it stands: each version since only added tables.
inline constexpr int oldestReadableRecordVersion = 1;
inline constexpr std::string_view seasonRecordName = "season.sqlite";

std::filesystem::path seasonRecordIn(const std::filesystem::path& folder);

// A record the program cannot use as its own (damaged, empty, another program's, a later version's),
// moved aside into backups/ under a name that says why, so that a new one begins from the week files.
struct SetAsideRecord {
    std::string found;    // "season.sqlite is damaged (...)", in the secretary's words
    std::string movedTo;  // "backups/season.sqlite.damaged-2027-01-05T1930"
};
// Looks at the folder's record before anything else opens it: with `thorough` its every page is read
// (the start of a run), otherwise only what opening it shows (the save). A record that is fine, or
// none, is left alone. A record that cannot be moved aside is a DeviceFailure.
std::optional<SetAsideRecord> setAsideUnusableRecord(const std::filesystem::path& folder, bool thorough);
// Moves the record aside as `kind` ("damaged"), whatever it holds: for damage SQLite found in use.
SetAsideRecord setAsideRecord(const std::filesystem::path& folder, const std::string& kind,
                              const std::string& found);
// SQLite's words for the damage, without the file's name.
std::string damageOf(const DamagedDatabase& f);
// A record set aside while a save wrote it, noted in the new record for the next start to tell; the
// notes not yet told, marked told.
void noteSetAside(SeasonDatabase& db, const SetAsideRecord& aside);
std::vector<SetAsideRecord> unshownSetAsides(SeasonDatabase& db);
// The start notice's findings for a record set aside: what was found, where it went, what it means.
std::vector<std::string> setAsideNotice(const SetAsideRecord& aside);

// Makes the tables and views of a new record, or brings one of an earlier version up to this one (each
// step adds its own tables), or checks the version of one already there (a record of a later version
// is refused as a media failure: this program does not know its tables).
void prepareRecord(SeasonDatabase& db);

// Writes the event and its rows, giving it its id.
void writeEvent(SeasonDatabase& db, SeasonEvent& e);
// Every event in order; with waiting false only those done.
std::vector<SeasonEvent> readEvents(SeasonDatabase& db, bool waitingToo);
// The figures the standing sheet prints from a week file's bytes, kept under the event that wrote it
// (a save writes its own; a correction's are written with it, for each file it rewrites).
void writeStandingFigures(SeasonDatabase& db, std::int64_t event, const std::string& file,
                          std::string_view bytes);
bool hasEvents(SeasonDatabase& db);

void markDone(SeasonDatabase& db, const std::vector<std::int64_t>& ids, const std::string& weekFile,
              std::int64_t saveId, std::int64_t modified);
void dropEvents(SeasonDatabase& db, const std::vector<std::int64_t>& ids);

// The last event done that wrote (or took) the named week file, with the SHA-256 of its bytes.
struct KnownFile {
    std::int64_t event = 0;
    std::string sha256;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    double gamesBowled = 0;
    std::optional<int> dayBowled;
    bool readable = true;
};
std::optional<KnownFile> lastKnown(SeasonDatabase& db, const std::string& file);
// The latest day bowled of the week files the record knows that are still in the folder.
std::optional<int> latestDayIn(SeasonDatabase& db, const std::filesystem::path& folder);

// The events waiting for their week file, grouped by the save that would write it.
struct WaitingSave {
    std::int64_t saveId = 0;
    std::string file;
    std::string sha256;
    std::vector<std::int64_t> ids;
};
std::vector<WaitingSave> waitingSaves(SeasonDatabase& db);

// The corrections whose files are not all known to be in place, with the bytes each file is to have.
struct PendingCorrection {
    std::int64_t event = 0;
    std::vector<CorrectedFile> files;
};
std::vector<PendingCorrection> pendingCorrections(SeasonDatabase& db);

// A correction's files all in place: it is done, the saves that wrote those files are known by their
// new bytes, and the bytes kept for the finish are let go.
struct WrittenFile {
    std::string file;
    std::string sha256;
    std::int64_t size = 0;
    std::int64_t modified = 0;
};
void finishCorrection(SeasonDatabase& db, std::int64_t event, const std::vector<WrittenFile>& written);

// The week file an event went into, "" when none.
std::string weekFileOf(SeasonDatabase& db, std::int64_t event);

}  // namespace veltro
