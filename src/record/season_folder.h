#pragma once
// The league folder as a run without a screen is given it: its data files, read once in season order,
// and its season record behind the one handle (record/season_record.h), opened for reading or writing
// as the run's entry says. Both are read when the run first asks for them, so that a run that refuses
// its operands first has touched nothing, and a run that writes a week file before it reads the weeks
// (the roster import) reads the folder as it then stands.
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/season_database.h"
#include "record/season_record.h"
#include "record/week_files.h"

namespace veltro {

class SeasonFolder {
public:
    SeasonFolder(std::filesystem::path folder, RecordAccess access)
        : folder_(std::move(folder)), access_(access) {}

    const std::filesystem::path& path() const { return folder_; }
    RecordAccess access() const { return access_; }

    // The folder's data files, listed and read on the first call.
    const WeekFiles& weekFiles() const;

    // The season record, opened (checked, and migrated when the run writes) on the first call that
    // finds it; none while the folder has none. A record that cannot be opened throws its failure (a
    // DeviceFailure; LaterRecordVersion for a later version's) on every call.
    SeasonDatabase* record() const;

private:
    std::filesystem::path folder_;
    RecordAccess access_;
    mutable std::optional<WeekFiles> weeks_;
    mutable std::unique_ptr<SeasonDatabase> record_;
    mutable std::exception_ptr recordFailure_;
};

}  // namespace veltro
