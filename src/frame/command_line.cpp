#include "frame/command_line.h"

#include <getopt.h>

#include <string_view>

#include "league/text.h"
#include "platform/shown_text.h"

namespace veltro {
namespace {

// The project's version, the one the Debian package carries too.
constexpr std::string_view programVersion = VELTRO_VERSION;

// The long-only options take codes above any character.
enum OptionCode {
    optHelp = 'h',
    optVersion = 'V',
    optPrinter = 'p',
    optImportRoster = 256,
    optExport,
    optForce,
    optLeagueName,
    optPresident,
    optSecretary,
    optAssociation,
    optScratch,
    optHandicap,
    optHandicapBase,
    optMixed,
    optPointsPerGame,
    optPointsForSeries,
    optTeamHandicap,
    optAverageGames,
    optPageEject,
};

CommandLine badUsage(CommandLine cl, std::string problem) {
    cl.action = Action::badUsage;
    cl.problem = std::move(problem);
    return cl;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& args, const char* printerFromEnvironment) {
    CommandLine cl;
    if (printerFromEnvironment != nullptr) cl.options.printerQueue = printerFromEnvironment;

    // getopt_long wants a mutable argv; the strings live in `storage` for the length of the parse.
    std::vector<std::string> storage(args.begin(), args.end());
    if (storage.empty()) storage.emplace_back("veltro5");
    std::vector<char*> argv;
    for (std::string& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);

    static const option longOptions[] = {
        {"help", no_argument, nullptr, optHelp},
        {"version", no_argument, nullptr, optVersion},
        {"printer", required_argument, nullptr, optPrinter},
        {"import-roster", required_argument, nullptr, optImportRoster},
        {"export", required_argument, nullptr, optExport},
        {"force", no_argument, nullptr, optForce},
        {"league-name", required_argument, nullptr, optLeagueName},
        {"president", required_argument, nullptr, optPresident},
        {"secretary", required_argument, nullptr, optSecretary},
        {"association", required_argument, nullptr, optAssociation},
        {"scratch", no_argument, nullptr, optScratch},
        {"handicap", required_argument, nullptr, optHandicap},
        {"handicap-base", required_argument, nullptr, optHandicapBase},
        {"mixed", no_argument, nullptr, optMixed},
        {"points-per-game", required_argument, nullptr, optPointsPerGame},
        {"points-for-series", required_argument, nullptr, optPointsForSeries},
        {"team-handicap", no_argument, nullptr, optTeamHandicap},
        {"average-games", required_argument, nullptr, optAverageGames},
        {"page-eject", no_argument, nullptr, optPageEject},
        {nullptr, 0, nullptr, 0},
    };
    RosterImport& roster = cl.options.importRoster;
    bool importing = false;
    bool exporting = false;
    std::string rulesOption;  // the first option given that only a roster import takes

    // A fresh scan each time (the parse may run more than once in one process, as the tests do), with
    // the diagnostics left to the caller; "+" stops at the first operand, as POSIX asks.
    optind = 0;
    opterr = 0;
    const int argc = static_cast<int>(argv.size()) - 1;
    for (;;) {
        int longIndex = -1;
        const int c = getopt_long(argc, argv.data(), "+:hVp:", longOptions, &longIndex);
        if (c == -1) break;
        if (c >= optForce && rulesOption.empty())
            rulesOption = std::string("--") + longOptions[longIndex].name;
        switch (c) {
            case optHelp:
                cl.action = Action::showHelp;
                return cl;
            case optVersion:
                cl.action = Action::showVersion;
                return cl;
            case optPrinter:
                cl.options.printerQueue = optarg;
                break;
            case optImportRoster:
                importing = true;
                roster.rosterFile = optarg;
                break;
            case optExport:
                exporting = true;
                cl.options.exportData.format = lowerCase(optarg);
                break;
            case optForce:
                roster.force = true;
                break;
            case optLeagueName:
                roster.leagueName = optarg;
                break;
            case optPresident:
                roster.leaguePresident = optarg;
                break;
            case optSecretary:
                roster.leagueSecretary = optarg;
                break;
            case optAssociation:
                roster.association = optarg;
                break;
            case optScratch:
                roster.scratch = true;
                break;
            case optHandicap:
                roster.handicapPercent = optarg;
                break;
            case optHandicapBase:
                roster.handicapBase = optarg;
                break;
            case optMixed:
                roster.mixed = true;
                break;
            case optPointsPerGame:
                roster.pointsPerGame = optarg;
                break;
            case optPointsForSeries:
                roster.pointsForSeries = optarg;
                break;
            case optTeamHandicap:
                roster.teamHandicapSupplied = true;
                break;
            case optAverageGames:
                roster.averagePeriodGames = optarg;
                break;
            case optPageEject:
                roster.pageEject = true;
                break;
            case ':':
                return badUsage(cl, "option '" + shownText(argv[static_cast<std::size_t>(optind - 1)]) +
                                        "' needs a value");
            default:
                return badUsage(
                    cl, optopt != 0 ? "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'"
                                    : "unknown option '" +
                                          shownText(argv[static_cast<std::size_t>(optind - 1)]) + "'");
        }
    }

    std::vector<std::string> operands(argv.begin() + optind, argv.end() - 1);
    // An option after the operands is an easy slip: say so rather than call it a second folder.
    for (std::size_t i = 1; i < operands.size(); ++i) {
        if (operands[i].size() > 1 && operands[i][0] == '-') {
            return badUsage(cl, "options go before the operands: '" + shownText(operands[i]) + "'");
        }
    }
    if (importing && exporting) return badUsage(cl, "--import-roster and --export are separate runs");
    if (!importing && !rulesOption.empty())
        return badUsage(cl, "'" + rulesOption + "' is for --import-roster");

    if (exporting) {
        DataExport& out = cl.options.exportData;
        if (out.format != "csv" && out.format != "html") {
            return badUsage(cl, "--export writes csv or html, not '" + shownText(out.format) + "'");
        }
        if (operands.empty()) return badUsage(cl, "--export needs the DATA-FILE to export");
        if (operands.size() > 2) return badUsage(cl, "--export takes a DATA-FILE and at most one OUT file");
        out.dataFile = operands[0];
        if (operands.size() == 2) out.out = operands[1];
        // A slip of the keyboard must not put a table in place of a week: the data file itself, or
        // another week's file, would be lost.
        if (lowerCase(out.out).ends_with(".lgd")) {
            return badUsage(cl, "--export does not write over a data file: '" + shownPath(out.out) + "'");
        }
        cl.action = Action::exportData;
        return cl;
    }
    if (operands.size() > 1) return badUsage(cl, "only one league folder can be given");
    if (operands.size() == 1) cl.options.leagueFolder = operands[0];
    if (importing) cl.action = Action::importRoster;
    return cl;
}

std::string usageText() {
    return "Usage: veltro5 [OPTION]... [LEAGUE-FOLDER]\n"
           "  or:  veltro5 --import-roster=ROSTER.csv [RULE]... [--force] [LEAGUE-FOLDER]\n"
           "  or:  veltro5 --export=csv|html DATA-FILE [OUT]\n"
           "Keep the books of a ten-pin bowling league: standings, averages, handicaps and the\n"
           "season's high games, week by week, in a full-screen terminal program.\n"
           "\n"
           "LEAGUE-FOLDER holds the league's data files, PRINTER.TXT and the printouts;\n"
           "it defaults to the current folder.\n"
           "\n"
           "Options:\n"
           "  -p, --printer=QUEUE  also send each finished report to this print queue\n"
           "                       (default: the VELTRO_PRINTER environment variable)\n"
           "  -h, --help           show this help and exit\n"
           "  -V, --version        show the version and exit\n"
           "\n"
           "Without a screen:\n"
           "      --import-roster=ROSTER.csv\n"
           "                       set up a new league from a roster: write START.LGD in\n"
           "                       LEAGUE-FOLDER as the set-up screens would for the same\n"
           "                       answers, then end\n"
           "      --force          replace an existing START.LGD, keeping the old one in\n"
           "                       LEAGUE-FOLDER/backups/\n"
           "      --export=FORMAT  write DATA-FILE's standings, high games, bowlers and subs\n"
           "                       as csv or html to OUT (default: standard output)\n"
           "\n"
           "The roster is CSV as a spreadsheet saves it (UTF-8, comma or semicolon\n"
           "separated). Its first row names the columns: team, bowler, and optionally\n"
           "games and pins (the season so far, for a mid-season start), sex (M or F, kept\n"
           "in a mixed league), average (a book average, kept during an average-keeping\n"
           "period) and won. Each row after it is a team and one of its bowlers, in order;\n"
           "a team with no bowler (a bye, or the team's own games, pins and won); or a\n"
           "bowler with no team: a sub. Names have at most 20 characters.\n"
           "\n"
           "Rules of the imported league, as the rules form asks them:\n"
           "      --league-name=TEXT, --president=TEXT, --secretary=TEXT, --association=TEXT\n"
           "      --scratch        a scratch league: no handicap\n"
           "      --handicap=PERCENT  --handicap-base=PINS\n"
           "                       a handicap league: each bowler's handicap is PERCENT of\n"
           "                       PINS less the average (both needed unless --scratch)\n"
           "      --mixed          a mixed league: men's and women's high games\n"
           "      --points-per-game=N  --points-for-series=N\n"
           "                       points for each game won and for the series (default 0)\n"
           "      --team-handicap  the secretary types each team's handicap every week\n"
           "      --average-games=N  keep a book average for a bowler's first N games (0-12)\n"
           "      --page-eject     a form feed after each printout\n"
           "The number of teams (even, 2 to 36) and of bowlers a team (1 to 5) come from\n"
           "the roster.\n"
           "\n"
           "The csv export is one table, its first column telling the rows apart: standings\n"
           "(place, team, won, lost, pins, average), bowler (team, name, games, pins,\n"
           "average, handicap, sex) and sub. The html export is one page to read on a\n"
           "phone, with nothing fetched from elsewhere.\n"
           "\n"
           "Exit status: 0 when the program ends through its menus or a run without a\n"
           "screen has done its work, 1 when not started on a terminal or when a roster,\n"
           "data file or disk refuses the work (nothing is written then), 2 for a bad\n"
           "command line, league folder or terminal, 3 when the league folder is open in\n"
           "another VELTRO-5 window.\n"
           "See veltro5(1) for the weekly routine.\n";
}

std::string versionText() {
    return "veltro5 (VELTRO-5) " + std::string(programVersion) + "\n";
}

}  // namespace veltro
