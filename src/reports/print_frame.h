#pragma once
// What every printed report shares: the printer-ready check, the league header, the "Printing"
// notices, the end of a printout, the paged two-column list, and the building of printed lines.
//
// A printed line is built from items placed at columns 1-80. Moving to a column pads with blanks; when
// the line already reaches past that column it is sent first and a new line is padded instead.
#include <string>
#include <string_view>
#include <vector>

#include "context/app.h"
#include "league/league.h"

namespace veltro {

inline constexpr int printerReady = 0x90;

// Returns once the printer is ready, with the empty notice box on the screen; Escape at the question
// goes to the main menu. Brings the standings order up to date first. Without askFirst the printer is
// looked at at once ("Check Printer" when it is not ready), the question coming only after that.
void checkPrinterReady(App& app, bool askFirst = true);
void readPrinterStatus(App& app);
void printLeagueHeader(App& app);
void showPrintingNotice(App& app);
// A form feed when the league ejects pages, otherwise an empty line (ending any line still open).
void finishPrintout(App& app);
// entries[0] is entry 1. Sixty lines a page: the left column holds entries 1-60 and the right 61-120,
// then "(Over)", a pause for the next page, and entries 121-180 with 181-240 beside them, and so on, so
// that every entry is printed exactly once.
void printTwoColumnList(App& app, const std::vector<std::string>& entries);

void moveToColumn(App& app, int column);
void printText(App& app, std::string_view text);
void printTextAt(App& app, int column, std::string_view text);
void printPictureAt(App& app, int column, std::string_view picture, long double value);
// Sends the line being built (an empty line when none is open).
void endLine(App& app);
void printLine(App& app, std::string_view text);
void printRule(App& app, int length);

// One report is one printout, from its readiness check to its last line: the lines go to the printer
// as they are printed, and when the report ends the printer makes its copies of the whole (a PDF, a
// job in the print queue). A report left part-way by a jump makes none. kind names the report
// ("standing sheet").
void beginReport(App& app, std::string_view kind);
void endReport(App& app);
// The report was left part-way; whatever copies were already made are still told of.
void abandonReport(App& app);
template <class Report>
void printReport(App& app, std::string_view kind, Report&& report) {
    beginReport(app, kind);
    try {
        report();
        endReport(app);
    } catch (...) {
        abandonReport(app);
        throw;
    }
}
// "2027-01-05 standing sheet": the week's date bowled when it reads as a date, otherwise today.
std::string printoutTitle(const League& league, std::string_view kind);
// Says once where the last report's copies went (or why its PDF could not be written), on the rows
// from firstRow down of the screen the report returned to; nothing when there is nothing new to say.
void showPrintoutNotice(App& app, int firstRow);

// The legend of the policies' marks at the foot of a sheet that shows any: "a" absentee score, "v"
// vacancy score, and on a sheet of points (withUnearned) "u" points unearned against a bye. Nothing
// for a week without marks.
void printMarkLegend(App& app, const WeekMarks& marks, bool withUnearned);

}  // namespace veltro
