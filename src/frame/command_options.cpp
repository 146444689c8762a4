/*
 * Turns options and operands into fields of one Options value through a table whose entries hold
 * an option's help text and, where needed, a function for its value (take) and one for the run's
 * operands (readOperands). The value functions have to run before the operand functions, because
 * the latter test what the former stored, such as the export format or the site's directory. An
 * operand function answers with the first problem it finds, in plain words. Rules for --what-if
 * also gather in a list of sets, where their order on the command line matters. commandLineTable
 * hands out the table with the texts around the help.
 */
#include "frame/command_options.h"

#include <algorithm>

#include "books/policies.h"
#include "league/text.h"
#include "platform/shown_text.h"
#include "record/correct_run.h"
#include "record/figure_explanation.h"

namespace veltro {
namespace {

// Relies on the export entry's take having stored the format in lower case, which is why
// --export=CSV passes the comparison below. The format is tested before the operands, so
// --export=pdf without a DATA-FILE is answered with the message about pdf.
std::string readExportOperands(Options& options, const std::vector<std::string>& operands) {
    // A reference, not a copy: what is assigned through `out` has to land in the `options` the
    // caller keeps.
    DataExport& out = options.exportData;
    if (out.format != "csv" && out.format != "html") {
        return "--export writes csv or html, not '" + shownText(out.format) + "'";
    }
    if (operands.empty()) return "--export needs the DATA-FILE to export";
    // The operands are told apart by their place alone, the first being read and the second
    // written. A third would have no meaning, so it is refused and not passed over.
    if (operands.size() > 2) return "--export takes a DATA-FILE and at most one OUT file";
    out.dataFile = operands[0];
    // With a single operand the field keeps what it held before, the case the help describes as
    // standard output.
    if (operands.size() == 2) out.out = operands[1];
    // A slip of the keyboard must not put a table in place of a week: the data file itself, or
    // another week's file, would be lost.
    if (lowerCase(out.out).ends_with(".lgd")) {
        // The name is lower-cased for the test, so week05.LGD is refused as week05.lgd is, while
        // week05.csv passes. By now both fields are already filled, so a caller must not act on
        // `options` once a problem has been returned.
        return "--export does not write over a data file: '" + shownPath(out.out) + "'";
    }
    return "";
}

// The weeks and dates are tested here only for being given, not for their form: they are still the
// text as typed. One of the two missing is enough for a refusal, so --schedule --weeks=30 fails
// for want of a date, while --schedule --from-week=12 goes through with neither.
std::string readScheduleOperands(Options& options, const std::vector<std::string>& operands) {
    // Made again from a week, the schedule kept gives the weeks and the dates that are not given.
    if (options.schedule.fromWeek.empty() &&
        (options.schedule.weeks.empty() || options.schedule.firstDate.empty())) {
        return "--schedule needs --weeks=N and --first-date=YYYY-MM-DD";
    }
    if (operands.size() > 1) return "only one league folder can be given";
    // Without an operand the folder set earlier stays; the help names the current folder as its
    // default.
    if (operands.size() == 1) options.leagueFolder = operands[0];
    return "";
}

// Unlike most runs, this one takes no LEAGUE-FOLDER operand: the folder is worked out from the
// week file's path. As with --export, the sheet's name was lower-cased by the entry's take, so
// --print=Recap is accepted.
std::string readPrintOperands(Options& options, const std::vector<std::string>& operands) {
    SheetPrint& p = options.printSheet;
    if (p.sheet != "standing" && p.sheet != "recap")
        return "--print prints standing or recap, not '" + shownText(p.sheet) + "'";
    // None and two are refused alike. A second operand is most likely a folder, and taking it
    // could set a league folder other than the one the week lies in.
    if (operands.size() != 1) return "--print needs the one WEEK-FILE to print";
    p.weekFile = operands[0];
    // The week's folder is the league's: its PRINTER.TXT, printouts/ and season record.
    const std::string::size_type slash = p.weekFile.rfind('/');
    // The slash itself is kept, which makes a file in the root directory work. For
    // "league/week05.lgd" the last slash is at 6 and the first 7 characters give "league/"; for
    // "/week05.lgd" the result is "/", where cutting before the slash would leave nothing. A bare
    // "week05.lgd" has no slash and gives ".", the current folder.
    options.leagueFolder = slash == std::string::npos ? "." : p.weekFile.substr(0, slash + 1);
    return "";
}

// The directory comes from the option's own value and the league folder from the operand, so
// --publish=site league writes into site from league. The test of the directory needs take to have
// run already.
std::string readPublishOperands(Options& options, const std::vector<std::string>& operands) {
    if (options.publish.dir.empty()) return "--publish needs the DIR to write the site into";
    if (operands.size() > 1) return "--publish takes at most one LEAGUE-FOLDER";
    // Left alone when no folder is given, so that the default set before still holds.
    if (operands.size() == 1) options.leagueFolder = operands[0];
    return "";
}

// Both folders are required, with no default for either, and are told apart by position alone: the
// old season first, the new one second. Whether the folders exist or are empty is not looked at
// here.
std::string readNewSeasonOperands(Options& options, const std::vector<std::string>& operands) {
    if (operands.size() != 2) return "--new-season needs FROM-FOLDER and NEW-FOLDER";
    options.newSeason.fromFolder = operands[0];
    options.newSeason.newFolder = operands[1];
    return "";
}

// A rule given to --what-if goes into the set begun by the last --what-if; one given before the first
// begins the first set.
void noteWhatIfRule(Options& o, std::string_view name, const char* value) {
    // Entries marked whatIfRule in the table reach this function from their take, directly or
    // through takePolicy. The two go together: a new rule that has the mark but does not call this
    // would be missing from the sets.
    std::vector<WhatIfRuleSet>& sets = o.whatIf.sets;
    // Makes sure there is a last set to add to, since back() on an empty vector is undefined. The
    // set made here is not marked as begun, and that is how beginWhatIfSet later knows it may take
    // it over.
    if (sets.empty()) sets.emplace_back();
    // An option without a value, such as --scratch, comes with a null pointer, and building a
    // std::string from null is undefined, hence the test. Rules are appended and not replaced, so
    // the same rule given twice in a set is there twice, in the order given.
    sets.back().given.emplace_back(std::string(name), value != nullptr ? value : "");
}

// Serves as the take of --what-if, so it runs where the option stands among the others, and the
// rules read after it fall into its set.
void beginWhatIfSet(Options& o, const char* name) {
    std::vector<WhatIfRuleSet>& sets = o.whatIf.sets;
    // A new set is added unless the last one was made by a rule that came before any --what-if. So
    // --handicap=80 --what-if=A --scratch gives one set, A, with both rules, while --what-if=A
    // --handicap=80 --what-if=B --scratch gives two sets with one rule each. Two --what-if in a
    // row also give two sets, the first without rules.
    if (sets.empty() || sets.back().begun) sets.emplace_back();
    // Marking the set closes it to the next --what-if, which then adds its own; without the mark
    // the second would rename the first and mix their rules.
    sets.back().begun = true;
    // The name is null when it is left out, which the entry allows through valueOptional; a null
    // must not be assigned to a string.
    sets.back().name = name != nullptr ? name : "";
}

// Shared by --what-if and --what-if-file, so a check added here holds for both. It does not ask
// whether rules were given: a set without rules gets through.
std::string readWhatIfOperands(Options& options, const std::vector<std::string>& operands) {
    if (operands.size() > 1) return "--what-if takes at most one LEAGUE-FOLDER";
    if (operands.size() == 1) options.leagueFolder = operands[0];
    // A page written over a week or the record would lose it.
    if (lowerCase(options.whatIf.html).ends_with(".lgd")) {
        // The same guard as for --export, on the value of --html instead of an operand. It stands
        // here and not in that option's take because a take has no way to return a problem.
        return "--html does not write over a data file: '" + shownPath(options.whatIf.html) + "'";
    }
    return "";
}

// A policy is checked as it is read, so that a wrong value stops the run before anything is written.
void takePolicy(Options& o, std::string_view name, const char* value) {
    // Noted for --what-if whichever run was asked for: a take sees the Options and its value, not
    // the action, which CommandLine holds apart. The note is made before the check, so a wrong
    // value is in the rule set too.
    noteWhatIfRule(o, name, value);
    LeaguePolicies scratch;
    // The value is tried out on a throwaway set of policies and only the verdict is kept. Each
    // policy is thus judged by itself, without regard to the others on the command line or to
    // those the league has stored.
    const std::string problem = storePolicyOption(scratch, name, value);
    // Only the first problem is kept, so with a wrong --absentee followed by a wrong --vacancy the
    // message is about --absentee. It is stored because take returns nothing; the code that runs
    // afterwards has to look at it before using `given`.
    if (!problem.empty() && o.policies.problem.empty()) o.policies.problem = problem;
    // The text as typed is kept, also after a problem, and in the order read. Just the policies
    // named are listed, which lets --set-rules leave the rest as they are. Here the value must not
    // be null, which holds because each entry calling takePolicy declares a required value.
    o.policies.given.emplace_back(std::string(name), value);
}

// Each entry names only what it sets; the rest keep their defaults (GCC 12 warns of those left out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr CommandOption options[] = {
    {.name = "printer",
     .letter = 'p',
     .value = "QUEUE",
     .help = "also send each finished report to this print queue\n"
             "(default: the VELTRO_PRINTER environment variable)",
     .take = [](Options& o, const char* v) { o.printerQueue = v; }},
    {.name = "help", .letter = 'h', .help = "show this help and exit", .starts = Action::showHelp},
    {.name = "version", .letter = 'V', .help = "show the version and exit", .starts = Action::showVersion},

    {.name = "import-roster",
     .value = "ROSTER.csv",
     .group = HelpGroup::runs,
     .help = "set up a new league from a roster: write START.LGD in\n"
             "LEAGUE-FOLDER as the set-up screens would for the same\n"
             "answers, then end",
     .starts = Action::importRoster,
     .synopsis = "--import-roster=ROSTER.csv [RULE]... [--force] [LEAGUE-FOLDER]",
     .take = [](Options& o, const char* v) { o.importRoster.rosterFile = v; }},
    {.name = "force",
     .group = HelpGroup::runs,
     .help = "replace an existing START.LGD, keeping the old one in\n"
             "LEAGUE-FOLDER/backups/",
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char*) { o.importRoster.force = true; }},
    {.name = "export",
     .value = "FORMAT",
     .group = HelpGroup::runs,
     .help = "write DATA-FILE's standings, high games, bowlers and subs\n"
             "as csv or html to OUT (default: standard output)",
     .starts = Action::exportData,
     .synopsis = "--export=csv|html DATA-FILE [OUT]",
     .take = [](Options& o, const char* v) { o.exportData.format = lowerCase(v); },
     .readOperands = readExportOperands},
    {.name = "check-season",
     .group = HelpGroup::runs,
     .help = "replay the season from LEAGUE-FOLDER's season record\n"
             "(season.sqlite) and compare each week file it gives with\n"
             "the one in the folder, a line a week; exit 0 when all\n"
             "agree, 1 when one differs, 2 without a record",
     .starts = Action::checkSeason,
     .synopsis = "--check-season [LEAGUE-FOLDER]"},
    {.name = "correct",
     .group = HelpGroup::runs,
     .help = "type NAME's games of a saved week again (GAME 1, 2 or 3,\n"
             "a blind score negative; or absent, or vacant, as the\n"
             "sheet's A and V keys), replay every later week, list\n"
             "what changes, ask, then write the changed week files;\n"
             "exit 0 written, 1 declined or nothing changed, 2 usage\n"
             "error or name not found",
     .starts = Action::correctWeek,
     .synopsis = "--correct WEEK-FILE NAME GAME=PINS... [--yes] [LEAGUE-FOLDER]",
     .readOperands = readCorrectionOperands},
    {.name = "yes",
     .group = HelpGroup::runs,
     .help = "write the corrected weeks without asking",
     .belongsTo = Action::correctWeek,
     .take = [](Options& o, const char*) { o.correctWeek.yes = true; }},
    {.name = "explain",
     .group = HelpGroup::runs,
     .help = "say how a figure of a bowler, sub or team came about in\n"
             "WEEK-FILE (default: the latest week): average, handicap,\n"
             "series, games-won, points, high-game or standing (all\n"
             "when left out)",
     .starts = Action::explainFigure,
     .synopsis = "--explain [WEEK-FILE] NAME [FIGURE]",
     .readOperands = readExplanationOperands},
    {.name = "set-rules",
     .group = HelpGroup::runs,
     .help = "store the league's absentee, vacancy and bye policies\n"
             "given (below) in LEAGUE-FOLDER's season record; those\n"
             "not given stay as they are",
     .starts = Action::setRules,
     .synopsis = "--set-rules [POLICY]... [LEAGUE-FOLDER]"},
    {.name = "show-rules",
     .group = HelpGroup::runs,
     .help = "print the rules and policies in force, one a line",
     .starts = Action::showRules,
     .synopsis = "--show-rules [LEAGUE-FOLDER]"},
    {.name = "check-rules",
     .group = HelpGroup::runs,
     .help = "hold the league's rules against the associations' common\n"
             "limits, a finding a line; exit 0 with none, 1 with\n"
             "findings",
     .starts = Action::checkRules,
     .synopsis = "--check-rules [LEAGUE-FOLDER]"},
    {.name = "absentee",
     .value = "RULE",
     .group = HelpGroup::runs,
     .help = "an absent bowler's score: none (a blind score as typed),\n"
             "average-N (his average less N pins), percent-P (P % of\n"
             "it) or score-S; for --set-rules and --import-roster",
     .belongsTo = Action::setRules,
     .alsoBelongsTo = Action::importRoster,
     .whatIfRule = true,
     .take = [](Options& o, const char* v) { takePolicy(o, "absentee", v); }},
    {.name = "absentee-handicap",
     .value = "yes|no",
     .group = HelpGroup::runs,
     .help = "the absent bowler's handicap counts (default yes)",
     .belongsTo = Action::setRules,
     .alsoBelongsTo = Action::importRoster,
     .whatIfRule = true,
     .take = [](Options& o, const char* v) { takePolicy(o, "absentee-handicap", v); }},
    {.name = "absentee-weeks",
     .value = "K",
     .group = HelpGroup::runs,
     .help = "at most K weeks a season per bowler, then the vacancy\n"
             "score (0: no limit)",
     .belongsTo = Action::setRules,
     .alsoBelongsTo = Action::importRoster,
     .whatIfRule = true,
     .take = [](Options& o, const char* v) { takePolicy(o, "absentee-weeks", v); }},
    {.name = "vacancy",
     .value = "RULE",
     .group = HelpGroup::runs,
     .help = "an empty place's score: none or score-S",
     .belongsTo = Action::setRules,
     .alsoBelongsTo = Action::importRoster,
     .whatIfRule = true,
     .take = [](Options& o, const char* v) { takePolicy(o, "vacancy", v); }},
    {.name = "vacancy-handicap",
     .value = "yes|no",
     .group = HelpGroup::runs,
     .help = "a handicap worked from the vacancy score as from an\n"
             "average (default yes)",
     .belongsTo = Action::setRules,
     .alsoBelongsTo = Action::importRoster,
     .whatIfRule = true,
     .take = [](Options& o, const char* v) { takePolicy(o, "vacancy-handicap", v); }},
    {.name = "bye",
     .value = "RULE",
     .group = HelpGroup::runs,
     .help = "a bye's opponent takes its points (points) or earns each\n"
             "game and the series by its average less N pins a bowler\n"
             "(earn-N)",
     .belongsTo = Action::setRules,
     .alsoBelongsTo = Action::importRoster,
     .whatIfRule = true,
     .take = [](Options& o, const char* v) { takePolicy(o, "bye", v); }},
    {.name = "schedule",
     .group = HelpGroup::runs,
     .help = "make the season's lane schedule: a round robin over the\n"
             "teams with bowlers (a team without is the bye), the lane\n"
             "pairs taken in turn; kept in the season record, printed\n"
             "a line a week and as a schedule sheet with the balance\n"
             "of lanes and opponents. Made mid-season, it begins with\n"
             "the next week",
     .starts = Action::makeSchedule,
     .synopsis = "--schedule --weeks=N --first-date=YYYY-MM-DD\n"
                 "               [--skip=YYYY-MM-DD]... [--position-weeks=W,...] [--second-half=W]\n"
                 "               [LEAGUE-FOLDER]\n"
                 "       --schedule --from-week=W [--weeks=N] [--first-date=YYYY-MM-DD] ...\n"
                 "               [LEAGUE-FOLDER]",
     .readOperands = readScheduleOperands},
    {.name = "weeks",
     .value = "N",
     .group = HelpGroup::runs,
     .help = "the weeks to schedule",
     .belongsTo = Action::makeSchedule,
     .take = [](Options& o, const char* v) { o.schedule.weeks = v; }},
    {.name = "first-date",
     .value = "DATE",
     .group = HelpGroup::runs,
     .help = "the date of the first of them; the others follow weekly",
     .belongsTo = Action::makeSchedule,
     .take = [](Options& o, const char* v) { o.schedule.firstDate = v; }},
    {.name = "skip",
     .value = "DATE",
     .group = HelpGroup::runs,
     .help = "a date without bowling (a holiday); may be repeated",
     .belongsTo = Action::makeSchedule,
     .take = [](Options& o, const char* v) { o.schedule.holidays.emplace_back(v); }},
    {.name = "position-weeks",
     .value = "W,...",
     .group = HelpGroup::runs,
     .help = "weeks paired by the standings after the week before:\n"
             "first v second, third v fourth, ...",
     .belongsTo = Action::makeSchedule,
     .take = [](Options& o, const char* v) { o.schedule.positionWeeks = v; }},
    {.name = "second-half",
     .value = "W",
     .group = HelpGroup::runs,
     .help = "the week that begins the second half of a split season",
     .belongsTo = Action::makeSchedule,
     .take = [](Options& o, const char* v) { o.schedule.secondHalf = v; }},
    {.name = "from-week",
     .value = "W",
     .group = HelpGroup::runs,
     .help = "make the schedule kept again from week W: the weeks\n"
             "before it stay as they were (bowled weeks as bowled),\n"
             "the rest is made for the teams as they are now (a team\n"
             "without bowlers is the bye); the weeks, dates and\n"
             "position rounds not given are the schedule kept's;\n"
             "with --what-if, W is a WEEK-FILE: the rule sets apply\n"
             "from that week on",
     .belongsTo = Action::makeSchedule,
     .alsoBelongsTo = Action::whatIf,
     // One option of two runs: each reads its own.
     .take =
         [](Options& o, const char* v) {
             // Both fields are filled because a take is not told which run it serves. The same
             // text means different things to the two: for --schedule a week's number, as in
             // --from-week=12, and for --what-if the path of a week file. readScheduleOperands
             // tests this first copy to excuse missing weeks and dates.
             o.schedule.fromWeek = v;
             o.whatIf.fromWeek = v;
         }},
    {.name = "show-schedule",
     .group = HelpGroup::runs,
     .help = "print the lane schedule kept, a line a week",
     .starts = Action::showSchedule,
     .synopsis = "--show-schedule [--balance] [LEAGUE-FOLDER]"},
    {.name = "balance",
     .group = HelpGroup::runs,
     .help = "print after the weeks each team's visits to each pair\n"
             "of lanes and its meetings with each opponent, with the\n"
             "spread",
     .belongsTo = Action::showSchedule,
     .take = [](Options& o, const char*) { o.scheduleBalance = true; }},
    {.name = "new-season",
     .group = HelpGroup::runs,
     .help = "begin NEW-FOLDER (new or empty) for the next season: the\n"
             "same rules, teams and bowlers, each bowler's final\n"
             "average as the book average for the average-keeping\n"
             "period",
     .starts = Action::newSeason,
     .synopsis = "--new-season [--without-subs] FROM-FOLDER NEW-FOLDER",
     .readOperands = readNewSeasonOperands},
    {.name = "without-subs",
     .group = HelpGroup::runs,
     .help = "leave the substitute list out of the new season",
     .belongsTo = Action::newSeason,
     .take = [](Options& o, const char*) { o.newSeason.keepSubs = false; }},
    {.name = "print",
     .value = "SHEET",
     .group = HelpGroup::runs,
     .help = "print WEEK-FILE's standing or recap sheet without the\n"
             "screen: PRINTER.TXT, its PDF in printouts/ and the print\n"
             "queue, if one is named; the recap's games come from the\n"
             "season record",
     .starts = Action::printSheet,
     .synopsis = "--print=standing|recap WEEK-FILE [--printer=QUEUE]",
     .take = [](Options& o, const char* v) { o.printSheet.sheet = lowerCase(v); },
     .readOperands = readPrintOperands},
    {.name = "publish",
     .value = "DIR",
     .group = HelpGroup::runs,
     .help = "write the season's web site into DIR from LEAGUE-FOLDER's\n"
             "week files and season record: the standings, a page a\n"
             "week and a page a bowler; only pages that changed are\n"
             "written again",
     .starts = Action::publishSite,
     .synopsis = "--publish=DIR [LEAGUE-FOLDER]",
     .take = [](Options& o, const char* v) { o.publish.dir = v; },
     .readOperands = readPublishOperands},
    {.name = "mail",
     .group = HelpGroup::runs,
     .help = "mail LEAGUE-FOLDER's latest week to its mailing list: the\n"
             "standing and recap sheets as PDFs, the week's page as the\n"
             "body, through the system's sendmail",
     .starts = Action::mailWeek,
     .synopsis = "--mail [--from=ADDRESS] [--mail-list=FILE] [LEAGUE-FOLDER]"},
    {.name = "from",
     .value = "ADDRESS",
     .group = HelpGroup::runs,
     .help = "the secretary's address the week is mailed from; kept in\n"
             "the season record, so needed only once",
     .belongsTo = Action::mailWeek,
     .take = [](Options& o, const char* v) { o.mail.from = v; }},
    {.name = "mail-list",
     .value = "FILE",
     .group = HelpGroup::runs,
     .help = "the addresses to mail, one a line, in place of the\n"
             "folder's mailing-list.txt from the roster's email column",
     .belongsTo = Action::mailWeek,
     .take = [](Options& o, const char* v) { o.mail.mailList = v; }},
    {.name = "sendmail",
     .value = "PATH",
     .group = HelpGroup::runs,
     .help = "the mail transfer agent's sendmail program\n"
             "(default: /usr/sbin/sendmail)",
     .belongsTo = Action::mailWeek,
     .take = [](Options& o, const char* v) { o.mail.sendmail = v; }},
    {.name = "mail-timeout",
     .value = "SECONDS",
     .group = HelpGroup::runs,
     .help = "the seconds sendmail is given to take the message\n"
             "(default: 60); then it is ended and the mailing fails",
     .belongsTo = Action::mailWeek,
     .take =
         [](Options& o, const char* v) {
             // The text is kept beside the number because the number alone cannot tell what was
             // typed: every unusable value ends as 0.
             o.mail.timeoutGiven = v;
             const std::string_view text = v;
             int seconds = 0;
             // Digits are compared directly, so a sign, a space or a decimal point fails, and the
             // answer does not depend on the locale. Five characters are enough for the upper
             // limit of 86400; the length counts leading zeros, so "00090" is read as 90 but
             // "000090" is turned down.
             const bool digits =
                 !text.empty() && text.size() <= 5 &&
                 std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
             // Cannot throw: the text is not empty, holds digits alone and is at most 99999, which
             // fits an int. std::stoi needs a string, hence the copy of the view.
             if (digits) seconds = std::stoi(std::string(text));
             // Outside 1 to 86400 the result is 0, which marks the value as unusable and does not
             // mean "no limit". "90" gives 90; "0", "99999" and "1m" give 0. Whoever uses the
             // field has to turn 0 away before waiting on it.
             o.mail.timeoutSeconds = seconds >= 1 && seconds <= 86400 ? seconds : 0;
         }},
    {.name = "dry-run",
     .group = HelpGroup::runs,
     .help = "write the message to standard output; nothing is sent",
     .belongsTo = Action::mailWeek,
     .take = [](Options& o, const char*) { o.mail.dryRun = true; }},
    {.name = "what-if",
     .value = "NAME",
     .group = HelpGroup::runs,
     .help = "replay the season from LEAGUE-FOLDER's season record\n"
             "under the RULEs after it (--handicap, --handicap-base,\n"
             "--scratch, --points-per-game, --points-for-series, the\n"
             "policies above) with the same games; print beside the\n"
             "league's own the final standings, prize places, high\n"
             "games and each week's changes. Each --what-if=NAME\n"
             "begins a rule set (NAME its heading, may be left out).\n"
             "Nothing is written but OUT",
     .starts = Action::whatIf,
     .valueOptional = true,
     .synopsis = "--what-if[=NAME] RULE... [--what-if[=NAME] RULE...]...\n"
                 "               [--from-week=WEEK-FILE] [--html=OUT] [LEAGUE-FOLDER]",
     .take = beginWhatIfSet,
     .readOperands = readWhatIfOperands},
    {.name = "what-if-file",
     .value = "FILE",
     .group = HelpGroup::runs,
     .help = "the same for rule sets a line each, 'NAME: RULE...'",
     .starts = Action::whatIf,
     .synopsis = "--what-if-file=FILE [--from-week=WEEK-FILE] [--html=OUT]\n"
                 "               [LEAGUE-FOLDER]",
     .take = [](Options& o, const char* v) { o.whatIf.setsFile = v; },
     .readOperands = readWhatIfOperands},
    {.name = "html",
     .value = "OUT",
     .group = HelpGroup::runs,
     .help = "also write the comparison as one web page to OUT",
     .belongsTo = Action::whatIf,
     .take = [](Options& o, const char* v) { o.whatIf.html = v; }},

    {.name = "league-name",
     .value = "TEXT",
     .group = HelpGroup::rules,
     .label = "--league-name=TEXT, --president=TEXT, --secretary=TEXT, --association=TEXT",
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char* v) { o.importRoster.leagueName = v; }},
    {.name = "president",
     .value = "TEXT",
     .group = HelpGroup::rules,
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char* v) { o.importRoster.leaguePresident = v; }},
    {.name = "secretary",
     .value = "TEXT",
     .group = HelpGroup::rules,
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char* v) { o.importRoster.leagueSecretary = v; }},
    {.name = "association",
     .value = "TEXT",
     .group = HelpGroup::rules,
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char* v) { o.importRoster.association = v; }},
    {.name = "scratch",
     .group = HelpGroup::rules,
     .help = "a scratch league: no handicap",
     .belongsTo = Action::importRoster,
     .whatIfRule = true,
     .take =
         [](Options& o, const char*) {
             // The rule serves two runs and is stored for both, as a flag for --import-roster and
             // as an entry in the current rule set for --what-if. The other league rules marked
             // whatIfRule below follow the same pattern, with their value as text.
             o.importRoster.scratch = true;
             // The null says that the option has no value; noteWhatIfRule allows for it.
             noteWhatIfRule(o, "scratch", nullptr);
         }},
    {.name = "handicap",
     .value = "PERCENT",
     .group = HelpGroup::rules,
     .help = "a handicap league: each bowler's handicap is PERCENT of\n"
             "PINS less the average (both needed unless --scratch)",
     .label = "--handicap=PERCENT  --handicap-base=PINS",
     .belongsTo = Action::importRoster,
     .whatIfRule = true,
     .take =
         [](Options& o, const char* v) {
             // The import has a single field, so a later --handicap replaces an earlier one, while
             // the rule sets keep both. After --what-if=A --handicap=80 --what-if=B --handicap=90
             // this field holds 90, but set A still has 80.
             o.importRoster.handicapPercent = v;
             noteWhatIfRule(o, "handicap", v);
         }},
    {.name = "handicap-base",
     .value = "PINS",
     .group = HelpGroup::rules,
     .belongsTo = Action::importRoster,
     .whatIfRule = true,
     .take =
         [](Options& o, const char* v) {
             o.importRoster.handicapBase = v;
             // The name is written out again and must match the entry's .name, since a rule in a
             // set is known by this text alone. A slip here would compile without a word.
             noteWhatIfRule(o, "handicap-base", v);
         }},
    {.name = "mixed",
     .group = HelpGroup::rules,
     .help = "a mixed league: men's and women's high games",
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char*) { o.importRoster.mixed = true; }},
    {.name = "points-per-game",
     .value = "N",
     .group = HelpGroup::rules,
     .help = "points for each game won and for the series (default 0)",
     .label = "--points-per-game=N  --points-for-series=N",
     .belongsTo = Action::importRoster,
     .whatIfRule = true,
     .take =
         [](Options& o, const char* v) {
             // Stored as typed, with no check of the number, unlike the policies, which takePolicy
             // tests at once.
             o.importRoster.pointsPerGame = v;
             noteWhatIfRule(o, "points-per-game", v);
         }},
    {.name = "points-for-series",
     .value = "N",
     .group = HelpGroup::rules,
     .belongsTo = Action::importRoster,
     .whatIfRule = true,
     .take =
         [](Options& o, const char* v) {
             o.importRoster.pointsForSeries = v;
             // Percentage, base, game points and series points are separate entries in a set; a
             // set with one of them says nothing of the others.
             noteWhatIfRule(o, "points-for-series", v);
         }},
    {.name = "team-handicap",
     .group = HelpGroup::rules,
     .help = "the secretary types each team's handicap every week",
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char*) { o.importRoster.teamHandicapSupplied = true; }},
    {.name = "average-games",
     .value = "N",
     .group = HelpGroup::rules,
     .help = "keep a book average for a bowler's first N games (0-12)",
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char* v) { o.importRoster.averagePeriodGames = v; }},
    {.name = "page-eject",
     .group = HelpGroup::rules,
     .help = "a form feed after each printout",
     .belongsTo = Action::importRoster,
     .take = [](Options& o, const char*) { o.importRoster.pageEject = true; }},
};
#pragma GCC diagnostic pop

// A heading is tied to its options by the HelpGroup, so an entry's group decides under which
// heading it is listed. Some entries in the rules group have a label that names their neighbours
// as well, and those neighbours have no help of their own: --president is covered by the label of
// --league-name. An option added to or taken from such a cluster needs its label changed by hand.
constexpr HelpSection sections[] = {
    {HelpGroup::options, "Options:\n"},
    {HelpGroup::runs, "\nWithout a screen:\n"},
    {HelpGroup::rules,
     "\n"
     "The roster is CSV as a spreadsheet saves it (UTF-8, comma or semicolon\n"
     "separated). Its first row names the columns: team, bowler, and optionally\n"
     "games and pins (the season so far, for a mid-season start), sex (M or F, kept\n"
     "in a mixed league), average (a book average, kept during an average-keeping\n"
     "period) and won. Each row after it is a team and one of its bowlers, in order;\n"
     "a team with no bowler (a bye, or the team's own games, pins and won); or a\n"
     "bowler with no team: a sub. Names have at most 20 characters.\n"
     "An email column gives each bowler's address: mailing-list.txt, for --mail.\n"
     "\n"
     "Rules of the imported league, as the rules form asks them:\n"},
};

// Ends with an empty line because the "Options:" heading, unlike the two after it, does not bring
// one. The lines are broken by hand, so a longer wording has to be wrapped again here.
constexpr std::string_view description =
    "Keep the books of a ten-pin bowling league: standings, averages, handicaps and the\n"
    "season's high games, week by week, in a full-screen terminal program.\n"
    "\n"
    "LEAGUE-FOLDER holds the league's data files, PRINTER.TXT and the printouts;\n"
    "it defaults to the current folder.\n"
    "\n";

// The limits and exit statuses are plain words here, not taken from constants, so a change to the
// limits, the export's columns or usageErrorStatus has to be repeated in this text. Some runs give
// their statuses a meaning of their own, such as 1 from --check-season when a week differs; those
// stand in the help of the option concerned.
constexpr std::string_view closing =
    "The number of teams (even, 2 to 36) and of bowlers a team (1 to 5) come from\n"
    "the roster.\n"
    "\n"
    "The csv export is one table, its first column telling the rows apart: standings\n"
    "(place, team, won, lost, pins, average), bowler (team, name, games, pins,\n"
    "average, handicap, sex) and sub. The html export is one page to read on a\n"
    "phone, with nothing fetched from elsewhere.\n"
    "With the season record beside DATA-FILE, both carry the week itself: its games\n"
    "(csv: game rows and columns game1 to game3), matches and high bowlers.\n"
    "\n"
    "Exit status: 0 when the program ends through its menus or a run without a\n"
    "screen has done its work, 1 when not started on a terminal or when a roster,\n"
    "data file or disk refuses the work (nothing is written then), 2 for a bad\n"
    "command line, league folder or terminal, 3 when the league folder is open in\n"
    "another VELTRO-5 window.\n"
    "See veltro5(1) for the weekly routine.\n";

}  // namespace

// The one way to the table from outside, since the arrays and texts above are in the unnamed
// namespace. The object is static, so the reference stays good after the return, and every call
// gives the same table, built on the first.
const CommandLineTable& commandLineTable() {
    // `options` is the array of entries above, not a parsed Options value as in the functions
    // before it. The description and the closing text have the same type, so swapping them would
    // compile and show only in the help.
    static const CommandLineTable table{options, description, sections, closing};
    return table;
}

}  // namespace veltro
