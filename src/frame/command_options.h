#pragma once
// The command line's options as one table: each entry is what getopt_long reads, what --help says and
// what the option does to the run. A new option is one entry in command_options.cpp.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/command_line.h"

namespace veltro {

// The headings --help lists the options under, in their order.
enum class HelpGroup { options, runs, rules };

struct CommandOption {
    std::string_view name;   // the long form, without "--"
    char letter = 0;         // the short form; 0 for none
    std::string_view value;  // the argument's name in --help; empty when the option takes none
    HelpGroup group = HelpGroup::options;
    // What --help says of it, a line each, set at column 23 (beside a short label, under a long one).
    std::string_view help;
    // What --help shows in place of "--name=VALUE", for options listed together. An entry with neither
    // help nor label is one of those listed on an earlier entry's line.
    std::string_view label;
    // The run the option chooses instead of the screens; showHelp and showVersion answer at once.
    Action starts = Action::run;
    // The run that alone takes this option (Action::run: any run takes it).
    Action belongsTo = Action::run;
    // A second run that takes it too (Action::run: none).
    Action alsoBelongsTo = Action::run;
    // The value may be left out (--what-if or --what-if=NAME).
    bool valueOptional = false;
    // A rule the --what-if run takes too, into its latest rule set.
    bool whatIfRule = false;
    // For an option that starts a run: its usage line in --help, after "veltro5 ".
    std::string_view synopsis;
    // Stores the option in the run's options; `value` is nullptr for an option that takes none.
    void (*take)(Options& options, const char* value) = nullptr;
    // For an option that starts a run: reads the operands into the options and returns what is wrong
    // with them, or "". nullptr: at most one operand, the league folder, as the screens take it.
    std::string (*readOperands)(Options& options, const std::vector<std::string>& operands) = nullptr;
};

struct HelpSection {
    HelpGroup group;
    std::string_view heading;  // the text --help prints before the group's options
};

struct CommandLineTable {
    std::span<const CommandOption> options;
    std::string_view description;           // --help's paragraphs between the usage lines and the options
    std::span<const HelpSection> sections;  // in the order --help prints them
    std::string_view closing;               // --help's paragraphs after the last option
};

const CommandLineTable& commandLineTable();

}  // namespace veltro
