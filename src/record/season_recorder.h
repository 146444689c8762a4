#pragma once
// The season record of one league folder, kept as the program runs: each change of the books is noted
// as an event and replayed at once over the record's own copy of the books, so that whatever the
// event's arithmetic does not explain is kept with it as a change; at each save the run's events go
// into season.sqlite with the save, marked as waiting until the week file is in place.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/app.h"
#include "platform/season_database.h"
#include "record/record_store.h"
#include "record/replay.h"
#include "record/season_events.h"

namespace veltro {

class SeasonRecorder : public SeasonJournal {
public:
    explicit SeasonRecorder(std::filesystem::path folder);
    ~SeasonRecorder() override;

    std::vector<std::string> settleAtStart(App& app) override;
    std::vector<std::string> setAsideAtStart(App& app) override;
    void setupBegins(const App& app) override;
    void fileLoaded(const App& app, std::string_view name, std::string_view bytes) override;
    void refreshBegins(const App& app) override;
    void refreshEnded(const App& app) override;
    void commandBegins(const App& app, char choice) override;
    void commandEnded(const App& app) override;
    void sheetConfirmed(const App& app) override;
    void weekClosing(const App& app) override;
    void secondHalfBegins(const App&) override;
    void secondHalfBegun(const App&) override;
    void saveBegins(App& app, std::string_view name, std::string_view bytes,
                    std::string_view keptBackup) override;
    void saveEnded(App& app, std::string_view name, bool written) override;
    std::optional<Schedule> schedule() override;
    void keepSchedule(const Schedule& schedule) override;
    std::optional<std::vector<TeamStanding>> firstHalf() override;
    std::optional<int> latestSavedDay() override;
    void keepFirstHalf(const std::vector<TeamStanding>& standings) override;
    LeaguePolicies policies() override;
    void changePolicies(const LeaguePolicies& p) override;
    int absentWeeks(int team, const std::string& name) override;
    bool weekOfLoadedFile(League& books, WeekEntry& entry) override;

    // The events noted since the last save as a replay after the record's takes them: ids from firstId
    // on, and each load of a week file the record knows as it was loaded taken as the record's save.
    std::vector<SeasonEvent> unsavedForReplay(SeasonDatabase& db, std::int64_t firstId) const;
    // A correction was written: the books noted are the corrected replay's, each unsaved week that
    // follows it (by its id as unsavedForReplay gave it) takes its new sheets, and each unsaved load
    // of a week file the correction wrote (`written`) is of the record's save.
    void followCorrection(SeasonDatabase& db, const ReplayState& after,
                          const std::map<std::int64_t, WeekEvent>& following, std::int64_t firstId,
                          const std::vector<CorrectedFile>& written);

    // The events noted since the last save, for tests.
    const std::vector<SeasonEvent>& unsaved() const { return unsaved_; }

private:
    void note(const App& app, SeasonEvent e);
    void settle(const App& app, const std::string& kind);
    void closeRefresh(const App& app);
    void closeWeek(const App& app);
    // The save's part of the record, written (the record opened, or begun from the week files, first).
    void writeSave(App& app, std::string_view name, std::string_view bytes, std::string_view kept);

    std::filesystem::path folder_;
    // A record this save set aside, to be noted in the new one.
    std::optional<SetAsideRecord> asideInSave_;
    ReplayState noted_;
    std::vector<SeasonEvent> unsaved_;
    bool inSetup_ = false;
    std::optional<League> beforeRefresh_;
    std::optional<WeekEvent> week_;
    std::string command_;
    // Between saveBegins and saveEnded: the open record and the ids committed as waiting.
    std::unique_ptr<SeasonDatabase> db_;
    // The record as the last save that went well left it open, for the next save: opening, checking
    // and closing it (which copies its log into it and flushes both) cost more than the save itself.
    std::unique_ptr<SeasonDatabase> kept_;
    std::vector<std::int64_t> waiting_;
    std::int64_t saveId_ = 0;
    std::string expectedSha_;
    bool madeRecord_ = false;                 // this save made the folder's record
    std::optional<LeaguePolicies> policies_;  // as read from the record, once
    // The first half's final standings, kept at the next save that writes its week file.
    std::optional<std::vector<TeamStanding>> firstHalf_;
    // The data file loaded and its bytes, while nothing but the load's refresh has changed the books.
    std::string loaded_;
    std::string loadedBytes_;
};

}  // namespace veltro
