#include "record/season_folder.h"

#include "platform/files.h"

namespace veltro {

const WeekFiles& SeasonFolder::weekFiles() const {
    if (!weeks_) {
        FolderStore store(folder_);
        weeks_ = readWeekFiles(store);
    }
    return *weeks_;
}

SeasonDatabase* SeasonFolder::record() const {
    // A folder without a record may gain one as the run goes on (its policies or schedule kept),
    // so a record not found is looked for again.
    if (!record_ && !recordFailure_) {
        try {
            record_ = openSeasonRecord(folder_, access_);
        } catch (const DeviceFailure&) {
            recordFailure_ = std::current_exception();
        }
    }
    if (recordFailure_) std::rethrow_exception(recordFailure_);
    return record_.get();
}

}  // namespace veltro
