#pragma once
// Runs the real program on a virtual terminal from a script of keys, then lets a test read the screen,
// the beeps and the files in the scenario's own temporary folder.
//
// Keys are written as text with named keys in braces: "JAN{Enter}{Esc}{Up}{Down}{Left}{Right}{Tab}
// {Bksp}{F1}..{F12}{Home}{End}{PgUp}{PgDn}{Ins}{Del}", "{#236}" for one code page 437 byte and "{{}"
// for a brace.
//
// Each scenario has its own folder, where the program finds and saves its data files: writeFile puts a
// file there (withLeagueFile a league's data file), and a test then reaches the main menu by loading it:
// "{Enter}" at the title, "{Enter}" in the data-file menu, where the newest file is selected.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/app.h"
#include "platform/files.h"
#include "platform/virtual_terminal.h"
#include "printing/print_queue.h"
#include "printing/printer.h"
#include "support/league_builder.h"

namespace veltro::test {

std::vector<std::string> parseKeys(std::string_view script);

// Hands every call to the store it points at, so that a scenario can swap in a store that fails.
class StoreSwitch : public FileStore {
public:
    explicit StoreSwitch(FileStore& store) : to(&store) {}
    std::vector<std::string> listDataFiles() override { return to->listDataFiles(); }
    std::string readFile(std::string_view name) override { return to->readFile(name); }
    void saveFile(std::string_view name, std::string_view bytes) override { to->saveFile(name, bytes); }
    std::string location() const override { return to->location(); }
    std::string backUpFile(std::string_view name) override { return to->backUpFile(name); }
    FileStore* to;
};

// The virtual terminal every scenario runs on. Each time the screen is shown (a key is awaited, a
// notice presented) it checks row 25, which an 80 x 24 terminal does not show: that row may hold only
// blanks and the bottom shadow of a box that ends on row 24. The first breach is kept, and the
// scenario fails the test with it. The one screen allowed there is the error recovery's general
// screen, printed from the cursor down like a teletype: on 24 rows the terminal asks for 25 while it
// stands.
class ShownScreenTerminal : public VirtualTerminal {
public:
    std::string waitKey() override;
    void present() override;

    // Row 25 and the whole screen at the first breach, and how many keys had been read by then.
    struct Breach {
        std::string row;
        std::string screen;
        int keysRead = 0;
    };
    std::optional<Breach> lastRowBreach;

private:
    void checkLastRow();
};

// Whether a row-25 cell shows nothing a 24-row terminal would lose: a blank, or the half block of a
// box's bottom shadow in black.
bool hiddenRowCellIsFree(const Cell& cell);

class Scenario {
public:
    // The printer is the program's own: PRINTER.TXT and printouts/ in the folder, and the queue if given.
    explicit Scenario(PrintQueue* queue = nullptr);
    // A scenario in a folder that outlives it (a program started again on the same files); the folder
    // is neither emptied first nor removed after.
    explicit Scenario(std::filesystem::path folder);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Adds keys to the script; typeAhead adds keys already waiting when the program starts.
    Scenario& keys(std::string_view script);
    Scenario& typeAhead(std::string_view script);
    // Runs the program from its start until it ends or the script runs out (it is then waiting for a
    // key, with the screen as the secretary would see it).
    Scenario& run();

    bool ended() const { return ended_; }
    int beeps() const { return term_.beeps; }
    // Beeps made before the n-th scripted key (0-based) was read, so a test can tell which key beeped.
    int beepsBefore(std::size_t keyIndex) const;
    int keysLeft() const { return static_cast<int>(term_.script.size()); }

    // Screen contents as code page 437 bytes: a whole row, or count cells from a column.
    std::string row(int r) const;
    std::string text(int r, int c, int count) const;
    const Cell& cell(int r, int c) const;
    // The screen as readable UTF-8, one line per row, for failure messages.
    std::string dump() const;

    App& app() { return *app_; }
    League& league() { return app_->league; }
    VirtualTerminal& terminal() { return term_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Everything printed so far, as code page 437 text with its CR LF line ends.
    std::string printout() const;
    std::filesystem::path printerFile() const { return folder_ / "PRINTER.TXT"; }

    // Puts a file in the folder. Files put there are dated a day ago, one second apart in the order
    // written, so the last one written is the newest (and a file the program saves is newer still).
    Scenario& writeFile(const std::string& name, std::string_view bytes);
    Scenario& withLeagueFile(const std::string& name = "JAN05.LGD", const League& league = sampleLeague());
    // A file's bytes ("" when it is missing), and every name in the folder (or in a folder inside it,
    // such as "backups"), hidden ones too, sorted; a folder that is not there has no names.
    std::string fileBytes(const std::string& name) const;
    std::vector<std::string> folderNames(const std::string& inside = "") const;
    // The program's data files go through this store from now on (a store over the same folder that
    // fails on purpose); the scenario's own folder store is the default.
    void useFiles(FileStore& store) { files_.to = &store; }

private:
    static std::filesystem::path makeFolder();

    std::filesystem::path folder_;
    bool ownsFolder_ = true;
    ShownScreenTerminal term_;
    PrinterDevice printer_;
    FolderStore folderStore_;
    StoreSwitch files_;
    std::unique_ptr<App> app_;
    int filesWritten_ = 0;
    bool ended_ = false;
};

}  // namespace veltro::test
