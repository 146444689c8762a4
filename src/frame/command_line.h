#pragma once
// The command line, read before the terminal is taken over: veltro5 [OPTION]... [LEAGUE-FOLDER], or one
// of the runs without a screen, --import-roster, --export, --check-season, --schedule, --show-schedule
// and --new-season.
#include <string>
#include <vector>

#include "context/options.h"

namespace veltro {

// What the program does once the command line is read.
enum class Action {
    run,
    showHelp,
    showVersion,
    badUsage,
    importRoster,
    exportData,
    checkSeason,
    correctWeek,
    explainFigure,
    makeSchedule,
    showSchedule,
    newSeason,
    setRules,
    showRules,
    checkRules,
    printSheet,
    publishSite,
    mailWeek,
    whatIf,
};

struct CommandLine {
    Action action = Action::run;
    Options options;
    std::string problem;  // for badUsage: what was wrong, in plain words
};

// Reads the arguments (argv[0] is the program's name). The printer queue defaults to the value of
// VELTRO_PRINTER, passed in as `printerFromEnvironment` (nullptr when unset).
CommandLine readCommandLine(const std::vector<std::string>& args, const char* printerFromEnvironment);

// The usage text --help prints, every option with a line of its own.
std::string usageText();
// The name and version --version prints.
std::string versionText();

// The exit statuses of the answers given before anything else.
inline constexpr int usageErrorStatus = 2;
inline constexpr int writeErrorStatus = 1;

// Answers --help, --version (on standard output) and a usage error (its reason and a pointer to
// --help on standard error); returns the exit status. A write error is said, and status 1.
int answerAtOnce(const CommandLine& cl);

}  // namespace veltro
