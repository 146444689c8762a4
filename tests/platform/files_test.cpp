#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device_failure.h"
#include "platform/signals.h"
#include "support/failing_store.h"
#include "support/file_bytes.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "veltro-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // A file dated `age` seconds before a fixed moment.
    void put(const std::string& name, const std::string& bytes, int age = 0) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        fs::last_write_time(folder / name, base - std::chrono::seconds(age));
    }
    std::string bytesOf(const std::string& name) const { return test::bytesOfFile(folder / name); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    int failureOf(const std::function<void()>& op) {
        try {
            op();
        } catch (const DeviceFailure& f) {
            return f.number;
        }
        return 0;
    }

    fs::path folder;
    fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(Files, TheListingHoldsRegularLgdFilesOfAnyCaseOldestFirst) {
    put("b.LGD", "b", 100);
    put("a.lgd", "a", 100);  // same time as b.LGD: by name
    put("c.LgD", "c", 300);
    put("newest.lgd", "n", 0);
    put("d.lgdx", "x", 500);
    put("e.txt", "x", 500);
    put("lgd", "x", 500);
    put(".hidden.lgd", "x", 500);
    fs::create_directory(folder / "dir.lgd");
    fs::create_symlink("a.lgd", folder / "link.lgd");      // a regular file through the link
    fs::create_symlink("nowhere", folder / "broken.lgd");  // leads nowhere: not there
    FolderStore store(folder);
    EXPECT_EQ(store.listDataFiles(),
              (std::vector<std::string>{"c.LgD", "a.lgd", "b.LGD", "link.lgd", "newest.lgd"}));
}

TEST_F(Files, AFolderThatIsNotThereFailsAsNotFound) {
    FolderStore store(folder / "missing");
    EXPECT_EQ(failureOf([&] { store.listDataFiles(); }), 53);
    EXPECT_EQ(failureOf([&] { store.readFile("JAN05.LGD"); }), 53);
    try {
        FolderStore(folder / "missing" / ".").listDataFiles();
        ADD_FAILURE() << "a missing folder was listed";
    } catch (const DeviceFailure& f) {
        EXPECT_EQ(f.reason, "No such file or directory: " + (folder / "missing").string());
    }
}

TEST_F(Files, AFileIsReadAndSavedByteForByte) {
    const std::string bytes = std::string("A\x81\x94\r\n\0z\n", 8) + std::string(40000, 'x');
    FolderStore store(folder);
    store.saveFile("JAN05.LGD", bytes);
    EXPECT_EQ(bytesOf("JAN05.LGD"), bytes);
    EXPECT_EQ(store.readFile("JAN05.LGD"), bytes);
    store.saveFile("JAN05.LGD", "second");
    EXPECT_EQ(store.readFile("JAN05.LGD"), "second") << "a save replaces the file of that name";
    EXPECT_EQ(names(), std::vector<std::string>{"JAN05.LGD"}) << "no temporary file is left";

    struct stat st {};
    ASSERT_EQ(::stat((folder / "JAN05.LGD").c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "a saved file is as readable as any file the user makes";
}

// Only what a DOS name could hold: a byte above 127 is no character of its own in a UTF-8 file system,
// and a second dot (a day typed as "..") makes no DOS name either.
TEST_F(Files, NamesThatDosRefusedAreBadFileNames) {
    FolderStore store(folder);
    for (const char* name :
         {"[AN05.LGD", "J\\N05.LGD", "JA]05.LGD", "JAN/5.LGD", "JAN*5.LGD", "JAN?5.LGD", "JA|05.LGD",
          "JA\x01"
          "05.LGD",
          "JAN\x82"
          "9.LGD",
          "JAN..LGD", "JAN.5.LGD", "JA 05.LGD", ".LGD", "JAN05.", ""}) {
        EXPECT_EQ(failureOf([&] { store.saveFile(name, "x"); }), 64) << name;
    }
    EXPECT_TRUE(names().empty());
    for (const char* name : {"Jan05.LGD", "^_`05.LGD", "JAN-5.LGD", "{}~!#$%&.'()", "START.LGD", "JAN05"}) {
        EXPECT_FALSE(isRefusedFileName(name)) << name;
    }
}

// The disk fills up, the flush fails, or the name is taken by a folder: each time the older file of
// that name keeps its bytes and nothing else is left in the folder.
TEST_F(Files, AFailedSaveLeavesTheOlderFileAndNothingElse) {
    struct Case {
        const char* what;
        std::size_t room;
        int writeErrno;
        int syncErrno;
        int failure;
    };
    const Case cases[] = {
        {"full part-way", 1000, ENOSPC, 0, 61},
        {"full at once", 0, ENOSPC, 0, 61},
        {"over quota", 1000, EDQUOT, 0, 61},
        {"media error while writing", 10, EIO, 0, 72},
        {"flush fails", std::numeric_limits<std::size_t>::max(), ENOSPC, EIO, 72},
    };
    const std::string older = "older file\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("JAN05.LGD", older);
        test::FailingFolderStore store(folder);
        store.room = c.room;
        store.writeErrno = c.writeErrno;
        store.syncErrno = c.syncErrno;
        EXPECT_EQ(failureOf([&] { store.saveFile("JAN05.LGD", std::string(5000, 'n')); }), c.failure);
        EXPECT_EQ(store.written, std::min<std::size_t>(c.room, 5000));
        EXPECT_EQ(bytesOf("JAN05.LGD"), older);
        EXPECT_EQ(names(), std::vector<std::string>{"JAN05.LGD"});
        EXPECT_EQ(failureOf([&] { store.saveFile("FEB01.LGD", "new"); }), c.failure);
        EXPECT_EQ(names(), std::vector<std::string>{"JAN05.LGD"}) << "a failed new file is not left either";
    }

    fs::create_directory(folder / "MAR01.LGD");
    fs::create_directory(folder / "MAR01.LGD" / "inside");
    FolderStore store(folder);
    EXPECT_NE(failureOf([&] { store.saveFile("MAR01.LGD", "x"); }), 0);
    EXPECT_TRUE(fs::is_directory(folder / "MAR01.LGD" / "inside"));
    EXPECT_EQ(names(), (std::vector<std::string>{"JAN05.LGD", "MAR01.LGD"}));
}

// Something put in a data file's place that is not a regular file is refused at once (75), naming the
// file. A FIFO would make a plain open wait for a writer for good: a writer turns up here after a while,
// so that an open that waits fails the test instead of hanging it.
TEST_F(Files, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((folder / "FIFO.LGD").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", folder / "DEVICE.LGD");
    fs::create_directory(folder / "FOLDER.LGD");

    std::atomic<bool> done{false};
    std::thread lateWriter([&] {
        for (int i = 0; i < 200 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (i < 50) continue;
            const int fd = ::open((folder / "FIFO.LGD").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);  // a reader is waiting: let it go
        }
    });
    FolderStore store(folder);
    for (const std::string name : {"FIFO.LGD", "DEVICE.LGD", "FOLDER.LGD"}) {
        try {
            store.readFile(name);
            ADD_FAILURE() << name << " was read";
        } catch (const DeviceFailure& f) {
            EXPECT_EQ(f.number, 75) << name;
            EXPECT_EQ(f.reason, "Not a regular file: " + name);
        }
    }
    done = true;
    lateWriter.join();
}

// The reason shown to the secretary is the system's own, with the name of the file being saved (not
// of the temporary file the save writes first).
TEST_F(Files, AFailureCarriesTheSystemsReasonAndTheFilesName) {
    test::FailingFolderStore store(folder);
    store.room = 10;
    store.writeErrno = EACCES;
    try {
        store.saveFile("START.LGD", std::string(100, 'x'));
        ADD_FAILURE() << "the save did not fail";
    } catch (const DeviceFailure& f) {
        EXPECT_EQ(f.number, 70);
        EXPECT_EQ(f.reason, "Permission denied: START.LGD");
    }
}

// SIGINT arrives while a save is writing: the save is finished (no temporary file left), and then the
// program is ended; a signal that is already there ends it before the next file operation begins.
TEST_F(Files, AnEndingSignalLetsTheSaveUnderWayFinishFirst) {
    struct InterruptedStore : FolderStore {
        using FolderStore::FolderStore;
        long writeSome(int fd, const char* data, std::size_t size) override {
            if (!raised) {
                raised = true;
                ::raise(SIGINT);
            }
            return FolderStore::writeSome(fd, data, std::min<std::size_t>(size, 100));
        }
        bool raised = false;
    };
    EndingSignals signals;
    InterruptedStore store(folder);
    const std::string bytes(5000, 'w');
    try {
        store.saveFile("JAN05.LGD", bytes);
        ADD_FAILURE() << "the program was not ended";
    } catch (const TerminalSignalled& s) {
        EXPECT_EQ(s.signal, SIGINT);
    }
    EXPECT_TRUE(store.raised);
    EXPECT_EQ(bytesOf("JAN05.LGD"), bytes);
    EXPECT_EQ(names(), std::vector<std::string>{"JAN05.LGD"});
    EXPECT_THROW(store.readFile("JAN05.LGD"), TerminalSignalled);
}

// 2027-01-12 21:04, local time.
std::tm backupMoment() {
    std::tm t{};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 12;
    t.tm_hour = 21;
    t.tm_min = 4;
    return t;
}

TEST_F(Files, ABackupKeepsTheOldFileUnderANameThatIsNeverReused) {
    const std::string first = std::string("first\r\n\0\x81", 10) + std::string(30000, 'f');
    put("JAN05.LGD", first, 3600);
    test::FailingFolderStore store(folder);
    store.now = backupMoment();
    EXPECT_EQ(store.backUpFile("JAN05.LGD"), "JAN05.LGD.2027-01-12T2104");
    store.saveFile("JAN05.LGD", "second");
    EXPECT_EQ(store.backUpFile("JAN05.LGD"), "JAN05.LGD.2027-01-12T2104-2") << "the same minute";
    store.saveFile("JAN05.LGD", "third");
    store.now->tm_min = 5;
    EXPECT_EQ(store.backUpFile("JAN05.LGD"), "JAN05.LGD.2027-01-12T2105");

    EXPECT_EQ(bytesOf("backups/JAN05.LGD.2027-01-12T2104"), first);
    EXPECT_EQ(bytesOf("backups/JAN05.LGD.2027-01-12T2104-2"), "second");
    EXPECT_EQ(bytesOf("backups/JAN05.LGD.2027-01-12T2105"), "third");
    EXPECT_EQ(bytesOf("JAN05.LGD"), "third") << "a backup leaves its file as it was";
    EXPECT_EQ(fs::last_write_time(folder / "backups/JAN05.LGD.2027-01-12T2104"), base - std::chrono::hours(1))
        << "a backup keeps the modification time of its file";
    EXPECT_EQ(names(), (std::vector<std::string>{"JAN05.LGD", "backups"}));
    EXPECT_EQ(store.listDataFiles(), std::vector<std::string>{"JAN05.LGD"}) << "backups are never listed";

    // No file of that name: nothing to keep, and no backups folder is made for it.
    fs::remove_all(folder / "backups");
    EXPECT_EQ(store.backUpFile("FEB02.LGD"), "");
    EXPECT_EQ(names(), std::vector<std::string>{"JAN05.LGD"});
    EXPECT_EQ(failureOf([&] { store.backUpFile("J[N05.LGD"); }), 64);
}

// A backup that cannot be written fails like a save: the file stays, no part of a copy is left, and a
// backups folder made for it goes again while one that holds earlier backups stays.
TEST_F(Files, AFailedBackupLeavesNothingBehind) {
    const std::string older = std::string(5000, 'o');
    put("JAN05.LGD", older);
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "with earlier backups" : "first backup");
        if (earlier) {
            fs::create_directory(folder / "backups");
            put("backups/DEC29.LGD.2026-12-29T2100", "kept");
        }
        test::FailingFolderStore store(folder);
        store.room = 1000;
        EXPECT_EQ(failureOf([&] { store.backUpFile("JAN05.LGD"); }), 61);
        EXPECT_EQ(store.written, 1000u);
        EXPECT_EQ(bytesOf("JAN05.LGD"), older);
        if (earlier) {
            EXPECT_EQ(names(), (std::vector<std::string>{"JAN05.LGD", "backups"}));
            EXPECT_EQ(std::distance(fs::directory_iterator(folder / "backups"), fs::directory_iterator()), 1);
        } else {
            EXPECT_EQ(names(), std::vector<std::string>{"JAN05.LGD"});
        }
    }

    // A file standing where the backups folder belongs.
    fs::remove_all(folder / "backups");
    put("backups", "not a folder");
    FolderStore store(folder);
    EXPECT_NE(failureOf([&] { store.backUpFile("JAN05.LGD"); }), 0);
    EXPECT_EQ(bytesOf("backups"), "not a folder");
    EXPECT_EQ(bytesOf("JAN05.LGD"), older);
}

}  // namespace
}  // namespace veltro
