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

RunOutcome importRosterRun(const Options& o, const SeasonFolder& league) {
    RunOutcome run = importRoster(o.importRoster, league.path());
    // The policies go into the season record once the league's first week file is written; the
    // folder's weeks are read only now, with that file among them.
    if (run.exitStatus == 0 && !o.policies.given.empty()) {
        const RunOutcome set = setRules(league, o.policies);
        run.exitStatus = set.exitStatus;
        run.out += set.out;
        run.err += set.err;
    }
    return run;
}

RunOutcome printSheetRun(const Options& o, const SeasonFolder& league) {
    std::optional<CupsQueue> queue;
    if (!o.printerQueue.empty()) queue.emplace(o.printerQueue);
    return printWeekSheet(o.printSheet, league, queue ? &*queue : nullptr);
}

RunOutcome mailWeekRun(const Options& o, const SeasonFolder& league) {
    if (o.mail.timeoutSeconds == 0) {
        return {badUsageStatus, "",
                "veltro5: --mail-timeout takes a whole number of seconds from 1 to 86400, not \"" +
                    o.mail.timeoutGiven + "\"\n"};
    }
    SendmailProgram mailer(o.mail.sendmail, o.mail.timeoutSeconds);
    return mailWeek(o.mail, league, mailer);
}

// Needs: checks the folder, checks the queue name, takes the lock; the record for reading or writing.
constexpr bool folder = true;
constexpr bool queue = true;
constexpr bool lock = true;
constexpr RecordAccess reads = RecordAccess::read;
constexpr RecordAccess writes = RecordAccess::write;

const ScreenlessRun runs[] = {
    // Read only: the week and its unearned points come from the season record beside the data file.
    {Action::exportData, false, false, false, reads,
     [](const Options& o, const SeasonFolder& f) { return exportWithRecord(o.exportData, f); },
     [](const Options& o) { return exportFolder(o.exportData); }},
    // The check brings an older record up to this version, as a start of the program would; it has
    // never waited for the folder's lock.
    {Action::checkSeason, false, false, false, writes,
     [](const Options&, const SeasonFolder& f) { return checkSeason(f); }},
    {Action::explainFigure, false, false, false, reads,
     [](const Options& o, const SeasonFolder& f) { return explainFigureRun(o.explainFigure, f); }},
    {Action::showRules, false, false, false, reads,
     [](const Options&, const SeasonFolder& f) { return showRules(f); }},
    {Action::checkRules, false, false, false, reads,
     [](const Options&, const SeasonFolder& f) { return checkRules(f); }},
    // Only reads the record, so a window open on the folder does not stand in its way.
    {Action::showSchedule, false, false, false, reads,
     [](const Options& o, const SeasonFolder& f) { return showScheduleRun(f, o.scheduleBalance); }},
    // Over the folder of the season that ended; the new one is written with a lock of its own.
    {Action::newSeason, false, false, false, reads,
     [](const Options& o, const SeasonFolder& f) { return beginNewSeason(o.newSeason, f); },
     [](const Options& o) { return std::filesystem::path(o.newSeason.fromFolder); }},
    // Reads the record without changing the folder; only --html's page is written, where it says.
    {Action::whatIf, folder, false, false, reads,
     [](const Options& o, const SeasonFolder& f) { return whatIfRun(o.whatIf, f); }},
    // The site is written where --site-dir says, not into the folder.
    {Action::publishSite, folder, false, false, reads,
     [](const Options& o, const SeasonFolder& f) { return publishSite(o.publish, f); }},
    // The import writes START.LGD into the folder, so it too needs the folder to itself.
    {Action::importRoster, folder, false, lock, writes, importRosterRun},
    {Action::setRules, folder, false, lock, writes,
     [](const Options& o, const SeasonFolder& f) { return setRules(f, o.policies); }},
    // A correction rewrites week files.
    {Action::correctWeek, folder, false, lock, writes,
     [](const Options& o, const SeasonFolder& f) {
         return correctWeekRun(o.correctWeek, f, askOnTerminal() ? askWriteWeeks : nullptr);
     }},
    {Action::makeSchedule, folder, false, lock, writes,
     [](const Options& o, const SeasonFolder& f) { return makeScheduleRun(o.schedule, f); }},
    // A sheet printed without the screen appends to the folder's PRINTER.TXT.
    {Action::printSheet, folder, queue, lock, reads, printSheetRun},
    // A mailing keeps its sheets' PDFs and the sender's address in the folder.
    {Action::mailWeek, folder, false, lock, writes, mailWeekRun, nullptr,
     [](const Options& o) { return o.mail.dryRun; }},
};

}  // namespace

const ScreenlessRun* screenlessRun(Action action) {
    for (const ScreenlessRun& r : runs) {
        if (r.action == action) return &r;
    }
    return nullptr;
}

SeasonFolder seasonFolderOf(const ScreenlessRun& entry, const Options& options) {
    const bool onlyReading = entry.onlyReads && entry.onlyReads(options);
    return {entry.folderOf ? entry.folderOf(options) : std::filesystem::path(options.leagueFolder),
            onlyReading ? RecordAccess::read : entry.record};
}

}  // namespace veltro
