// veltro5: the league secretary's program. It keeps a league in one folder: the current folder, or
// the one named on the command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/new_season.h"
#include "calendar/schedule_run.h"
#include "context/jumps.h"
#include "exchange/data_export.h"
#include "exchange/roster_import.h"
#include "frame/command_line.h"
#include "frame/main_menu.h"
#include "platform/curses_terminal.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/league_folder.h"
#include "platform/shown_text.h"
#include "printing/mailer.h"
#include "printing/print_queue.h"
#include "printing/printer.h"
#include "printing/printing_module.h"
#include "printing/printout_pdf.h"
#include "publish/season_site.h"
#include "publish/sheet_print.h"
#include "publish/week_export.h"
#include "publish/week_mail.h"
#include "record/correct_run.h"
#include "record/figure_explanation.h"
#include "record/policy_store.h"
#include "record/rules_runs.h"
#include "record/season_check.h"
#include "whatif/what_if_run.h"

namespace {

constexpr int folderInUseStatus = 3;

// What a run without a screen says, as it said it; its bytes go out unchanged (an export may be
// written to standard output).
int finish(const veltro::RunOutcome& run) {
    std::fwrite(run.out.data(), 1, run.out.size(), stdout);
    // Whatever outside text a message quotes reaches the terminal as text.
    const std::string err = veltro::shownMessage(run.err);
    std::fwrite(err.data(), 1, err.size(), stderr);
    if (std::fflush(stdout) != 0 && run.exitStatus == 0) {
        std::fputs("veltro5: cannot write standard output\n", stderr);
        return veltro::refusedStatus;
    }
    return run.exitStatus;
}

// The question of --correct on a terminal, after the list of what the correction changes.
bool askOnTerminal() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

bool askWriteWeeks(const std::string& listed) {
    std::fwrite(listed.data(), 1, listed.size(), stdout);
    for (;;) {
        std::fputs("Write these weeks (y/n)? ", stdout);
        std::fflush(stdout);
        char line[64];
        if (std::fgets(line, sizeof line, stdin) == nullptr) return false;
        if (line[0] == 'y' || line[0] == 'Y') return true;
        if (line[0] == 'n' || line[0] == 'N') return false;
    }
}

}  // namespace

// An error nobody foresaw ends the program the same way whether or not a screen was taken: its reason
// on standard error and status 2, never an abort.
int main(int argc, char** argv) try {
    using namespace veltro;
    const CommandLine cl =
        readCommandLine(std::vector<std::string>(argv, argv + argc), std::getenv("VELTRO_PRINTER"));
    switch (cl.action) {
        case Action::showHelp:
            std::fputs(usageText().c_str(), stdout);
            return 0;
        case Action::showVersion:
            std::fputs(versionText().c_str(), stdout);
            return 0;
        case Action::badUsage:
            std::fprintf(stderr, "veltro5: %s\n", cl.problem.c_str());
            std::fputs(usageText().c_str(), stderr);
            return badUsageStatus;
        case Action::exportData:
            // The week and its unearned points come from the season record beside the data file.
            return finish(exportWithRecord(cl.options.exportData));
        case Action::checkSeason: {
            const SeasonCheck check = checkSeason(cl.options.leagueFolder);
            return finish({check.exitStatus, check.out, check.err});
        }
        case Action::explainFigure: {
            const ExplanationOutcome explained =
                explainFigureRun(cl.options.explainFigure, cl.options.leagueFolder);
            return finish({explained.exitStatus, explained.out, explained.err});
        }
        case Action::publishSite:
            if (const std::string problem = leagueFolderProblem(cl.options.leagueFolder); !problem.empty()) {
                std::fprintf(stderr, "veltro5: %s\n", problem.c_str());
                return badUsageStatus;
            }
            return finish(publishSite(cl.options.publish, cl.options.leagueFolder));
        case Action::showRules: {
            const RulesRun run = showRules(cl.options.leagueFolder);
            return finish({run.exitStatus, run.out, run.err});
        }
        case Action::checkRules: {
            const RulesRun run = checkRules(cl.options.leagueFolder);
            return finish({run.exitStatus, run.out, run.err});
        }
        case Action::run:
        case Action::importRoster:
        case Action::correctWeek:
        case Action::printSheet:
        case Action::mailWeek:
        case Action::makeSchedule:
        case Action::setRules:
            break;
        case Action::whatIf:
            // Only reads the folder, so a window open on it does not stand in its way.
            if (const std::string problem = leagueFolderProblem(cl.options.leagueFolder); !problem.empty()) {
                std::fprintf(stderr, "veltro5: %s\n", problem.c_str());
                return badUsageStatus;
            }
            return finish(whatIfRun(cl.options.whatIf, cl.options.leagueFolder));
        case Action::showSchedule:
            // Only reads the record, so a window open on the folder does not stand in its way.
            return finish(showScheduleRun(cl.options.leagueFolder));
        case Action::newSeason:
            return finish(beginNewSeason(cl.options.newSeason));
    }
    const std::string& queueName = cl.options.printerQueue;
    if ((cl.action == Action::run || cl.action == Action::printSheet) && !queueName.empty() &&
        !validQueueName(queueName)) {
        std::fprintf(stderr,
                     "veltro5: '%s' is not a print queue name: a queue name has 1 to 127 characters and no "
                     "blank, control character, / \\ # ? ' or \"\n",
                     shownText(queueName).c_str());
        return badUsageStatus;
    }
    const std::filesystem::path folder = cl.options.leagueFolder;
    if (const std::string problem = leagueFolderProblem(folder); !problem.empty()) {
        std::fprintf(stderr, "veltro5: %s\n", problem.c_str());
        return badUsageStatus;
    }
    // Two copies on one folder would save over each other's weeks. The lock is held until main returns.
    const FolderLock lock(folder);
    if (lock.heldElsewhere()) {
        std::fputs("This league folder is open in another VELTRO-5 window.\n", stderr);
        return folderInUseStatus;
    }
    if (!lock.problem().empty()) {
        std::fprintf(stderr, "veltro5: %s\n", lock.problem().c_str());
        return badUsageStatus;
    }
    // What a run killed part-way left here (a save's, a backup's, a PDF's or an export's temporary
    // file) goes now that no other run can be writing it.
    removeLeftTemporaries(folder);
    // The import writes START.LGD into the folder, so it too needs the folder to itself.
    if (cl.action == Action::importRoster) {
        RunOutcome run = importRoster(cl.options.importRoster, folder);
        // The policies go into the season record once the league's first week file is written.
        if (run.exitStatus == 0 && !cl.options.policies.given.empty()) {
            const RulesRun set = setRules(folder, cl.options.policies);
            run.exitStatus = set.exitStatus;
            run.out += set.out;
            run.err += set.err;
        }
        return finish(run);
    }
    if (cl.action == Action::setRules) {
        const RulesRun run = setRules(folder, cl.options.policies);
        return finish({run.exitStatus, run.out, run.err});
    }
    // A correction rewrites week files, so it too needs the folder to itself.
    if (cl.action == Action::correctWeek) {
        const CorrectionRunOutcome corrected =
            correctWeekRun(cl.options.correctWeek, folder, askOnTerminal() ? askWriteWeeks : nullptr);
        return finish({corrected.exitStatus, corrected.out, corrected.err});
    }
    if (cl.action == Action::makeSchedule) return finish(makeScheduleRun(cl.options.schedule, folder));
    // A sheet printed without the screen appends to the folder's PRINTER.TXT, so it too holds the lock.
    if (cl.action == Action::printSheet) {
        std::optional<CupsQueue> queue;
        if (!queueName.empty()) queue.emplace(queueName);
        return finish(printWeekSheet(cl.options.printSheet, folder, queue ? &*queue : nullptr));
    }
    // A mailing keeps its sheets' PDFs and the sender's address in the folder.
    if (cl.action == Action::mailWeek) {
        SendmailProgram mailer(cl.options.mail.sendmail);
        return finish(mailWeek(cl.options.mail, folder, mailer));
    }
    if (!onTerminal()) {
        std::fputs("veltro5: must be started on a terminal (standard input and output)\n", stderr);
        return 1;
    }
    try {
        CursesTerminal terminal;
        std::optional<CupsQueue> queue;
        if (!queueName.empty()) queue.emplace(queueName);
        PrinterDevice printer(folder, queue ? &*queue : nullptr);
        FolderStore files(folder);
        auto app = std::make_unique<App>(terminal, printer, files);
        app->options = cl.options;
        // The printing module and its fonts are readied while the title waits for a key, so that
        // the first printout of the run is as quick as the next.
        app->whileTitleShown = [] { preparePrintingModule(readyPdfFonts); };
        runProgram(*app);
    } catch (const EndProgram&) {
        return 0;
    } catch (const TerminalSignalled& s) {
        return 128 + s.signal;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veltro5: %s\n", e.what());
        return badUsageStatus;
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "veltro5: %s\n", e.what());
    return veltro::badUsageStatus;
}
