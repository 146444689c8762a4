#include "record/season_recorder.h"

#include <algorithm>
#include <cstring>

#include "league/data_file.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "league/season_order.h"
#include "platform/files.h"
#include "platform/record_copies.h"
#include "record/begin_from_files.h"
#include "record/file_hash.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/recorded_weeks.h"
#include "record/schedule_store.h"
#include "record/season_correction.h"

namespace veltro {
namespace {

// The record's copies kept in backups/, one a day.
constexpr std::size_t keptRecordCopies = 5;

// Gives settle the kind under which it records changes left over from a menu choice. An unlisted
// choice becomes "other", the same kind that changes made between commands get.
std::string commandKind(char choice) {
    switch (choice) {
        case '1':
            return "input-scores";
        case '2':
            return "standing-sheet";
        case '3':
            return "save-data";
        case '4':
            return "edit";
        case '5':
            return "recap-sheet";
        case '6':
            return "high-games";
        case '7':
            return "utilities";
        case '8':
            return "zero-standings";
        case '9':
            return "change-handicaps";
        default:
            return "other";
    }
}

// Compares bytes rather than values, so a NaN matches itself while 0 and -0 count as different.
bool sameBits(single a, single b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The answers a refresh took: every person whose sex or average mode it changed, with the book
// average of a kept one. A mode the refresh set by itself (the average period over) is kept too; set
// before the refresh it gives the same figures.
std::vector<Answer> answersBetween(const League& before, const League& after) {
    // Both counts are clamped to the table sizes before they serve as loop bounds, so a count out
    // of range in the books cannot index past the arrays.
    std::vector<Answer> out;
    const int lastTeam = std::clamp<int>(after.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(after.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) {
            const ConstSlotFigures a = bowlerFigures(after, t, slot);
            const ConstSlotFigures b = bowlerFigures(before, t, slot);
            // A person whose average alone changed is left out: only a new sex or mode makes an
            // answer, and the average goes along with it.
            if (sameBits(a.sex(), b.sex()) && sameBits(a.averageMode(), b.averageMode())) continue;
            out.push_back({t, slot, 0, a.sex(), a.averageMode(), a.average()});
        }
    }
    // subCount is a floating-point figure, so the number is converted for the comparison;
    // maxSubNumber ends the loop even when the count is larger.
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= after.subCount; ++s) {
        const ConstBowlerFigures a = subFigures(after, s);
        const ConstBowlerFigures b = subFigures(before, s);
        if (sameBits(a.sex(), b.sex()) && sameBits(a.averageMode(), b.averageMode())) continue;
        out.push_back({-1, 0, s, a.sex(), a.averageMode(), a.average()});
    }
    return out;
}

// Copies the sheet of the week's current team out of the live books, so it has to run while that
// team's figures are still the ones just confirmed. Rows run from slot 1 to lastSlot; those past
// the team's own bowlers are substitutes.
TypedSheet sheetOf(const App& app) {
    const League& lg = app.league;
    const WeekEntry& w = app.week;
    const int t = std::clamp<int>(w.currentTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    TypedSheet s;
    s.lane = w.currentLane;
    s.team = t;
    s.weekSubs = lg.weekSubCount[t];
    s.lastSlot = std::clamp<int>(w.lastSlot, 0, maxSlot);
    for (int slot = 1; slot <= s.lastSlot; ++slot) {
        const ConstSlotFigures f = bowlerFigures(lg, t, slot);
        TypedRow row;
        row.slot = slot;
        row.name = lg.bowlerName[t][slot];
        row.handicapUsed = f.handicapUsed();
        row.average = f.average();
        for (int g = 0; g < 3; ++g) row.games[static_cast<std::size_t>(g)] = f.game(g + 1);
        row.mark = w.marks.row[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot)];
        if (slot > bowlers) {
            // Substitutes are numbered from 1 after the regular bowlers: with 4 bowlers a team,
            // slot 5 reads weekSubNumber[1] and slot 6 reads weekSubNumber[2].
            row.sub = toInt16(lg.weekSubNumber[static_cast<std::size_t>(slot - bowlers)]);
            // A substitute new to the list this week: its entry as the sheet found it.
            if (row.sub >= 1 && row.sub <= maxSubNumber && static_cast<single>(row.sub) > lg.subCount) {
                s.newSubs.push_back({row.sub, lg.subName[static_cast<std::size_t>(row.sub)],
                                     lg.subSheet[static_cast<std::size_t>(row.sub)]});
            }
        }
        s.rows.push_back(std::move(row));
    }
    if (isTeamHandicapSupplied(lg)) {
        const ConstTeamFigures team = teamFigures(lg, t);
        s.teamHandicaps =
            std::array<single, 3>{team.gameHandicap(1), team.gameHandicap(2), team.gameHandicap(3)};
    }
    return s;
}

// Takes the stamp from the name of the week file's backup copy, so that the record's copy carries
// the same one. For the name OCT01.LGD, a kept name of OCT01.LGD.x gives "x"; a name that does not
// start that way, or has nothing after the separator, gets the present time instead.
std::string stampOf(std::string_view kept, std::string_view name) {
    if (kept.size() > name.size() + 1 && kept.substr(0, name.size()) == name) {
        return std::string(kept.substr(name.size() + 1));
    }
    return recordTime();
}

}  // namespace

SeasonRecorder::SeasonRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {}
SeasonRecorder::~SeasonRecorder() = default;

// Adds an event whose changes hold only what its own replay does not explain. The order matters:
// the event is first replayed on noted_, then the difference from the app's books is taken, and
// only then does noted_ become those books. Copying the books sooner would leave the difference
// empty.
void SeasonRecorder::note(const App& app, SeasonEvent e) {
    e.made = recordTime();
    replayData(noted_, e);
    e.changes = changesBetween(noted_.league, app.league);
    noted_.league = app.league;
    noted_.workingSubCount = app.week.workingSubCount;
    unsaved_.push_back(std::move(e));
}

void SeasonRecorder::settle(const App& app, const std::string& kind) {
    FigureChanges changes = changesBetween(noted_.league, app.league);
    // A person renamed through Edit Scores is a newcomer in a leaver's place: every figure of the place
    // is kept, changed or not, so that a replay over corrected figures gives the newcomer's as typed.
    if (kind == "edit") {
        const std::size_t typed = changes.size();
        for (std::size_t n = 0; n < typed; ++n) {
            const FigureChange c = changes[n];
            const bool bowler =
                c.item == "bowlerName" && c.i >= 0 && c.i <= maxTeamIndex && c.j >= 1 && c.j <= maxSlot;
            const bool sub = c.item == "subName" && c.i >= 1 && c.i <= maxSubNumber;
            if (!bowler && !sub) continue;
            const auto i = static_cast<std::size_t>(c.i);
            const auto keep = [&](const char* item, int j, int k, single value) {
                const bool there = std::any_of(changes.begin(), changes.end(), [&](const FigureChange& o) {
                    return o.item == item && o.i == c.i && o.j == j && o.k == k;
                });
                if (there) return;
                FigureChange f;
                f.item = item;
                f.i = c.i;
                f.j = j;
                f.k = k;
                f.before = f.after = value;
                changes.push_back(std::move(f));
            };
            // The person's own figures, not the week's working ones (games, series), which the weeks
            // replayed give.
            if (bowler) {
                const auto& figures = app.league.sheet[i][static_cast<std::size_t>(c.j)];
                for (int k : {0, 5, 6, 7, 8, 11, 12})
                    keep("sheet", c.j, k, figures[static_cast<std::size_t>(k)]);
            } else {
                const auto& figures = app.league.subSheet[i];
                for (int j : {0, 5, 6, 7, 8, 9, 10})
                    keep("subSheet", j, -1, figures[static_cast<std::size_t>(j)]);
            }
        }
    }
    // An entry of the high-game lists is typed as a name and a score together: the half left as it was
    // is kept too, so that a replay over a corrected list gives the entry as typed.
    if (kind == "high-games") {
        const std::size_t typed = changes.size();
        for (std::size_t n = 0; n < typed; ++n) {
            const FigureChange c = changes[n];
            const bool name = c.item == "highName";
            if (!name && c.item != "highScore") continue;
            const char* partner = name ? "highScore" : "highName";
            const bool kept = std::any_of(changes.begin(), changes.end(), [&](const FigureChange& o) {
                return o.item == partner && o.i == c.i;
            });
            if (kept || c.i < 0 || c.i > maxHighEntry) continue;
            FigureChange p;
            p.item = partner;
            p.i = c.i;
            const auto at = static_cast<std::size_t>(c.i);
            if (name) {
                p.before = p.after = app.league.highScore[at];
            } else {
                p.isText = true;
                p.beforeText = p.afterText = app.league.highName[at];
            }
            changes.push_back(std::move(p));
        }
    }
    noted_.workingSubCount = app.week.workingSubCount;
    if (changes.empty()) return;
    loaded_.clear();
    SeasonEvent e;
    e.kind = kind;
    e.made = recordTime();
    e.data = ChangeEvent{};
    e.changes = std::move(changes);
    noted_.league = app.league;
    unsaved_.push_back(std::move(e));
}

// Does nothing when no refresh is open, which lets the other calls use it freely before adding
// events of their own.
void SeasonRecorder::closeRefresh(const App& app) {
    if (!beforeRefresh_) return;
    SeasonEvent e;
    e.kind = "refresh";
    e.data = RefreshEvent{answersBetween(*beforeRefresh_, app.league)};
    beforeRefresh_.reset();
    note(app, std::move(e));
}

// Turns the open week into an event, or does nothing without one. The unearned marks are read here
// rather than in weekClosing, and only for a closed week; game index 3 is stored as 4, the series.
void SeasonRecorder::closeWeek(const App& app) {
    if (!week_) return;
    if (week_->closed) {
        for (int t = 0; t <= maxTeamIndex; ++t) {
            for (int g = 0; g < 4; ++g) {
                if (app.week.marks.unearned[static_cast<std::size_t>(t)][static_cast<std::size_t>(g)]) {
                    week_->unearned.emplace_back(t, g + 1);
                }
            }
        }
    }
    SeasonEvent e;
    e.kind = "week";
    e.data = std::move(*week_);
    week_.reset();
    note(app, std::move(e));
}

// Events not yet saved are dropped because the set-up replaces the books as a whole. Its own event
// is made only at the next save, from the league as it then stands.
void SeasonRecorder::setupBegins(const App&) {
    loaded_.clear();
    unsaved_.clear();
    beforeRefresh_.reset();
    week_.reset();
    inSetup_ = true;
}

// A week still open is discarded, not recorded, while events already in unsaved_ stay. The load
// keeps the full bytes for now; saveBegins swaps them for a reference when the record already has
// the same file.
void SeasonRecorder::fileLoaded(const App& app, std::string_view name, std::string_view bytes) {
    closeRefresh(app);
    week_.reset();
    inSetup_ = false;
    SeasonEvent e;
    e.kind = "load";
    e.data = LoadEvent{std::string(name), sha256Hex(bytes), 0, std::string(bytes)};
    note(app, std::move(e));
    loaded_ = name;
    loadedBytes_ = bytes;
}

// Earlier changes are settled before the snapshot is taken, so the refresh event answers only for
// what the refresh itself does.
void SeasonRecorder::refreshBegins(const App& app) {
    closeRefresh(app);
    settle(app, command_.empty() ? "other" : command_);
    beforeRefresh_ = app.league;
}

void SeasonRecorder::refreshEnded(const App& app) {
    closeRefresh(app);
}

// Changes found here were made outside a command, so they are settled as "other" before command_
// takes the new kind.
void SeasonRecorder::commandBegins(const App& app, char choice) {
    closeRefresh(app);
    closeWeek(app);
    settle(app, "other");
    command_ = commandKind(choice);
}

void SeasonRecorder::commandEnded(const App& app) {
    closeRefresh(app);
    closeWeek(app);
    settle(app, command_.empty() ? "other" : command_);
    command_.clear();
}

// The first sheet opens the week and fixes its date and lanes; later sheets are appended in the
// order confirmed. A team confirmed twice has two entries, since nothing is replaced.
void SeasonRecorder::sheetConfirmed(const App& app) {
    loaded_.clear();
    closeRefresh(app);
    if (!week_) {
        week_.emplace();
        week_->dateBowled = app.league.dateBowled;
        const int lastTeam = std::clamp<int>(app.league.lastTeam, 0, maxTeamIndex);
        // Copies lastTeam + 1 entries: a lastTeam of 7 gives eight.
        week_->lanes.assign(app.league.laneTeam.begin(), app.league.laneTeam.begin() + lastTeam + 1);
    }
    week_->sheets.push_back(sheetOf(app));
    week_->workingSubCount = app.week.workingSubCount;
}

// Only marks the open week; the event itself is made later by closeWeek. The bye figure is stored
// in the week, so a later change of policy does not alter what this week was closed with.
void SeasonRecorder::weekClosing(const App& app) {
    if (!week_) return;
    week_->closed = true;
    if (const LeaguePolicies p = policies(); p.bye == ByeRule::earn) week_->byeEarnLess = p.byeLess;
    week_->workingSubCount = app.week.workingSubCount;
}

// The zeroing is an event of its own ("second-half"), apart from what the command did before it and
// from the week's sheets after it, so that the replay zeroes the standings again after a correction.
void SeasonRecorder::secondHalfBegins(const App& app) {
    closeRefresh(app);
    settle(app, command_.empty() ? "other" : command_);
}

void SeasonRecorder::secondHalfBegun(const App& app) {
    settle(app, "second-half");
}

std::vector<std::string> SeasonRecorder::settleAtStart(App& app) {
    const std::filesystem::path file = seasonRecordIn(folder_);
    // Without a record there is nothing to settle, and returning here avoids opening one.
    if (!fileFacts(file)) return {};
    SeasonDatabase db(file, SeasonDatabase::Mode::readWrite);
    prepareRecord(db);
    // Comes before the waiting saves are checked, because finishing a correction can write week
    // files whose hashes are tested below.
    std::vector<std::string> said = finishPendingCorrections(folder_, app.files);
    for (const WaitingSave& w : waitingSaves(db)) {
        std::string bytes;
        bool there = false;
        try {
            bytes = app.files.readFile(w.file);
            there = true;
        } catch (const DeviceFailure&) {
        }
        // The hash decides, not the file's presence: a file of that name may still be the one from
        // an earlier save. A file that cannot be read counts as not saved.
        if (there && sha256Hex(bytes) == w.sha256) {
            const auto facts = fileFacts(folder_ / w.file);
            markDone(db, w.ids, w.file, w.saveId, facts ? facts->modified : 0);
            said.push_back(w.file + " was saved before the program stopped: the season record has it too.");
        } else {
            dropEvents(db, w.ids);
            said.push_back(w.file +
                           " was not saved before the program stopped: the season record leaves it out.");
        }
    }
    return said;
}

std::vector<std::string> SeasonRecorder::setAsideAtStart(App&) {
    if (const auto aside = setAsideUnusableRecord(folder_, true)) return setAsideNotice(*aside);
    // A record a save of the last run set aside, which the new record notes.
    const std::filesystem::path file = seasonRecordIn(folder_);
    if (!fileFacts(file)) return {};
    std::vector<std::string> said;
    try {
        SeasonDatabase db(file, SeasonDatabase::Mode::readWrite);
        for (const SetAsideRecord& aside : unshownSetAsides(db)) {
            for (std::string& line : setAsideNotice(aside)) said.push_back(std::move(line));
        }
    } catch (const DeviceFailure&) {
        // A record that cannot be read is the settling's to say.
    }
    return said;
}

void SeasonRecorder::saveBegins(App& app, std::string_view name, std::string_view bytes,
                                std::string_view kept) {
    closeRefresh(app);
    closeWeek(app);
    if (inSetup_) {
        SeasonEvent e;
        e.kind = "setup";
        e.data = SetupEvent{app.league};
        note(app, std::move(e));
        inSetup_ = false;
    } else {
        settle(app, command_.empty() ? "other" : command_);
    }

    expectedSha_.clear();
    waiting_.clear();
    try {
        writeSave(app, name, bytes, kept);
    } catch (const DamagedDatabase& f) {
        // Damage that only showed in use: the record goes aside, and the save begins a new one.
        db_.reset();
        asideInSave_ = setAsideRecord(folder_, "damaged", "season.sqlite is damaged (" + damageOf(f) + ")");
        writeSave(app, name, bytes, kept);
    }
    // Told at the next start, as a record the start sets aside is.
    if (asideInSave_) {
        noteSetAside(*db_, *asideInSave_);
        asideInSave_.reset();
    }
}

void SeasonRecorder::writeSave(App& app, std::string_view name, std::string_view bytes,
                               std::string_view kept) {
    db_.reset();
    if (kept_ && kept_->stillAtItsPath()) {
        db_ = std::move(kept_);
    } else {
        kept_.reset();
        // Never written into: an empty record, another program's database or a later version's.
        if (auto aside = setAsideUnusableRecord(folder_, false)) asideInSave_ = std::move(aside);
        if (!madeRecord_) madeRecord_ = !fileFacts(seasonRecordIn(folder_));
        db_ = std::make_unique<SeasonDatabase>(seasonRecordIn(folder_), SeasonDatabase::Mode::create);
        prepareRecord(*db_);
    }
    const bool startsASeason = !unsaved_.empty() && unsaved_.front().kind == "setup";
    if (!startsASeason && !hasEvents(*db_)) {
        std::vector<SeasonEvent> taken = eventsFromFiles(app.files, folder_);
        Transaction t(*db_);
        for (SeasonEvent& e : taken) writeEvent(*db_, e);
        t.commit();
    }
    // The record as it stood before the day's first save that replaces a week file, beside that
    // file's copy: one copy a day, the newest few kept. The record only grows, so a later copy holds
    // all an earlier one did; a whole copy at every save cost more than the save itself.
    if (!kept.empty()) {
        const std::filesystem::path dir = folder_ / std::string(backupFolderName);
        const std::string prefix = std::string(seasonRecordName) + ".";
        std::vector<std::filesystem::path> copies = copiesIn(dir, prefix);
        if (copies.empty() || !modifiedToday(copies.back())) {
            const std::string base = prefix + stampOf(kept, name);
            std::filesystem::path to = dir / base;
            for (int n = 2; fileFacts(to); ++n) to = dir / (base + "-" + std::to_string(n));
            db_->backUpTo(to);
            copies.push_back(to);
            keepNewest(copies, keptRecordCopies);
        }
    }

    waiting_.clear();
    Transaction t(*db_);
    for (const SeasonEvent& noted : unsaved_) {
        SeasonEvent e = noted;
        e.pending = true;
        e.weekFile = std::string(name);
        if (auto* load = std::get_if<LoadEvent>(&e.data)) {
            const auto known = lastKnown(*db_, load->file);
            if (known && known->sha256 == load->sha256) {
                load->fromEvent = known->event;
                load->bytes.clear();
            }
        }
        writeEvent(*db_, e);
        waiting_.push_back(e.id);
    }
    const SeasonPlace place = seasonPlaceOf(bytes);
    SeasonEvent save;
    save.kind = "save";
    save.made = recordTime();
    save.weekFile = std::string(name);
    save.pending = true;
    save.data = SaveEvent{std::string(name), sha256Hex(bytes), static_cast<std::int64_t>(bytes.size()), 0,
                          place.gamesBowled, place.dayBowled};
    writeEvent(*db_, save);
    writeStandingFigures(*db_, save.id, std::string(name), bytes);
    if (firstHalf_) writeFirstHalf(*db_, *firstHalf_);
    saveId_ = save.id;
    expectedSha_ = std::get<SaveEvent>(save.data).sha256;
    waiting_.push_back(save.id);
    t.commit();
}

void SeasonRecorder::saveEnded(App& app, std::string_view name, bool written) {
    if (!db_) {
        if (madeRecord_) removeDatabase(seasonRecordIn(folder_));
        madeRecord_ = false;
        return;
    }
    // Closed whatever happens here: the next save opens it again, and the next start settles what
    // this one left waiting.
    std::unique_ptr<SeasonDatabase> db = std::move(db_);
    const std::vector<std::int64_t> ids = std::move(waiting_);
    waiting_.clear();
    if (!written && !expectedSha_.empty()) {
        // The file may be in place all the same (a signal came after its rename).
        try {
            written = sha256Hex(app.files.readFile(name)) == expectedSha_;
        } catch (const DeviceFailure&) {
        }
    }
    if (written) {
        unsaved_.clear();
        // Left unflushed: the events were on the disk before the file was replaced, and should this
        // mark be lost with the power, the next start finds the file as the save left it and says so.
        db->exec("PRAGMA synchronous=NORMAL");
        const auto facts = fileFacts(folder_ / std::string(name));
        markDone(*db, ids, std::string(name), saveId_, facts ? facts->modified : 0);
        db->exec("PRAGMA synchronous=FULL");
        madeRecord_ = false;
        firstHalf_.reset();
        kept_ = std::move(db);
        return;
    }
    dropEvents(*db, ids);
    db.reset();
    // A folder whose first save failed is left as it was: without a record.
    if (madeRecord_) removeDatabase(seasonRecordIn(folder_));
    madeRecord_ = false;
}

// Numbers the unsaved events as if they followed the record's own: a firstId of 41 gives three
// events 41, 42 and 43. An open week or refresh is not among them. followCorrection counts the
// same way, so it needs the same firstId and an unchanged unsaved_.
std::vector<SeasonEvent> SeasonRecorder::unsavedForReplay(SeasonDatabase& db, std::int64_t firstId) const {
    std::vector<SeasonEvent> out = unsaved_;
    std::int64_t id = firstId;
    for (SeasonEvent& e : out) {
        e.id = id++;
        if (auto* load = std::get_if<LoadEvent>(&e.data)) {
            const auto known = lastKnown(db, load->file);
            if (known && known->sha256 == load->sha256) {
                load->fromEvent = known->event;
                load->bytes.clear();
            }
        }
    }
    return out;
}

void SeasonRecorder::followCorrection(SeasonDatabase& db, const ReplayState& after,
                                      const std::map<std::int64_t, WeekEvent>& following,
                                      std::int64_t firstId, const std::vector<CorrectedFile>& written) {
    std::int64_t id = firstId;
    for (SeasonEvent& e : unsaved_) {
        // The id advances for every event, found or not, to stay in step with the numbers
        // unsavedForReplay gave.
        const auto found = following.find(id++);
        if (found != following.end() && std::holds_alternative<WeekEvent>(e.data)) e.data = found->second;
        if (auto* load = std::get_if<LoadEvent>(&e.data)) {
            const auto known = lastKnown(db, load->file);
            const bool rewritten = std::any_of(written.begin(), written.end(),
                                               [&](const CorrectedFile& f) { return f.file == load->file; });
            if (known && rewritten) {
                // The file as loaded is the record's save before the correction rewrote it.
                load->fromEvent = known->event;
                load->sha256 = known->sha256;
                load->bytes.clear();
            }
        }
    }
    // Later differences are measured from the corrected books. If the app's books still differ
    // from them at the next settle, that difference is recorded as a change by hand.
    noted_.league = after.league;
    noted_.workingSubCount = after.workingSubCount;
}

// A damaged record keeps nothing readable: what it held is as good as none, and the next save sets
// it aside rather than stopping on it.
std::optional<Schedule> SeasonRecorder::schedule() {
    try {
        return readSchedule(folder_);
    } catch (const DamagedDatabase&) {
        return std::nullopt;
    }
}

// Written at once, unlike the first-half standings, which wait for a save.
void SeasonRecorder::keepSchedule(const Schedule& schedule) {
    writeSchedule(folder_, schedule);
}

std::optional<std::vector<TeamStanding>> SeasonRecorder::firstHalf() {
    if (firstHalf_) return firstHalf_;
    try {
        return readFirstHalf(folder_);
    } catch (const DamagedDatabase&) {
        return std::nullopt;
    }
}

std::optional<int> SeasonRecorder::latestSavedDay() {
    const std::filesystem::path file = seasonRecordIn(folder_);
    if (!fileFacts(file)) return std::nullopt;
    SeasonDatabase db(file, SeasonDatabase::Mode::readWrite);
    prepareRecord(db);
    return latestDayIn(db, folder_);
}

// Like every change of the books, the split reaches the record with the save, in its transaction.
void SeasonRecorder::keepFirstHalf(const std::vector<TeamStanding>& standings) {
    firstHalf_ = standings;
}

}  // namespace veltro

namespace veltro {

LeaguePolicies SeasonRecorder::policies() {
    if (!policies_) {
        try {
            policies_ = policiesInFolder(folder_);
        } catch (const DamagedDatabase&) {
            return {};
        }
    }
    return *policies_;
}

void SeasonRecorder::changePolicies(const LeaguePolicies& p) {
    // Stored before the kept copy changes, so a failure thrown here leaves the old policies in
    // force.
    storePoliciesInFolder(folder_, p);
    policies_ = p;
}

int SeasonRecorder::absentWeeks(int team, const std::string& name) {
    int weeks = 0;
    const std::filesystem::path file = seasonRecordIn(folder_);
    if (fileFacts(file)) {
        try {
            SeasonDatabase db(file, SeasonDatabase::Mode::readWrite);
            prepareRecord(db);
            weeks = absentWeeksIn(db, team, name);
        } catch (const DamagedDatabase&) {
        }
    }
    // The weeks of this run not yet saved count too, the week being typed included.
    const auto counts = [&](const WeekEvent& w) {
        for (const TypedSheet& s : w.sheets) {
            if (s.team != team) continue;
            for (const TypedRow& r : s.rows) {
                if (r.mark == RowMark::absent && r.name == name) return true;
            }
        }
        return false;
    };
    for (const SeasonEvent& e : unsaved_) {
        if (const auto* w = std::get_if<WeekEvent>(&e.data); w != nullptr && counts(*w)) ++weeks;
    }
    if (week_ && counts(*week_)) ++weeks;
    return weeks;
}

// Gives back the recorded week behind the loaded file, as long as no sheet, hand change or set-up
// has cleared loaded_ since. On false, books and entry are left untouched.
bool SeasonRecorder::weekOfLoadedFile(League& books, WeekEntry& entry) {
    if (loaded_.empty()) return false;
    const RecordedSeason season = recordedSeason(folder_);
    const RecordedWeek* week = findWeek(season, loaded_);
    // A file changed by hand since the record wrote it is not the week the record kept.
    if (!week || !week->week || week->bytes != loadedBytes_) return false;
    books = *week->week;
    entry = week->entry;
    return true;
}

}  // namespace veltro
