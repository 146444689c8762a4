/*
 * Stores the season as a list of events in SQLite and reads it back. writeEvent puts one row into
 * events and the details into tables keyed by its id; readEvents rebuilds the same events in id
 * order for the replay. An event is written as pending and later marked done or dropped, so an
 * interrupted save or correction can be found again. prepareRecord brings a database to the
 * current version and must run before anything is written. The rest moves a record that cannot be
 * used out of the way and answers questions about the week files the record knows.
 */
#include "record/record_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>

#include "books/average_period.h"
#include "books/standing_figures.h"
#include "league/data_file.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/league_folder.h"
#include "record/replay.h"
#include "record/schedule_store.h"

namespace veltro {
namespace {

// Every table names its event; deleting an event deletes its rows.
// Version 4: the secretary's address the week is mailed from, once given.
constexpr const char* mailSchema = R"sql(
CREATE TABLE IF NOT EXISTS mail_sender (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    address TEXT NOT NULL,
    made TEXT NOT NULL
);
)sql";

// The tables as version 1 had them. Only a new database runs this text; an existing record gets
// nothing but the steps after its own version, so a change to the tables belongs in a further
// step. Several inserts below name no columns and bind by position, so the order of the columns
// matters too.
constexpr const char* schema = R"sql(
CREATE TABLE events (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  made TEXT NOT NULL,
  week_file TEXT,
  pending INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE rules (
  event INTEGER PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,
  league_name TEXT, league_president TEXT, league_secretary TEXT, association TEXT, date_bowled TEXT,
  handicap_percent REAL, handicap_base INTEGER, last_team INTEGER, bowlers_per_team INTEGER,
  sub_count REAL, points_per_game REAL, points_for_series REAL, average_period_on INTEGER,
  mixed_league INTEGER, average_period_games REAL, scratch_league REAL, team_handicap_supplied TEXT,
  page_eject TEXT
);
CREATE TABLE teams (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  team INTEGER NOT NULL, name TEXT, pins REAL, games_bowled REAL, games_won REAL,
  PRIMARY KEY (event, team)
);
CREATE TABLE bowlers (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  team INTEGER NOT NULL, slot INTEGER NOT NULL, name TEXT,
  average REAL, games REAL, pins REAL, sex REAL, average_mode REAL,
  PRIMARY KEY (event, team, slot)
);
CREATE TABLE subs (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  sub INTEGER NOT NULL, name TEXT,
  average REAL, games REAL, pins REAL, sex REAL, average_mode REAL,
  PRIMARY KEY (event, sub)
);
CREATE TABLE high_games (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  entry INTEGER NOT NULL, name TEXT, score INTEGER,
  PRIMARY KEY (event, entry)
);
CREATE TABLE taken_files (
  event INTEGER PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,
  file TEXT NOT NULL, bytes BLOB NOT NULL, sha256 TEXT NOT NULL, size INTEGER, modified INTEGER,
  games_bowled REAL, day_bowled INTEGER, readable INTEGER NOT NULL
);
CREATE TABLE derived_games (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  team INTEGER NOT NULL, slot INTEGER NOT NULL, sub INTEGER NOT NULL, name TEXT,
  pins REAL, games REAL
);
CREATE TABLE loads (
  event INTEGER PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,
  file TEXT NOT NULL, sha256 TEXT NOT NULL, from_event INTEGER, bytes BLOB
);
CREATE TABLE answers (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  team INTEGER NOT NULL, slot INTEGER NOT NULL, sub INTEGER NOT NULL,
  sex REAL, average_mode REAL, average REAL
);
CREATE TABLE weeks (
  event INTEGER PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,
  date_bowled TEXT, closed INTEGER NOT NULL, working_sub_count REAL
);
CREATE TABLE lanes (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  lane INTEGER NOT NULL, team INTEGER NOT NULL,
  PRIMARY KEY (event, lane)
);
CREATE TABLE sheets (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL, lane INTEGER NOT NULL, team INTEGER NOT NULL, week_subs REAL,
  last_slot INTEGER NOT NULL, team_handicap1 REAL, team_handicap2 REAL, team_handicap3 REAL,
  PRIMARY KEY (event, seq)
);
CREATE TABLE games (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL, team INTEGER NOT NULL, slot INTEGER NOT NULL, sub INTEGER NOT NULL, name TEXT,
  handicap_used REAL, average REAL, game1 REAL, game2 REAL, game3 REAL,
  PRIMARY KEY (event, seq, slot)
);
CREATE TABLE new_subs (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL, sub INTEGER NOT NULL, name TEXT,
  handicap_used REAL, game1 REAL, game2 REAL, game3 REAL, series REAL, average REAL, games REAL,
  handicap REAL, pins REAL, sex REAL, average_mode REAL
);
CREATE TABLE saves (
  event INTEGER PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,
  file TEXT NOT NULL, sha256 TEXT NOT NULL, size INTEGER NOT NULL, modified INTEGER,
  games_bowled REAL, day_bowled INTEGER
);
CREATE TABLE changes (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL, item TEXT NOT NULL, i INTEGER, j INTEGER, k INTEGER, figure TEXT,
  before, after,
  PRIMARY KEY (event, seq)
);
CREATE INDEX saves_by_file ON saves(file);
CREATE INDEX taken_by_file ON taken_files(file);

-- Each week's games per bowler as typed: a blind score is negative and counts for the team only.
CREATE VIEW week_games AS
SELECT e.week_file AS week_file, w.date_bowled AS date_bowled, g.team + 1 AS team, g.slot AS slot,
       g.sub AS sub, g.name AS name, g.handicap_used AS handicap,
       g.game1 AS game1, g.game2 AS game2, g.game3 AS game3,
       (g.game1 < 0) + (g.game2 < 0) + (g.game3 < 0) AS blinds,
       abs(g.game1) + abs(g.game2) + abs(g.game3) AS series, e.id AS event
FROM games g JOIN events e ON e.id = g.event JOIN weeks w ON w.event = g.event
WHERE e.pending = 0 AND (g.game1 <> 0 OR g.game2 <> 0 OR g.game3 <> 0);

-- The season per bowler from the weeks the record holds: typed weeks game by game, and weeks
-- derived from old week files as the pins and games between two files (derived > 0). A substitute
-- is one line whichever teams he bowled for (team 0).
CREATE VIEW season_bowlers AS
SELECT team, sub, name, count(*) AS weeks, sum(games) AS games, sum(pins) AS pins,
       CASE WHEN sum(games) > 0 THEN CAST(sum(pins) / sum(games) AS INTEGER) END AS average,
       sum(derived) AS derived
FROM (
  SELECT CASE WHEN sub > 0 THEN 0 ELSE team END AS team, sub, name,
         (game1 > 0) + (game2 > 0) + (game3 > 0) AS games,
         max(game1, 0) + max(game2, 0) + max(game3, 0) AS pins, 0 AS derived
  FROM week_games
  UNION ALL
  SELECT CASE WHEN d.team < 0 THEN 0 ELSE d.team + 1 END, d.sub, d.name, d.games, d.pins, 1
  FROM derived_games d JOIN events e ON e.id = d.event WHERE e.pending = 0
)
GROUP BY team, sub, name;

-- The week files the record knows, the last event that wrote or took each.
CREATE VIEW week_files AS
SELECT file, max(event) AS event FROM (
  SELECT s.file AS file, s.event AS event FROM saves s JOIN events e ON e.id = s.event WHERE e.pending = 0
  UNION ALL
  SELECT t.file, t.event FROM taken_files t JOIN events e ON e.id = t.event WHERE e.pending = 0
) GROUP BY file;
)sql";

// The tables of the league's policies and of the week's marks, added to a record of version 1.
constexpr const char* policySchema = R"sql(
CREATE TABLE IF NOT EXISTS policies (
  id INTEGER PRIMARY KEY,
  made TEXT NOT NULL,
  absentee TEXT NOT NULL, absentee_handicap INTEGER NOT NULL, absentee_weeks INTEGER NOT NULL,
  vacancy TEXT NOT NULL, vacancy_handicap INTEGER NOT NULL, bye TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS marks (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL, team INTEGER NOT NULL, slot INTEGER NOT NULL, name TEXT, mark TEXT NOT NULL,
  PRIMARY KEY (event, seq, slot)
);
CREATE TABLE IF NOT EXISTS week_byes (
  event INTEGER PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,
  earn_less INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS unearned (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  team INTEGER NOT NULL, game INTEGER NOT NULL,
  PRIMARY KEY (event, team, game)
);
)sql";

// Whatever is not absent comes out as vacant, so a row without a mark must be ruled out first, as
// writeWeek does.
const char* markName(RowMark m) {
    return m == RowMark::absent ? "absent" : "vacant";
}

// readEvents compares the record's version with this before it touches the correction tables,
// which an older record lacks.
constexpr int correctionsVersion = 5;  // the first version that keeps corrections
// Version 5: a saved week typed again. The correction's own week is kept in the week tables under the
// correction's event; week_games shows each week as last corrected, under the week file it went into.
constexpr const char* correctionsStep = R"sql(
CREATE TABLE IF NOT EXISTS corrections (
  event INTEGER PRIMARY KEY REFERENCES events(id) ON DELETE CASCADE,
  week_event INTEGER NOT NULL, part_of INTEGER
);
CREATE TABLE IF NOT EXISTS corrected_files (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  file TEXT NOT NULL, sha256 TEXT NOT NULL, bytes BLOB,
  PRIMARY KEY (event, file)
);
DROP VIEW IF EXISTS week_games;
CREATE VIEW week_games AS
SELECT coalesce(t.week_file, e.week_file) AS week_file, w.date_bowled AS date_bowled, g.team + 1 AS team,
       g.slot AS slot, g.sub AS sub, g.name AS name, g.handicap_used AS handicap,
       g.game1 AS game1, g.game2 AS game2, g.game3 AS game3,
       (g.game1 < 0) + (g.game2 < 0) + (g.game3 < 0) AS blinds,
       abs(g.game1) + abs(g.game2) + abs(g.game3) AS series, e.id AS event
FROM games g JOIN events e ON e.id = g.event JOIN weeks w ON w.event = g.event
LEFT JOIN corrections c ON c.event = g.event LEFT JOIN events t ON t.id = c.week_event
WHERE e.pending = 0 AND (g.game1 <> 0 OR g.game2 <> 0 OR g.game3 <> 0)
  AND NOT EXISTS (SELECT 1 FROM corrections later JOIN events le ON le.id = later.event
                  WHERE le.pending = 0 AND later.event > g.event
                    AND later.week_event = coalesce(c.week_event, g.event));
)sql";

// Version 6: the record as data. Whole numbers come out of the views as INTEGER; the season per bowler
// starts from the figures the league began with (the set-up, or the first week file the record was begun
// from), as the standing sheet does; the week's marks and highs have views of their own. The text in
// every table is UTF-8 from this version on (converted by recordInUtf8, not by SQL).
constexpr const char* dataStep = R"sql(
DROP VIEW IF EXISTS week_games;
CREATE VIEW week_games AS
SELECT coalesce(t.week_file, e.week_file) AS week_file, w.date_bowled AS date_bowled, g.team + 1 AS team,
       g.slot AS slot, g.sub AS sub, g.name AS name,
       CASE WHEN g.handicap_used = CAST(g.handicap_used AS INTEGER) THEN CAST(g.handicap_used AS INTEGER)
            ELSE g.handicap_used END AS handicap,
       CAST(g.game1 AS INTEGER) AS game1, CAST(g.game2 AS INTEGER) AS game2, CAST(g.game3 AS INTEGER) AS game3,
       (g.game1 < 0) + (g.game2 < 0) + (g.game3 < 0) AS blinds,
       CAST(abs(g.game1) + abs(g.game2) + abs(g.game3) AS INTEGER) AS series, e.id AS event
FROM games g JOIN events e ON e.id = g.event JOIN weeks w ON w.event = g.event
LEFT JOIN corrections c ON c.event = g.event LEFT JOIN events t ON t.id = c.week_event
WHERE e.pending = 0 AND (g.game1 <> 0 OR g.game2 <> 0 OR g.game3 <> 0)
  AND NOT EXISTS (SELECT 1 FROM corrections later JOIN events le ON le.id = later.event
                  WHERE le.pending = 0 AND later.event > g.event
                    AND later.week_event = coalesce(c.week_event, g.event));

-- Where the season's figures start: the last set-up, or the week file the record was begun from.
DROP VIEW IF EXISTS season_start;
CREATE VIEW season_start AS
SELECT coalesce(max(id), 0) AS event FROM events WHERE pending = 0 AND kind IN ('setup', 'baseline');

DROP VIEW IF EXISTS season_bowlers;
CREATE VIEW season_bowlers AS
SELECT team, sub, name, sum(1 - start) AS weeks, CAST(sum(games) AS INTEGER) AS games,
       CAST(sum(pins) AS INTEGER) AS pins,
       CASE WHEN sum(games) > 0 THEN CAST(sum(pins) / sum(games) AS INTEGER) END AS average,
       sum(derived) AS derived
FROM (
  SELECT b.team + 1 AS team, 0 AS sub, b.name AS name, b.games AS games, b.pins AS pins, 0 AS derived,
         1 AS start
  FROM bowlers b JOIN season_start s ON b.event = s.event WHERE b.games > 0 OR b.pins > 0
  UNION ALL
  SELECT 0, u.sub, u.name, u.games, u.pins, 0, 1
  FROM subs u JOIN season_start s ON u.event = s.event WHERE u.games > 0 OR u.pins > 0
  UNION ALL
  SELECT CASE WHEN sub > 0 THEN 0 ELSE team END, sub, name,
         (game1 > 0) + (game2 > 0) + (game3 > 0), max(game1, 0) + max(game2, 0) + max(game3, 0), 0, 0
  FROM week_games WHERE event > (SELECT event FROM season_start)
  UNION ALL
  SELECT CASE WHEN d.team < 0 THEN 0 ELSE d.team + 1 END, d.sub, d.name, d.games, d.pins, 1, 0
  FROM derived_games d JOIN events e ON e.id = d.event
  WHERE e.pending = 0 AND d.event > (SELECT event FROM season_start)
)
GROUP BY team, sub, name;

-- The marks of each week, one row a mark: the absent and the vacant places of the sheets as typed.
DROP VIEW IF EXISTS week_marks;
CREATE VIEW week_marks AS
SELECT coalesce(t.week_file, e.week_file) AS week_file, w.date_bowled AS date_bowled, m.team + 1 AS team,
       m.slot AS slot, m.name AS name, m.mark AS mark, e.id AS event
FROM marks m JOIN events e ON e.id = m.event JOIN weeks w ON w.event = m.event
LEFT JOIN corrections c ON c.event = m.event LEFT JOIN events t ON t.id = c.week_event
WHERE e.pending = 0
  AND NOT EXISTS (SELECT 1 FROM corrections later JOIN events le ON le.id = later.event
                  WHERE le.pending = 0 AND later.event > m.event
                    AND later.week_event = coalesce(c.week_event, m.event));

-- Each record set aside while a save wrote it (damage SQLite found only then), for the next start to
-- tell: what was found, where it went, and whether the start has said so.
CREATE TABLE IF NOT EXISTS set_aside (
  id INTEGER PRIMARY KEY,
  made TEXT NOT NULL, found TEXT NOT NULL, moved_to TEXT NOT NULL, shown INTEGER NOT NULL DEFAULT 0
);

-- Each week's high scratch game and series, every bowler who tied for it; blind scores are no one's.
DROP VIEW IF EXISTS week_highs;
CREATE VIEW week_highs AS
WITH bowled AS (
  SELECT week_file, date_bowled, event, team, sub, name, max(game1, game2, game3) AS game,
         max(game1, 0) + max(game2, 0) + max(game3, 0) AS series
  FROM week_games
), ranked AS (
  SELECT *, rank() OVER (PARTITION BY event ORDER BY game DESC) AS game_rank,
         rank() OVER (PARTITION BY event ORDER BY series DESC) AS series_rank
  FROM bowled
)
SELECT week_file, date_bowled, 'game' AS kind, team, sub, name, game AS score, event
FROM ranked WHERE game_rank = 1 AND game > 0
UNION ALL
SELECT week_file, date_bowled, 'series', team, sub, name, series, event
FROM ranked WHERE series_rank = 1 AND series > 0;
)sql";

// Version 7: the figures the standing sheet prints for every bowler and sub (games, pins, average,
// handicap), as each save left them in its week file, and as each correction rewrote them in every file
// it wrote. season_bowlers reads the latest for the week file the books last went into, so a change by
// hand, a newcomer in a leaver's place and a correction are in it as the sheet has them.
constexpr const char* standingStep = R"sql(
CREATE TABLE IF NOT EXISTS standing_figures (
  event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,
  file TEXT NOT NULL, team INTEGER NOT NULL, slot INTEGER NOT NULL, sub INTEGER NOT NULL, name TEXT,
  games NUMERIC, pins NUMERIC, average NUMERIC, handicap NUMERIC,
  PRIMARY KEY (event, file, team, slot, sub)
);

DROP VIEW IF EXISTS season_bowlers;
CREATE VIEW season_bowlers AS
WITH current_file AS (
  SELECT file FROM week_files ORDER BY event DESC LIMIT 1
), figures_event AS (
  SELECT max(f.event) AS event FROM standing_figures f JOIN events e ON e.id = f.event
  WHERE e.pending = 0 AND f.file = (SELECT file FROM current_file)
), counted AS (
  SELECT team, sub, name, sum(1 - start) AS weeks, CAST(sum(games) AS INTEGER) AS games,
         CAST(sum(pins) AS INTEGER) AS pins,
         CASE WHEN sum(games) > 0 THEN CAST(sum(pins) / sum(games) AS INTEGER) END AS average,
         sum(derived) AS derived
  FROM (
    SELECT b.team + 1 AS team, 0 AS sub, b.name AS name, b.games AS games, b.pins AS pins, 0 AS derived,
           1 AS start
    FROM bowlers b JOIN season_start s ON b.event = s.event WHERE b.games > 0 OR b.pins > 0
    UNION ALL
    SELECT 0, u.sub, u.name, u.games, u.pins, 0, 1
    FROM subs u JOIN season_start s ON u.event = s.event WHERE u.games > 0 OR u.pins > 0
    UNION ALL
    SELECT CASE WHEN sub > 0 THEN 0 ELSE team END, sub, name,
           (game1 > 0) + (game2 > 0) + (game3 > 0), max(game1, 0) + max(game2, 0) + max(game3, 0), 0, 0
    FROM week_games WHERE event > (SELECT event FROM season_start)
    UNION ALL
    SELECT CASE WHEN d.team < 0 THEN 0 ELSE d.team + 1 END, d.sub, d.name, d.games, d.pins, 1, 0
    FROM derived_games d JOIN events e ON e.id = d.event
    WHERE e.pending = 0 AND d.event > (SELECT event FROM season_start)
  )
  GROUP BY team, sub, name
)
SELECT f.team AS team, f.sub AS sub, f.name AS name, coalesce(c.weeks, 0) AS weeks, f.games AS games,
       f.pins AS pins, f.average AS average, coalesce(c.derived, 0) AS derived, f.handicap AS handicap
FROM standing_figures f LEFT JOIN counted c ON c.team = f.team AND c.sub = f.sub AND c.name = f.name
WHERE f.event = (SELECT event FROM figures_event) AND f.file = (SELECT file FROM current_file)
UNION ALL
-- A record whose figures could not be had (its replay failed when it climbed to this version): the
-- season summed from its weeks, as before.
SELECT team, sub, name, weeks, games, pins, average, derived, NULL
FROM counted WHERE (SELECT event FROM figures_event) IS NULL;
)sql";

// The text a record of an earlier version kept as code page 437 bytes, rewritten in UTF-8; the address
// the week is mailed from came from the command line, in UTF-8 already.
void recordInUtf8(SeasonDatabase& db) {
    // The names are collected before any row is rewritten, so no read of the schema is still open
    // while the tables change.
    std::vector<std::string> tables;
    {
        // The first pattern leaves out the tables SQLite keeps for itself.
        Statement t(db,
                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                    "AND name <> 'mail_sender'");
        while (t.step()) tables.push_back(t.utf8Text(0));
    }
    for (const std::string& table : tables) {
        std::vector<std::string> columns;
        {
            Statement c(db, "SELECT name FROM pragma_table_info(?1)");
            c.bindUtf8(1, table);
            while (c.step()) columns.push_back(c.utf8Text(0));
        }
        for (const std::string& column : columns) {
            // The names are the program's own schema's, never input.
            const std::string quoted = "\"" + table + "\".\"" + column + "\"";
            // Asked value by value, not by the declared type: the before and after columns of
            // changes have no type and hold text in one row and a number in the next. Blobs, such
            // as the bytes of a week file, are passed over.
            Statement read(db, "SELECT rowid, " + quoted + " FROM \"" + table + "\" WHERE typeof(" + quoted +
                                   ") = 'text'");
            Statement write(db, "UPDATE \"" + table + "\" SET \"" + column + "\" = ?1 WHERE rowid = ?2");
            // Gathered first and written afterwards, so that the SELECT is not running over rows
            // the UPDATE is changing.
            std::vector<std::pair<std::int64_t, std::string>> rows;
            while (read.step()) {
                const std::string bytes = read.utf8Text(1);
                const std::string text = recordTextOf(bytes);
                // Text that comes out the same needs no write. An é, for example, is the byte 82
                // hex in code page 437 and the two bytes C3 A9 in UTF-8, so a name holding one is
                // rewritten.
                if (text != bytes) rows.emplace_back(read.integer(0), text);
            }
            for (const auto& [rowid, text] : rows) {
                write.bindUtf8(1, text).bind(2, rowid);
                write.run();
            }
        }
    }
}

// The tables' figures declared NUMERIC in place of REAL, so that a whole number (153 pins, 3 games) is
// kept as an INTEGER and only a fraction (a handicap percentage of 0.8) as a REAL. SQLite cannot change
// a column's type: each such table is made again under its own name, with its rows and its indexes.
void wholeNumbersAsIntegers(SeasonDatabase& db) {
    // What is needed to make a table again, read before the first one is dropped, because dropping
    // a table takes its indexes and its schema text with it.
    struct Table {
        std::string name;
        std::string sql;
        std::vector<std::string> indexes;
    };
    std::vector<Table> tables;
    {
        // Only tables with a REAL column are remade. The events table has none, and that matters:
        // dropping it with foreign keys enforced would delete the rows of every table that refers
        // to it.
        Statement t(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '% REAL%'");
        while (t.step()) tables.push_back({t.utf8Text(0), t.utf8Text(1), {}});
    }
    for (Table& table : tables) {
        // An index SQLite made itself for a primary key has no SQL text; it comes back with the
        // CREATE TABLE and must not be made again here.
        Statement i(
            db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL");
        i.bindUtf8(1, table.name);
        while (i.step()) table.indexes.push_back(i.utf8Text(0));
    }
    // The views name the tables, which are away for a moment: the renaming leaves them as they are.
    db.exec("PRAGMA legacy_alter_table = ON");
    for (const Table& table : tables) {
        // The program's own schema, never input: "CREATE TABLE name (" with its columns.
        std::string sql = table.sql;
        // The replacement is eight characters long, so the search goes on just behind it. "pins
        // REAL, games REAL)" becomes "pins NUMERIC, games NUMERIC)".
        for (std::size_t at = 0; (at = sql.find(" REAL", at)) != std::string::npos; at += 8) {
            const char next = at + 5 < sql.size() ? sql[at + 5] : ' ';
            // The word must end here, so that a longer word beginning with REAL is left alone.
            if (next == ',' || next == ' ' || next == '\n' || next == ')') {
                sql.replace(at, 5, " NUMERIC");
            }
        }
        // The new table is filled under a passing name before the old one is dropped, and only
        // then takes over the old name.
        const std::string renamed = table.name + "_before_numeric";
        // From the first parenthesis on, the text is the list of columns and keys, which stays
        // valid under any table name.
        const std::size_t open = sql.find('(');
        const std::string create = "CREATE TABLE \"" + renamed + "\" " + sql.substr(open);
        db.exec(create.c_str());
        // The column order is the same in both, so SELECT * fits. The insert applies the NUMERIC
        // affinity: a stored 153.0 goes in as the integer 153, while 0.8 stays a REAL.
        const std::string copy = "INSERT INTO \"" + renamed + "\" SELECT * FROM \"" + table.name + "\"";
        db.exec(copy.c_str());
        const std::string drop = "DROP TABLE \"" + table.name + "\"";
        db.exec(drop.c_str());
        const std::string rename = "ALTER TABLE \"" + renamed + "\" RENAME TO \"" + table.name + "\"";
        db.exec(rename.c_str());
        // The index names are free again now that the old table is gone.
        for (const std::string& index : table.indexes) db.exec(index.c_str());
    }
    db.exec("PRAGMA legacy_alter_table = OFF");
}

// Resets the statement after the last row so that the caller can bind and run it again. The
// callback may run other statements but must not bind this one.
template <class Fn>
void forEachRow(Statement& s, Fn&& fn) {
    while (s.step()) fn(s);
    s.reset();
}

// An unknown day is NULL and not 0, since latestDayIn leaves out rows without a day and lastKnown
// returns them with none.
void bindOptionalDay(Statement& s, int at, const std::optional<int>& day) {
    if (day) {
        s.bind(at, *day);
    } else {
        s.bindNull(at);
    }
}

// Writes the standing part of the books: rules, teams, bowlers, subs and high games. A week's
// scores are not in it. readSnapshot is its counterpart, and a figure added to one must be added
// to the other.
void writeSnapshot(SeasonDatabase& db, std::int64_t id, const League& lg) {
    Statement rules(
        db,
        "INSERT INTO rules VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "?16, ?17, ?18, ?19)");
    rules.bind(1, id)
        .bind(2, lg.leagueName)
        .bind(3, lg.leaguePresident)
        .bind(4, lg.leagueSecretary)
        .bind(5, lg.association)
        .bind(6, lg.dateBowled)
        .bindReal(7, lg.handicapPercent)
        .bind(8, lg.handicapBase)
        .bind(9, lg.lastTeam)
        .bind(10, lg.bowlersPerTeam)
        .bindReal(11, lg.subCount)
        .bindReal(12, lg.pointsPerGame)
        .bindReal(13, lg.pointsForSeries)
        .bind(14, lg.averagePeriodOn)
        .bind(15, lg.mixedLeague)
        .bindReal(16, lg.averagePeriodGames)
        .bindReal(17, lg.scratchLeague)
        .bind(18, lg.teamHandicapSupplied)
        .bind(19, lg.pageEject)
        .run();
    // The counts may come from the bytes of a week file, so they are clamped to the League's
    // arrays before they bound the loops. The rules row above keeps the numbers as they were.
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxSlot);
    Statement team(db, "INSERT INTO teams VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    Statement bowler(db, "INSERT INTO bowlers VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    // lastTeam is an index and teams start at 0, so 9 means ten teams; slots start at 1, slot 0
    // being the team's own row.
    for (int t = 0; t <= lastTeam; ++t) {
        const ConstTeamFigures f = teamFigures(lg, t);
        team.bind(1, id)
            .bind(2, t)
            .bind(3, lg.teamName[t])
            .bindReal(4, f.grandTotal())
            .bindReal(5, f.gamesBowled())
            .bindReal(6, f.gamesWon())
            .run();
        for (int slot = 1; slot <= bowlers; ++slot) {
            const ConstSlotFigures b = bowlerFigures(lg, t, slot);
            bowler.bind(1, id)
                .bind(2, t)
                .bind(3, slot)
                .bind(4, lg.bowlerName[t][slot])
                .bindReal(5, b.average())
                .bindReal(6, b.gamesBowled())
                .bindReal(7, b.grandTotal())
                .bindReal(8, b.sex())
                .bindReal(9, b.averageMode())
                .run();
        }
    }
    Statement sub(db, "INSERT INTO subs VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    // subCount is a floating figure and is compared as one, with the array's limit tested first. A
    // count beyond the limit stops at the limit, and a NaN writes no subs at all.
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        const ConstBowlerFigures b = subFigures(lg, s);
        sub.bind(1, id)
            .bind(2, s)
            .bind(3, lg.subName[s])
            .bindReal(4, b.average())
            .bindReal(5, b.gamesBowled())
            .bindReal(6, b.grandTotal())
            .bindReal(7, b.sex())
            .bindReal(8, b.averageMode())
            .run();
    }
    Statement high(db, "INSERT INTO high_games VALUES (?1, ?2, ?3, ?4)");
    for (int n = 1; n <= highEntries; ++n) {
        high.bind(1, id).bind(2, n).bind(3, lg.highName[n]).bind(4, lg.highScore[n]).run();
    }
}

// The figures the standing sheet prints from these books, one row a named place (a place with no name
// prints no one).
void writeStandingFigures(SeasonDatabase& db, std::int64_t id, const std::string& file, const League& lg) {
    const StandingFigures f = standingFigures(lg);
    // Writing the same event, file and place again replaces the row where a plain INSERT would
    // fail on the primary key.
    Statement s(db,
                "INSERT OR REPLACE INTO standing_figures VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    // One place of the sheet. A name that is empty or all blanks gives no row, so the
    // season_bowlers view has no nameless lines.
    const auto row = [&](int team, int slot, int sub, const PlayerFigures& p) {
        if (p.name.find_first_not_of(' ') == std::string::npos) return;
        s.bind(1, id).bind(2, file).bind(3, team).bind(4, slot).bind(5, sub).bind(6, p.name);
        s.bindReal(7, p.games).bindReal(8, p.totalPins).bindReal(9, p.average);
        // A scratch league's sheet has no handicap column.
        if (f.handicapLeague) {
            s.bindReal(10, p.handicap);
        } else {
            s.bindNull(10);
        }
        s.run();
    };
    // Bowlers are stored with team and slot counted from 1 and sub 0. The view joins these rows to
    // the weeks' games on team, sub and name, and week_games adds one to the team index in the
    // same way.
    for (std::size_t t = 0; t < f.teams.size(); ++t) {
        for (std::size_t b = 0; b < f.teams[t].bowlers.size(); ++b) {
            row(static_cast<int>(t) + 1, static_cast<int>(b) + 1, 0, f.teams[t].bowlers[b]);
        }
    }
    // Subs all go under team 0 and slot 0 and differ by their own number, as they do in the views.
    for (std::size_t n = 0; n < f.subs.size(); ++n) row(0, 0, static_cast<int>(n) + 1, f.subs[n]);
}

}  // namespace

// Rebuilds the books from the bytes of a week file and stores the figures the sheet would print.
// When the bytes cannot be read the event gets no rows, and season_bowlers uses the latest event
// that has some for that file.
void writeStandingFigures(SeasonDatabase& db, std::int64_t event, const std::string& file,
                          std::string_view bytes) {
    League lg;
    try {
        readLeagueBytes(lg, bytes);
    } catch (const DeviceFailure&) {
        return;  // bytes the program cannot read have no sheet
    }
    // As a load leaves the books (every average and handicap brought up to date), its questions left
    // open: the sheet printed from the file shows these figures.
    WeekEntry week;
    refreshForWeek(lg, week, {});
    writeStandingFigures(db, event, file, lg);
}

namespace {

// A record of an earlier version: the figures each save gave, from the season replayed. A replay that
// fails leaves the view summing the weeks, and the save goes on.
void standingFiguresByReplay(SeasonDatabase& db) {
    // Collected during the replay and written only once it has reached the end. A failure halfway
    // therefore leaves standing_figures empty, which is what makes the view fall back to summing
    // the weeks; a half-filled table would be taken for the truth.
    std::vector<std::pair<std::int64_t, std::string>> saves;  // event, file
    ReplayState st;
    try {
        // Only events that are done, with the corrections worked into the weeks they belong to.
        for (const SeasonEvent& e : withCorrections(readEvents(db, false))) {
            replayEvent(st, e);
            if (const auto* save = std::get_if<SaveEvent>(&e.data)) saves.emplace_back(e.id, save->file);
        }
    } catch (const std::exception&) {
        return;
    }
    for (const auto& [event, file] : saves) {
        // The replay keeps the bytes of each save under the id of its event; a save without bytes
        // is passed over.
        const auto bytes = st.savedBytes.find(event);
        if (bytes != st.savedBytes.end()) writeStandingFigures(db, event, file, bytes->second);
    }
}

// Builds a League from defaults and fills in what writeSnapshot stored. Without rows for the event
// it returns those defaults.
League readSnapshot(SeasonDatabase& db, std::int64_t id) {
    League lg;
    Statement rules(db, "SELECT * FROM rules WHERE event = ?1");
    rules.bind(1, id);
    if (rules.step()) {
        // Column 0 is the event, so the rules begin at 1.
        lg.leagueName = rules.text(1);
        lg.leaguePresident = rules.text(2);
        lg.leagueSecretary = rules.text(3);
        lg.association = rules.text(4);
        lg.dateBowled = rules.text(5);
        lg.handicapPercent = rules.real(6);
        lg.handicapBase = static_cast<int16>(rules.integer(7));
        lg.lastTeam = static_cast<int16>(rules.integer(8));
        lg.bowlersPerTeam = static_cast<int16>(rules.integer(9));
        lg.subCount = static_cast<single>(rules.real(10));
        lg.pointsPerGame = static_cast<single>(rules.real(11));
        lg.pointsForSeries = static_cast<single>(rules.real(12));
        lg.averagePeriodOn = static_cast<int16>(rules.integer(13));
        lg.mixedLeague = static_cast<int16>(rules.integer(14));
        lg.averagePeriodGames = static_cast<single>(rules.real(15));
        lg.scratchLeague = static_cast<single>(rules.real(16));
        lg.teamHandicapSupplied = rules.text(17);
        lg.pageEject = rules.text(18);
    }
    rules.reset();
    Statement team(db, "SELECT team, name, pins, games_bowled, games_won FROM teams WHERE event = ?1");
    team.bind(1, id);
    forEachRow(team, [&](Statement& r) {
        const auto t = r.integer(0);
        // The number comes from the database and is about to index an array, so a row out of range
        // is skipped. The same holds for slots, subs and high games below.
        if (t < 0 || t > maxTeamIndex) return;
        lg.teamName[static_cast<std::size_t>(t)] = r.text(1);
        const TeamFigures f = teamFigures(lg, static_cast<int>(t));
        f.grandTotal() = static_cast<single>(r.real(2));
        f.gamesBowled() = static_cast<single>(r.real(3));
        f.gamesWon() = static_cast<single>(r.real(4));
    });
    Statement bowler(
        db, "SELECT team, slot, name, average, games, pins, sex, average_mode FROM bowlers WHERE event = ?1");
    bowler.bind(1, id);
    forEachRow(bowler, [&](Statement& r) {
        const auto t = r.integer(0);
        const auto slot = r.integer(1);
        if (t < 0 || t > maxTeamIndex || slot < 1 || slot > maxSlot) return;
        lg.bowlerName[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot)] = r.text(2);
        const SlotFigures b = bowlerFigures(lg, static_cast<int>(t), static_cast<int>(slot));
        b.average() = static_cast<single>(r.real(3));
        b.gamesBowled() = static_cast<single>(r.real(4));
        b.grandTotal() = static_cast<single>(r.real(5));
        b.sex() = static_cast<single>(r.real(6));
        b.averageMode() = static_cast<single>(r.real(7));
    });
    Statement sub(db, "SELECT sub, name, average, games, pins, sex, average_mode FROM subs WHERE event = ?1");
    sub.bind(1, id);
    forEachRow(sub, [&](Statement& r) {
        const auto s = r.integer(0);
        if (s < 1 || s > maxSubNumber) return;
        lg.subName[static_cast<std::size_t>(s)] = r.text(1);
        const BowlerFigures b = subFigures(lg, static_cast<int>(s));
        b.average() = static_cast<single>(r.real(2));
        b.gamesBowled() = static_cast<single>(r.real(3));
        b.grandTotal() = static_cast<single>(r.real(4));
        b.sex() = static_cast<single>(r.real(5));
        b.averageMode() = static_cast<single>(r.real(6));
    });
    Statement high(db, "SELECT entry, name, score FROM high_games WHERE event = ?1");
    high.bind(1, id);
    forEachRow(high, [&](Statement& r) {
        const auto n = r.integer(0);
        // Entry 0 is not used, so numbers start at 1 here too.
        if (n < 1 || n > maxHighEntry) return;
        lg.highName[static_cast<std::size_t>(n)] = r.text(1);
        lg.highScore[static_cast<std::size_t>(n)] = static_cast<int16>(r.integer(2));
    });
    return lg;
}

// The before and after columns have no declared type, so SQLite keeps text as text and a number as
// a number. readChanges relies on that to tell the two apart.
void bindValue(Statement& s, int at, bool isText, double number, const std::string& text) {
    if (isText) {
        s.bind(at, text);
    } else {
        s.bindReal(at, number);
    }
}

void writeChanges(SeasonDatabase& db, std::int64_t id, const FigureChanges& changes) {
    Statement s(db, "INSERT INTO changes VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    // Numbered from 1 in list order. Reading back by seq returns the order of the League's
    // members, which lets applyChanges place everything in one walk.
    int seq = 0;
    for (const FigureChange& c : changes) {
        s.bind(1, id).bind(2, ++seq).bind(3, c.item);
        // An index the figure does not have is -1 in memory and NULL in the table; readChanges
        // turns it back.
        const auto index = [&](int at, int v) {
            if (v < 0) {
                s.bindNull(at);
            } else {
                s.bind(at, v);
            }
        };
        index(4, c.i);
        index(5, c.j);
        index(6, c.k);
        // Stored for people who look into the table. readChanges does not read it, since item and
        // indexes identify the figure.
        const std::string name = figureName(c);
        if (name.empty()) {
            s.bindNull(7);
        } else {
            s.bind(7, name);
        }
        bindValue(s, 8, c.isText, c.before, c.beforeText);
        bindValue(s, 9, c.isText, c.after, c.afterText);
        s.run();
    }
}

FigureChanges readChanges(SeasonDatabase& db, std::int64_t id) {
    FigureChanges out;
    Statement s(db,
                "SELECT item, i, j, k, before, after, typeof(after) = 'text' FROM changes WHERE event = ?1 "
                "ORDER BY seq");
    s.bind(1, id);
    forEachRow(s, [&](Statement& r) {
        FigureChange c;
        c.item = r.text(0);
        c.i = r.isNull(1) ? -1 : static_cast<int>(r.integer(1));
        c.j = r.isNull(2) ? -1 : static_cast<int>(r.integer(2));
        c.k = r.isNull(3) ? -1 : static_cast<int>(r.integer(3));
        c.isText = r.integer(6) != 0;
        if (c.isText) {
            c.beforeText = r.text(4);
            c.afterText = r.text(5);
        } else {
            c.before = r.real(4);
            c.after = r.real(5);
        }
        out.push_back(std::move(c));
    });
    return out;
}

// Writes a week under the given event, for a saved week and for a correction alike. Each sheet
// gets a running number, and its games, marks and new subs carry that number so that readWeek can
// put them back with their sheet.
void writeWeek(SeasonDatabase& db, std::int64_t id, const WeekEvent& w) {
    Statement week(db, "INSERT INTO weeks VALUES (?1, ?2, ?3, ?4)");
    week.bind(1, id).bind(2, w.dateBowled).bind(3, w.closed ? 1 : 0).bindReal(4, w.workingSubCount).run();
    Statement lane(db, "INSERT INTO lanes VALUES (?1, ?2, ?3)");
    // Lanes are numbered from 1 in the table and by position in the vector. readWeek sorts by lane
    // to get the positions back.
    for (std::size_t n = 0; n < w.lanes.size(); ++n) {
        lane.bind(1, id).bind(2, static_cast<int>(n) + 1).bind(3, w.lanes[n]).run();
    }
    Statement sheet(db, "INSERT INTO sheets VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    Statement game(db, "INSERT INTO games VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    Statement sub(
        db, "INSERT INTO new_subs VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    Statement mark(db, "INSERT INTO marks VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // No row means that the week has no such value, which is different from a stored 0.
    if (w.byeEarnLess) {
        Statement bye(db, "INSERT INTO week_byes VALUES (?1, ?2)");
        bye.bind(1, id).bind(2, *w.byeEarnLess).run();
    }
    Statement unearned(db, "INSERT INTO unearned VALUES (?1, ?2, ?3)");
    for (const auto& [team, g] : w.unearned) unearned.bind(1, id).bind(2, team).bind(3, g).run();
    int seq = 0;
    for (const TypedSheet& s : w.sheets) {
        // The number is part of the key of games and marks, so the same team and slot may appear
        // on two sheets of one week.
        ++seq;
        sheet.bind(1, id)
            .bind(2, seq)
            .bind(3, s.lane + 1)
            .bind(4, s.team)
            .bindReal(5, s.weekSubs)
            .bind(6, s.lastSlot);
        // The three columns are filled together or left NULL together; readWeek tests only the
        // first of them.
        for (int g = 0; g < 3; ++g) {
            if (s.teamHandicaps) {
                sheet.bindReal(7 + g, (*s.teamHandicaps)[static_cast<std::size_t>(g)]);
            } else {
                sheet.bindNull(7 + g);
            }
        }
        sheet.run();
        for (const TypedRow& r : s.rows) {
            game.bind(1, id)
                .bind(2, seq)
                .bind(3, s.team)
                .bind(4, r.slot)
                .bind(5, r.sub)
                .bind(6, r.name)
                .bindReal(7, r.handicapUsed)
                .bindReal(8, r.average);
            for (int g = 0; g < 3; ++g) game.bindReal(9 + g, r.games[static_cast<std::size_t>(g)]);
            game.run();
            // Only a marked row is stored. The lack of a row in marks is how readWeek knows there
            // is no mark.
            if (r.mark != RowMark::none) {
                mark.bind(1, id).bind(2, seq).bind(3, s.team).bind(4, r.slot).bind(5, r.name);
                mark.bind(6, markName(r.mark)).run();
            }
        }
        for (const NewSub& n : s.newSubs) {
            sub.bind(1, id).bind(2, seq).bind(3, n.sub).bind(4, n.name);
            // The eleven figures fill columns 5 to 15 in table order, from handicap_used to
            // average_mode.
            for (int f = 0; f < 11; ++f) sub.bindReal(5 + f, n.entry[static_cast<std::size_t>(f)]);
            sub.run();
        }
    }
}

// Rebuilds what writeWeek stored. The statements for games, marks and new subs are prepared once
// and bound again for each sheet or row, which works because each is reset after use.
WeekEvent readWeek(SeasonDatabase& db, std::int64_t id) {
    WeekEvent w;
    Statement week(db, "SELECT date_bowled, closed, working_sub_count FROM weeks WHERE event = ?1");
    week.bind(1, id);
    if (week.step()) {
        w.dateBowled = week.text(0);
        w.closed = week.integer(1) != 0;
        w.workingSubCount = static_cast<single>(week.real(2));
    }
    week.reset();
    Statement lane(db, "SELECT team FROM lanes WHERE event = ?1 ORDER BY lane");
    lane.bind(1, id);
    forEachRow(lane, [&](Statement& r) { w.lanes.push_back(static_cast<int16>(r.integer(0))); });
    Statement sheet(
        db,
        "SELECT seq, lane, team, week_subs, last_slot, team_handicap1, team_handicap2, team_handicap3 "
        "FROM sheets WHERE event = ?1 ORDER BY seq");
    Statement game(db,
                   "SELECT slot, sub, name, handicap_used, average, game1, game2, game3 FROM games "
                   "WHERE event = ?1 AND seq = ?2 ORDER BY slot");
    // new_subs has no key of its own, so the rowid gives the order in which the rows went in.
    Statement sub(db, "SELECT * FROM new_subs WHERE event = ?1 AND seq = ?2 ORDER BY rowid");
    Statement mark(db, "SELECT mark FROM marks WHERE event = ?1 AND seq = ?2 AND slot = ?3");
    Statement bye(db, "SELECT earn_less FROM week_byes WHERE event = ?1");
    bye.bind(1, id);
    if (bye.step()) w.byeEarnLess = static_cast<int>(bye.integer(0));
    bye.reset();
    Statement unearned(db, "SELECT team, game FROM unearned WHERE event = ?1 ORDER BY team, game");
    unearned.bind(1, id);
    forEachRow(unearned, [&](Statement& r) {
        w.unearned.emplace_back(static_cast<int>(r.integer(0)), static_cast<int>(r.integer(1)));
    });
    sheet.bind(1, id);
    forEachRow(sheet, [&](Statement& r) {
        TypedSheet s;
        const std::int64_t seq = r.integer(0);
        // The table counts lanes from 1, the sheet from 0.
        s.lane = static_cast<int>(r.integer(1)) - 1;
        s.team = static_cast<int>(r.integer(2));
        s.weekSubs = static_cast<single>(r.real(3));
        s.lastSlot = static_cast<int>(r.integer(4));
        // One test is enough, since the three handicaps were written together.
        if (!r.isNull(5)) {
            s.teamHandicaps =
                std::array<single, 3>{static_cast<single>(r.real(5)), static_cast<single>(r.real(6)),
                                      static_cast<single>(r.real(7))};
        }
        game.bind(1, id).bind(2, seq);
        forEachRow(game, [&](Statement& g) {
            TypedRow row;
            row.slot = static_cast<int>(g.integer(0));
            row.sub = static_cast<int>(g.integer(1));
            row.name = g.text(2);
            row.handicapUsed = static_cast<single>(g.real(3));
            row.average = static_cast<single>(g.real(4));
            for (int n = 0; n < 3; ++n)
                row.games[static_cast<std::size_t>(n)] = static_cast<single>(g.real(5 + n));
            mark.bind(1, id).bind(2, seq).bind(3, row.slot);
            // Any stored mark other than 'absent' is read as vacant, the counterpart of markName.
            if (mark.step()) row.mark = mark.text(0) == "absent" ? RowMark::absent : RowMark::vacant;
            mark.reset();
            s.rows.push_back(std::move(row));
        });
        sub.bind(1, id).bind(2, seq);
        forEachRow(sub, [&](Statement& n) {
            NewSub ns;
            // The statement selects every column, so event and seq come first: the sub is column
            // 2, the name 3 and the eleven figures 4 to 14.
            ns.sub = static_cast<int>(n.integer(2));
            ns.name = n.text(3);
            for (int f = 0; f < 11; ++f)
                ns.entry[static_cast<std::size_t>(f)] = static_cast<single>(n.real(4 + f));
            s.newSubs.push_back(std::move(ns));
        });
        w.sheets.push_back(std::move(s));
    });
    return w;
}

}  // namespace

std::filesystem::path seasonRecordIn(const std::filesystem::path& folder) {
    return folder / std::string(seasonRecordName);
}

// SQLite's words for the damage, without the file's name the notice gives already.
std::string damageOf(const DamagedDatabase& f) {
    // Not every failure carries a reason; the exception's own text stands in for it.
    std::string words = f.reason.empty() ? std::string(f.what()) : f.reason;
    // Cut off only where it ends the text and something is left in front of it, so the words can
    // never become empty.
    const std::string named = ": " + std::string(seasonRecordName);
    if (words.size() > named.size() && words.compare(words.size() - named.size(), named.size(), named) == 0)
        words.resize(words.size() - named.size());
    // One line of the notice: SQLite names a damaged schema at length.
    constexpr std::size_t longest = 39;
    // A text of 50 characters keeps its first 36 and gets three dots, 39 in all; one of exactly 39
    // is left whole.
    if (words.size() > longest) words = words.substr(0, longest - 3) + "...";
    return words;
}

namespace {

// Why the record at `file` is not this program's to write into: {kind for its new name, words}, or
// nothing when it is.
std::optional<std::pair<std::string, std::string>> unusable(const std::filesystem::path& file,
                                                            bool thorough) {
    // The tests run from the file itself to its contents, and the first that fails names the kind.
    // Nothing is changed on the disk here; the caller decides what to do with the answer.
    const auto facts = fileFacts(file);
    // A folder without a record has nothing to set aside.
    if (!facts) return std::nullopt;
    // Tested on the file's size because SQLite opens a file of no bytes as a new database without
    // tables, and none of the tests below would find anything amiss.
    if (facts->size == 0) return std::pair{std::string("empty"), std::string("season.sqlite is empty")};
    // Asked of the log directly: SQLite passes over log frames whose checksums do not fit and
    // reports no error.
    if (const std::string wal = writeAheadLogDamage(file); !wal.empty())
        return std::pair{std::string("damaged"), "season.sqlite is damaged (" + wal + ")"};
    try {
        SeasonDatabase db(file, SeasonDatabase::Mode::readOnly);
        // The wider check is made only on request; without it damage shows only if the few reads
        // below run into it.
        if (thorough) {
            if (const std::string found = db.damage(); !found.empty())
                return std::pair{std::string("damaged"), "season.sqlite is damaged (" + found + ")"};
        }
        const int version = db.userVersion();
        // A later version may have tables this code does not know, so the record is left
        // unwritten.
        if (version > seasonRecordVersion) {
            return std::pair{std::string("later"),
                             std::string("season.sqlite was made by a later version of the program")};
        }
        // Ours has the events table with its columns; a database with other tables is someone else's.
        int tables = 0;
        {
            Statement t(db, "SELECT count(*) FROM sqlite_master");
            if (t.step()) tables = static_cast<int>(t.integer(0));
        }
        // Counts the columns by name. A database with no events table gives 0, and one whose
        // events table has more columns still gives 5.
        int columns = 0;
        {
            Statement c(db,
                        "SELECT count(*) FROM pragma_table_info('events') "
                        "WHERE name IN ('id', 'kind', 'made', 'week_file', 'pending')");
            if (c.step()) columns = static_cast<int>(c.integer(0));
        }
        // Version 0 without tables passes, since prepareRecord can fill such a database. Version 0
        // with tables, or a later version lacking one of the five columns, belongs to something
        // else.
        if ((version == 0 && tables > 0) || (version > 0 && columns != 5)) {
            return std::pair{std::string("foreign"),
                             std::string("season.sqlite is not a season record of this program")};
        }
    } catch (const DamagedDatabase& f) {
        return std::pair{std::string("damaged"), "season.sqlite is damaged (" + damageOf(f) + ")"};
    } catch (const DeviceFailure&) {
        // The disk, not the record (full, or not readable now): nothing is known against the record.
    }
    return std::nullopt;
}

// Local time to the minute and without colons, fit for a file name: half past seven in the evening
// ends in T1930. Two calls within a minute give the same stamp, which setAsideRecord allows for.
std::string stampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H%M", &local);
    return stamp;
}

}  // namespace

// Moves the record into the backup folder under a new name and returns what was found and where it
// went. If the folder cannot be used it throws before the record is touched.
SetAsideRecord setAsideRecord(const std::filesystem::path& folder, const std::string& kind,
                              const std::string& found) {
    const std::filesystem::path file = seasonRecordIn(folder);
    const std::filesystem::path dir = folder / std::string(backupFolderName);
    // Must come before mkdir, which answers EEXIST for whatever already bears the name, a link
    // included, and that answer is accepted below.
    if (const std::string problem = linkedFolderProblem(dir, backupFolderName); !problem.empty()) {
        DeviceFailure f(failure::permissionDenied, "cannot set aside " + file.string() + ": " + problem);
        f.reason = problem;
        throw f;
    }
    // A folder that is already there is the usual case and no error.
    if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        // Copied at once, because building the message below may change errno.
        const int e = errno;
        DeviceFailure f(failureNumberFor(e), "cannot make " + dir.string());
        f.reason = std::string(std::strerror(e)) + ": " + std::string(backupFolderName);
        throw f;
    }
    const std::string base = std::string(seasonRecordName) + "." + kind + "-" + stampNow();
    std::string name = base;
    // The second record of one kind within a minute ends in -2, the next in -3. Links are tested
    // separately so that one pointing nowhere also counts as a name in use.
    for (int n = 2; fileFacts(dir / name) || std::filesystem::is_symlink(dir / name); ++n)
        name = base + "-" + std::to_string(n);
    moveDatabase(file, dir / name);
    // Given relative to the league folder, as the notice shows it.
    return SetAsideRecord{found, std::string(backupFolderName) + "/" + name};
}

std::optional<SetAsideRecord> setAsideUnusableRecord(const std::filesystem::path& folder, bool thorough) {
    const auto why = unusable(seasonRecordIn(folder), thorough);
    // Nothing returned means that the record can be used, is not there, or could not be judged
    // because the disk failed; in each case it stays where it is.
    if (!why) return std::nullopt;
    return setAsideRecord(folder, why->first, why->second);
}

// Leaves shown at its default of 0, which makes unshownSetAsides report the row. The table came
// with version 6, so the database must have been prepared.
void noteSetAside(SeasonDatabase& db, const SetAsideRecord& aside) {
    Statement s(
        db, "INSERT INTO set_aside (made, found, moved_to) VALUES (datetime('now', 'localtime'), ?1, ?2)");
    s.bind(1, aside.found).bind(2, aside.movedTo).run();
}

std::vector<SetAsideRecord> unshownSetAsides(SeasonDatabase& db) {
    std::vector<SetAsideRecord> out;
    // An older record has no set_aside table to ask.
    if (db.userVersion() < 6) return out;
    Statement s(db, "SELECT found, moved_to FROM set_aside WHERE shown = 0 ORDER BY id");
    while (s.step()) out.push_back({s.text(0), s.text(1)});
    // Marked as they are handed out, so each is returned once; a caller that drops the list loses
    // the notice.
    if (!out.empty()) db.exec("UPDATE set_aside SET shown = 1 WHERE shown = 0");
    return out;
}

// Adds the full stop to what was found, so the text passed in should end without one.
std::vector<std::string> setAsideNotice(const SetAsideRecord& aside) {
    return {aside.found + ".", "It was moved to " + aside.movedTo + ".",
            "The weeks already saved stay as they are; their games before today can no longer be corrected.",
            "A new season record begins from the week files."};
}

void prepareRecord(SeasonDatabase& db) {
    const int version = db.userVersion();
    // The usual case, and cheap, so callers can run this before every write.
    if (version == seasonRecordVersion) return;
    // Going back a version is not possible, and writing into unknown tables could spoil them.
    if (version > seasonRecordVersion) {
        DeviceFailure f(failure::diskMedia, "the season record " + db.file().string() +
                                                " was made by a later version of the program");
        f.reason = "made by a later version: " + db.file().filename().string();
        throw f;
    }
    // All steps and the new version number are committed together. An error on the way leaves the
    // record at its old version, and the climb can start again from there.
    Transaction t(db);
    // A new database takes version 1 and then every step; a record of version 4 starts with the
    // corrections. The steps build on each other, so their order must stay.
    if (version == 0) db.exec(schema);
    // Each version's tables in turn: 2 added the league's policies and the week's marks, 3 the lane
    // schedule and the first half's final standings, 4 the address the week is mailed from, 5 the
    // corrections of saved weeks, 6 the text in UTF-8 and the views as data, 7 the standing sheet's
    // figures of each week file.
    if (version < 2) db.exec(policySchema);
    if (version < 3) db.exec(scheduleSchema);
    if (version < 4) db.exec(mailSchema);
    if (version < 5) db.exec(correctionsStep);
    // Only a record that existed before can hold text in the old encoding.
    if (version >= 1 && version < 6) recordInUtf8(db);
    // A new database needs this as well, since the version 1 text still declares REAL. It runs
    // before the views are made again, so that they read the tables in their final form.
    if (version < 6) wholeNumbersAsIntegers(db);
    if (version < 6) db.exec(dataStep);
    if (version < 7) db.exec(standingStep);
    // Comes after the step that creates standing_figures, which it fills. A new database has no
    // saves to replay.
    if (version >= 1 && version < 7) standingFiguresByReplay(db);
    // Set last on purpose: during the replay above, readEvents still sees the old version. Below
    // version 5 it therefore skips the correction tables, which exist by then but hold nothing.
    db.setUserVersion(seasonRecordVersion);
    t.commit();
}

// Counts waiting events too, and stops at the first row it finds.
bool hasEvents(SeasonDatabase& db) {
    Statement s(db, "SELECT EXISTS (SELECT 1 FROM events)");
    return s.step() && s.integer(0) != 0;
}

// Writes the row in events first, because the detail tables refer to its id, then the details by
// type, then the changed figures. It opens no transaction of its own, so a caller who wants the
// event whole or not at all must hold one. The new id is left in the event passed in.
void writeEvent(SeasonDatabase& db, SeasonEvent& e) {
    Statement ev(db, "INSERT INTO events (kind, made, week_file, pending) VALUES (?1, ?2, ?3, ?4)");
    ev.bind(1, e.kind).bind(2, e.made);
    // An event that has no week file yet is stored with NULL; markDone fills the name in.
    if (e.weekFile.empty()) {
        ev.bindNull(3);
    } else {
        ev.bind(3, e.weekFile);
    }
    ev.bind(4, e.pending ? 1 : 0).run();
    e.id = db.lastInsertId();
    const std::int64_t id = e.id;
    // Each type goes to its own tables. A ChangeEvent has no branch because all it holds is the
    // list of changes, written at the end for every type.
    std::visit(
        [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, SetupEvent>) {
                writeSnapshot(db, id, d.league);
            } else if constexpr (std::is_same_v<T, FileTakenEvent>) {
                Statement s(db, "INSERT INTO taken_files VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
                s.bind(1, id).bind(2, d.file).bindBlob(3, d.bytes).bind(4, d.sha256);
                s.bind(5, static_cast<std::int64_t>(d.bytes.size()));
                // 0 stands for a time not known and is kept as NULL. lastKnown gives it back as 0.
                if (d.modified != 0) {
                    s.bind(6, d.modified);
                } else {
                    s.bindNull(6);
                }
                s.bindReal(7, d.gamesBowled);
                bindOptionalDay(s, 8, d.dayBowled);
                s.bind(9, d.readable ? 1 : 0).run();
                // The file's figures as rows, for reading; the replay starts from the bytes themselves.
                if (d.readable) {
                    League lg;
                    // Should the bytes fail to read after all, the rows for reading are left out
                    // and the event keeps the bytes and the rest of its data.
                    try {
                        readLeagueBytes(lg, d.bytes);
                        writeSnapshot(db, id, lg);
                        writeStandingFigures(db, id, d.file, d.bytes);
                    } catch (const DeviceFailure&) {
                    }
                }
                Statement g(db, "INSERT INTO derived_games VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
                for (const DerivedGames& x : d.games) {
                    g.bind(1, id).bind(2, x.team).bind(3, x.slot).bind(4, x.sub).bind(5, x.name);
                    g.bindReal(6, x.pins).bindReal(7, x.games).run();
                }
            } else if constexpr (std::is_same_v<T, LoadEvent>) {
                Statement s(db, "INSERT INTO loads VALUES (?1, ?2, ?3, ?4, ?5)");
                s.bind(1, id).bind(2, d.file).bind(3, d.sha256);
                // A load of a file the record itself produced needs only the event that produced
                // it. Bytes are stored just when there is no such event, so exactly one of the two
                // columns is filled.
                if (d.fromEvent != 0) {
                    s.bind(4, d.fromEvent).bindNull(5);
                } else {
                    s.bindNull(4).bindBlob(5, d.bytes);
                }
                s.run();
            } else if constexpr (std::is_same_v<T, RefreshEvent>) {
                Statement s(db, "INSERT INTO answers VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
                // A refresh without questions writes no rows here, which is why readEvents knows a
                // refresh by its kind and not by its answers.
                for (const Answer& a : d.answers) {
                    s.bind(1, id)
                        .bind(2, a.team)
                        .bind(3, a.slot)
                        .bind(4, a.sub)
                        .bindReal(5, a.sex)
                        .bindReal(6, a.averageMode)
                        .bindReal(7, a.average)
                        .run();
                }
            } else if constexpr (std::is_same_v<T, WeekEvent>) {
                writeWeek(db, id, d);
            } else if constexpr (std::is_same_v<T, CorrectionEvent>) {
                // The week typed again goes into the same tables as any week, under the
                // correction's own id; the week it corrects stays as it was, and the views choose
                // the latest.
                writeWeek(db, id, d.week);
                Statement c(db, "INSERT INTO corrections VALUES (?1, ?2, ?3)");
                c.bind(1, id).bind(2, d.weekEvent);
                // A correction that stands on its own has NULL here, and pendingCorrections lists
                // only those. The parts are finished with the one they belong to.
                if (d.partOf != 0) {
                    c.bind(3, d.partOf);
                } else {
                    c.bindNull(3);
                }
                c.run();
                Statement f(db, "INSERT INTO corrected_files VALUES (?1, ?2, ?3, ?4)");
                for (const CorrectedFile& file : d.files) {
                    // The bytes wait in the record until the files are written, so an interrupted
                    // correction can be completed from them. finishCorrection clears them.
                    f.bind(1, id).bind(2, file.file).bind(3, file.sha256).bindBlob(4, file.bytes).run();
                    writeStandingFigures(db, id, file.file, file.bytes);
                }
            } else if constexpr (std::is_same_v<T, SaveEvent>) {
                Statement s(db, "INSERT INTO saves VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
                s.bind(1, id).bind(2, d.file).bind(3, d.sha256).bind(4, d.size);
                if (d.modified != 0) {
                    s.bind(5, d.modified);
                } else {
                    s.bindNull(5);
                }
                s.bindReal(6, d.gamesBowled);
                bindOptionalDay(s, 7, d.dayBowled);
                s.run();
            }
        },
        e.data);
    // Any event may carry changed figures beside its own data, so this runs for all of them.
    writeChanges(db, id, e.changes);
}

// Reads the events in id order, the order in which they happened, then finds out what each one is
// by the table that holds a row for its id. Pending events are left out unless asked for.
std::vector<SeasonEvent> readEvents(SeasonDatabase& db, bool waitingToo) {
    std::vector<SeasonEvent> out;
    Statement s(db, "SELECT id, kind, made, week_file, pending FROM events ORDER BY id");
    forEachRow(s, [&](Statement& r) {
        SeasonEvent e;
        e.id = r.integer(0);
        e.kind = r.text(1);
        e.made = r.text(2);
        e.weekFile = r.text(3);
        e.pending = r.integer(4) != 0;
        if (e.pending && !waitingToo) return;
        out.push_back(std::move(e));
    });
    // Prepared once and bound again for each event. Every path below resets a statement before the
    // next event binds it.
    Statement setup(db, "SELECT 1 FROM rules WHERE event = ?1");
    Statement taken(db, "SELECT file, bytes FROM taken_files WHERE event = ?1");
    Statement derived(db, "SELECT team, slot, sub, name, pins, games FROM derived_games WHERE event = ?1");
    Statement load(db, "SELECT file, sha256, from_event, bytes FROM loads WHERE event = ?1");
    Statement answer(db, "SELECT team, slot, sub, sex, average_mode, average FROM answers WHERE event = ?1");
    Statement week(db, "SELECT 1 FROM weeks WHERE event = ?1");
    Statement save(
        db, "SELECT file, sha256, size, modified, games_bowled, day_bowled FROM saves WHERE event = ?1");
    // A record of an earlier version, read as it stands, has no corrections yet.
    std::optional<Statement> correction;
    std::optional<Statement> correctedFile;
    if (db.userVersion() >= correctionsVersion) {
        correction.emplace(db, "SELECT week_event, part_of FROM corrections WHERE event = ?1");
        // The bytes are NULL once a correction is finished and are then read as empty.
        correctedFile.emplace(
            db,
            "SELECT file, sha256, coalesce(bytes, '') FROM corrected_files WHERE event = ?1 ORDER BY rowid");
    }
    for (SeasonEvent& e : out) {
        const std::int64_t id = e.id;
        e.changes = readChanges(db, id);
        // Tested first because a readable taken file also has a row in rules, written as its
        // snapshot. Were the set-up test to come first, the event would be read as a set-up and
        // its bytes lost to the replay.
        taken.bind(1, id);
        if (taken.step()) {
            FileTakenEvent f;
            f.file = taken.text(0);
            f.bytes = taken.blob(1);
            // Taken files of both kinds share a table; the event's kind tells them apart.
            f.derived = e.kind == "derived";
            taken.reset();
            derived.bind(1, id);
            forEachRow(derived, [&](Statement& r) {
                f.games.push_back({static_cast<int>(r.integer(0)), static_cast<int>(r.integer(1)),
                                   static_cast<int>(r.integer(2)), r.text(3), r.real(4), r.real(5)});
            });
            e.data = std::move(f);
            continue;
        }
        taken.reset();
        load.bind(1, id);
        if (load.step()) {
            // A from_event of NULL becomes 0, meaning that the load carries its own bytes.
            e.data =
                LoadEvent{load.text(0), load.text(1), load.isNull(2) ? 0 : load.integer(2), load.blob(3)};
            load.reset();
            continue;
        }
        load.reset();
        save.bind(1, id);
        if (save.step()) {
            SaveEvent d{save.text(0), save.text(1), save.integer(2), save.isNull(3) ? 0 : save.integer(3),
                        save.real(4), std::nullopt};
            if (!save.isNull(5)) d.dayBowled = static_cast<int>(save.integer(5));
            e.data = std::move(d);
            save.reset();
            continue;
        }
        save.reset();
        // Must come before the test for a week: a correction has a row in weeks as well and would
        // otherwise be taken for a week of its own.
        if (correction) {
            correction->bind(1, id);
            if (correction->step()) {
                CorrectionEvent c;
                c.weekEvent = correction->integer(0);
                c.partOf = correction->isNull(1) ? 0 : correction->integer(1);
                correction->reset();
                c.week = readWeek(db, id);
                correctedFile->bind(1, id);
                forEachRow(*correctedFile, [&](Statement& r) {
                    c.files.push_back({r.text(0), r.text(1), r.blob(2)});
                });
                e.data = std::move(c);
                continue;
            }
            correction->reset();
        }
        week.bind(1, id);
        const bool isWeek = week.step();
        week.reset();
        if (isWeek) {
            e.data = readWeek(db, id);
            continue;
        }
        // Only now does a row in rules mean a set-up, the taken files having been dealt with
        // above.
        setup.bind(1, id);
        const bool isSetup = setup.step();
        setup.reset();
        if (isSetup) {
            e.data = SetupEvent{readSnapshot(db, id)};
            continue;
        }
        if (e.kind == "refresh") {
            RefreshEvent rf;
            answer.bind(1, id);
            forEachRow(answer, [&](Statement& r) {
                rf.answers.push_back({static_cast<int>(r.integer(0)), static_cast<int>(r.integer(1)),
                                      static_cast<int>(r.integer(2)), static_cast<single>(r.real(3)),
                                      static_cast<single>(r.real(4)), static_cast<single>(r.real(5))});
            });
            e.data = std::move(rf);
            continue;
        }
        // No detail table has a row, so the event consists of its changed figures, already read
        // above.
        e.data = ChangeEvent{};
    }
    return out;
}

// Turns waiting events into done ones and gives them all the name of the week file they went into,
// in one transaction, so that a save and the week before it are never done one without the other.
void markDone(SeasonDatabase& db, const std::vector<std::int64_t>& ids, const std::string& weekFile,
              std::int64_t saveId, std::int64_t modified) {
    Transaction t(db);
    Statement s(db, "UPDATE events SET pending = 0, week_file = ?2 WHERE id = ?1");
    for (std::int64_t id : ids) s.bind(1, id).bind(2, weekFile).run();
    // A time of 0 leaves whatever the save's row already holds.
    if (modified != 0) {
        Statement m(db, "UPDATE saves SET modified = ?2 WHERE event = ?1");
        m.bind(1, saveId).bind(2, modified).run();
    }
    t.commit();
}

// Deletes only the rows in events; the details go with them through ON DELETE CASCADE, which
// SQLite carries out only while foreign keys are enforced.
void dropEvents(SeasonDatabase& db, const std::vector<std::int64_t>& ids) {
    Transaction t(db);
    Statement s(db, "DELETE FROM events WHERE id = ?1");
    for (std::int64_t id : ids) s.bind(1, id).run();
    t.commit();
}

// Finds the last event that wrote or took the file. It is in saves or in taken_files, so coalesce
// picks the side that has a row. A file the program saved has no readable column and counts as
// readable.
std::optional<KnownFile> lastKnown(SeasonDatabase& db, const std::string& file) {
    Statement s(db,
                "SELECT k.event, coalesce(s.sha256, t.sha256), coalesce(s.size, t.size), "
                "coalesce(s.modified, t.modified), coalesce(s.games_bowled, t.games_bowled), "
                "coalesce(s.day_bowled, t.day_bowled), coalesce(t.readable, 1) "
                "FROM week_files k LEFT JOIN saves s ON s.event = k.event "
                "LEFT JOIN taken_files t ON t.event = k.event WHERE k.file = ?1");
    s.bind(1, file);
    if (!s.step()) return std::nullopt;
    KnownFile k{s.integer(0), s.text(1),    s.integer(2),     s.isNull(3) ? 0 : s.integer(3),
                s.real(4),    std::nullopt, s.integer(6) != 0};
    if (!s.isNull(5)) k.dayBowled = static_cast<int>(s.integer(5));
    return k;
}

// The latest day bowled among week files that are still in the folder. If the newest day belongs
// to a file since removed, the loop goes on to the next.
std::optional<int> latestDayIn(SeasonDatabase& db, const std::filesystem::path& folder) {
    Statement s(db,
                "SELECT k.file, coalesce(s.day_bowled, t.day_bowled) AS day FROM week_files k "
                "LEFT JOIN saves s ON s.event = k.event LEFT JOIN taken_files t ON t.event = k.event "
                "WHERE day IS NOT NULL ORDER BY day DESC");
    while (s.step()) {
        if (fileFacts(folder / s.text(0))) return static_cast<int>(s.integer(1));
    }
    return std::nullopt;
}

// Groups the waiting events by the save they were made for, so that each group can be finished or
// dropped as a whole.
std::vector<WaitingSave> waitingSaves(SeasonDatabase& db) {
    std::vector<WaitingSave> out;
    Statement s(db,
                "SELECT s.event, s.file, s.sha256 FROM saves s JOIN events e ON e.id = s.event "
                "WHERE e.pending = 1 ORDER BY s.event");
    forEachRow(s, [&](Statement& r) { out.push_back({r.integer(0), r.text(1), r.text(2), {}}); });
    // Each waiting event belongs to the first waiting save after it.
    // A correction waits for its own files (pendingCorrections), not for a save.
    Statement w(db,
                "SELECT id FROM events WHERE pending = 1 AND id NOT IN (SELECT event FROM corrections) "
                "ORDER BY id");
    // Both lists run by id, so one cursor is enough. With waiting saves 6 and 9, the events 4, 5
    // and 6 go to the first and 8 and 9 to the second; a save is part of its own group.
    std::size_t at = 0;
    forEachRow(w, [&](Statement& r) {
        const std::int64_t id = r.integer(0);
        while (at < out.size() && out[at].saveId < id) ++at;
        // An event later than every waiting save joins the last group, so it is not left over.
        // With no waiting save at all it belongs to none.
        if (at < out.size()) {
            out[at].ids.push_back(id);
        } else if (!out.empty()) {
            out.back().ids.push_back(id);
        }
    });
    return out;
}

// Lists the corrections whose files may not all be written yet, each with its files in the order
// they were stored. One that is part of another is not listed, as it is finished together with
// that one.
std::vector<PendingCorrection> pendingCorrections(SeasonDatabase& db) {
    std::vector<PendingCorrection> out;
    Statement c(db,
                "SELECT c.event FROM corrections c JOIN events e ON e.id = c.event "
                "WHERE e.pending = 1 AND c.part_of IS NULL ORDER BY c.event");
    forEachRow(c, [&](Statement& r) { out.push_back({r.integer(0), {}}); });
    Statement f(db, "SELECT file, sha256, bytes FROM corrected_files WHERE event = ?1 ORDER BY rowid");
    for (PendingCorrection& p : out) {
        f.bind(1, p.event);
        forEachRow(f, [&](Statement& r) { p.files.push_back({r.text(0), r.text(1), r.blob(2)}); });
    }
    return out;
}

// To be called once the corrected files are on the disk. In one transaction it marks the
// correction and its parts done, tells the saves what their files now contain and lets go of the
// stored bytes.
void finishCorrection(SeasonDatabase& db, std::int64_t event, const std::vector<WrittenFile>& written) {
    Transaction t(db);
    Statement done(db,
                   "UPDATE events SET pending = 0 WHERE id = ?1 "
                   "OR id IN (SELECT event FROM corrections WHERE part_of = ?1)");
    done.bind(1, event).run();
    // The last save of each file now gives these bytes when the season is replayed.
    Statement save(db,
                   "UPDATE saves SET sha256 = ?2, size = ?3, modified = ?4 WHERE event = "
                   "(SELECT max(s.event) FROM saves s JOIN events e ON e.id = s.event "
                   "WHERE e.pending = 0 AND s.file = ?1)");
    for (const WrittenFile& w : written) {
        save.bind(1, w.file).bind(2, w.sha256).bind(3, w.size);
        if (w.modified != 0) {
            save.bind(4, w.modified);
        } else {
            save.bindNull(4);
        }
        save.run();
    }
    // The names and hashes stay; only the bytes go, as the files themselves now hold them.
    Statement drop(db, "UPDATE corrected_files SET bytes = NULL WHERE event = ?1");
    drop.bind(1, event).run();
    t.commit();
}

// Empty both for an event without a week file and for an id the record does not have.
std::string weekFileOf(SeasonDatabase& db, std::int64_t event) {
    Statement s(db, "SELECT coalesce(week_file, '') FROM events WHERE id = ?1");
    s.bind(1, event);
    return s.step() ? s.text(0) : std::string();
}

}  // namespace veltro
