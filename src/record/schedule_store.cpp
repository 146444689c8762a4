/*
 * Keeps the lane schedule and the first half's standings as plain rows in the season record. Reads
 * by folder open the record themselves and reads through a SeasonFolder use its handle, but both
 * end in one shared reader that turns a null database into nothing. Writes by folder do their
 * deletes and inserts in one transaction and commit it last.
 */
#include "record/schedule_store.h"

#include <algorithm>

#include "league/season_order.h"
#include "platform/season_database.h"
#include "record/record_store.h"
#include "record/season_record.h"

namespace veltro {
namespace {

// An existing record of a version that has the tables, or nothing.
std::unique_ptr<SeasonDatabase> openToRead(const std::filesystem::path& folder) {
    // Read only: reading the schedule writes nothing, so a full disk does not stand in its way. A
    // record before version 3 reads with no schedule; a later version's is not read.
    try {
        // Only a later version's record is turned into null; any other failure to read goes on to
        // the caller and does not pass for an absent schedule.
        return openSeasonRecord(folder, RecordAccess::read);
    } catch (const LaterRecordVersion&) {
        return nullptr;
    }
}

// Nothing is caught here, so a record that cannot be opened for writing is reported to the caller,
// not quietly skipped.
std::unique_ptr<SeasonDatabase> openToWrite(const std::filesystem::path& folder) {
    return writableSeasonRecord(folder, WhenMissing::make);
}

}  // namespace

// The run's own handle, or nothing when the record is none or a later version's.
static SeasonDatabase* readable(const SeasonFolder& league) {
    try {
        return league.record();
    } catch (const LaterRecordVersion&) {
        return nullptr;
    }
}

static std::optional<Schedule> scheduleIn(SeasonDatabase* db) {
    if (db == nullptr) return std::nullopt;
    Schedule s;
    Statement weeks(*db, "SELECT week, date, position_round, second_half FROM schedule_weeks ORDER BY week");
    while (weeks.step()) {
        ScheduledWeek w;
        w.number = static_cast<int>(weeks.integer(0));
        // A week whose date cannot be read stays in the schedule with day 0, whereas a holiday
        // with such a date is left out below.
        w.day = dayOfDate(weeks.text(1)).value_or(0);
        w.positionRound = weeks.integer(2) != 0;
        w.secondHalfBegins = weeks.integer(3) != 0;
        s.weeks.push_back(std::move(w));
    }
    // Without weeks there is no schedule, even if holidays are stored.
    if (s.weeks.empty()) return std::nullopt;
    Statement lanes(*db, "SELECT team FROM schedule_lanes WHERE week = ?1 ORDER BY lane");
    for (ScheduledWeek& w : s.weeks) {
        // One statement serves every week: bind the number, step to the end, then reset before the
        // next bind. The teams are appended in lane order, so the lowest lane stored comes first.
        lanes.bind(1, w.number);
        while (lanes.step()) w.lanes.push_back(static_cast<int16>(lanes.integer(0)));
        lanes.reset();
    }
    Statement holidays(*db, "SELECT date FROM schedule_holidays ORDER BY date");
    while (holidays.step()) {
        if (const auto day = dayOfDate(holidays.text(0))) s.holidays.push_back(*day);
    }
    return s;
}

std::optional<Schedule> readSchedule(const std::filesystem::path& folder) {
    // The temporary handle lives until the end of this full expression, so the raw pointer is good
    // for the whole of scheduleIn.
    return scheduleIn(openToRead(folder).get());
}

std::optional<Schedule> readSchedule(const SeasonFolder& league) {
    return scheduleIn(readable(league));
}

void writeSchedule(const std::filesystem::path& folder, const Schedule& schedule) {
    const auto db = openToWrite(folder);
    Transaction t(*db);
    // The first week is the cut: a schedule starting at week 5 replaces weeks 5 and up and leaves
    // 1 to 4. An empty schedule cuts at 0 and so clears every week from 0 on.
    const int first = schedule.weeks.empty() ? 0 : schedule.weeks.front().number;
    const int firstDay = schedule.weeks.empty() ? 0 : schedule.weeks.front().day;
    // Lanes are deleted before the weeks they refer to, so this does not depend on the cascade
    // being in force.
    Statement(*db, "DELETE FROM schedule_lanes WHERE week >= ?1").bind(1, first).run();
    Statement(*db, "DELETE FROM schedule_weeks WHERE week >= ?1").bind(1, first).run();
    // Dates are compared as text, which works only while isoDay's form sorts in the order of the
    // days.
    Statement(*db, "DELETE FROM schedule_holidays WHERE date >= ?1").bind(1, isoDay(firstDay)).run();
    Statement week(
        *db, "INSERT INTO schedule_weeks (week, date, position_round, second_half) VALUES (?1, ?2, ?3, ?4)");
    Statement lane(*db, "INSERT INTO schedule_lanes (week, lane, team) VALUES (?1, ?2, ?3)");
    for (const ScheduledWeek& w : schedule.weeks) {
        week.bind(1, w.number)
            .bind(2, isoDay(w.day))
            .bind(3, w.positionRound ? 1 : 0)
            .bind(4, w.secondHalfBegins ? 1 : 0);
        // The week's row goes in before its lanes, which refer to it.
        week.run();
        for (std::size_t l = 0; l < w.lanes.size(); ++l) {
            // Lanes are numbered from 1 in the table and from 0 in the vector: the team at index 0
            // is stored under lane 1.
            lane.bind(1, w.number).bind(2, static_cast<int>(l) + 1).bind(3, static_cast<int>(w.lanes[l]));
            lane.run();
        }
    }
    // The date is the key, so a day listed twice is stored once instead of failing the insert.
    Statement holiday(*db, "INSERT OR IGNORE INTO schedule_holidays (date) VALUES (?1)");
    for (int day : schedule.holidays) {
        if (day < firstDay) continue;
        holiday.bind(1, isoDay(day));
        holiday.run();
    }
    t.commit();
}

static std::optional<std::vector<TeamStanding>> firstHalfIn(SeasonDatabase* db) {
    if (db == nullptr) return std::nullopt;
    std::vector<TeamStanding> standings;
    Statement s(*db, "SELECT team, won, lost, pins, average FROM first_half ORDER BY place");
    while (s.step()) {
        TeamStanding row;
        row.team = s.text(0);
        row.won = static_cast<single>(s.real(1));
        row.lost = static_cast<single>(s.real(2));
        row.totalPins = static_cast<single>(s.real(3));
        // A NULL average leaves the row without one, which is not the same as an average of 0.
        if (!s.isNull(4)) row.average = static_cast<long double>(s.integer(4));
        standings.push_back(std::move(row));
    }
    if (standings.empty()) return std::nullopt;
    return standings;
}

std::optional<std::vector<TeamStanding>> readFirstHalf(const std::filesystem::path& folder) {
    return firstHalfIn(openToRead(folder).get());
}

std::optional<std::vector<TeamStanding>> readFirstHalf(const SeasonFolder& league) {
    return firstHalfIn(readable(league));
}

void writeFirstHalf(const std::filesystem::path& folder, const std::vector<TeamStanding>& standings) {
    const auto db = openToWrite(folder);
    Transaction t(*db);
    writeFirstHalf(*db, standings);
    t.commit();
}

// Replaces the whole table; an empty list leaves it empty, and that reads back as nothing. The
// caller must hold the transaction, or a failure between the delete and the inserts could leave
// the table half filled.
void writeFirstHalf(SeasonDatabase& db, const std::vector<TeamStanding>& standings) {
    db.exec("DELETE FROM first_half");
    Statement row(
        db, "INSERT INTO first_half (place, team, won, lost, pins, average) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (std::size_t p = 0; p < standings.size(); ++p) {
        const TeamStanding& s = standings[p];
        row.bind(1, static_cast<int>(p) + 1).bind(2, s.team).bind(3, static_cast<double>(s.won));
        row.bind(4, static_cast<double>(s.lost)).bind(5, static_cast<double>(s.totalPins));
        if (s.average) {
            // The column holds a whole number, so the cast drops any fraction: 871.5 would be
            // stored as 871.
            row.bind(6, static_cast<std::int64_t>(*s.average));
        } else {
            // The statement is reused for every team, so a missing average is bound as NULL
            // outright and does not rest on the value bound for the team before.
            row.bindNull(6);
        }
        row.run();
    }
}

}  // namespace veltro
