#include "reports/print_frame.h"

#include "context/device.h"
#include "context/jumps.h"
#include "league/numbers.h"
#include "platform/calendar.h"
#include "platform/screen_buffer.h"
#include "scoring/standings.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {

void moveToColumn(App& app, int column) {
    PrintState& p = app.print;
    const auto target = static_cast<std::size_t>(column > 1 ? column - 1 : 0);
    if (p.lineOpen && p.line.size() > target) endLine(app);
    p.line.resize(std::max(p.line.size(), target), ' ');
    p.lineOpen = true;
}

void printText(App& app, std::string_view text) {
    app.print.line += text;
    app.print.lineOpen = true;
}

void printTextAt(App& app, int column, std::string_view text) {
    moveToColumn(app, column);
    printText(app, text);
}

void printPictureAt(App& app, int column, std::string_view picture, long double value) {
    printTextAt(app, column, formatPicture(picture, value));
}

void endLine(App& app) {
    // The line leaves the builder before it is sent: a printout abandoned at "Printer not online"
    // must not carry its last line into the next report, and a retry sends this same copy again.
    const std::string line = std::move(app.print.line);
    app.print.line.clear();
    app.print.lineOpen = false;
    runDevice(app, place::printerLine, [&] { app.printer.sendLine(line); });
}

void printLine(App& app, std::string_view text) {
    printText(app, text);
    endLine(app);
}

void printRule(App& app, int length) {
    printLine(app, std::string(static_cast<std::size_t>(length), '='));
}

namespace {

// A text of outside words cut to one screen row, with "..." where it was cut.
std::string fitRow(std::string text) {
    if (text.size() > static_cast<std::size_t>(screenCols)) {
        text.resize(static_cast<std::size_t>(screenCols) - 3);
        text += "...";
    }
    return text;
}

}  // namespace

void readPrinterStatus(App& app) {
    app.print.printerStatus = static_cast<int16>(app.printer.status() & 0x90);
}

void checkPrinterReady(App& app, bool askFirst) {
    Ui& ui = app.ui;
    for (bool ask = askFirst;; ask = true) {
        if (!ask) {
            cls(ui);
            ui.menuKey.clear();
        } else {
            ui.boxSpec = "209151167";
            clearAndDrawBox(ui);
            printAt(ui, 10, 18, "Ready Printer, press any key, or ESC to abort ");
            // Once the question is on the screen, so that nothing readied behind it holds it up.
            ui.term.onceShown = app.whilePrinterAsked;
            waitKey(ui);
            cls(ui);
        }
        if (isEscapeKey(ui.menuKey)) {
            ui.keyCode = "E";
            // "Check Printer" cannot say why; the screen the secretary returns to does, once.
            if (std::string why = app.printer.notReadyReason(); !why.empty()) {
                app.print.notice = {std::move(why)};
            }
            throw GoToMainMenu{};
        }
        sortStandings(app);
        readPrinterStatus(app);
        ui.boxSpec = "211331348";
        clearAndDrawBox(ui);
        locate(ui, 12, 34);
        hideCursor(ui);
        if (app.print.printerStatus == printerReady) return;
        beep(ui);
        printAt(ui, 12, 34, "Check Printer");
        // A print queue can say why it takes no job; the row under the box is free for it.
        if (const std::string why = app.printer.queueNotReadyReason(); !why.empty()) {
            colour(ui, 15, 3);  // on the screen's own ground, as the printout notices are
            printCentred(ui, fitRow(why), 15);
        }
        waitKey(ui);
    }
}

void printLeagueHeader(App& app) {
    const League& lg = app.league;
    printTextAt(app, 18, "League Name     : ");
    printText(app, lg.leagueName);
    endLine(app);
    hideCursor(app.ui);
    printAt(app.ui, 12, 34, "   Printing  ");
    present(app.ui);
    printTextAt(app, 18, "League President: ");
    printText(app, lg.leaguePresident);
    endLine(app);
    printTextAt(app, 18, "League Secretary: ");
    printText(app, lg.leagueSecretary);
    printTextAt(app, 64, "Date:");
    endLine(app);
    printTextAt(app, 18, "Association     : ");
    printText(app, lg.association);
    printTextAt(app, 64, lg.dateBowled);
    endLine(app);
    endLine(app);
}

void showPrintingNotice(App& app) {
    app.ui.boxSpec = "211301350";
    clearAndDrawBox(app.ui);
    printAt(app.ui, 12, 34, "  Printing  ");
    newLine(app.ui);
    present(app.ui);
}

void finishPrintout(App& app) {
    if (app.league.pageEject == "Y") printText(app, "\f");
    endLine(app);
}

void printTwoColumnList(App& app, const std::vector<std::string>& entries) {
    const std::size_t count = entries.size();
    for (std::size_t pageStart = 1; pageStart <= count; pageStart += 120) {
        const std::size_t lastLeft = std::min(count, pageStart + 59);
        for (std::size_t i = pageStart; i <= lastLeft; ++i) {
            // Every entry starts a line of its own, an empty one too: a line left open without a right
            // column is ended here.
            if (app.print.lineOpen) endLine(app);
            printTextAt(app, 2, entries[i - 1]);
            if (i + 60 <= count) {
                printTextAt(app, 42, entries[i + 59]);
                endLine(app);
            }
            if (i == 1) showPrintingNotice(app);
        }
        // The first page always turns over; later ones only when more entries follow.
        if (lastLeft == pageStart + 59 && (pageStart == 1 || pageStart + 120 <= count)) {
            printTextAt(app, 70, "(Over)");
            endLine(app);
            app.printer.turnPage();
            app.ui.promptText = "Insert Next Page";
            app.ui.promptUsesField = 0;
            askPrompt(app.ui);
        }
    }
    endLine(app);
}

void beginReport(App& app, std::string_view kind) {
    app.print.notice.clear();
    app.printer.beginPrintout(printoutTitle(app.league, kind));
}

namespace {

// A printout left part-way still has the PDF it made (the queue refused it): the secretary is told it
// was kept, and where, to print it by hand.
void noteCopies(App& app, const PrintoutCopies& copies, bool abandoned = false) {
    std::vector<std::string>& notice = app.print.notice;
    if (!copies.pdf.empty()) notice.push_back((abandoned ? "PDF kept: " : "PDF: ") + copies.pdf);
    if (!copies.pdfProblem.empty()) notice.push_back("PDF not written: " + copies.pdfProblem);
    if (!copies.queue.empty()) notice.push_back("Sent to the print queue " + copies.queue);
}

}  // namespace

void endReport(App& app) {
    // The sheet is kept (PRINTER.TXT, its PDF) before the queue is asked for it: a queue that is not
    // ready is "Check Printer" now, and Escape there leaves the sheet, which the main menu names.
    if (!app.printer.keepPrintout()) checkPrinterReady(app, false);
    PrintoutCopies copies;
    if (!runDevice(app, place::printerEnd, [&] { copies = app.printer.endPrintout(); })) {
        abandonReport(app);
        return;
    }
    noteCopies(app, copies);
}

void abandonReport(App& app) {
    noteCopies(app, app.printer.abandonPrintout(), true);
}

std::string printoutTitle(const League& league, std::string_view kind) {
    const auto today = localToday();
    return isoDate(readDate(league.dateBowled, today).value_or(today)) + " " + std::string(kind);
}

void showPrintoutNotice(App& app, int firstRow) {
    Ui& ui = app.ui;
    int row = firstRow;
    for (std::string line : app.print.notice) {
        if (line.size() > 80) line.resize(80);
        colour(ui, 15, 3);
        printCentred(ui, line, row++);
    }
    app.print.notice.clear();
}

void printMarkLegend(App& app, const WeekMarks& marks, bool withUnearned) {
    std::string legend;
    const auto add = [&](bool shown, const char* text) {
        if (!shown) return;
        legend += legend.empty() ? "" : "   ";
        legend += text;
    };
    add(marks.anyRow(RowMark::absent), "a: absentee score");
    add(marks.anyRow(RowMark::vacant), "v: vacancy score");
    add(withUnearned && marks.anyUnearned(), "u: points unearned against a bye");
    if (legend.empty()) return;
    printRule(app, 79);
    printLine(app, legend);
}

}  // namespace veltro
