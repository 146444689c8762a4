#include "frame/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "frame/command_options.h"
#include "platform/shown_text.h"

namespace veltro {
namespace {

// The project's version, the one the Debian package carries too.
constexpr std::string_view programVersion = VELTRO_VERSION;

// getopt_long hands back an entry of the table as this code plus its place; short forms come back as
// their letters.
constexpr int firstEntryCode = 256;

// --help sets each option's help at this column, beside its label when the label leaves room for two
// blanks before it; a longer label takes a line of its own, unless the help is one line that still fits.
constexpr std::size_t helpColumn = 23;
constexpr std::size_t helpWidth = 80;

CommandLine badUsage(CommandLine cl, std::string problem) {
    cl.action = Action::badUsage;
    cl.problem = std::move(problem);
    return cl;
}

std::span<const CommandOption> entries() {
    return commandLineTable().options;
}

const CommandOption& entryFor(int code) {
    if (code >= firstEntryCode) return entries()[static_cast<std::size_t>(code - firstEntryCode)];
    return *std::find_if(entries().begin(), entries().end(),
                         [code](const CommandOption& e) { return e.letter == code; });
}

// The long options, and the short ones after ":", which tells a missing value from an unknown option.
// Options and operands may come in any order, as GNU programs take them; "--" ends the options.
struct GetoptTable {
    std::vector<option> longOptions;
    std::string shortOptions = ":";
};

const GetoptTable& getoptTable() {
    static const GetoptTable table = [] {
        GetoptTable t;
        for (std::size_t i = 0; i < entries().size(); ++i) {
            const CommandOption& e = entries()[i];
            const int hasArgument = e.value.empty()   ? no_argument
                                    : e.valueOptional ? optional_argument
                                                      : required_argument;
            // The names are literals, so each ends in the zero getopt_long reads up to.
            t.longOptions.push_back(
                {e.name.data(), hasArgument, nullptr, firstEntryCode + static_cast<int>(i)});
            if (e.letter != 0) {
                t.shortOptions += e.letter;
                if (hasArgument == required_argument) t.shortOptions += ':';
            }
        }
        t.longOptions.push_back({nullptr, 0, nullptr, 0});
        return t;
    }();
    return table;
}

// The option that starts `run`, for naming it.
std::string optionStarting(Action run) {
    for (const CommandOption& e : entries()) {
        if (e.starts == run) return "--" + std::string(e.name);
    }
    return "";
}

std::string readLeagueFolder(Options& options, const std::vector<std::string>& operands) {
    if (operands.size() > 1) return "only one league folder can be given";
    if (operands.size() == 1) options.leagueFolder = operands[0];
    return "";
}

// One option's lines in --help.
std::string helpLines(const CommandOption& e) {
    std::string label = e.letter != 0 ? std::string("  -") + e.letter + ", " : std::string(6, ' ');
    if (!e.label.empty()) {
        label += e.label;
    } else {
        label += "--" + std::string(e.name);
        if (!e.value.empty()) {
            label += e.valueOptional ? "[=" + std::string(e.value) + "]" : "=" + std::string(e.value);
        }
    }
    if (e.help.empty()) return label + "\n";
    const std::string_view first = e.help.substr(0, e.help.find('\n'));
    const bool oneLine = first.size() == e.help.size();
    std::string text;
    if (label.size() + 2 <= helpColumn) {
        text = label + std::string(helpColumn - label.size(), ' ');
    } else if (oneLine && label.size() + 2 + first.size() <= helpWidth) {
        text = label + "  ";
    } else {
        text = label + "\n" + std::string(helpColumn, ' ');
    }
    for (const char c : e.help) {
        text += c;
        if (c == '\n') text += std::string(helpColumn, ' ');
    }
    return text + "\n";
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

    std::vector<const CommandOption*> runs;    // the options given that start a run, one for each run
    std::vector<const CommandOption*> placed;  // the options given that only some runs take

    // A fresh scan each time (the parse may run more than once in one process, as the tests do), with
    // the diagnostics left to the caller.
    const GetoptTable& table = getoptTable();
    optind = 0;
    opterr = 0;
    const int argc = static_cast<int>(argv.size()) - 1;
    for (;;) {
        const int c =
            getopt_long(argc, argv.data(), table.shortOptions.c_str(), table.longOptions.data(), nullptr);
        if (c == -1) break;
        if (c == ':') {
            return badUsage(
                cl, "option '" + shownText(argv[static_cast<std::size_t>(optind - 1)]) + "' needs a value");
        }
        // A long option given a value it does not take comes back as its own code.
        if (c == '?' && optopt >= firstEntryCode) {
            return badUsage(cl, "option '--" + std::string(entryFor(optopt).name) + "' takes no value");
        }
        if (c == '?') {
            return badUsage(
                cl, optopt != 0
                        ? "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'"
                        : "unknown option '" + shownText(argv[static_cast<std::size_t>(optind - 1)]) + "'");
        }
        const CommandOption& e = entryFor(c);
        if (e.starts == Action::showHelp || e.starts == Action::showVersion) {
            cl.action = e.starts;
            return cl;
        }
        if (e.take != nullptr) e.take(cl.options, e.value.empty() ? nullptr : optarg);
        const auto sameRun = [&e](const CommandOption* r) { return r->starts == e.starts; };
        if (e.starts != Action::run && std::none_of(runs.begin(), runs.end(), sameRun)) runs.push_back(&e);
        if (e.belongsTo != Action::run) placed.push_back(&e);
    }

    std::vector<std::string> operands(argv.begin() + optind, argv.end() - 1);
    // Named in the table's order, whichever came first on the line.
    std::sort(runs.begin(), runs.end());
    if (runs.size() > 1) {
        return badUsage(cl, "--" + std::string(runs[0]->name) + " and --" + std::string(runs[1]->name) +
                                " are separate runs");
    }
    const Action run = runs.empty() ? Action::run : runs[0]->starts;
    for (const CommandOption* e : placed) {
        if (e->belongsTo == run || (e->alsoBelongsTo != Action::run && e->alsoBelongsTo == run)) continue;
        if (e->whatIfRule && run == Action::whatIf) continue;
        std::string takers = optionStarting(e->belongsTo);
        if (e->alsoBelongsTo != Action::run) takers += " and " + optionStarting(e->alsoBelongsTo);
        return badUsage(cl, "'--" + std::string(e->name) + "' is for " + takers);
    }
    if (!cl.options.policies.problem.empty()) return badUsage(cl, cl.options.policies.problem);
    const auto readOperands =
        runs.empty() || runs[0]->readOperands == nullptr ? readLeagueFolder : runs[0]->readOperands;
    if (std::string problem = readOperands(cl.options, operands); !problem.empty()) {
        return badUsage(cl, std::move(problem));
    }
    cl.action = run;
    return cl;
}

std::string usageText() {
    const CommandLineTable& table = commandLineTable();
    std::string text = "Usage: veltro5 [OPTION]... [LEAGUE-FOLDER]\n";
    for (const CommandOption& e : table.options) {
        if (!e.synopsis.empty()) text += "  or:  veltro5 " + std::string(e.synopsis) + "\n";
    }
    text += table.description;
    for (const HelpSection& section : table.sections) {
        text += section.heading;
        for (const CommandOption& e : table.options) {
            if (e.group == section.group && (!e.help.empty() || !e.label.empty())) text += helpLines(e);
        }
    }
    return text + std::string(table.closing);
}

int answerAtOnce(const CommandLine& cl) {
    if (cl.action == Action::badUsage) {
        // The reason alone, and where to read more: the whole usage text would scroll it away.
        std::fprintf(stderr, "veltro5: %s\nTry 'veltro5 --help' for more information.\n", cl.problem.c_str());
        return usageErrorStatus;
    }
    const std::string text = cl.action == Action::showHelp ? usageText() : versionText();
    // Written and flushed here, so that a full disk or a closed pipe is an error and not a silent exit 0.
    errno = 0;
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "veltro5: write error: %s\n",
                     error != 0 ? std::strerror(error) : "standard output cannot be written");
        return writeErrorStatus;
    }
    return 0;
}

std::string versionText() {
    return "veltro5 (VELTRO-5) " + std::string(programVersion) + "\n";
}

}  // namespace veltro
