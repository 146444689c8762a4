/*
 * Keeps the league's policies as rows of the season record and answers two questions from the
 * weeks saved there: how often a bowler was given the absentee score, and which teams went without
 * points against a bye. The folder versions open the record for the one call and hand the work to
 * the versions that take an open database.
 */
#include "record/policy_store.h"

#include "books/policies.h"
#include "platform/files.h"
#include "record/begin_from_files.h"
#include "record/record_store.h"
#include "record/season_record.h"

namespace veltro {

LeaguePolicies readPolicies(SeasonDatabase& db) {
    LeaguePolicies p;
    Statement s(db,
                "SELECT absentee, absentee_handicap, absentee_weeks, vacancy, vacancy_handicap, bye "
                "FROM policies ORDER BY id DESC LIMIT 1");
    // Without a row the defaults of LeaguePolicies apply.
    if (!s.step()) return p;
    // Each text was written by writePolicies; one that no longer reads keeps the old behaviour.
    if (!storeAbsentee(p, s.text(0)).empty()) p.absentee = AbsenteeRule::none;
    p.absenteeHandicap = s.integer(1) != 0;
    p.absenteeWeeks = static_cast<int>(s.integer(2));
    if (!storeVacancy(p, s.text(3)).empty()) p.vacancy = VacancyRule::none;
    p.vacancyHandicap = s.integer(4) != 0;
    if (!storeBye(p, s.text(5)).empty()) p.bye = ByeRule::points;
    return p;
}

// Adds a row and never changes an old one; readPolicies takes the highest id.
void writePolicies(SeasonDatabase& db, const LeaguePolicies& p) {
    Statement s(db,
                "INSERT INTO policies (made, absentee, absentee_handicap, absentee_weeks, vacancy, "
                "vacancy_handicap, bye) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    s.bind(1, recordTime()).bind(2, absenteeText(p)).bind(3, p.absenteeHandicap ? 1 : 0);
    s.bind(4, p.absenteeWeeks).bind(5, vacancyText(p)).bind(6, p.vacancyHandicap ? 1 : 0);
    s.bind(7, byeText(p)).run();
}

// A correction counts under the week it corrects. If week event 10 is corrected by events 14 and
// 20, only the marks of 20 pass the NOT EXISTS test, and they count once, as week 10.
int absentWeeksIn(SeasonDatabase& db, int t, const std::string& name) {
    // Each week as it now stands: a week corrected since (or typed again as part of a correction)
    // counts by its latest correction alone, never once for each copy.
    Statement s(db,
                "SELECT count(DISTINCT coalesce(c.week_event, m.event)) FROM marks m "
                "JOIN events e ON e.id = m.event LEFT JOIN corrections c ON c.event = m.event "
                "WHERE e.pending = 0 AND m.mark = 'absent' AND m.team = ?1 AND m.name = ?2 "
                "AND NOT EXISTS (SELECT 1 FROM corrections later JOIN events le ON le.id = later.event "
                "WHERE le.pending = 0 AND later.event > m.event "
                "AND later.week_event = coalesce(c.week_event, m.event))");
    s.bind(1, t).bind(2, name);
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

// A file saved more than once has several weeks under its name; the highest event id picks the
// last.
std::vector<int> unearnedTeamsOfWeekFile(const std::filesystem::path& folder, const std::string& file) {
    std::vector<int> teams;
    const std::filesystem::path record = seasonRecordIn(folder);
    if (!fileFacts(record)) return teams;
    const std::unique_ptr<SeasonDatabase> db = openSeasonRecord(folder, RecordAccess::read);
    Statement s(*db,
                "SELECT DISTINCT team FROM unearned WHERE event = (SELECT max(e.id) FROM events e "
                "JOIN weeks w ON w.event = e.id WHERE e.pending = 0 AND e.week_file = ?1) ORDER BY team");
    s.bind(1, file);
    while (s.step()) teams.push_back(static_cast<int>(s.integer(0)));
    return teams;
}

LeaguePolicies policiesInFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = seasonRecordIn(folder);
    if (!fileFacts(file)) return {};
    // The opened record is a temporary that lives until readPolicies has returned, and is closed
    // then.
    return readPolicies(*openSeasonRecord(folder, RecordAccess::read));
}

void storePoliciesInFolder(const std::filesystem::path& folder, const LeaguePolicies& p) {
    const std::filesystem::path file = seasonRecordIn(folder);
    SeasonDatabase db(file, fileFacts(file) ? SeasonDatabase::Mode::readWrite : SeasonDatabase::Mode::create);
    // Makes the tables in a new record, or brings an older one up to date, before the row goes in.
    prepareRecord(db);
    writePolicies(db, p);
}

}  // namespace veltro
