/*
 * Checks how the program reads its arguments, at two levels. The parse cases call readCommandLine
 * inside the test process with an argument list and the printer value from the environment, then
 * compare the action, options and problem text it returns. The other cases start the built program
 * through runVeltro or startCaptured and judge it by exit status and output, with temporary
 * folders standing in for leagues. Where status 1 comes with the terminal message, the arguments
 * were accepted: that check comes after the ones on the folder, the queue name and the folder
 * lock.
 */
#include "frame/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "support/run_program.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

using test::runVeltro;

using test::TempFolder;

// What the parse decides, without running anything.
TEST(CommandLine, ReadsOptionsAndTheLeagueFolder) {
    // The environment value goes in as readCommandLine's second argument, with nullptr for a
    // variable that is not set. The folder and queue columns count only in rows whose action is
    // run.
    struct Case {
        std::vector<std::string> args;
        const char* environment;
        Action action;
        std::string folder;
        std::string queue;
    };
    // The rows also fix which source wins. "--printer=Office" beats the environment's "Other",
    // while "FromEnv" is taken when no option names a queue. With "--help" ahead of "--bogus" the
    // result is showHelp, so the later bad option does not turn the run into a usage error.
    // Without an operand the folder is ".", and without a queue from either source the name stays
    // empty.
    const std::vector<Case> cases = {
        {{"veltro5"}, nullptr, Action::run, ".", ""},
        {{"veltro5", "/srv/league"}, nullptr, Action::run, "/srv/league", ""},
        {{"veltro5", "--printer", "Office"}, nullptr, Action::run, ".", "Office"},
        {{"veltro5", "--printer=Office", "x"}, "Other", Action::run, "x", "Office"},
        {{"veltro5", "-p", "Office"}, nullptr, Action::run, ".", "Office"},
        {{"veltro5"}, "FromEnv", Action::run, ".", "FromEnv"},
        {{"veltro5", "--help", "--bogus"}, nullptr, Action::showHelp, ".", ""},
        {{"veltro5", "-V"}, nullptr, Action::showVersion, ".", ""},
        {{"veltro5", "--bogus"}, nullptr, Action::badUsage, ".", ""},
        {{"veltro5", "--printer"}, nullptr, Action::badUsage, ".", ""},
        {{"veltro5", "one", "two"}, nullptr, Action::badUsage, ".", ""},
        // A folder whose name starts with a dash is given after "--".
        {{"veltro5", "--", "-league"}, nullptr, Action::run, "-league", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine cl = readCommandLine(c.args, c.environment);
        EXPECT_EQ(cl.action, c.action);
        // Help, version and usage errors are settled by the action alone, so their folder and
        // queue are not compared.
        if (c.action != Action::run) continue;
        EXPECT_EQ(cl.options.leagueFolder, c.folder);
        EXPECT_EQ(cl.options.printerQueue, c.queue);
    }
}

// The runs without a screen: what each takes from the command line, and what it refuses.
TEST(CommandLine, ReadsTheRunsWithoutAScreen) {
    // Values come both joined ("--handicap=80") and as the following argument ("--handicap-base",
    // "210"), so this one call covers both spellings. "leagues" follows "--force", which takes no
    // value, and so has to come out as the folder operand.
    const CommandLine import =
        readCommandLine({"veltro5", "--import-roster=club.csv", "--league-name", "Friday Five",
                         "--president=Ann", "--secretary=Bo", "--association=Assn", "--handicap=80",
                         "--handicap-base", "210", "--mixed", "--points-per-game=1", "--points-for-series=2",
                         "--team-handicap", "--average-games=6", "--page-eject", "--force", "leagues"},
                        nullptr);
    // A wrong action stops the test here, with the parser's reason in the output, before a run of
    // field comparisons that would say nothing more about the cause.
    ASSERT_EQ(import.action, Action::importRoster) << import.problem;
    const RosterImport& r = import.options.importRoster;
    EXPECT_EQ(import.options.leagueFolder, "leagues");
    EXPECT_EQ(r.rosterFile, "club.csv");
    EXPECT_EQ(r.leagueName, "Friday Five");
    EXPECT_EQ(r.leaguePresident, "Ann");
    EXPECT_EQ(r.leagueSecretary, "Bo");
    EXPECT_EQ(r.association, "Assn");
    EXPECT_FALSE(r.scratch);
    // Numbers stay text at this stage: the parse hands on "80" and "210" as typed, so a check here
    // has to compare strings.
    EXPECT_EQ(r.handicapPercent, "80");
    EXPECT_EQ(r.handicapBase, "210");
    EXPECT_TRUE(r.mixed);
    EXPECT_EQ(r.pointsPerGame, "1");
    EXPECT_EQ(r.pointsForSeries, "2");
    EXPECT_TRUE(r.teamHandicapSupplied);
    EXPECT_EQ(r.averagePeriodGames, "6");
    EXPECT_TRUE(r.pageEject);
    EXPECT_TRUE(r.force);

    // The scratch flag was false above, where a handicap was given, and is true here. With no
    // operand, the import falls back to the same "." folder as an ordinary run.
    const CommandLine scratch =
        readCommandLine({"veltro5", "--import-roster", "club.csv", "--scratch"}, nullptr);
    ASSERT_EQ(scratch.action, Action::importRoster);
    EXPECT_TRUE(scratch.options.importRoster.scratch);
    EXPECT_EQ(scratch.options.leagueFolder, ".");

    // "HTML" comes back as "html", so the format is matched without regard to case and later code
    // sees one spelling. The first operand is the file to read and the second the file to write.
    const CommandLine out =
        readCommandLine({"veltro5", "--export", "HTML", "week/SEP18.LGD", "web/week.html"}, nullptr);
    ASSERT_EQ(out.action, Action::exportData) << out.problem;
    EXPECT_EQ(out.options.exportData.format, "html");
    EXPECT_EQ(out.options.exportData.dataFile, "week/SEP18.LGD");
    EXPECT_EQ(out.options.exportData.out, "web/week.html");
    // OUT may be left off; the parse then leaves it empty and does not make up a name.
    EXPECT_EQ(readCommandLine({"veltro5", "--export=csv", "SEP18.LGD"}, nullptr).options.exportData.out, "");

    struct Refused {
        std::vector<std::string> args;
        std::string problem;
    };
    // The texts are compared whole, so a change of wording in the parser has to be made here too.
    // The "week/sep25.lgd" row shows that an OUT file is refused for its ending in either case,
    // even when it is not the file being exported. Several rows pair an option with a run it does
    // not belong to: "--handicap=80" is refused under --export although its value is fine for an
    // import.
    const std::vector<Refused> refused = {
        {{"veltro5", "--export=pdf", "SEP18.LGD"}, "--export writes csv or html, not 'pdf'"},
        {{"veltro5", "--export=csv"}, "--export needs the DATA-FILE to export"},
        {{"veltro5", "--export=csv", "a", "b", "c"}, "--export takes a DATA-FILE and at most one OUT file"},
        {{"veltro5", "--export=csv", "SEP18.LGD", "SEP18.LGD"},
         "--export does not write over a data file: 'SEP18.LGD'"},
        {{"veltro5", "--export=html", "SEP18.LGD", "week/sep25.lgd"},
         "--export does not write over a data file: 'week/sep25.lgd'"},
        {{"veltro5", "--scratch", "leagues"}, "'--scratch' is for --import-roster"},
        {{"veltro5", "--export=csv", "--handicap=80", "a"}, "'--handicap' is for --import-roster"},
        {{"veltro5", "--import-roster=r.csv", "--export=csv", "a"},
         "--import-roster and --export are separate runs"},
        {{"veltro5", "--import-roster=r.csv", "one", "two"}, "only one league folder can be given"},
        {{"veltro5", "--import-roster"}, "option '--import-roster' needs a value"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine cl = readCommandLine(c.args, nullptr);
        // The action matters as well as the text: badUsage is what keeps the caller from going on
        // with half-read options.
        EXPECT_EQ(cl.action, Action::badUsage);
        EXPECT_EQ(cl.problem, c.problem);
    }
}

// The program itself, as a shell runs it: each case ends before any screen is taken over.
TEST(CommandLine, TheProgramAnswersBeforeTakingTheScreen) {
    TempFolder tmp;
    // An ordinary file, handed over below as the league folder, tells "is not a folder" apart from
    // "does not exist".
    const auto file = tmp.path() / "a-file";
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // a text standard output must hold ("" when it must be empty)
        std::string err;  // a text standard error must hold ("" when it must be empty)
    };
    // Status 2 stands for arguments or folders that are refused, 1 for the terminal check. The
    // queue name rows pass a good folder as well, so that the name is the one thing left to
    // refuse.
    const std::vector<Case> cases = {
        {{"--help"}, 0, "Usage: veltro5 [OPTION]... [LEAGUE-FOLDER]", ""},
        {{"--version"}, 0, "veltro5 (VELTRO-5) ", ""},
        {{"--bogus"}, 2, "", "unknown option '--bogus'"},
        {{(tmp.path() / "missing").string()},
         2,
         "",
         "league folder '" + (tmp.path() / "missing").string() + "' does not exist"},
        {{file.string()}, 2, "", "league folder '" + file.string() + "' is not a folder"},
        {{"--printer", "two words", tmp.path().string()}, 2, "", "'two words' is not a print queue name"},
        {{"--printer=a/b", tmp.path().string()}, 2, "", "'a/b' is not a print queue name"},
        // A good folder gets as far as the terminal check: standard input is not a terminal here.
        {{tmp.path().string()}, 1, "", "must be started on a terminal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const test::ProgramRun run = runVeltro(c.args);
        EXPECT_EQ(run.exitStatus, c.status);
        // An empty expectation needs its own comparison: searching for "" succeeds at position 0
        // in whatever was printed, so find would let unexpected output through.
        if (c.out.empty())
            EXPECT_EQ(run.out, "");
        else
            EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        if (c.err.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// The conventions of GNU programs, as a table of command lines run through the program: a usage error
// is its reason and a pointer to --help, never the whole help; --help and --version say when their
// output cannot be written.
TEST(CommandLine, FollowsTheConventionsOfGnuPrograms) {
    TempFolder tmp;
    const std::string longName(100000, 'x');
    // An echoed value keeps its first 40 characters and then gets "...". In the unknown option row
    // the two dashes count towards the 40, which is why 38 x's are left there.
    const std::string cutName = std::string(40, 'x') + "...";
    const std::string tryHelp = "Try 'veltro5 --help' for more information.\n";
    // Standard error is compared from its first character to its last, except for the mail row, so
    // a stray extra line fails the case.
    struct Case {
        std::vector<std::string> args;
        std::string outFile;  // where standard output goes ("" for a file of the test's)
        int status;
        std::string err;  // standard error, whole
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "", 2, "veltro5: unknown option '--bogus'\n" + tryHelp},
        {{"-x"}, "", 2, "veltro5: unknown option '-x'\n" + tryHelp},
        {{"--printer"}, "", 2, "veltro5: option '--printer' needs a value\n" + tryHelp},
        {{"--help=all"}, "", 2, "veltro5: option '--help' takes no value\n" + tryHelp},
        {{"one", "two"}, "", 2, "veltro5: only one league folder can be given\n" + tryHelp},
        {{"--" + longName}, "", 2, "veltro5: unknown option '--" + std::string(38, 'x') + "...'\n" + tryHelp},
        {{"--correct", "OCT01.LGD", "Lowe K", "1=200", "1=210"},
         "",
         2,
         "veltro5: --correct: game 1 is given twice ('1=200' and '1=210')\n" + tryHelp},
        {{"--correct", "OCT01.LGD", "Lowe K", "1=200", longName, "x"},
         "",
         2,
         "veltro5: --correct: '" + cutName + "' is not GAME=PINS (1, 2 or 3 = pins)\n" + tryHelp},
        {{"--mail", "--from=" + longName, tmp.path().string()},
         "",
         1,
         "veltro5: --from '" + cutName + "' is not an e-mail address"},
        {{"--help"}, "/dev/full", 1, "veltro5: write error: No space left on device\n"},
        {{"--version"}, "/dev/full", 1, "veltro5: write error: No space left on device\n"},
        {{"--help"}, "", 0, ""},
    };
    for (const Case& c : cases) {
        // Some argument lists hold a 100000-character name; the label is cut to 200 characters so
        // that a failure report stays readable.
        SCOPED_TRACE(testing::PrintToString(c.args).substr(0, 200));
        // On Linux a write to /dev/full fails with "No space left on device", which brings on the
        // write error without filling a disk. The other rows send their output to a file in the
        // temporary folder.
        const std::filesystem::path out =
            c.outFile.empty() ? tmp.path() / "out" : std::filesystem::path(c.outFile);
        const std::filesystem::path err = tmp.path() / "err";
        // The program's own path comes first, as argv[0]; the arguments of the row follow it.
        std::vector<std::string> argv{test::programPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const pid_t pid = test::startCaptured(argv, out, err);
        int status = 0;
        // The child has to be waited for before its error file is read, or the text could still be
        // incomplete. WEXITSTATUS means something only after a normal exit, so a run killed by a
        // signal stops the test at the next check.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::ifstream in(err);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The mail run goes on to say why it sends nothing; the start of its line is what counts.
        if (c.args[0] == "--mail")
            EXPECT_EQ(said.substr(0, c.err.size()), c.err);
        else
            EXPECT_EQ(said, c.err);
    }
}

// Outside text of any length, echoed in a refusal, is cut with "...": every line of the message stays
// short enough to read, whichever run refuses it.
TEST(CommandLine, ALongValueIsCutWhereverItIsEchoed) {
    TempFolder tmp;
    // Linux limits a file name to far fewer characters than this, so no file of that name can
    // exist and the runs that look for one are bound to fail.
    const std::string longName(100000, 'y');
    const std::string folder = tmp.path().string();
    // The long value turns up in different places: a data file, an export format, a roster, a
    // date, a mail list, a queue and the league folder. Each run has to shorten it by itself in
    // the message it prints.
    const std::vector<std::vector<std::string>> runs = {
        {"--print=standing", folder + "/" + longName + ".LGD"},
        {"--export=csv", folder + "/" + longName + ".LGD"},
        {"--export=" + longName, "SEP18.LGD"},
        {"--import-roster=" + folder + "/" + longName + ".csv", folder},
        {"--explain", "SEP18.LGD", "Al Ames", longName},
        {"--mail", "--from=carl@league.test", "--mail-list=" + folder + "/" + longName, folder},
        {"--printer=" + longName, folder},
        {folder + "/" + longName},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args[0]);
        const test::ProgramRun run = runVeltro(args);
        // The runs end with different statuses, so the check is just that each one failed.
        EXPECT_NE(run.exitStatus, 0);
        // With empty output the loop over lines below would have nothing to measure and would
        // pass, so the test stops here instead.
        ASSERT_FALSE(run.err.empty());
        EXPECT_NE(run.err.find("..."), std::string::npos) << run.err.substr(0, 300);
        std::size_t start = 0;
        while (start < run.err.size()) {
            // The last line may lack a newline; find then returns npos, and min turns that into
            // the end of the text. For "ab\ncd", five characters long, the first pass measures 0
            // to 2 and the second 3 to 5. Start then becomes 6 and the loop ends.
            const std::size_t end = std::min(run.err.find('\n', start), run.err.size());
            EXPECT_LT(end - start, 500U) << run.err.substr(start, 300);
            start = end + 1;
        }
    }
}

// Options and operands in any order, as getopt_long permutes them; "--" ends the options.
TEST(CommandLine, TakesOptionsAndOperandsInAnyOrder) {
    // The printer option stands after the operand and is still read as an option, so the first
    // operand does not end the options.
    const CommandLine print =
        readCommandLine({"veltro5", "--print=standing", "week/SEP18.LGD", "--printer=office"}, nullptr);
    ASSERT_EQ(print.action, Action::printSheet) << print.problem;
    EXPECT_EQ(print.options.printSheet.weekFile, "week/SEP18.LGD");
    EXPECT_EQ(print.options.printerQueue, "office");

    const CommandLine import =
        readCommandLine({"veltro5", "leagues", "--import-roster=r.csv", "--force"}, nullptr);
    ASSERT_EQ(import.action, Action::importRoster) << import.problem;
    EXPECT_EQ(import.options.leagueFolder, "leagues");
    EXPECT_TRUE(import.options.importRoster.force);

    // "--yes" sits between two operands without disturbing them: the name is still "Lowe K".
    // "2=-150" starts with a digit, so its minus sign does not make it an option.
    const CommandLine correct =
        readCommandLine({"veltro5", "--correct", "OCT01.LGD", "--yes", "Lowe K", "2=-150"}, nullptr);
    ASSERT_EQ(correct.action, Action::correctWeek) << correct.problem;
    EXPECT_TRUE(correct.options.correctWeek.yes);
    EXPECT_EQ(correct.options.correctWeek.name, "Lowe K");

    // After "--" even "--out.csv" is an operand. The first word becomes the data file and the
    // second the output, dashes included.
    const CommandLine dashed =
        readCommandLine({"veltro5", "--export=csv", "--", "-odd.LGD", "--out.csv"}, nullptr);
    ASSERT_EQ(dashed.action, Action::exportData) << dashed.problem;
    EXPECT_EQ(dashed.options.exportData.dataFile, "-odd.LGD");
    EXPECT_EQ(dashed.options.exportData.out, "--out.csv");

    // The same rule on an ordinary run: "--help" behind the separator is a folder name, so the
    // action is run and not showHelp.
    const CommandLine folder = readCommandLine({"veltro5", "--", "--help"}, nullptr);
    ASSERT_EQ(folder.action, Action::run) << folder.problem;
    EXPECT_EQ(folder.options.leagueFolder, "--help");
}

// A queue named through the environment is held to the same rule before the screen is taken over.
TEST(CommandLine, ABadQueueNameFromTheEnvironmentIsRefused) {
    TempFolder tmp;
    // The folder is good and no option is given, so the status 2 can come from the variable alone.
    // The '#' is what makes the name unfit.
    const test::ProgramRun bad = runVeltro({tmp.path().string()}, {{"VELTRO_PRINTER", "no#1"}});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.err.find("'no#1' is not a print queue name"), std::string::npos) << bad.err;
    const test::ProgramRun good = runVeltro({tmp.path().string()}, {{"VELTRO_PRINTER", "office"}});
    EXPECT_EQ(good.exitStatus, 1) << "a good name gets as far as the terminal check";
}

TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = runVeltro({"--help"}).out;
    // "--handicap=" is searched for with its equals sign because plain "--handicap" would also be
    // found inside "--handicap-base", and a missing entry would go unnoticed.
    for (const char* option :
         {"--printer",       "--help",      "--version",         "VELTRO_PRINTER",      "LEAGUE-FOLDER",
          "--import-roster", "--force",     "--export",          "DATA-FILE",           "--league-name",
          "--president",     "--secretary", "--association",     "--scratch",           "--handicap=",
          "--handicap-base", "--mixed",     "--points-per-game", "--points-for-series", "--team-handicap",
          "--average-games", "--page-eject"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// A folder on a read-only disk is refused by name (root writes through permission bits, not through a
// read-only mount).
TEST(CommandLine, AReadOnlyLeagueFolderIsRefused) {
    // An empty reason means such a disk can be set up on this machine. Otherwise the test is
    // skipped with the reason shown, not failed.
    if (const std::string why = test::SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
    TempFolder tmp;
    // The disk goes over the temporary folder and is declared after it, so it is destroyed first,
    // before the folder beneath it is cleaned up. Write protection comes once the mount is known
    // to have worked.
    test::SmallDisk disk(tmp.path(), "16k");
    ASSERT_TRUE(disk.mounted());
    ASSERT_TRUE(disk.writeProtect());
    const test::ProgramRun run = runVeltro({tmp.path().string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("league folder '" + tmp.path().string() + "' cannot be written"),
              std::string::npos)
        << run.err;
}

// While a program holds the league folder (here this test does), another one says so and ends with
// status 3 before any screen; once it is let go, the next one goes on to the terminal check.
TEST(CommandLine, AFolderOpenInAnotherWindowIsRefused) {
    TempFolder tmp;
    {
        // The lock lives as long as this block, so the closing brace lets the folder go. If it
        // were already held elsewhere, the refusal below would not show that this lock caused it.
        const FolderLock running(tmp.path());
        ASSERT_FALSE(running.heldElsewhere());
        const test::ProgramRun second = runVeltro({tmp.path().string()});
        EXPECT_EQ(second.exitStatus, 3);
        EXPECT_EQ(second.err, "This league folder is open in another VELTRO-5 window.\n");
        EXPECT_EQ(second.out, "");
    }
    // Run after the block has ended: status 1 in place of 3 shows that the earlier refusal left
    // nothing behind that keeps the folder shut.
    const test::ProgramRun after = runVeltro({tmp.path().string()});
    EXPECT_EQ(after.exitStatus, 1);
    EXPECT_NE(after.err.find("must be started on a terminal"), std::string::npos) << after.err;
}

}  // namespace
}  // namespace veltro
