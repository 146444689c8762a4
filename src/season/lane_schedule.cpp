/*
 * Collects a schedule request field by field, has a schedule made from it, keeps that with the
 * season record and then prints it. Each answer passes through a small test that also stores it in
 * the request, so a refused answer is asked again on the spot. Escape in a field ends the whole
 * request before anything is made or kept. Problems found later, with the dates or by the schedule
 * maker, are shown in an error box and end the run.
 */
#include "season/lane_schedule.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "books/schedule.h"
#include "books/schedule_sheet.h"
#include "books/setup_rules.h"
#include "context/device.h"
#include "context/schedule_offers.h"
#include "league/text.h"
#include "reports/print_frame.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// The whole text must be the number: "12" gives 12, while "12a", "+3", an empty text and a number
// too large for an int give nothing. A minus sign is accepted, so callers test the range where it
// matters.
std::optional<int> wholeNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// The words of a field: a comma never reaches a field, so the parts are kept apart by blanks (and
// the underscore a typed comma becomes).
std::vector<std::string> partsOf(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    // The added blank closes the last word. "3_7" gives "3" and "7", and a run of separators gives
    // no empty parts.
    for (char c : text + " ") {
        if (c == ' ' || c == '_') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

// Asks a field until `takes` accepts it (a beep and the field again otherwise); false at Escape.
template <class Takes>
bool askField(App& app, int row, std::string_view label, int16 length, Takes&& takes) {
    Ui& ui = app.ui;
    for (;;) {
        setAlertColours(ui);
        // The edit starts where the label ends, so printing the label again also brings the cursor
        // back to the field after a refusal.
        printAt(ui, row, 12, label);
        setNormalColours(ui);
        ui.fieldLength = length;
        editField(ui);
        if (ui.keyCode == "E") return false;
        if (takes(ui.fieldText)) return true;
        beep(ui);
    }
}

// The questions are chained with &&, so the first Escape skips the rest and the result is false,
// with the request perhaps partly filled.
bool askRequest(App& app, ScheduleRequest& r) {
    Ui& ui = app.ui;
    ui.boxSpec = "206091871";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, "[ Lane Schedule ]", 6);
    printCentred(ui, "[ Press ESC to abort ]", 17);
    return askField(app, 8, "Weeks to schedule: ", 2,
                    [&](const std::string& t) {
                        const auto n = wholeNumber(t);
                        if (!n || *n < 1) return false;
                        r.weeks = *n;
                        return true;
                    }) &&
           askField(app, 10, "First date (YYYY-MM-DD): ", 15,
                    [&](const std::string& t) {
                        // The first minus in YYYY-MM-DD follows four digits, so it does not make
                        // editField change the field's length.
                        const auto day = dayOfTyped(t);
                        if (day) r.firstDay = *day;
                        return day.has_value();
                    }) &&
           askField(app, 12, "Holidays: ", 44,
                    [&](const std::string& t) {
                        // Emptied on each try, or the dates read before a bad one would be stored
                        // twice. An empty field is accepted and means no holidays.
                        r.holidays.clear();
                        for (const std::string& part : partsOf(t)) {
                            const auto day = dayOfDate(part);
                            if (!day) return false;
                            r.holidays.push_back(*day);
                        }
                        return true;
                    }) &&
           askField(app, 14, "Position weeks: ", 30,
                    [&](const std::string& t) {
                        r.positionWeeks.clear();
                        for (const std::string& part : partsOf(t)) {
                            const auto week = wholeNumber(part);
                            if (!week) return false;
                            r.positionWeeks.push_back(*week);
                        }
                        return true;
                    }) &&
           askField(app, 16, "Second half begins with week: ", 2, [&](const std::string& t) {
               // Left empty, the answer keeps the value that the request started with.
               if (t.empty()) return true;
               const auto week = wholeNumber(t);
               if (week) r.secondHalfWeek = *week;
               return week.has_value();
           });
}

void showProblem(App& app, const std::string& problem) {
    Ui& ui = app.ui;
    ui.centreText = "No schedule made";
    showErrorBox(ui);
    printCentred(ui, problem.substr(0, 70), 14);
    waitKey(ui);
}

// Week files saved since the set-up: a schedule made in mid season begins with the next week.
int weeksSaved(App& app) {
    std::vector<std::string> names;
    runDevice(app, place::listDataFiles, [&] { names = app.files.listDataFiles(); });
    int weeks = 0;
    // The set-up file is not a week: with it and three week files the count is 3, and the new
    // schedule begins with week 4.
    for (const std::string& name : names) {
        if (upperCase(name) != startFileName) ++weeks;
    }
    return weeks;
}

}  // namespace

void makeLaneSchedule(App& app) {
    ScheduleRequest r;
    if (!askRequest(app, r)) return;
    r.firstWeek = weeksSaved(app) + 1;
    if (r.firstWeek > 1) {
        // The same day as the last saved week is refused too. A saved date that cannot be read
        // skips this test.
        if (const auto last = dayOfTyped(app.league.dateBowled); last && r.firstDay <= *last) {
            showProblem(app, "The first date must come after " + isoDay(*last) + ", the last week saved");
            return;
        }
    }
    const MadeSchedule made = makeSchedule(app.league, r);
    if (!made.problem.empty()) {
        std::string problem = made.problem;
        // The text is not empty here, so it has a first letter to put in upper case for the
        // screen.
        problem[0] = upperCase(problem.substr(0, 1))[0];
        showProblem(app, problem);
        return;
    }
    // Keeping comes before printing, and if it does not succeed nothing is printed, so a sheet is
    // not made for a schedule that was not kept.
    if (!runDevice(app, place::seasonRecord, [&] { journalOf(app).keepSchedule(made.schedule); })) return;
    cls(app.ui);
    printReport(app, "lane schedule", [&] {
        checkPrinterReady(app);
        showPrintingNotice(app);
        for (const std::string& line : scheduleSheetLines(app.league, made.schedule)) printLine(app, line);
        finishPrintout(app);
    });
    cls(app.ui);
}

}  // namespace veltro
