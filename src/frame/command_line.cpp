#include "frame/command_line.h"

#include <getopt.h>

#include <string_view>

namespace veltro {
namespace {

constexpr std::string_view programVersion = "1.0.0";

enum OptionCode { optHelp = 'h', optVersion = 'V', optPrinter = 'p' };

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
        {nullptr, 0, nullptr, 0},
    };
    // A fresh scan each time (the parse may run more than once in one process, as the tests do), with
    // the diagnostics left to the caller; "+" stops at the first operand, as POSIX asks.
    optind = 0;
    opterr = 0;
    const int argc = static_cast<int>(argv.size()) - 1;
    for (;;) {
        const int c = getopt_long(argc, argv.data(), "+:hVp:", longOptions, nullptr);
        if (c == -1) break;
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
            case ':':
                cl.action = Action::badUsage;
                cl.problem =
                    "option '" + std::string(argv[static_cast<std::size_t>(optind - 1)]) + "' needs a value";
                return cl;
            default:
                cl.action = Action::badUsage;
                cl.problem =
                    optopt != 0
                        ? "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'"
                        : "unknown option '" + std::string(argv[static_cast<std::size_t>(optind - 1)]) + "'";
                return cl;
        }
    }
    const int operands = argc - optind;
    if (operands > 1) {
        cl.action = Action::badUsage;
        cl.problem = "only one league folder can be given";
        return cl;
    }
    if (operands == 1) cl.options.leagueFolder = argv[static_cast<std::size_t>(optind)];
    return cl;
}

std::string usageText() {
    return "Usage: veltro5 [OPTION]... [LEAGUE-FOLDER]\n"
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
           "Exit status: 0 when the program ends through its menus, 1 when not started on a\n"
           "terminal, 2 for a bad command line, league folder or terminal, 3 when the league\n"
           "folder is open in another VELTRO-5 window.\n"
           "See veltro5(1) for the weekly routine.\n";
}

std::string versionText() {
    return "veltro5 (VELTRO-5) " + std::string(programVersion) + "\n";
}

}  // namespace veltro
