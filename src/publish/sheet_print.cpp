#include "publish/sheet_print.h"

#include <memory>

#include "context/app.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/shown_text.h"
#include "platform/virtual_terminal.h"
#include "printing/printer.h"
#include "publish/folder_week.h"
#include "reports/print_frame.h"
#include "reports/recap_sheet.h"
#include "reports/standing_sheet.h"

namespace veltro {

RunOutcome printWeekSheet(const SheetPrint& request, const std::filesystem::path& folder, PrintQueue* queue) {
    RunOutcome run;
    const std::string name = std::filesystem::path(request.weekFile).filename().string();
    const auto refuse = [&run, &name](const std::string& why) {
        run.err += "veltro5: " + shownPath(name) + ": " + why + "; nothing printed\n";
        run.exitStatus = refusedStatus;
        return run;
    };
    FolderStore files(folder);
    FolderWeek week;
    try {
        week = folderWeek(folder, name, files.readFile(name));
    } catch (const DeviceFailure& f) {
        return refuse(f.what());
    }
    const bool recap = request.sheet == "recap";
    if (recap) {
        if (!week.problem.empty()) return refuse(week.problem);
        if (!week.figures.week) {
            return refuse(
                "the season record holds no games of this week (a week file keeps none), so its recap "
                "would show none");
        }
    }

    PrinterDevice withQueue(folder, queue);
    // A queue that is not ready costs nothing of the sheet: it goes to PRINTER.TXT and its PDF as with
    // no queue named, and the run says why the queue did not get it.
    std::string queueNotReady;
    if (withQueue.status() != printerReady) {
        queueNotReady = withQueue.queueNotReadyReason();
        if (queueNotReady.empty()) {
            const std::string why = withQueue.notReadyReason();
            return refuse("the printer is not ready" + (why.empty() ? std::string() : ": " + why));
        }
    }
    PrinterDevice withoutQueue(folder, nullptr);
    PrinterDevice& printer = queueNotReady.empty() ? withQueue : withoutQueue;
    // The sheet's lines from the week's figures through the print frame; no screen is shown and no key
    // is waited for, and a device that fails stops the sheet (no recovery is installed).
    VirtualTerminal terminal;
    const auto app = std::make_unique<App>(terminal, printer, files);
    app->league = *week.books;
    try {
        printReport(*app, recap ? "recap sheet" : "standing sheet", [&] {
            if (recap) {
                printRecapLines(*app, *week.figures.week);
            } else {
                printStandingLines(*app, week.figures);
            }
            finishPrintout(*app);
        });
    } catch (const DeviceFailure& f) {
        return refuse(f.what());
    }
    run.out += name + ": " + request.sheet + " sheet printed to PRINTER.TXT\n";
    for (const std::string& line : app->print.notice) run.out += line + "\n";
    if (!queueNotReady.empty()) {
        run.err += "veltro5: " + shownPath(name) + ": " + queueNotReady +
                   "; not sent, the PDF is kept to print by hand\n";
        run.exitStatus = refusedStatus;
    }
    return run;
}

}  // namespace veltro
