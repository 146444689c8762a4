#include "frame/screenless_runs.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/new_season.h"
#include "calendar/schedule_run.h"
#include "exchange/roster_import.h"
#include "exchange/screenless_run.h"
#include "printing/mailer.h"
#include "printing/print_queue.h"
#include "publish/season_site.h"
#include "publish/sheet_print.h"
#include "publish/week_export.h"
#include "publish/week_mail.h"
#include "record/correct_run.h"
#include "record/figure_explanation.h"
#include "record/rules_runs.h"
#include "record/season_check.h"
#include "whatif/what_if_run.h"

namespace veltro {
namespace {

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

RunOutcome importRosterRun(const Options& o) {
    RunOutcome run = importRoster(o.importRoster, o.leagueFolder);
    // The policies go into the season record once the league's first week file is written.
    if (run.exitStatus == 0 && !o.policies.given.empty()) {
        const RunOutcome set = setRules(o.leagueFolder, o.policies);
        run.exitStatus = set.exitStatus;
        run.out += set.out;
        run.err += set.err;
    }
    return run;
}

RunOutcome printSheetRun(const Options& o) {
    std::optional<CupsQueue> queue;
    if (!o.printerQueue.empty()) queue.emplace(o.printerQueue);
    return printWeekSheet(o.printSheet, o.leagueFolder, queue ? &*queue : nullptr);
}

RunOutcome mailWeekRun(const Options& o) {
    if (o.mail.timeoutSeconds == 0) {
        return {badUsageStatus, "",
                "veltro5: --mail-timeout takes a whole number of seconds from 1 to 86400, not \"" +
                    o.mail.timeoutGiven + "\"\n"};
    }
    SendmailProgram mailer(o.mail.sendmail, o.mail.timeoutSeconds);
    return mailWeek(o.mail, o.leagueFolder, mailer);
}

// Needs: checks the folder, checks the queue name, takes the lock.
constexpr bool folder = true;
constexpr bool queue = true;
constexpr bool lock = true;

const ScreenlessRun runs[] = {
    // Read only: the week and its unearned points come from the season record beside the data file.
    {Action::exportData, false, false, false,
     [](const Options& o) { return exportWithRecord(o.exportData); }},
    {Action::checkSeason, false, false, false, [](const Options& o) { return checkSeason(o.leagueFolder); }},
    {Action::explainFigure, false, false, false,
     [](const Options& o) { return explainFigureRun(o.explainFigure, o.leagueFolder); }},
    {Action::showRules, false, false, false, [](const Options& o) { return showRules(o.leagueFolder); }},
    {Action::checkRules, false, false, false, [](const Options& o) { return checkRules(o.leagueFolder); }},
    // Only reads the record, so a window open on the folder does not stand in its way.
    {Action::showSchedule, false, false, false,
     [](const Options& o) { return showScheduleRun(o.leagueFolder, o.scheduleBalance); }},
    {Action::newSeason, false, false, false, [](const Options& o) { return beginNewSeason(o.newSeason); }},
    // Reads the record without changing the folder; only --html's page is written, where it says.
    {Action::whatIf, folder, false, false,
     [](const Options& o) { return whatIfRun(o.whatIf, o.leagueFolder); }},
    // The site is written where --site-dir says, not into the folder.
    {Action::publishSite, folder, false, false,
     [](const Options& o) { return publishSite(o.publish, o.leagueFolder); }},
    // The import writes START.LGD into the folder, so it too needs the folder to itself.
    {Action::importRoster, folder, false, lock, importRosterRun},
    {Action::setRules, folder, false, lock,
     [](const Options& o) { return setRules(o.leagueFolder, o.policies); }},
    // A correction rewrites week files.
    {Action::correctWeek, folder, false, lock,
     [](const Options& o) {
         return correctWeekRun(o.correctWeek, o.leagueFolder, askOnTerminal() ? askWriteWeeks : nullptr);
     }},
    {Action::makeSchedule, folder, false, lock,
     [](const Options& o) { return makeScheduleRun(o.schedule, o.leagueFolder); }},
    // A sheet printed without the screen appends to the folder's PRINTER.TXT.
    {Action::printSheet, folder, queue, lock, printSheetRun},
    // A mailing keeps its sheets' PDFs and the sender's address in the folder.
    {Action::mailWeek, folder, false, lock, mailWeekRun},
};

}  // namespace

const ScreenlessRun* screenlessRun(Action action) {
    for (const ScreenlessRun& r : runs) {
        if (r.action == action) return &r;
    }
    return nullptr;
}

}  // namespace veltro
