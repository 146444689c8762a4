#include "publish/sheet_print.h"

#include <memory>

#include "context/app.h"
#include "exchange/data_export.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/shown_text.h"
#include "platform/virtual_terminal.h"
#include "printing/printer.h"
#include "publish/hidden_print.h"
#include "record/recorded_weeks.h"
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
    std::string bytes;
    try {
        bytes = files.readFile(name);
    } catch (const DeviceFailure& f) {
        return refuse(f.what());
    }

    // The sheets are printed by the menu's own reports, on a terminal that nobody sees: the one key
    // they wait for is the "Ready Printer" question's, and the turns of a long sheet's pages.
    VirtualTerminal terminal;
    PrinterDevice printer(folder, queue);
    const auto app = std::make_unique<App>(terminal, printer, files);
    if (request.sheet == "recap") {
        const RecordedSeason season = recordedSeason(folder);
        const RecordedWeek* week = findWeek(season, name);
        if (!season.problem.empty()) return refuse(season.problem);
        if (!week || !week->week) {
            return refuse(
                "the season record holds no games of this week (a week file keeps none), so its recap "
                "would show none");
        }
        app->league = *week->week;
        app->week = week->entry;
    } else {
        try {
            app->league = *leagueForExport(bytes);
        } catch (const DeviceFailure& f) {
            return refuse(f.what());
        }
    }
    if (printer.status() != printerReady) {
        const std::string why = printer.notReadyReason();
        return refuse("the printer is not ready" + (why.empty() ? std::string() : ": " + why));
    }
    const std::string stopped =
        printHidden(*app, terminal, request.sheet == "recap" ? printRecapSheet : printStandingSheet);
    if (!stopped.empty()) return refuse(stopped);
    run.out += name + ": " + request.sheet + " sheet printed to PRINTER.TXT\n";
    for (const std::string& line : app->print.notice) run.out += line + "\n";
    return run;
}

}  // namespace veltro
