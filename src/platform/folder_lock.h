#pragma once
// One program per league folder: an advisory lock (flock) on a file in the folder, held for as long as
// the program runs. The system drops it however the program ends, so a crash leaves no stale lock.
#include <filesystem>
#include <string>
#include <string_view>

namespace veltro {

// The lock file in the league folder; it stays there between runs and holds nothing.
inline constexpr std::string_view lockFileName = ".veltro5.lock";

class FolderLock {
public:
    // Takes the folder's lock, without waiting for it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another program holds the folder's lock.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Why the lock file could not be opened, in plain words; empty when it could.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string problem_;
};

}  // namespace veltro
