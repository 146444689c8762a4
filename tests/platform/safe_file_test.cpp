// The one safe file writer that saves, backups, PDFs and exports share: a failure at any step leaves no file,
// the temporary never goes through a name that is already there, and a name that is taken is refused
// rather than replaced.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

std::string numbered(int attempt) {
    return ".test-" + std::to_string(attempt) + ".tmp";
}

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "veltro-safe-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    fs::path folder;
};

// System calls that fail at a chosen step, as a full disk or a failing flush would.
struct FailingCalls : FileWriteCalls {
    enum class At { nothing, write, noRoom, flush } at = At::nothing;
    long writeSome(int fd, const char* data, std::size_t size) override {
        if (at == At::write) {
            errno = EIO;
            return -1;
        }
        if (at == At::noRoom) return 0;
        // Part of the bytes at a time, as a disk nearly full takes them.
        return FileWriteCalls::writeSome(fd, data, std::min<std::size_t>(size, 3));
    }
    int syncFile(int fd) override {
        if (at == At::flush) {
            errno = EIO;
            return -1;
        }
        return FileWriteCalls::syncFile(fd);
    }
};

TEST_F(SafeFile, EachFailedStepLeavesNoFileAndSaysWhichStepItWas) {
    struct Case {
        FailingCalls::At at;
        SafeWriteFailure::Step step;
        int error;
    };
    const Case cases[] = {
        {FailingCalls::At::write, SafeWriteFailure::Step::write, EIO},
        {FailingCalls::At::noRoom, SafeWriteFailure::Step::noRoom, ENOSPC},
        {FailingCalls::At::flush, SafeWriteFailure::Step::flush, EIO},
    };
    for (const Case& c : cases) {
        FailingCalls calls;
        calls.at = c.at;
        try {
            writeTemporaryFile(folder, numbered, "the whole of it", nullptr, &calls);
            ADD_FAILURE() << "the write did not fail at step " << static_cast<int>(c.step);
        } catch (const SafeWriteFailure& f) {
            EXPECT_EQ(f.step, c.step);
            EXPECT_EQ(f.error, c.error);
        }
        EXPECT_TRUE(names().empty()) << "a temporary file was left behind";
    }
}

TEST_F(SafeFile, AWrittenFileIsWholeUnderItsNameAndAnUnnamedOneIsRemoved) {
    FailingCalls calls;
    {
        TemporaryFile kept = writeTemporaryFile(folder, numbered, "the whole of it", nullptr, &calls);
        EXPECT_EQ(kept.placeWithoutReplacing(folder / "kept.txt"), 0);
        TemporaryFile dropped = writeTemporaryFile(folder, numbered, "dropped", nullptr, &calls);
        EXPECT_TRUE(fs::exists(dropped.path()));
    }
    EXPECT_EQ(names(), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(test::bytesOfFile(folder / "kept.txt"), "the whole of it");
}

// The temporary names already there (a file, a link to a file elsewhere) are passed over, never
// written through; a taken final name is refused and both files stay as they were.
TEST_F(SafeFile, NothingThereIsWrittenThroughOrReplaced) {
    const fs::path elsewhere = folder / "elsewhere.txt";
    put("elsewhere.txt", "someone else's");
    put(numbered(0), "left by another");
    fs::create_symlink(elsewhere, folder / numbered(1));
    put("taken.txt", "the first");

    TemporaryFile file = writeTemporaryFile(folder, numbered, "the second");
    EXPECT_EQ(file.path(), folder / numbered(2));
    EXPECT_EQ(file.placeWithoutReplacing(folder / "taken.txt"), EEXIST);
    EXPECT_EQ(renameWithoutReplacing(folder / numbered(0), folder / "taken.txt"), EEXIST);
    EXPECT_EQ(test::bytesOfFile(folder / "taken.txt"), "the first");
    EXPECT_EQ(test::bytesOfFile(elsewhere), "someone else's");
    EXPECT_EQ(test::bytesOfFile(folder / numbered(0)), "left by another");
    EXPECT_EQ(test::bytesOfFile(file.path()), "the second") << "still there to be named otherwise";
    EXPECT_EQ(file.replace(folder / "taken.txt"), 0);
    EXPECT_EQ(test::bytesOfFile(folder / "taken.txt"), "the second");
}

// Whether another run could take the file's lock now, as the clearing of killed runs' files tries.
bool lockFree(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// A held temporary stays locked from its first byte until it has its name, and a dropped one goes
// with its lock; the names it makes are the ones recognised as a killed run's.
TEST_F(SafeFile, AHeldFileIsLockedUntilItHasItsName) {
    const auto exportName = [](int attempt) { return temporaryName(exportTemporaryPrefix, attempt); };
    {
        TemporaryFile held = writeHeldTemporaryFile(folder, exportName, "the table");
        EXPECT_TRUE(isTemporaryName(held.path().filename().string(), exportTemporaryPrefix));
        EXPECT_FALSE(isTemporaryName(held.path().filename().string(), saveTemporaryPrefix));
        EXPECT_FALSE(lockFree(held.path()));
        EXPECT_EQ(held.replace(folder / "week 18.csv"), 0);
        EXPECT_TRUE(lockFree(folder / "week 18.csv"));
        TemporaryFile dropped = writeHeldTemporaryFile(folder, exportName, "dropped");
        EXPECT_FALSE(lockFree(dropped.path()));
    }
    EXPECT_EQ(names(), std::vector<std::string>{"week 18.csv"});
    EXPECT_EQ(test::bytesOfFile(folder / "week 18.csv"), "the table");
}

}  // namespace
}  // namespace veltro
