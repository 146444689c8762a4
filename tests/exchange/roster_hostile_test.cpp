// A roster from anywhere: whatever its cells and its name hold, the messages quote them as text; a huge
// file is refused before it is read; a comma in a name is noted once; and Excel's plain "CSV" on
// Windows (Windows-1252) reads as its letters, saying so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/roster_import.h"
#include "league/data_file.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;
namespace fs = std::filesystem;

// Feeds rosters to the import and checks the exit status, the text on standard error and the
// START.LGD that does or does not appear. Most tests go through importRun, which starts the
// program with the two handicap options below; the size test calls importRoster in its own
// process, because it measures how many bytes that process reads. Roster and league share one
// Scenario folder, made afresh for each case of a loop. After a successful import the tests read
// START.LGD back into a League or compare its bytes with those of another import.
const std::vector<std::string> rules = {"--handicap=80", "--handicap-base=200"};

// The extra options follow the handicap rules, and the folder for the league comes last, as the
// program's one plain argument.
test::ProgramRun importRun(const fs::path& roster, const fs::path& folder,
                           std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--import-roster=" + roster.string()};
    args.insert(args.end(), rules.begin(), rules.end());
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(folder.string());
    return test::runVeltro(args);
}

// The first control byte of a message other than its line ends, or "" when there is none.
std::string controlIn(const std::string& message) {
    for (const char c : message) {
        // Where char is signed, a byte such as 0xE2 would be negative and pass for a control
        // character; as unsigned it is 226 and is left alone.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n') || u == 0x7F) return "byte " + std::to_string(u);
    }
    return {};
}

TEST(HostileRoster, CellsAndNamesAreQuotedAsTextAndCut) {
    // The escape sequence takes 5 characters and the expected message shows 35 of the letters, so
    // the cell is cut at 40, counted before the escape byte is spelled out as \x1b.
    const std::string longCell = "\x1B[31m" + std::string(300, 'A');
    struct Case {
        const char* what;
        std::string rosterName;
        std::string csv;  // none: no roster file at all
        std::vector<std::string> options;
        std::string shown;  // within the message
    };
    const std::vector<Case> cases = {
        {"an escape sequence in a bowler's cell",
         "roster.csv",
         "team,bowler\nAces,\"\x1B]0;owned\x07\x1B[2JAl\"\nKings,Bo\n",
         {},
         "roster.csv:2: bowler \"\\x1b]0;owned\\x07\\x1b[2JAl\" holds a control character"},
        {"a long cell",
         "roster.csv",
         "team,bowler\nAces,\"" + longCell + "\"\nKings,Bo\n",
         {},
         ":2: bowler \"\\x1b[31m" + std::string(35, 'A') + "...\" holds a control character"},
        {"a line end in a column's name",
         "roster.csv",
         "team,bowler,\"ph\none\"\nAces,Al,1\n",
         {},
         ":1: unknown column \"ph\\none\""},
        {"a C1 control that code page 437 lacks",
         "roster.csv",
         "team,bowler\nAces,\"Al\xC2\x9B"
         "2J\"\nKings,Bo\n",
         {},
         "holds \"\\u009b\", which code page 437 cannot hold"},
        {"an escape in the roster's own name", "ro\x1B[2Jster.csv", "", {}, "ro\\x1b[2Jster.csv"},
        {"an escape in a rule",
         "roster.csv",
         "team,bowler\nAces,Al\nKings,Bo\n",
         {"--league-name=\x1B[5mX"},
         "--league-name: \"\\x1b[5mX\" holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario folder;
        // The case without CSV text creates no file, so the import fails on the path itself and
        // the message has to quote the odd name.
        if (!c.csv.empty()) folder.writeFile(c.rosterName, c.csv);
        const test::ProgramRun run = importRun(folder.folder() / c.rosterName, folder.folder(), c.options);
        EXPECT_NE(run.exitStatus, 0);
        // Searched for as a part of the message, because the folder's path in front of it differs
        // from run to run.
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        EXPECT_EQ(controlIn(run.err), "") << run.err;
        // Applies to the whole of standard error, the folder's path included.
        EXPECT_LT(run.err.size(), 400U) << "a long value is cut";
        EXPECT_FALSE(fs::exists(folder.folder() / "START.LGD"));
    }
}

// The bytes this process has read so far, as the kernel counts them.
long long bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        // This counter adds up what read calls return, whether it came from disk, cache or a hole
        // in a sparse file, so reading the sparse roster would show in full.
        if (key == "rchar:") return value;
    }
    return -1;
}

TEST(HostileRoster, AHundredMegabyteRosterIsRefusedBeforeItIsRead) {
    Scenario folder;
    const fs::path roster = folder.folder() / "roster.csv";
    { std::ofstream(roster) << "team,bowler\nAces,Al\nKings,Bo\n"; }
    // Sparse: the file system holds next to nothing, and reading it through would still read 100 MB.
    ASSERT_EQ(::truncate(roster.c_str(), 100LL * 1024 * 1024), 0);

    RosterImport request;
    request.rosterFile = roster.string();
    request.handicapPercent = "80";
    request.handicapBase = "200";
    const long long before = bytesReadSoFar();
    // Called directly, so that the difference between the two counts covers this call and not the
    // start of a program.
    const RunOutcome run = importRoster(request, folder.folder());
    const long long read = bytesReadSoFar() - before;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "veltro5: " + roster.string() +
                           ": the file holds 104857600 bytes; a roster has at most 1 MB (1048576 bytes) and "
                           "10000 lines; nothing written\n");
    // If the counter could not be read, both values would be -1 and their difference 0, which
    // would pass the limit below without showing anything.
    ASSERT_GE(before, 0) << "/proc/self/io counts what the process reads";
    // Leaves room for small reads, such as that of the counter itself, yet stays far under the
    // 1048576 bytes a roster may have.
    EXPECT_LT(read, 64 * 1024) << "refused by its size, not after reading it";
    EXPECT_EQ(folder.folderNames(), std::vector<std::string>{"roster.csv"});
}

TEST(HostileRoster, ARosterOfMoreLinesThanAnyLeagueIsRefusedAtTheLineOverTheLimit) {
    const std::string teams = "team,bowler\r\nAces,Al\r\nKings,Bo\r\n";
    std::string blankLines;
    // Three lines are there already, so this fills the file up to exactly rosterMaxLines: 9997
    // empty lines for a limit of 10000. The second case adds one more line, with two empty cells,
    // and goes over.
    for (std::size_t i = 3; i < rosterMaxLines; ++i) blankLines += "\r\n";
    struct Case {
        const char* what;
        std::string csv;
        int status;
    };
    for (const Case& c :
         {Case{"the limit", teams + blankLines, 0}, Case{"a line over", teams + blankLines + ",\r\n", 1}}) {
        SCOPED_TRACE(c.what);
        Scenario folder;
        folder.writeFile("roster.csv", c.csv);
        const test::ProgramRun run = importRun(folder.folder() / "roster.csv", folder.folder());
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        if (c.status != 0) {
            EXPECT_NE(run.err.find("roster.csv: the file holds more than 10000 lines; a roster has at most"),
                      std::string::npos)
                << run.err;
            EXPECT_FALSE(fs::exists(folder.folder() / "START.LGD"));
        }
    }
}

TEST(HostileRoster, ACommaInANameIsNotedOnce) {
    Scenario folder;
    folder.writeFile(
        "roster.csv",
        "team,bowler\n\"Kings, Queens\",\"Smith, Al\"\n\"Kings, Queens\",Bo\nAces,\"Jones, Cy\"\n");
    const test::ProgramRun run =
        importRun(folder.folder() / "roster.csv", folder.folder(), {"--league-name=Smith, Jones League"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string roster = (folder.folder() / "roster.csv").string();
    // The whole of standard error is compared, so a second note, or the two in another order,
    // would fail.
    EXPECT_EQ(run.err,
              "veltro5: --league-name: the comma is stored as \"_\", as the set-up stores a typed one\n"
              "veltro5: " +
                  roster +
                  ": a comma in a name is stored as \"_\", as the set-up stores a typed one (3 rows, "
                  "the first on line 2)\n");
    League lg;
    readLeagueBytes(lg, folder.fileBytes("START.LGD"));
    EXPECT_EQ(lg.leagueName, "Smith_ Jones League");
    // Teams count from 0 in the order of the roster, bowlers from 1. Only the comma is replaced;
    // the blank after it stays.
    EXPECT_EQ(lg.teamName[0], "Kings_ Queens");
    EXPECT_EQ(lg.bowlerName[0][1], "Smith_ Al");
    EXPECT_EQ(lg.bowlerName[1][1], "Jones_ Cy");
}

// As Excel saves it as plain "CSV" on Windows: Windows-1252, no byte-order mark, CR LF.
TEST(HostileRoster, AWindows1252RosterReadsAsItsLettersWithANote) {
    // The literals are split before "a" because it is a hexadecimal digit and would otherwise be
    // read as part of the escape in front of it.
    const std::string utf8 =
        "Team,Bowler\r\nL\xC3\xA9on's Lanes,Zo\xC3\xAB Z\xC3\xBCrn\r\nL\xC3\xA9on's Lanes,Iv\xC3\xA1n "
        "Pe\xC3\xB1"
        "a\r\nKings,\xC3\x85sa Str\xC3\xB6m\r\nKings,Bo\r\n";
    // The same letters as single bytes. This cannot be UTF-8: there 0xE9 opens a sequence of three
    // bytes, and the "o" after it cannot continue one.
    const std::string windows1252 =
        "Team,Bowler\r\nL\xE9on's Lanes,Zo\xEB Z\xFCrn\r\nL\xE9on's Lanes,Iv\xE1n Pe\xF1"
        "a\r\nKings,\xC5sa "
        "Str\xF6m\r\nKings,Bo\r\n";
    Scenario fromUtf8;
    fromUtf8.writeFile("roster.csv", utf8);
    ASSERT_EQ(importRun(fromUtf8.folder() / "roster.csv", fromUtf8.folder()).exitStatus, 0);
    Scenario fromExcel;
    fromExcel.writeFile("roster.csv", windows1252);
    const test::ProgramRun run = importRun(fromExcel.folder() / "roster.csv", fromExcel.folder());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err,
              "veltro5: " + (fromExcel.folder() / "roster.csv").string() +
                  ": not UTF-8, so read as Windows-1252 (Excel's plain \"CSV\"); saved as \"CSV UTF-8\" "
                  "it keeps every letter for certain\n");
    // The two files must match byte for byte, so the roster's encoding leaves no trace in the
    // league.
    EXPECT_EQ(fromExcel.fileBytes("START.LGD"), fromUtf8.fileBytes("START.LGD"));
    League lg;
    readLeagueBytes(lg, fromExcel.fileBytes("START.LGD"));
    // The "ë" is EB in Windows-1252 and C3 AB in UTF-8, but 89 here; the "ü" likewise ends up as
    // 81.
    EXPECT_EQ(lg.bowlerName[0][1], "Zo\x89 Z\x81rn") << "code page 437's letters";

    // The euro sign is Windows-1252's 0x80; code page 437 has none, and the message shows it as read.
    Scenario euro;
    // A lone 0x80 is not valid UTF-8, so this roster is read as Windows-1252 too; the message then
    // gives the sign in UTF-8, as E2 82 AC.
    euro.writeFile("roster.csv", "team,bowler\nAces,Al \x80\nKings,Bo\n");
    const test::ProgramRun refused = importRun(euro.folder() / "roster.csv", euro.folder());
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find(":2: bowler \"Al \xE2\x82\xAC\" holds \"\xE2\x82\xAC\", which code page 437"),
              std::string::npos)
        << refused.err;
}

}  // namespace
}  // namespace veltro
