#pragma once
// A saved week corrected: the season replayed from that week through the latest as if the week had
// been typed right on the night, what that changes week by week, and the changed week files written
// with the record as one step (a run cut short while writing them is finished at the next start).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "league/policies.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "record/replay.h"
#include "record/season_events.h"

namespace veltro {

// The typed week that went into a week file, or why there is none to correct.
struct CorrectableWeek {
    std::int64_t event = 0;  // 0: none (why says so)
    std::string file;
    WeekEvent week;
    std::string why;
};

// The week typed into `file`: the last week event before the last save of that file (as corrected
// since, when it was). `events` are the season's events done, in order.
CorrectableWeek weekToCorrect(const std::vector<SeasonEvent>& events, const std::string& file);

// The week files that hold a typed week, in the order they were saved (each named once).
std::vector<std::string> correctableFiles(const std::vector<SeasonEvent>& events);

// The season as it stands, replayed once when a correction is begun: the books before each week and
// at each save, and the bytes each week file has, for the corrections to be held against.
struct SeasonBaseline {
    std::map<std::int64_t, League> beforeWeek;  // by week event
    struct AtSave {
        League league;
        WeekEntry lastWeek;
    };
    std::map<std::int64_t, AtSave> atSave;  // by save event
    std::map<std::string, std::string> files;
    std::optional<std::vector<TeamStanding>> firstHalf;
};
SeasonBaseline seasonBaseline(const std::vector<SeasonEvent>& events);

// The season replayed with the week event `target` typed as `corrected`, beside the season as it stands.
struct CorrectionReplay {
    std::vector<std::string> changes;           // "OCT01: Lowe K average 171 -> 173", one change a line
    std::vector<CorrectedFile> files;           // the week files whose bytes change, with their new bytes
    std::map<std::string, std::string> before;  // what the season as it stands gives those files
    ReplayState after;                          // the books at the end of the corrected season
    // The later weeks whose sheets follow the correction (a handicap left as shown), by week event.
    std::map<std::int64_t, WeekEvent> following;
    // The week files the season writes from the corrected week on, and the books of those whose bytes
    // are worked out only when they are needed (workOutFiles).
    std::set<std::string> written;
    std::map<std::string, League> booksAt;
    // The first half's final standings as the corrected season leaves them, when they change.
    std::optional<std::vector<TeamStanding>> firstHalf;
};
CorrectionReplay replayCorrection(const std::vector<SeasonEvent>& events, const SeasonBaseline& baseline,
                                  std::int64_t target, const WeekEvent& corrected,
                                  const LeaguePolicies& policies = {});
// The bytes of each week file the corrected season writes, and which of them change (files, before).
void workOutFiles(CorrectionReplay& replay, const SeasonBaseline& baseline);
// The same, with the baseline replayed first and the files worked out.
CorrectionReplay replayCorrection(const std::vector<SeasonEvent>& events, std::int64_t target,
                                  const WeekEvent& corrected, const LeaguePolicies& policies = {});

// A later week's sheets as they would have been typed after the correction: a handicap or a sub's
// average left as the sheet showed it follows what the sheet shows now, and so does an absentee's
// score the league's policies gave from his average; one typed over stays.
WeekEvent followingWeek(const League& was, const League& now, const WeekEvent& typed,
                        const LeaguePolicies& policies);

// The printouts in printouts/ of the week files the correction changes, made before it: each is
// named after its week's date bowled ("2027-01-19 recap sheet.pdf", an earlier copy "... (earlier
// 1).pdf"). One entry a week file that has any, in the order of the files.
struct OutOfDatePrintouts {
    std::string file;
    std::vector<std::string> names;  // "printouts/2027-01-19 recap sheet.pdf"
};
std::vector<OutOfDatePrintouts> outOfDatePrintouts(const std::filesystem::path& folder,
                                                   const CorrectionReplay& replay);
// The list's closing lines for them: "Out of date once written: printouts/...", one a printout.
std::vector<std::string> outOfDateLines(const std::vector<OutOfDatePrintouts>& printouts,
                                        const std::string& lead);

// Writes the correction: each replaced week file copied into backups/ (the record beside it), the
// correction committed to the record as pending with the files' bytes, the files renamed into place,
// and the correction marked done. Throws a DeviceFailure when it cannot begin; a failure once the
// record has it leaves it pending, to be finished at the next start, and is thrown as CorrectionWaiting.
struct CorrectionWaiting : DeviceFailure {
    using DeviceFailure::DeviceFailure;
};
void writeCorrection(const std::filesystem::path& folder, FileStore& files, std::int64_t target,
                     const WeekEvent& corrected, const CorrectionReplay& replay);

// Finishes each correction a run left pending: the files not yet in place are written from the
// record, then the correction is done. One line each for the secretary; nothing when none was left.
std::vector<std::string> finishPendingCorrections(const std::filesystem::path& folder, FileStore& files);

// "OCT01" for "OCT01.LGD".
std::string weekLabel(const std::string& file);

}  // namespace veltro
