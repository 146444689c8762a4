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
    if (!opened_) {
        opened_ = true;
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
