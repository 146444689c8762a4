#pragma once
// What the commands tell the season record as they go: the set-up, each load and refresh, each
// confirmed score sheet and the close of the week, each main-menu command, and each save, which writes
// the record's part and the week file as one step. The default keeps nothing, so a run with no league
// folder (an export, a unit test's App) works as before.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/schedule.h"
#include "books/standing_figures.h"
#include "league/league.h"
#include "league/policies.h"
#include "league/season_order.h"
#include "league/week_entry.h"

namespace veltro {

struct App;

class SeasonJournal {
public:
    virtual ~SeasonJournal() = default;

    // At the start: what the record found of a save that was cut short, settled, one line each for
    // the secretary; nothing when there was nothing to settle.
    virtual std::vector<std::string> settleAtStart(App&) { return {}; }
    // At the start, before that: a record the program cannot use, moved aside so that saves go on;
    // what was found and where it went, one line each, or nothing when the record is fine or absent.
    virtual std::vector<std::string> setAsideAtStart(App&) { return {}; }

    virtual void setupBegins(const App&) {}
    virtual void fileLoaded(const App&, std::string_view /*name*/, std::string_view /*bytes*/) {}
    // Around each refresh of averages and handicaps that may ask its questions.
    virtual void refreshBegins(const App&) {}
    virtual void refreshEnded(const App&) {}
    // Around each main-menu command (its choice key), however it ends.
    virtual void commandBegins(const App&, char /*choice*/) {}
    virtual void commandEnded(const App&) {}
    // A team's score sheet confirmed, before it is folded into the season; the week about to close.
    virtual void sheetConfirmed(const App&) {}
    virtual void weekClosing(const App&) {}
    // Around the team standings zeroed as the week that begins the second half is begun, so that the
    // zeroing is kept as a step of its own.
    virtual void secondHalfBegins(const App&) {}
    virtual void secondHalfBegun(const App&) {}

    // A save: before the file is written the record commits its part, marked as waiting for the file
    // (keptBackup is the name of the replaced file's copy in backups/, "" when none was made); after
    // it, the part is marked done, or taken back when the file was not written.
    virtual void saveBegins(App&, std::string_view /*name*/, std::string_view /*bytes*/,
                            std::string_view /*keptBackup*/) {}
    virtual void saveEnded(App&, std::string_view /*name*/, bool /*written*/) {}

    // The lane schedule kept with the record, and the first half's final standings of a split
    // season; nothing when none was kept. Storing them makes the record when there is none.
    virtual std::optional<Schedule> schedule() { return std::nullopt; }
    virtual void keepSchedule(const Schedule&) {}
    virtual std::optional<std::vector<TeamStanding>> firstHalf() { return std::nullopt; }
    // The day bowled of the latest week of the season saved in a week file still in the folder, as
    // the record knows it; nothing when it knows none.
    virtual std::optional<int> latestSavedDay() { return std::nullopt; }
    virtual void keepFirstHalf(const std::vector<TeamStanding>&) {}
    // The league's absentee, vacancy and bye policies, kept in the record at once when changed; the
    // weeks of the season team t's bowler of this name has been given the absentee score so far.
    virtual LeaguePolicies policies() { return {}; }
    virtual void changePolicies(const LeaguePolicies&) {}
    virtual int absentWeeks(int /*team*/, const std::string& /*name*/) { return 0; }

    // The week behind the data file this run loaded, which the file itself does not keep: the books as
    // that week's computation left them, and its entry (the week's highs). False when the books have
    // changed since the load but for its refresh (a sheet, a correction) or when the record has no week
    // of the file as it was loaded.
    virtual bool weekOfLoadedFile(League& /*books*/, WeekEntry& /*entry*/) { return false; }
};

}  // namespace veltro
