/*
 * Holds several FolderLocks at once in one process, on a scratch folder made afresh for the test.
 * While the first lives, a second on the same folder reports heldElsewhere(), yet one on a
 * subfolder does not; once the first goes out of scope the folder can be locked again. A lock file
 * that cannot be opened is told through problem() and not as another holder.
 */
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace veltro {
namespace {

namespace fs = std::filesystem;

class FolderLocks : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "veltro-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// flock locks belong to each opening of the file, so two locks in one process meet as two programs do.
TEST_F(FolderLocks, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    {
        const FolderLock first(folder);
        EXPECT_FALSE(first.heldElsewhere());
        EXPECT_EQ(first.problem(), "");
        EXPECT_TRUE(fs::is_regular_file(folder / ".veltro5.lock"));

        const FolderLock second(folder);
        EXPECT_TRUE(second.heldElsewhere());

        fs::create_directory(folder / "other");
        EXPECT_FALSE(FolderLock(folder / "other").heldElsewhere()) << "each folder has its own lock";
    }
    const FolderLock again(folder);
    EXPECT_FALSE(again.heldElsewhere()) << "released when its holder ended";
}

TEST_F(FolderLocks, ALockFileThatCannotBeOpenedIsAProblem) {
    // A folder under the lock file's name stops a run as root too, which cleared permission bits
    // would not.
    fs::create_directory(folder / ".veltro5.lock");
    const FolderLock lock(folder);
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_NE(lock.problem().find(".veltro5.lock"), std::string::npos) << lock.problem();
}

}  // namespace
}  // namespace veltro
