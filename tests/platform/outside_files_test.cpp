// Files beyond the league's data files: an export's OUT, which replaces only a regular file; a roster
// read only while it is small; what killed runs left, cleared by name and by nothing else; and the
// linked backups/ and printouts/ folders, followed only when they are the user's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/league_folder.h"
#include "support/file_bytes.h"
#include "support/other_user.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

// Each test works in its own scratch folder, which SetUp makes and TearDown deletes. A test lays
// files, links, pipes or locks there, calls one platform function and compares what is left,
// usually through names() and bytesOfFile. A refusal arrives either as a DeviceFailure, which
// reasonOf turns into text, or as a returned string or field compared directly. HeldLock plays a
// second run that is still writing. Cases that need rights the user lacks are skipped with a
// printed reason, so a pass does not prove that each case ran.
class OutsideFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "veltro-outside-XXXXXX").string();
        // mkdtemp rewrites the X's inside tmpl itself, so folder may be set only after the call. A
        // failed ASSERT here keeps the test body from running without a folder.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // remove_all deletes links but not what they lead to, so a test that puts something beside
        // this folder has to remove it itself. The error_code form keeps a failed clean-up from
        // throwing.
        fs::remove_all(folder, ec);
    }
    void put(const fs::path& file, const std::string& bytes) const {
        fs::create_directories(file.parent_path());
        // An existing file is truncated, and the unnamed stream closes at the end of this
        // statement, so the bytes can be read as soon as put returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Every name under the folder, "backups/x" for those in a folder of it, links not followed.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // The iterator lists folders as entries of their own, so an expected list must hold
        // "backups" as well as "backups/x".
        for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
             ++it)
            out.push_back(it->path().lexically_relative(folder).string());
        // Directory order is unspecified; the sort is by bytes, and expected lists have to be in
        // that same order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The failure's reason, or "" when the call went through.
    static std::string reasonOf(const std::function<void()>& op) {
        try {
            op();
        } catch (const DeviceFailure& f) {
            // The fallback to what() keeps a failure with an empty reason from looking like a call
            // that went through. Exceptions of other types are not caught and fail the test.
            return f.reason.empty() ? f.what() : f.reason;
        }
        return {};
    }

    fs::path folder;
};

// Held as a run that is still writing holds its temporary file.
class HeldLock {
public:
    // flock belongs to the open file, not to the process, so this descriptor conflicts with a lock
    // tried through another open in the same test. That is what lets one process play both runs.
    explicit HeldLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        // LOCK_NB makes a lock already taken show as locked() == false instead of hanging the
        // test. A constructor cannot ASSERT for its test, so callers check locked() before relying
        // on the lock.
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() {
        // Closing the only descriptor also releases the lock, so the object must live until the
        // last check that depends on it.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

TEST_F(OutsideFiles, ANewFileOrARegularOneIsWrittenWhateverItsName) {
    const std::vector<std::string> wanted = {"week 18.csv", "week.18.final.csv",
                                             "Zo\xC3\xAB's standings.html", "-.csv"};
    for (const std::string& name : wanted) writeOutsideFile(folder / name, "new " + name);
    // The old content is longer than "new", so writing over it without cutting the file would
    // leave a tail that the last check catches.
    put(folder / "old week.csv", "older bytes, longer than the new ones");
    writeOutsideFile(folder / "old week.csv", "new");

    std::vector<std::string> expected = wanted;
    expected.push_back("old week.csv");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected) << "no temporary file is left";
    for (const std::string& name : wanted) EXPECT_EQ(test::bytesOfFile(folder / name), "new " + name);
    EXPECT_EQ(test::bytesOfFile(folder / "old week.csv"), "new");
}

TEST_F(OutsideFiles, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    put(folder / "kept.csv", "the file a link names");
    struct Case {
        const char* what;
        std::string name;
        std::function<bool(const fs::path&)> make;
        std::string reason;  // after the name and " is "
        fs::file_type stays;
    };
    const std::vector<Case> cases = {
        {"a link to a file", "link.csv",
         [&](const fs::path& p) { return ::symlink((folder / "kept.csv").c_str(), p.c_str()) == 0; },
         "a symbolic link, not followed (only a regular file is replaced)", fs::file_type::symlink},
        {"a link to nowhere", "dangling.csv",
         [&](const fs::path& p) { return ::symlink((folder / "none.csv").c_str(), p.c_str()) == 0; },
         "a symbolic link, not followed", fs::file_type::symlink},
        {"a named pipe without a reader", "pipe.csv",
         [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
         "a named pipe, not a regular file (only a regular file is replaced)", fs::file_type::fifo},
        {"a folder", "folder.csv", [](const fs::path& p) { return fs::create_directory(p); },
         "a folder, not a regular file", fs::file_type::directory},
        {"a device", "null.csv",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "a device, not a regular file", fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = folder / c.name;
        // Making a device node usually needs privileges, so a case that cannot be set up is
        // reported and passed over rather than failed.
        if (!c.make(target)) {
            std::cout << "[ SKIPPED  ] " << c.what << ": cannot be made here (" << std::strerror(errno)
                      << ")\n";
            continue;
        }
        const std::string reason = reasonOf([&] { writeOutsideFile(target, "table"); });
        // rfind with position 0 matches only at the start, so the table may give just the
        // beginning of a reason. A write that went through gives "", which does not match and
        // fails here.
        EXPECT_EQ(reason.rfind(target.string() + " is " + c.reason, 0), 0U) << reason;
        // symlink_status looks at the link itself; status would report the type of its target.
        EXPECT_EQ(fs::symlink_status(target).type(), c.stays);
    }
    EXPECT_EQ(test::bytesOfFile(folder / "kept.csv"), "the file a link names");
    // Writing through the dangling link would have created none.csv.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "none.csv")));
    for (const std::string& name : names()) EXPECT_EQ(name.find(".veltro"), std::string::npos) << name;
}

TEST_F(OutsideFiles, AnExportsTemporaryLeftByAKilledRunGoesUnlessARunStillHoldsIt) {
    put(folder / ".veltro-export-999999-0.tmp", "killed half-way");
    put(folder / ".veltro-export-999998-0.tmp", "still being written");
    put(folder / ".veltro-save-999997-0.tmp", "a save's: not an export's to clear");
    put(folder / ".veltro-export-notes.tmp", "not a name the program gives");
    const HeldLock writer(folder / ".veltro-export-999998-0.tmp");
    ASSERT_TRUE(writer.locked());

    // The export does the clearing itself, in the folder it writes to; no separate call is made
    // here.
    writeOutsideFile(folder / "week.csv", "table");
    EXPECT_EQ(names(), (std::vector<std::string>{".veltro-export-999998-0.tmp", ".veltro-export-notes.tmp",
                                                 ".veltro-save-999997-0.tmp", "week.csv"}));
}

TEST_F(OutsideFiles, OnlyTheTemporariesTheProgramNamesAreClearedAtStart) {
    // Place counts as well as name: the same pattern can be listed here under one folder and in
    // kept under another. The folders backups/ and printouts/ come into being through put.
    const std::vector<std::string> left = {
        ".veltro-save-4242-0.tmp",
        "backups/.veltro-save-4242-3.tmp",
        "backups/.veltro-copy-4242-0.tmp",          // the season record's copy
        "backups/.veltro-copy-4242-0.tmp-journal",  // and SQLite's journal beside it
        "backups/.veltro-copy-4242-0.tmp-wal",      // or its write-ahead log, the copy taking the
        "backups/.veltro-copy-4242-0.tmp-shm",      // record's WAL mode with its pages
        ".veltro-export-4243-12.tmp",
        "printouts/.printout-Ab12Xz",
    };
    // Near misses, each off in one respect: a missing or non-numeric process part, other letter
    // case, an added ending, five characters after ".printout-" instead of six, or the wrong
    // folder.
    const std::vector<std::string> kept = {
        "START.LGD",
        "notes.tmp",
        ".veltro5.lock",
        ".veltro-save-4242-0.tmp.lgd",
        ".veltro-save--0.tmp",
        ".veltro-save-4242-0.TMP",
        ".veltro-save-x-0.tmp",
        ".printout-Ab12Xz",  // a PDF's name outside printouts/
        "backups/JAN05.LGD.2027-01-12T2104",
        "backups/.veltro-export-4243-1.tmp",  // exports are never written in backups/
        ".veltro-copy-4242-0.tmp",            // the record's copies go in backups/ alone
        ".veltro-copy-4242-0.tmp-journal",
        "backups/.veltro-copy-notes-journal",
        "backups/season.sqlite.2027-01-12T2104-journal",
        "backups/season.sqlite.2027-01-12T2104-wal",
        "printouts/2027-01-05 standing sheet.pdf",
        "printouts/.printout-Ab12X",
        "printouts/.printout-Ab12Xz.pdf",
        "printouts/.veltro-save-4242-0.tmp",
        ".veltro-export-4244-0.tmp",  // held by a run still writing it
    };
    for (const std::string& name : left) put(folder / name, "part of a file");
    for (const std::string& name : kept) put(folder / name, "keep me");
    // This file lies beside the scratch folder, out of TearDown's reach, so the test removes it at
    // the end.
    put(folder.parent_path() / (folder.filename().string() + "-outside"), "outside the league folder");
    const fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
    // Named as a temporary but none of the program's files: a pipe, a folder and a link.
    ASSERT_EQ(::mkfifo((folder / ".veltro-save-1-0.tmp").c_str(), 0644), 0);
    fs::create_directory(folder / ".veltro-save-2-0.tmp");
    fs::create_symlink(outside, folder / ".veltro-save-3-0.tmp");
    const HeldLock writer(folder / ".veltro-export-4244-0.tmp");
    ASSERT_TRUE(writer.locked());

    // The result counts the files removed, here the eight in left; the pipe, folder, link and
    // locked export add nothing.
    EXPECT_EQ(removeLeftTemporaries(folder), static_cast<int>(left.size()));
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".veltro-save-1-0.tmp", ".veltro-save-2-0.tmp", ".veltro-save-3-0.tmp",
                                     "backups", "printouts"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(test::bytesOfFile(outside), "outside the league folder");
    fs::remove(outside);
    // writer still holds its lock, so its export is passed over again, and the entries kept before
    // are not counted.
    EXPECT_EQ(removeLeftTemporaries(folder), 0) << "nothing more to clear";
}

TEST_F(OutsideFiles, ALinkedFolderIsFollowedOnlyWhenItAndItsFolderAreTheUsersOwn) {
    const fs::path other = folder / "elsewhere";
    fs::create_directory(other);
    fs::create_directory(folder / "mine");
    // Empty when ownership can be given away, otherwise the reason it cannot, which is printed for
    // the skipped cases.
    const std::string noChown = test::cannotGiveAway(folder);
    const test::OtherUser nobody = test::nobodyUser();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool needsChown;
        std::string problem;  // after the name
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, false, ""},
        {"a real folder", [](const fs::path& p) { fs::create_directory(p); }, false, ""},
        {"a link of mine to a folder of mine",
         [&](const fs::path& p) { fs::create_directory_symlink(folder / "mine", p); }, false, ""},
        {"a link of mine to nowhere",
         [&](const fs::path& p) { fs::create_directory_symlink(folder / "gone", p); }, false, ""},
        {"a link owned by nobody",
         [&](const fs::path& p) {
             fs::create_directory_symlink(folder / "mine", p);
             test::giveTo(p, nobody);
         },
         true, " is a link owned by nobody, not followed"},
        {"a link of mine to nobody's folder",
         [&](const fs::path& p) {
             // This changes the owner of other for the rest of the test, which is harmless because
             // no other case uses that folder.
             test::giveTo(other, nobody);
             fs::create_directory_symlink(other, p);
         },
         true, " leads to a folder owned by nobody, not followed"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsChown && !noChown.empty()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": " << noChown << "\n";
            continue;
        }
        // Each case that runs gets a fresh path, printouts1, printouts2 and so on, so no link has
        // to be removed in between.
        const fs::path at = folder / ("printouts" + std::to_string(++n));
        c.make(at);
        // The message starts with the label passed as second argument, "printouts", and not with
        // the numbered name on disk.
        EXPECT_EQ(linkedFolderProblem(at, "printouts"), c.problem.empty() ? "" : "printouts" + c.problem);
    }
}

TEST_F(OutsideFiles, ALinkedFolderOfAnotherUserIsNotCleared) {
    if (const std::string why = test::cannotGiveAway(folder); !why.empty()) GTEST_SKIP() << why;
    const fs::path other = folder.parent_path() / (folder.filename().string() + "-nobody");
    fs::create_directory(other);
    // The name is one that would be cleared in a printouts/ of the user's own, so only the
    // folder's owner can explain the 0 below.
    put(other / ".printout-Ab12Xz", "another user's file");
    ASSERT_TRUE(test::giveTo(other, test::nobodyUser()));
    fs::create_directory_symlink(other, folder / "printouts");

    EXPECT_EQ(removeLeftTemporaries(folder), 0);
    EXPECT_EQ(test::bytesOfFile(other / ".printout-Ab12Xz"), "another user's file");
    // TearDown would remove only the link, not this folder beside the scratch one.
    fs::remove_all(other);
}

TEST_F(OutsideFiles, AFileIsReadOnlyWhileWithinItsSizeAndLines) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t maxBytes;
        std::size_t maxLines;
        std::string refused;
    };
    // 16383 letters and the CR make 16384 bytes, so a read of that size ends between CR and LF.
    // Counting the two apart would give three lines, over the limit of 2.
    const std::string block(16383, 'x');
    // A line counts once it has begun: "a\nb\nc\n" is three lines, and the single "d" after it
    // starts a fourth. Both limits are inclusive, so four bytes pass with a maximum of 4.
    const std::vector<Case> cases = {
        {"three LF lines of three", "a\nb\nc\n", 100, 3, ""},
        {"a fourth line begun", "a\nb\nc\nd", 100, 3, "the file holds more than 3 lines"},
        {"a last line without its end", "a\nb\nc", 100, 3, ""},
        {"CR LF lines", "a\r\nb\r\nc\r\n", 100, 3, ""},
        {"lone CR lines", "a\rb\rc\rd", 100, 3, "the file holds more than 3 lines"},
        {"blank lines count", "a\n\n\n\n", 100, 3, "the file holds more than 3 lines"},
        {"a CR LF across two reads", block + "\r\n" + "b\r\n", 100000, 2, ""},
        {"the size exactly", "abcd", 4, 10, ""},
        {"a byte over the size", "abcde", 4, 10, "the file holds 5 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(folder / "roster.csv", c.bytes);
        const BoundedRead read = readFileWithin(folder / "roster.csv", c.maxBytes, c.maxLines);
        EXPECT_EQ(read.refused, c.refused);
        // The bytes are compared only for an accepted file; what a refused read leaves in them is
        // not fixed here.
        if (c.refused.empty()) {
            EXPECT_EQ(read.bytes, c.bytes);
        }
    }
    // A file that cannot be opened is a DeviceFailure naming it, unlike one over a limit, which
    // comes back in refused.
    EXPECT_NE(reasonOf([&] { readFileWithin(folder / "missing.csv", 10, 10); }).find("missing.csv"),
              std::string::npos);
    // A plain blocking open of a pipe for reading waits for a writer, and none ever comes here, so
    // such an open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe.csv").c_str(), 0644), 0);
    EXPECT_EQ(reasonOf([&] { readFileWithin(folder / "pipe.csv", 10, 10); }),
              "Not a regular file: " + (folder / "pipe.csv").string())
        << "a pipe without a writer is refused at once";
}

}  // namespace
}  // namespace veltro
