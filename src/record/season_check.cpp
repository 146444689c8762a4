/*
 * Replays the season record and compares the bytes this gives for each week file with the file in
 * the folder. Saves and corrections that were cut short are settled first, in memory only; then
 * the events are replayed in order, and the files are compared last. Status 1 means a file is
 * missing, differs or is not in the record, and 2 that the record could not be checked. The week
 * files are only read, but a record of an earlier version is brought up to this one by
 * prepareRecord.
 */
#include "record/season_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "record/file_hash.h"
#include "record/record_store.h"
#include "record/replay.h"

namespace veltro {
namespace {

// Splits at line feeds and drops one carriage return before each, so lines compare equal whatever
// their line ends. A line feed at the very end adds no empty line.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// Converted for the message only; the comparison itself is made on the file's own bytes.
std::string quoted(const std::string& line) {
    return "\"" + cp437ToUtf8(line) + "\"";
}

}  // namespace

// An empty result means the bytes are identical.
std::string firstDifference(const std::string& expected, const std::string& found) {
    if (expected == found) return {};
    const std::vector<std::string> a = linesOf(expected);
    const std::vector<std::string> b = linesOf(found);
    for (std::size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
        const std::string line = "line " + std::to_string(n + 1) + ", ";
        if (n >= a.size()) return line + "expected the end of the file, found " + quoted(b[n]);
        if (n >= b.size()) return line + "expected " + quoted(a[n]) + ", found the end of the file";
        if (a[n] != b[n]) return line + "expected " + quoted(a[n]) + ", found " + quoted(b[n]);
    }
    // Reached when the bytes differ but no line does, as when one text ends in a line feed and the
    // other does not.
    return "the same lines, with other line ends";
}

SeasonCheck checkSeason(const std::filesystem::path& folder) {
    SeasonCheck check;
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) {
        check.exitStatus = 2;
        check.err =
            "veltro5: " + folder.string() + " has no season record (" + std::string(seasonRecordName) + ")\n";
        return check;
    }
    FolderStore store(folder);
    try {
        SeasonDatabase db(file, SeasonDatabase::Mode::readWrite);
        // A record of an earlier version gains the tables of this one, as at the program's start.
        if (db.userVersion() > 0 && db.userVersion() < seasonRecordVersion) prepareRecord(db);
        // A record begun by a save cut short before its first event is no record yet, nor is one that
        // holds only a lane schedule.
        if (db.userVersion() == 0 || (db.userVersion() == seasonRecordVersion && !hasEvents(db))) {
            check.exitStatus = 2;
            check.err = "veltro5: " + folder.string() + " has no season record (" +
                        std::string(seasonRecordName) + ")\n";
            return check;
        }
        // A later version stops here, before any of its events are read.
        if (db.userVersion() > seasonRecordVersion) {
            check.exitStatus = 2;
            check.err = "veltro5: " + file.string() + " is not a season record this program knows\n";
            return check;
        }
        // A save cut short counts when its file is in place, as the next start would settle it.
        std::set<std::int64_t> leftOut;
        for (const WaitingSave& w : waitingSaves(db)) {
            bool there = false;
            try {
                there = sha256Hex(store.readFile(w.file)) == w.sha256;
            } catch (const DeviceFailure&) {
            }
            // The save's events stand or fall together: a missing file or another hash leaves out
            // every one of its ids.
            if (!there) leftOut.insert(w.ids.begin(), w.ids.end());
        }
        // A correction cut short counts once every file it writes is in place; the next start
        // finishes one that is not.
        std::set<std::int64_t> corrected;
        for (const PendingCorrection& p : pendingCorrections(db)) {
            // A single missing or different file keeps the whole correction pending. One that
            // lists no files counts as in place.
            const bool all = std::all_of(p.files.begin(), p.files.end(), [&](const CorrectedFile& f) {
                try {
                    return sha256Hex(store.readFile(f.file)) == f.sha256;
                } catch (const DeviceFailure&) {
                    return false;
                }
            });
            if (all) corrected.insert(p.event);
        }
        std::vector<SeasonEvent> events = readEvents(db, true);
        // The flag is cleared on the correction and on the events that are part of it, because
        // withCorrections passes over pending ones. This changes the list in memory, not the
        // record.
        for (SeasonEvent& e : events) {
            const auto* c = std::get_if<CorrectionEvent>(&e.data);
            if (corrected.contains(e.id) || (c != nullptr && corrected.contains(c->partOf)))
                e.pending = false;
        }
        ReplayState st;
        std::map<std::string, std::int64_t> lastWritten;
        for (const SeasonEvent& e : withCorrections(std::move(events))) {
            // A correction still pending is skipped together with its recorded changes. A pending
            // event of another kind is replayed unless its save was left out above.
            if (leftOut.contains(e.id) || (e.pending && std::holds_alternative<CorrectionEvent>(e.data)))
                continue;
            replayEvent(st, e);
            // A file written more than once keeps the number of its last write: saved by events 8
            // and 15, it is compared with the bytes of 15 alone.
            if (const auto* save = std::get_if<SaveEvent>(&e.data)) lastWritten[save->file] = e.id;
            if (const auto* taken = std::get_if<FileTakenEvent>(&e.data)) lastWritten[taken->file] = e.id;
        }
        // Pairs with the event number first sort by it, so the report follows the order in which
        // the files were last written, not their names.
        std::vector<std::pair<std::int64_t, std::string>> weeks;
        for (const auto& [name, id] : lastWritten) weeks.emplace_back(id, name);
        std::sort(weeks.begin(), weeks.end());
        for (const auto& [id, name] : weeks) {
            // Always filled by now, because replaying a save or a taken file stores its bytes
            // under the event's number.
            const std::string& expected = st.savedBytes[id];
            std::string found;
            try {
                found = store.readFile(name);
            } catch (const DeviceFailure&) {
                check.out += name + " is missing\n";
                check.exitStatus = 1;
                // One missing file does not end the check; the rest are still compared.
                continue;
            }
            const std::string difference = firstDifference(expected, found);
            if (difference.empty()) {
                check.out += name + " agrees\n";
            } else {
                check.out += name + " differs: " + difference + "\n";
                check.exitStatus = 1;
            }
        }
        // Looks the other way round, for data files in the folder that no replayed event wrote.
        for (const std::string& name : store.listDataFiles()) {
            if (lastWritten.contains(name)) continue;
            check.out += name + " is not in the season record\n";
            check.exitStatus = 1;
        }
        // Added only when the check has run to its end; a DeviceFailure before this leaves it out.
        check.out += whatTheCheckProves;
    } catch (const DeviceFailure& f) {
        check.exitStatus = 2;
        check.err = "veltro5: cannot read the season record: " + std::string(f.what()) + "\n";
    }
    return check;
}

}  // namespace veltro
