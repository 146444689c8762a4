#pragma once
// A folder store whose disk fills up part-way through a save, or whose flush fails, so that the real
// save code meets the failure where a real disk would put it; and whose clock can be set.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/files.h"

namespace veltro::test {

class FailingFolderStore : public FolderStore {
public:
    using FolderStore::FolderStore;
    // Bytes a save may still write before the disk is full; then writes fail with writeErrno.
    std::size_t room = std::numeric_limits<std::size_t>::max();
    int writeErrno = ENOSPC;
    // Non-zero: flushing the written file fails with this errno.
    int syncErrno = 0;
    std::size_t written = 0;
    // Set: the local time that backups are named after.
    std::optional<std::tm> now;

protected:
    std::tm localTimeNow() override { return now ? *now : FolderStore::localTimeNow(); }
    long writeSome(int fd, const char* data, std::size_t size) override {
        if (room == 0) {
            errno = writeErrno;
            return -1;
        }
        const std::size_t n = std::min(size, room);
        const long done = FolderStore::writeSome(fd, data, n);
        if (done > 0) {
            room -= static_cast<std::size_t>(done);
            written += static_cast<std::size_t>(done);
        }
        return done;
    }
    int syncFile(int fd) override {
        if (syncErrno != 0) {
            errno = syncErrno;
            return -1;
        }
        return FolderStore::syncFile(fd);
    }
};

}  // namespace veltro::test
