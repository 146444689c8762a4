#include "calendar/schedule_run.h"

#include <charconv>
#include <optional>
#include <string>

#include "books/schedule_sheet.h"
#include "calendar/folder_season.h"
#include "league/season_order.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "printing/printer.h"
#include "record/schedule_store.h"

namespace veltro {
namespace {

RunOutcome refused(const std::string& why) {
    return {refusedStatus, "", "veltro5: " + why + "\n"};
}

std::optional<int> wholeNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// The request the options make, or a sentence saying which option is wrong.
std::string readRequest(const ScheduleMaking& making, ScheduleRequest& r) {
    const auto weeks = wholeNumber(making.weeks);
    if (!weeks || *weeks < 1 || *weeks > 99)
        return "--weeks takes a number of weeks from 1 to 99, not '" + making.weeks + "'";
    r.weeks = *weeks;
    const auto first = dayOfDate(making.firstDate);
    if (!first) return "--first-date takes a date such as 2027-01-05, not '" + making.firstDate + "'";
    r.firstDay = *first;
    for (const std::string& skip : making.holidays) {
        const auto day = dayOfDate(skip);
        if (!day) return "--skip takes a date such as 2027-01-05, not '" + skip + "'";
        r.holidays.push_back(*day);
    }
    std::string_view rest = making.positionWeeks;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const auto week = wholeNumber(rest.substr(0, comma));
        if (!week)
            return "--position-weeks takes week numbers such as 5,10, not '" + making.positionWeeks + "'";
        r.positionWeeks.push_back(*week);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    if (!making.secondHalf.empty()) {
        const auto week = wholeNumber(making.secondHalf);
        if (!week)
            return "--second-half takes the week number that begins it, not '" + making.secondHalf + "'";
        r.secondHalfWeek = *week;
    }
    return {};
}

std::string scheduleText(const League& lg, const Schedule& s) {
    std::string out;
    for (const ScheduledWeek& w : s.weeks) out += cp437ToUtf8(scheduleLine(lg, w)) + "\n";
    return out;
}

// The sheet as one printout; the reason it was not printed, or "" when it was.
std::string printSheet(const std::filesystem::path& folder, const League& lg, const Schedule& s,
                       std::string& said) {
    PrinterDevice printer(folder);
    if ((printer.status() & 0x90) != 0x90) {
        const std::string why = printer.notReadyReason();
        return why.empty() ? "the printer is not ready" : why;
    }
    try {
        printer.beginPrintout(isoDay(s.weeks.front().day) + " lane schedule");
        for (const std::string& line : scheduleSheetLines(lg, s)) printer.sendLine(line);
        if (lg.pageEject == "Y") printer.sendLine("\f");
        const PrintoutCopies copies = printer.endPrintout();
        said = "The schedule sheet is in PRINTER.TXT";
        said += copies.pdf.empty() ? " (no PDF: " + copies.pdfProblem + ").\n" : " and " + copies.pdf + ".\n";
    } catch (const DeviceFailure& f) {
        printer.abandonPrintout();
        return f.what();
    }
    return {};
}

}  // namespace

RunOutcome makeScheduleRun(const ScheduleMaking& making, const std::filesystem::path& folder) {
    ScheduleRequest request;
    if (std::string wrong = readRequest(making, request); !wrong.empty())
        return {badUsageStatus, "", "veltro5: " + wrong + "\n"};
    FolderStore store(folder);
    const FolderSeason season = readFolderSeason(store);
    if (season.latestFile.empty()) return refused(folder.string() + " holds no league: set it up first");

    // Made mid-season, the schedule begins with the next week and leaves the weeks saved as they are.
    request.firstWeek = season.weeksSaved + 1;
    if (season.weeksSaved > 0) {
        // A date bowled typed without its year is read in the year the file was saved; one that cannot
        // be read at all gives way to the day the file was saved.
        std::optional<int> last = dayOfDate(season.league.dateBowled);
        if (!last) {
            if (const auto facts = fileFacts(folder / season.latestFile)) {
                const int saved = static_cast<int>(facts->modified / 1000000000 / 86400);
                last = dayOfDateNear(season.league.dateBowled, saved).value_or(saved);
            }
        }
        if (last && request.firstDay <= *last) {
            return refused("the first date must come after the last week saved (" + season.latestFile +
                           ", bowled " + isoDay(*last) + ")");
        }
    }
    const MadeSchedule made = makeSchedule(season.league, request);
    if (!made.problem.empty()) return refused(made.problem);

    RunOutcome run;
    try {
        writeSchedule(folder, made.schedule);
    } catch (const DeviceFailure& f) {
        return refused(std::string("the schedule could not be kept in the season record: ") + f.what());
    }
    run.out = scheduleText(season.league, made.schedule);
    std::string said;
    if (const std::string why = printSheet(folder, season.league, made.schedule, said); !why.empty()) {
        run.exitStatus = refusedStatus;
        run.err = "veltro5: the schedule is kept, but its sheet was not printed: " + why + "\n";
    }
    run.out += said;
    return run;
}

RunOutcome showScheduleRun(const std::filesystem::path& folder) {
    std::optional<Schedule> schedule;
    try {
        schedule = readSchedule(folder);
    } catch (const DeviceFailure& f) {
        return refused(std::string("the season record could not be read: ") + f.what());
    }
    if (!schedule) return refused(folder.string() + " has no lane schedule: make one with --schedule");
    FolderStore store(folder);
    FolderSeason season = readFolderSeason(store);
    // The position round about to be bowled is paired by the standings as they now stand.
    const std::optional<int> last = dayOfDate(season.league.dateBowled);
    for (ScheduledWeek& w : schedule->weeks) {
        if (last && w.day <= *last) continue;
        if (w.positionRound && !season.latestFile.empty()) w.lanes = positionLanes(season.league);
        break;
    }
    return {0, scheduleText(season.league, *schedule), ""};
}

}  // namespace veltro
