#include "frame/error_recovery.h"

#include <string>

#include "context/jumps.h"
#include "league/numbers.h"
#include "platform/cp437.h"
#include "platform/shown_text.h"
#include "reports/print_frame.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

void messageScreen(App& app, std::string_view first, std::string_view second) {
    app.ui.centreText = std::string(first);
    showErrorBox(app.ui);
    printCentred(app.ui, second, 14);
    waitKey(app.ui);
}

Recovery generalScreen(App& app, const DeviceFailure& f) {
    Ui& ui = app.ui;
    const auto line = [&ui](std::string_view text, std::string_view number = {}) {
        print(ui, text);
        print(ui, number);
        newLine(ui);
    };
    newLine(ui);
    line("An unknown error has occured in line ", plainNumber(static_cast<int16>(f.place)));
    line("It is error number ", plainNumber(static_cast<int16>(f.number)));
    // What the system said, and about which file, so that the secretary can act on it.
    // The reason may quote a folder's or a file's name: its control characters are written out and a
    // long one is cut with "...", so that it stays one line of the screen.
    if (!f.reason.empty()) {
        constexpr std::size_t width = screenCols - 1;
        std::string shown = utf8ToCp437(shownText(f.reason, width));
        if (shown.size() > width) shown = utf8ToCp437(shownText(f.reason, width - 3));
        line(shown);
    }
    line("Please make a note of this error and as much information as");
    line("you can and I will correct it. A screen dump may be helpfull too.");
    print(ui, "Options available now, 1...Try to continue 2... goto main menu 3... END program");
    waitKey(ui);
    if (ui.menuKey == "1") return Recovery::skip;
    if (ui.menuKey == "2") throw GoToMainMenu{};
    endProgram(app);
}

}  // namespace

Recovery recoverFromError(App& app, const DeviceFailure& f) {
    switch (f.number) {
        case failure::outOfMemory:
            showNotEnoughMemory(app);
        case failure::printerTimeOut:
            app.ui.centreText = "Printer not online";
            showErrorBox(app.ui);
            printCentred(app.ui, "Press any key to retry", 14);
            waitKeyCoded(app.ui);
            if (isEscapeKey(app.ui.lastKey)) throw GoToMainMenu{};
            checkPrinterReady(app);
            return Recovery::retry;
        case failure::diskFull:
            // A save writes a temporary file and renames it only when complete, so a full disk has
            // already left nothing behind; an earlier file of the same name is untouched.
            messageScreen(app, "Disk is full", "Replace disk and retry");
            throw GoToMainMenu{};
        case failure::badFileName:
            messageScreen(app, "Bad filename", "Alpha numeric only");
            throw GoToSaveData{};
        case failure::diskMedia:
            messageScreen(app, "Disk midea error", "Replace disk and retry");
            throw GoToMainMenu{};
        default:
            return generalScreen(app, f);
    }
}

void showNotEnoughMemory(App& app) {
    Ui& ui = app.ui;
    cls(ui);
    ui.boxSpec = "209201560";
    drawBoxHere(ui);
    printCentred(ui, "Not enough memory to run this program,", 10);
    printCentred(ui, " Maybe if you remove some memory", 11);
    printCentred(ui, "Resident programs.", 12);
    printCentred(ui, "Press any key to return to system.", 14);
    waitKey(ui);
    endProgram(app);
}

}  // namespace veltro
