// Where an export may write: a new file or a regular one it replaces, under any name the file system
// takes; never a device, a named pipe or a folder in its place, and never through a symbolic link.
// /dev/null is tried for real, as root, in a private mount namespace whose /dev is a tmpfs of its
// own, so that a fault would replace only that copy of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;
namespace fs = std::filesystem;

const fs::path sampleWeek = fs::path(VELTRO_EXAMPLES_DIR) / "SEP18.LGD";

std::string exportedCsv() {
    const test::ProgramRun run = test::runVeltro({"--export=csv", sampleWeek.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.out;
}

TEST(ExportPaths, ANameWithBlanksAndDotsIsWrittenAndARegularFileReplaced) {
    Scenario folder;
    const std::string csv = exportedCsv();
    for (const std::string name : {"week 18.csv", "week.18.final.csv"}) {
        SCOPED_TRACE(name);
        const fs::path out = folder.folder() / name;
        const test::ProgramRun run = test::runVeltro({"--export=csv", sampleWeek.string(), out.string()});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, out.string() + " written\n");
        EXPECT_EQ(folder.fileBytes(name), csv);
    }
    folder.writeFile("last week.csv", "last week's table");
    EXPECT_EQ(
        test::runVeltro({"--export=csv", sampleWeek.string(), (folder.folder() / "last week.csv").string()})
            .exitStatus,
        0);
    EXPECT_EQ(folder.fileBytes("last week.csv"), csv);
    EXPECT_EQ(folder.folderNames(),
              (std::vector<std::string>{"last week.csv", "week 18.csv", "week.18.final.csv"}));
}

TEST(ExportPaths, ALinkAPipeOrAFolderIsRefusedNamingItAndLeftAsItWas) {
    Scenario folder;
    folder.writeFile("standings.csv", "the file the link names");
    const fs::path dir = folder.folder();
    fs::create_symlink(dir / "standings.csv", dir / "link.csv");
    ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.csv");
    struct Case {
        std::string name;
        std::string what;
        fs::file_type stays;
    };
    const std::vector<Case> cases = {
        {"link.csv", "a symbolic link, not followed (only a regular file is replaced)",
         fs::file_type::symlink},
        {"pipe.csv", "a named pipe, not a regular file (only a regular file is replaced)",
         fs::file_type::fifo},
        {"folder.csv", "a folder, not a regular file (only a regular file is replaced)",
         fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / c.name;
        const test::ProgramRun run = test::runVeltro({"--export=csv", sampleWeek.string(), out.string()});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "veltro5: " + out.string() + ": " + c.what + "; nothing exported\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(fs::symlink_status(out).type(), c.stays);
    }
    EXPECT_EQ(folder.fileBytes("standings.csv"), "the file the link names");
    EXPECT_EQ(folder.folderNames(),
              (std::vector<std::string>{"folder.csv", "link.csv", "pipe.csv", "standings.csv"}))
        << "no temporary file is left";
}

// Empty when this machine lets a test make a private mount namespace; otherwise why not.
std::string noPrivateMounts() {
    if (::geteuid() != 0) return "the test needs root, to mount a /dev of its own";
    if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0) {
        return "unshare -m is not allowed here (no right to make a mount namespace)";
    }
    return {};
}

TEST(ExportPaths, DevNullAndALinkToItAreRefusedAsRoot) {
    if (const std::string why = noPrivateMounts(); !why.empty()) GTEST_SKIP() << why;
    Scenario folder;
    const fs::path dir = folder.folder();
    // Inside the namespace: /dev is a fresh tmpfs holding only a real null device; the program is
    // asked to write to it and to a link that leads to it, and what /dev holds afterwards is noted.
    const std::string script =
        "mount -t tmpfs -o mode=755 tmpfs /dev || exit 90\n"
        "mknod -m 666 /dev/null c 1 3 || exit 91\n"
        "ln -s /dev/null \"$2/null-link.csv\"\n"
        "\"$1\" --export=csv \"$3\" /dev/null >\"$2/null.out\" 2>\"$2/null.err\"; echo $? "
        ">\"$2/null.status\"\n"
        "\"$1\" --export=csv \"$3\" \"$2/null-link.csv\" >\"$2/link.out\" 2>\"$2/link.err\"; echo $? "
        ">\"$2/link.status\"\n"
        "stat -c %F /dev/null >\"$2/null.kind\"\n"
        "ls -A /dev >\"$2/dev.names\"\n";
    folder.writeFile("script.sh", script);
    const std::string command = "unshare -m --propagation private sh " + (dir / "script.sh").string() + " '" +
                                test::programPath() + "' '" + dir.string() + "' '" + sampleWeek.string() +
                                "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_EQ(folder.fileBytes("null.status"), "1\n");
    EXPECT_EQ(folder.fileBytes("null.err"),
              "veltro5: /dev/null: a device, not a regular file (only a regular file is replaced); nothing "
              "exported\n");
    EXPECT_EQ(folder.fileBytes("link.status"), "1\n");
    EXPECT_EQ(folder.fileBytes("link.err"), "veltro5: " + (dir / "null-link.csv").string() +
                                                ": a symbolic link, not followed (only a regular file is "
                                                "replaced); nothing exported\n");
    EXPECT_EQ(folder.fileBytes("null.out") + folder.fileBytes("link.out"), "");
    EXPECT_EQ(folder.fileBytes("null.kind"), "character special file\n");
    EXPECT_EQ(folder.fileBytes("dev.names"), "null\n") << "no temporary file was left beside it";
    EXPECT_EQ(fs::symlink_status(dir / "null-link.csv").type(), fs::file_type::symlink);
}

}  // namespace
}  // namespace veltro
