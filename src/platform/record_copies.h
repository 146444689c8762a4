#pragma once
// The season record's copies in backups/: which there are, whether one was made today, and the
// oldest removed so that only the newest few are kept.
#include <filesystem>
#include <string_view>
#include <vector>

namespace veltro {

// The regular files in `folder` whose names begin with `prefix`, oldest modification first.
std::vector<std::filesystem::path> copiesIn(const std::filesystem::path& folder, std::string_view prefix);

// Whether `file` was last modified on today's date, in local time.
bool modifiedToday(const std::filesystem::path& file);

// Removes all but the `kept` newest of `copies` (oldest first, as copiesIn gives them); a copy that
// cannot be removed is left for the next time.
void keepNewest(const std::vector<std::filesystem::path>& copies, std::size_t kept);

}  // namespace veltro
