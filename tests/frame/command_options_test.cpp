/*
 * Checks that the option table, the help text and the parse agree, all by direct calls without
 * running the program. One test holds usageText() against a fixed copy of its lines, one walks
 * commandLineTable() and looks up each entry in that same help text, and one gives values to flags
 * through readCommandLine. Adding an option therefore means a table entry that meets the rules
 * below and help lines that leave the existing ones in order.
 */
#include "frame/command_options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "frame/command_line.h"

namespace veltro {
namespace {

// --help as secretaries and their scripts have read it: every line of it comes out as it was and in its
// place. An option added later brings lines of its own between these.
TEST(CommandOptions, HelpKeepsEveryLineItHad) {
    // A raw string, so line breaks and leading spaces count exactly as typed and the text must
    // stay at the left margin. Rewording a help line means changing it here as well.
    const std::string before = R"(Usage: veltro5 [OPTION]... [LEAGUE-FOLDER]
  or:  veltro5 --import-roster=ROSTER.csv [RULE]... [--force] [LEAGUE-FOLDER]
  or:  veltro5 --export=csv|html DATA-FILE [OUT]
Keep the books of a ten-pin bowling league: standings, averages, handicaps and the
season's high games, week by week, in a full-screen terminal program.

LEAGUE-FOLDER holds the league's data files, PRINTER.TXT and the printouts;
it defaults to the current folder.

Options:
  -p, --printer=QUEUE  also send each finished report to this print queue
                       (default: the VELTRO_PRINTER environment variable)
  -h, --help           show this help and exit
  -V, --version        show the version and exit

Without a screen:
      --import-roster=ROSTER.csv
                       set up a new league from a roster: write START.LGD in
                       LEAGUE-FOLDER as the set-up screens would for the same
                       answers, then end
      --force          replace an existing START.LGD, keeping the old one in
                       LEAGUE-FOLDER/backups/
      --export=FORMAT  write DATA-FILE's standings, high games, bowlers and subs
                       as csv or html to OUT (default: standard output)

The roster is CSV as a spreadsheet saves it (UTF-8, comma or semicolon
separated). Its first row names the columns: team, bowler, and optionally
games and pins (the season so far, for a mid-season start), sex (M or F, kept
in a mixed league), average (a book average, kept during an average-keeping
period) and won. Each row after it is a team and one of its bowlers, in order;
a team with no bowler (a bye, or the team's own games, pins and won); or a
bowler with no team: a sub. Names have at most 20 characters.

Rules of the imported league, as the rules form asks them:
      --league-name=TEXT, --president=TEXT, --secretary=TEXT, --association=TEXT
      --scratch        a scratch league: no handicap
      --handicap=PERCENT  --handicap-base=PINS
                       a handicap league: each bowler's handicap is PERCENT of
                       PINS less the average (both needed unless --scratch)
      --mixed          a mixed league: men's and women's high games
      --points-per-game=N  --points-for-series=N
                       points for each game won and for the series (default 0)
      --team-handicap  the secretary types each team's handicap every week
      --average-games=N  keep a book average for a bowler's first N games (0-12)
      --page-eject     a form feed after each printout
The number of teams (even, 2 to 36) and of bowlers a team (1 to 5) come from
the roster.

The csv export is one table, its first column telling the rows apart: standings
(place, team, won, lost, pins, average), bowler (team, name, games, pins,
average, handicap, sex) and sub. The html export is one page to read on a
phone, with nothing fetched from elsewhere.

Exit status: 0 when the program ends through its menus or a run without a
screen has done its work, 1 when not started on a terminal or when a roster,
data file or disk refuses the work (nothing is written then), 2 for a bad
command line, league folder or terminal, 3 when the league folder is open in
another VELTRO-5 window.
See veltro5(1) for the weekly routine.
)";
    std::istringstream was(before);
    std::istringstream now(usageText());
    std::string line;
    std::string found;
    // Checks for a subsequence: for each old line, the new text is read forward until an equal
    // line turns up, and what is passed over counts as added. The reader never goes back, so order
    // matters. With old lines A, B and new text B, A, the search for A uses up both lines, and B
    // is then not found.
    while (std::getline(was, line)) {
        bool seen = false;
        while (!seen && std::getline(now, found)) seen = found == line;
        ASSERT_TRUE(seen) << "gone or out of its place: \"" << line << "\"";
    }
    // The loop stops after the last old line and would not notice text added behind it, so the
    // ending is checked separately.
    EXPECT_TRUE(usageText().ends_with("See veltro5(1) for the weekly routine.\n"));
}

// What an entry added later must get right for getopt_long and --help to agree with it.
TEST(CommandOptions, EveryEntryIsReadableAndListed) {
    const CommandLineTable& table = commandLineTable();
    const std::string help = usageText();
    std::set<std::string_view> names;
    std::set<char> letters;
    std::set<HelpGroup> groups;
    for (const HelpSection& s : table.sections) groups.insert(s.group);
    for (const CommandOption& e : table.options) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_TRUE(names.insert(e.name).second) << "a second entry of this name";
        // Zero means that the option has no short form. Several entries may share it, so it stays
        // out of the check for duplicates.
        if (e.letter != 0) {
            EXPECT_TRUE(letters.insert(e.letter).second) << "a second entry of this letter";
        }
        EXPECT_TRUE(groups.count(e.group)) << "listed under no heading";
        // Builds the spelling the help must use: the name "printer" with the value "QUEUE" gives
        // "--printer=QUEUE", while a flag such as "force" gives just "--force".
        const std::string named =
            "--" + std::string(e.name) + (e.value.empty() ? "" : "=" + std::string(e.value));
        EXPECT_NE(help.find(named), std::string::npos) << "--help does not name " << named;
        // The screens' options are stored; a run's option at least chooses the run.
        const bool answers = e.starts == Action::showHelp || e.starts == Action::showVersion;
        EXPECT_TRUE(answers || e.take != nullptr || e.starts != Action::run) << "does nothing";
        // Compares two truths, so it fails both ways: when an option that starts a run of its own
        // lacks a usage line, and when help, version or an ordinary option has one.
        EXPECT_EQ(e.synopsis.empty(), e.starts == Action::run || answers) << "a run's usage line";
        // Action::run here means that the option is not tied to a separate run. For the others the
        // table is scanned again for an entry that starts the run they belong to, wherever it
        // stands in the order.
        if (e.belongsTo != Action::run) {
            bool started = false;
            for (const CommandOption& r : table.options) started = started || r.starts == e.belongsTo;
            EXPECT_TRUE(started) << "belongs to a run no option starts";
        }
    }
    // The options' lines (indented) fit a terminal; a new help line set past the edge would wrap.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(' ')) {
            // Counts bytes, and exactly 80 still passes. Lines that start at the left margin are
            // not measured.
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
}

// A flag given a value is named as such (it used to come out as a control character).
TEST(CommandOptions, AFlagGivenAValueIsRefusedByName) {
    // What comes before the flag is a complete import run, so the value is the only thing to
    // refuse. "--mixed=" shows that even an empty value counts as one.
    for (const char* option : {"--force=yes", "--help=1", "--mixed=", "--page-eject=1"}) {
        SCOPED_TRACE(option);
        const CommandLine cl = readCommandLine({"veltro5", "--import-roster=r.csv", option}, nullptr);
        EXPECT_EQ(cl.action, Action::badUsage);
        // Keeps the characters before the equals sign: in "--force=yes" it stands at index 7,
        // which leaves "--force".
        const std::string name(option, std::string_view(option).find('='));
        EXPECT_EQ(cl.problem, "option '" + name + "' takes no value");
    }
}

}  // namespace
}  // namespace veltro
