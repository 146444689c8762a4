#include "frame/main_menu.h"

#include <string>
#include <utility>
#include <vector>

#include "context/jumps.h"
#include "files/data_file_menu.h"
#include "files/save_data.h"
#include "frame/commands.h"
#include "frame/error_recovery.h"
#include "platform/cp437.h"
#include "platform/shown_text.h"
#include "record/season_recorder.h"
#include "reports/print_frame.h"
#include "scoring/average_period.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "screen/warning_screen.h"

namespace veltro {
namespace {

// Rows 2 to 4, above the menu's box, are free: they say which league, folder and data file are open
// and whether the work since is saved, for a secretary coming back to the window.
constexpr int whereRow = 2;
constexpr int whereLabelColumn = 14;  // under the box's left edge
constexpr int whereValueColumn = 25;
constexpr std::size_t whereValueWidth = screenCols - 2 - whereValueColumn + 1;

// A long text keeps its end, the part that tells one folder from another.
std::string keepingTheEnd(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    return "..." + text.substr(text.size() - (width - 3));
}

void drawWhereabouts(App& app) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    const auto label = [&ui](int row, std::string_view text) {
        colour(ui, 0, 3);
        printAt(ui, row, whereLabelColumn, text);
        colour(ui, 15, 3);
    };
    label(whereRow, "League");
    printAt(ui, whereRow, whereValueColumn, lg.leagueName.substr(0, whereValueWidth));
    label(whereRow + 1, "Folder");
    printAt(ui, whereRow + 1, whereValueColumn,
            keepingTheEnd(utf8ToCp437(app.files.location()), whereValueWidth));
    label(whereRow + 2, "Data file");
    constexpr std::string_view saved = ", all changes saved";
    constexpr std::string_view unsaved = " changes not saved ";
    constexpr std::string_view inPart = " not read in full ";
    const std::string name = app.dataFileName.empty() ? "(none)" : app.dataFileName;
    printAt(ui, whereRow + 2, whereValueColumn, keepingTheEnd(name, whereValueWidth - saved.size()));
    if (app.run.saveState == SaveState::saved && !app.dataFileInPart) {
        print(ui, saved);
    } else {
        print(ui, " ");
        setAlertColours(ui);
        print(ui, app.dataFileInPart ? inPart : unsaved);
    }
    setNormalColours(ui);
}

void drawMainMenu(App& app) {
    Ui& ui = app.ui;
    ui.boxSpec = "20614216509";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printAt(ui, 7, 30, " V E L T R O  -  5 ");
    printAt(ui, 8, 30, " M A I N   M E N U ");
    setNormalColours(ui);
    // Two choices a row, every other row from row 11; the right one starts 25 columns in.
    const std::span<const MenuChoice> choices = mainMenuChoices();
    for (std::size_t i = 0; i + 1 < choices.size(); i += 2) {
        std::string line(choices[i].label);
        line.resize(25, ' ');
        printAt(ui, 11 + static_cast<int>(i), 16, line + std::string(choices[i + 1].label));
    }
    // A choice left over stands alone on the free row above the box's foot.
    if (choices.size() % 2 == 1) printAt(ui, 20, 16, choices.back().label);
    printCentred(ui, "[ Enter Choice : : ]", 21);
    drawWhereabouts(app);
}

// The set-up and the refresh after a load, as the season record notes them.
void recordedSetup(App& app) {
    journalOf(app).setupBegins(app);
    leagueSetup()(app);
}

void recordedRefresh(App& app) {
    journalOf(app).refreshBegins(app);
    refreshAtWeekStart(app);
    journalOf(app).refreshEnded(app);
}

// A finding broken at blanks into lines that fit inside the notice's box, so that each is read whole.
std::vector<std::string> linesWithin(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, ""));
        for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A notice of the season record's before the data-file menu, its findings in whole lines in its box.
void showRecordNotice(App& app, const std::string& title, const std::vector<std::string>& said) {
    Ui& ui = app.ui;
    setNormalColours(ui);
    cls(ui);
    ui.boxSpec = "2070417770000";
    clearAndDrawBox(ui);
    printCentred(ui, title, 9);
    std::vector<std::string> lines;
    for (const std::string& finding : said) {
        for (std::string& line : linesWithin(utf8ToCp437(shownMessage(finding)), 67))
            lines.push_back(std::move(line));
    }
    constexpr std::size_t rows = 5;  // 11 to 15
    if (lines.size() > rows) {
        lines.resize(rows);
        lines.back() = "...";
    }
    int row = 11;
    for (const std::string& line : lines) printCentred(ui, line, row++);
    printCentred(ui, "Press any key", 16);
    waitKey(ui);
}

// What the season record found at the start: a record it cannot use, set aside; then a save that the
// last run did not finish.
void settleSeasonRecord(App& app) {
    try {
        if (const std::vector<std::string> aside = journalOf(app).setAsideAtStart(app); !aside.empty())
            showRecordNotice(app, "The season record was set aside", aside);
    } catch (const DeviceFailure& f) {
        showRecordNotice(app, "The season record cannot be set aside",
                         {f.reason.empty() ? std::string(f.what()) : f.reason});
        return;
    }
    std::vector<std::string> said;
    try {
        said = journalOf(app).settleAtStart(app);
    } catch (const DeviceFailure& f) {
        showRecordNotice(app, "The season record cannot be read",
                         {f.reason.empty() ? std::string(f.what()) : f.reason});
        return;
    }
    if (!said.empty()) showRecordNotice(app, "The last run stopped while saving", said);
}

// The season record of the folder the run keeps its files in, for as long as the run lasts.
struct RecorderInstalled {
    explicit RecorderInstalled(App& app) : app_(app) {
        const std::string folder = app.files.location();
        if (app.journal != nullptr || folder.empty()) return;
        recorder_ = std::make_unique<SeasonRecorder>(folder);
        app.journal = recorder_.get();
    }
    ~RecorderInstalled() {
        if (recorder_ && app_.journal == recorder_.get()) app_.journal = nullptr;
    }
    RecorderInstalled(const RecorderInstalled&) = delete;
    RecorderInstalled& operator=(const RecorderInstalled&) = delete;

private:
    App& app_;
    std::unique_ptr<SeasonRecorder> recorder_;
};

// Each main-menu command is one step of the record, however it ends.
struct CommandNoted {
    CommandNoted(App& app, char choice) : app_(app) { journalOf(app).commandBegins(app, choice); }
    ~CommandNoted() {
        try {
            journalOf(app_).commandEnded(app_);
        } catch (...) {
        }
    }
    CommandNoted(const CommandNoted&) = delete;
    CommandNoted& operator=(const CommandNoted&) = delete;

private:
    App& app_;
};

// Shown after the title until a week is loaded. A failure while loading that resumes at the main menu
// goes on to the main menu with what was read; a refused file name can only mean the chosen file, so
// the menu comes back.
void dataFileMenuLoop(App& app) {
    for (;;) {
        try {
            dataFileMenu(app, recordedSetup, recordedRefresh);
            return;
        } catch (const GoToDataFileMenu&) {
        } catch (const GoToSaveData&) {
        } catch (const GoToMainMenu&) {
            return;
        }
    }
}

void mainLoop(App& app) {
    for (;;) {
        try {
            mainMenu(app);
        } catch (const GoToMainMenu&) {
        } catch (const GoToSaveData&) {
            // A refused file name brings the Save Data screen back, as often as it is refused.
            for (bool again = true; again;) {
                again = false;
                try {
                    saveDataCommand(app);
                } catch (const GoToMainMenu&) {
                } catch (const GoToSaveData&) {
                    again = true;
                }
            }
        }
    }
}

}  // namespace

void startProgram(App& app) {
    while (app.ui.term.pollKey()) {
    }
    showCursor(app.ui, 0, 0);
    app.recover = recoverFromError;
    app.run.saveState = SaveState::saved;
    app.run.savedThisRun = false;
    showTitleScreen(app);
    waitKey(app.ui);
}

void runProgram(App& app) {
    startProgram(app);
    // After the title, so that it is not held up; nothing before it is recorded.
    const RecorderInstalled record(app);
    settleSeasonRecord(app);
    dataFileMenuLoop(app);
    mainLoop(app);
    throw EndProgram{};
}

void mainMenu(App& app) {
    Ui& ui = app.ui;
    drawMainMenu(app);
    showPrintoutNotice(app, 23);
    for (;;) {
        readMenuChoice(ui);
        Command command = ui.fieldText.size() == 1 ? commandFor(ui.fieldText[0]) : nullptr;
        if (command == nullptr) {
            beep(ui);
            continue;
        }
        const CommandNoted noted(app, ui.fieldText[0]);
        command(app);
        return;
    }
}

void quitProgram(App& app) {
    if (app.run.saveState != SaveState::saved) {
        askContinue(app.ui, unsavedWarning);
        if (upperCase(app.ui.fieldText) == "Y") endProgram(app);
        return;
    }
    if (app.run.recapPending) {
        askContinue(app.ui, recapWarning);
        if (upperCase(app.ui.fieldText) == "Y") endProgram(app);
        return;
    }
    endProgram(app);
}

}  // namespace veltro
