#include "calendar/schedule_run.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "books/schedule_balance.h"
#include "books/schedule_sheet.h"
#include "calendar/bowled_weeks.h"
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

// The whole text must be a number: "12a", an empty text, a leading space or plus sign and a value
// too large for an int all give nothing. A minus sign is accepted, so a caller that needs a range
// must test it.
std::optional<int> wholeNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// The schedule kept, when it makes the weeks the options leave out (--from-week).
struct Kept {
    const Schedule* schedule = nullptr;
    int fromWeek = 0;
};

// The request the options make, or a sentence saying which option is wrong. Made again from a week,
// what is not given comes from the schedule kept: its weeks from that one on, the date of that week,
// its holidays, position rounds and the week the second half begins.
std::string readRequest(const ScheduleMaking& making, const Kept& kept, ScheduleRequest& r) {
    std::vector<const ScheduledWeek*> rest;
    if (kept.schedule) {
        for (const ScheduledWeek& w : kept.schedule->weeks) {
            if (w.number >= kept.fromWeek) rest.push_back(&w);
        }
        r.holidays = kept.schedule->holidays;
    }
    if (!making.weeks.empty() || !kept.schedule) {
        const auto weeks = wholeNumber(making.weeks);
        if (!weeks || *weeks < 1 || *weeks > 99)
            return "--weeks takes a number of weeks from 1 to 99, not '" + making.weeks + "'";
        r.weeks = *weeks;
    } else if (rest.empty()) {
        return "the schedule kept ends before week " + std::to_string(kept.fromWeek) +
               ": say how many weeks with --weeks=N";
    } else {
        r.weeks = static_cast<int>(rest.size());
    }
    if (!making.firstDate.empty() || !kept.schedule) {
        const auto first = dayOfDate(making.firstDate);
        if (!first) return "--first-date takes a date such as 2027-01-05, not '" + making.firstDate + "'";
        r.firstDay = *first;
    } else if (!rest.empty()) {
        r.firstDay = rest.front()->day;
    } else {
        r.firstDay = dayAfter(*kept.schedule, kept.schedule->weeks.back().day);
    }
    for (const std::string& skip : making.holidays) {
        const auto day = dayOfDate(skip);
        if (!day) return "--skip takes a date such as 2027-01-05, not '" + skip + "'";
        r.holidays.push_back(*day);
    }
    std::string_view given = making.positionWeeks;
    while (!given.empty()) {
        const std::size_t comma = given.find(',');
        const auto week = wholeNumber(given.substr(0, comma));
        if (!week)
            return "--position-weeks takes week numbers such as 5,10, not '" + making.positionWeeks + "'";
        r.positionWeeks.push_back(*week);
        given = comma == std::string_view::npos ? std::string_view() : given.substr(comma + 1);
    }
    if (!making.secondHalf.empty()) {
        const auto week = wholeNumber(making.secondHalf);
        if (!week)
            return "--second-half takes the week number that begins it, not '" + making.secondHalf + "'";
        r.secondHalfWeek = *week;
    }
    const int last = kept.fromWeek + r.weeks - 1;
    for (const ScheduledWeek* w : rest) {
        if (w->number > last) continue;
        if (making.positionWeeks.empty() && w->positionRound) r.positionWeeks.push_back(w->number);
        if (making.secondHalf.empty() && w->secondHalfBegins && w->number > kept.fromWeek)
            r.secondHalfWeek = w->number;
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
    // Both bits of the mask must be set; 0x80 or 0x10 alone counts as not ready.
    if ((printer.status() & 0x90) != 0x90) {
        const std::string why = printer.notReadyReason();
        return why.empty() ? "the printer is not ready" : why;
    }
    try {
        // The title takes the first week's date, so the schedule must hold at least one week.
        printer.beginPrintout(isoDay(s.weeks.front().day) + " lane schedule");
        for (const std::string& line : scheduleSheetLines(lg, s)) printer.sendLine(line);
        // The page eject is sent before endPrintout so that it belongs to this printout.
        if (lg.pageEject == "Y") printer.sendLine("\f");
        const PrintoutCopies copies = printer.endPrintout();
        said = "The schedule sheet is in PRINTER.TXT";
        // A PDF that could not be made is reported in the message but does not count as a failed
        // printout.
        said += copies.pdf.empty() ? " (no PDF: " + copies.pdfProblem + ").\n" : " and " + copies.pdf + ".\n";
    } catch (const DeviceFailure& f) {
        // said is set only after endPrintout, so on this path it is unchanged and the caller adds
        // no claim of a printed sheet.
        printer.abandonPrintout();
        return f.what();
    }
    return {};
}

}  // namespace

RunOutcome makeScheduleRun(const ScheduleMaking& making, const std::filesystem::path& folder) {
    FolderStore store(folder);
    const FolderSeason season = readFolderSeason(store);
    std::optional<Schedule> kept;
    std::vector<std::vector<int16>> bowled;
    try {
        kept = readSchedule(folder);
        bowled = bowledLanes(folder);
    } catch (const DeviceFailure& f) {
        return refused(std::string("the season record could not be read: ") + f.what());
    }

    // Made mid-season, the schedule begins with the next week and leaves the weeks saved as they are;
    // made again from a week, it leaves the weeks before that one too.
    ScheduleRequest request;
    request.firstWeek = season.weeksSaved + 1;
    Kept from;
    if (!making.fromWeek.empty()) {
        const auto week = wholeNumber(making.fromWeek);
        if (!week || *week < 1) {
            return {badUsageStatus, "",
                    "veltro5: --from-week takes the number of a week, not '" + making.fromWeek + "'\n"};
        }
        if (season.latestFile.empty()) return refused(folder.string() + " holds no league: set it up first");
        if (!kept)
            return refused(folder.string() + " has no lane schedule to make again: make one with --schedule");
        if (*week <= season.weeksSaved) {
            return refused("week " + std::to_string(*week) + " is bowled already (" +
                           std::to_string(season.weeksSaved) +
                           " weeks are saved): the schedule can be made again "
                           "from week " +
                           std::to_string(season.weeksSaved + 1) + " on");
        }
        const int lastKept = kept->weeks.back().number;
        if (*week > lastKept + 1) {
            return refused("the schedule kept ends with week " + std::to_string(lastKept) +
                           ": --from-week takes a week up to " + std::to_string(lastKept + 1));
        }
        request.firstWeek = *week;
        from = {&*kept, *week};
    }
    if (std::string wrong = readRequest(making, from, request); !wrong.empty()) {
        return {from.schedule && making.weeks.empty() && wrong.starts_with("the schedule kept")
                    ? refusedStatus
                    : badUsageStatus,
                "", "veltro5: " + wrong + "\n"};
    }
    if (season.latestFile.empty()) return refused(folder.string() + " holds no league: set it up first");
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
    // The weeks before the first scheduled, as they were bowled where the record knows it: the new
    // weeks even out the season with them.
    if (kept) {
        for (const ScheduledWeek& w : kept->weeks) {
            if (w.number < request.firstWeek) request.before.push_back(w);
        }
        keepBowledLanes(request.before, bowled);
    }
    const MadeSchedule made = makeSchedule(season.league, request);
    if (!made.problem.empty()) return refused(made.problem);

    // What is kept: the weeks before, bowled weeks with the pairs they were bowled on, and the new.
    Schedule whole;
    whole.weeks = request.before;
    for (const ScheduledWeek& w : made.schedule.weeks) whole.weeks.push_back(w);
    whole.holidays = made.schedule.holidays;
    if (kept && !made.schedule.weeks.empty()) {
        for (int day : kept->holidays) {
            if (day < made.schedule.weeks.front().day) whole.holidays.push_back(day);
        }
        std::sort(whole.holidays.begin(), whole.holidays.end());
        whole.holidays.erase(std::unique(whole.holidays.begin(), whole.holidays.end()), whole.holidays.end());
    }
    RunOutcome run;
    try {
        writeSchedule(folder, whole.weeks.empty() ? made.schedule : whole);
    } catch (const DeviceFailure& f) {
        return refused(std::string("the schedule could not be kept in the season record: ") + f.what());
    }
    // Made again from a week, the whole season is shown and printed; otherwise the weeks made.
    const Schedule& shown = from.schedule ? whole : made.schedule;
    run.out = scheduleText(season.league, shown);
    std::string said;
    if (const std::string why = printSheet(folder, season.league, shown, said); !why.empty()) {
        run.exitStatus = refusedStatus;
        run.err = "veltro5: the schedule is kept, but its sheet was not printed: " + why + "\n";
    }
    run.out += said;
    return run;
}

RunOutcome showScheduleRun(const std::filesystem::path& folder, bool withBalance) {
    std::optional<Schedule> schedule;
    std::vector<std::vector<int16>> bowled;
    try {
        schedule = readSchedule(folder);
        if (schedule) bowled = bowledLanes(folder);
    } catch (const DeviceFailure& f) {
        return refused(std::string("the season record could not be read: ") + f.what());
    }
    if (!schedule) return refused(folder.string() + " has no lane schedule: make one with --schedule");
    FolderStore store(folder);
    FolderSeason season = readFolderSeason(store);
    keepBowledLanes(schedule->weeks, bowled);
    // The position round about to be bowled is paired by the standings as they now stand.
    const std::optional<int> last = dayOfDate(season.league.dateBowled);
    for (ScheduledWeek& w : schedule->weeks) {
        if (last && w.day <= *last) continue;
        if (w.positionRound && !season.latestFile.empty()) w.lanes = positionLanes(season.league);
        break;
    }
    std::string out = scheduleText(season.league, *schedule);
    if (withBalance) {
        out += "\n";
        for (const std::string& line : balanceLines(season.league, scheduleBalance(season.league, *schedule)))
            out += cp437ToUtf8(line) + "\n";
    }
    return {0, out, ""};
}

}  // namespace veltro
