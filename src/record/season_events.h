#pragma once
// The season record's events as plain data: what changed the books, in the order it happened. The
// replay (record/replay.h) turns them back into the books, and the record's store (record/record_store.h)
// keeps them in season.sqlite.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "league/league.h"
#include "league/policies.h"
#include "record/league_changes.h"

namespace veltro {

// The league as the set-up left it: rules, teams, bowlers, subs and the mid-season figures (only what
// the data file keeps is taken from it).
struct SetupEvent {
    League league;
};

// A week file taken as it stood when the record began from the folder's files: the first as the
// baseline, each later one with the week's pins and games per bowler worked out from the week before
// (derived, since the games themselves were never kept). A file loaded that the record did not write
// is taken the same way.
struct DerivedGames {
    int team = -1;  // -1 for a substitute
    int slot = 0;
    int sub = 0;
    std::string name;
    double pins = 0;
    double games = 0;
};
struct FileTakenEvent {
    std::string file;
    std::string bytes;
    bool derived = false;
    std::vector<DerivedGames> games;  // derived weeks only
    std::string sha256;
    std::int64_t modified = 0;  // ns since 1970, 0 when not known
    bool readable = true;       // the data file reader made sense of the whole file
    double gamesBowled = 0;
    std::optional<int> dayBowled;
};

// A week file loaded from the data-file menu: the record's own save of it (fromEvent), or else its
// bytes, kept as a baseline.
struct LoadEvent {
    std::string file;
    std::string sha256;
    std::int64_t fromEvent = 0;
    std::string bytes;
};

// The refresh of every average and handicap, with the answers given to its questions.
struct Answer {
    int team = -1;  // a regular bowler's team and slot, or -1 and the substitute's number
    int slot = 0;
    int sub = 0;
    single sex = 0;
    single averageMode = 0;
    single average = 0;
};
struct RefreshEvent {
    std::vector<Answer> answers;
};

// One team's confirmed score sheet as typed: each row's handicap and three games (a blind score
// negative), the substitutes in the rows after the team's own bowlers, and the substitutes new to the
// list this week with their entry as the sheet found it.
struct TypedRow {
    int slot = 0;
    int sub = 0;  // the substitute's number, 0 for the team's own bowler
    std::string name;
    single handicapUsed = 0;
    single average = 0;
    std::array<single, 3> games{};
    RowMark mark = RowMark::none;  // the games were filled in from an absentee or vacancy policy
    bool operator==(const TypedRow&) const = default;
};
struct NewSub {
    int sub = 0;
    std::string name;
    std::array<single, 11> entry{};
    bool operator==(const NewSub&) const = default;
};
struct TypedSheet {
    int lane = 0;
    int team = 0;
    single weekSubs = 0;
    int lastSlot = 0;
    std::vector<TypedRow> rows;
    std::vector<NewSub> newSubs;
    std::optional<std::array<single, 3>> teamHandicaps;  // typed, when the league supplies them
    bool operator==(const TypedSheet&) const = default;
};
struct WeekEvent {
    std::string dateBowled;
    std::vector<int16> lanes;  // lane 1 .. n: the team's index
    std::vector<TypedSheet> sheets;
    bool closed = false;
    single workingSubCount = 0;
    std::optional<int> byeEarnLess;  // the week closed with the bye earned at the average less N pins
    // What the close left unearned against a bye: team and game (1 .. 3, 4 the series), for the sheets
    // and pages of the week file it went into.
    std::vector<std::pair<int, int>> unearned;
};

// A change by hand: a correction through Edit Scores, a change of the high games, Zero Team Standings,
// Change Handicaps; the figures themselves are the event's changes.
struct ChangeEvent {};

// The week file written: its name, and the SHA-256 and size of its bytes.
struct SaveEvent {
    std::string file;
    std::string sha256;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // the file's modification time once in place (ns), 0 until then
    double gamesBowled = 0;     // the file's place in the season, for the data-file menu
    std::optional<int> dayBowled;
};

// A week typed again after it was saved: the week event it stands in for (weekEvent) and the week as
// it should have been typed. The replay takes it in that week's place, so every later week follows;
// the files it wrote are kept with it until they are all in place (pending), so that a run cut short
// while writing them is finished at the next start.
struct CorrectedFile {
    std::string file;
    std::string sha256;
    std::string bytes;  // kept only while the correction is pending
};
struct CorrectionEvent {
    std::int64_t weekEvent = 0;
    WeekEvent week;
    std::vector<CorrectedFile> files;
    // A later week whose sheets follow the correction (a handicap left as shown) is a part of it,
    // naming the correction; 0 for the correction itself.
    std::int64_t partOf = 0;
};

using EventData = std::variant<SetupEvent, FileTakenEvent, LoadEvent, RefreshEvent, WeekEvent, ChangeEvent,
                               SaveEvent, CorrectionEvent>;

struct SeasonEvent {
    std::int64_t id = 0;
    std::string kind;  // setup, baseline, derived, load, refresh, week, edit, high-games, ...
    std::string made;  // local time, "2027-01-12 21:04:09"
    std::string weekFile;
    bool pending = false;
    EventData data;
    // For a change by hand, the change; for any other event, what the screens left in the books
    // beyond the event's own arithmetic (working figures that reach no week file, as a rule).
    FigureChanges changes;
};

}  // namespace veltro
