/*
 * Drives the whole program without a real terminal. Key scripts are split into single keys and
 * queued on the virtual terminal; run() then lets the program use them until it ends or wants a
 * key that is not there, and the test reads the screen, beeps and files left behind. Files and
 * keys the program needs must therefore be in place before run(). Along the way the terminal
 * checks the bottom row and remembers the first breach, which the scenario's destructor turns into
 * a test failure.
 */
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "context/jumps.h"
#include "frame/main_menu.h"
#include "league/data_file.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "support/file_bytes.h"

namespace veltro::test {
namespace {

// Turns the text between the braces into what the terminal hands the program for that key. A
// number that atoi cannot read comes back as 0, which both range checks refuse, so {Fx} and {#x}
// end in the exception just as {F13} does.
std::string namedKey(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> named = {
        {"Enter", "\r"},
        {"Esc", "\x1b"},
        {"Tab", "\t"},
        {"Bksp", "\b"},
        {"Up", keys::extended(keys::scanUp)},
        {"Down", keys::extended(keys::scanDown)},
        {"Left", keys::extended(keys::scanLeft)},
        {"Right", keys::extended(keys::scanRight)},
        {"Home", keys::extended(keys::scanHome)},
        {"End", keys::extended(keys::scanEnd)},
        {"PgUp", keys::extended(keys::scanPgUp)},
        {"PgDn", keys::extended(keys::scanPgDn)},
        {"Ins", keys::extended(keys::scanIns)},
        {"Del", keys::extended(keys::scanDel)},
        {"{", "{"},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(std::string(name.substr(1)).c_str());
        if (n >= 1 && n <= 12) return keys::extended(keys::functionKeyScan(n));
    }
    if (name.size() >= 2 && name[0] == '#') {
        const int code = std::atoi(std::string(name.substr(1)).c_str());
        // {#236} becomes the single byte 236; the cast keeps its bits even where char is signed.
        if (code >= 1 && code <= 255) return std::string(1, static_cast<char>(code));
    }
    throw std::invalid_argument("unknown key name {" + std::string(name) + "}");
}

}  // namespace

std::vector<std::string> parseKeys(std::string_view script) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            out.emplace_back(1, script[i]);
            continue;
        }
        // The search starts two past the opening brace, so a name has at least one character: "{}"
        // alone counts as unclosed, and "{{}" yields the name "{". A closing brace outside a name
        // is an ordinary key.
        const auto close = script.find('}', i + 2);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
        out.push_back(namedKey(script.substr(i + 1, close - i - 1)));
        i = close;
    }
    return out;
}

namespace {
constexpr std::string_view generalScreenLastLine =
    "Options available now, 1...Try to continue 2... goto main menu 3... END program";
}

// A blank passes whatever its colours are.
bool hiddenRowCellIsFree(const Cell& cell) {
    return cell.ch == ' ' || (cell.ch == static_cast<std::uint8_t>(223) && cell.fg == 0);
}

void ShownScreenTerminal::checkLastRow() {
    if (lastRowBreach) return;
    // The cells array counts rows from 0, readCells from 1, so both this index and the call below
    // mean row 25.
    const auto& last = screen.cells[screenRows - 1];
    if (std::all_of(last.begin(), last.end(), hiddenRowCellIsFree)) return;
    const std::string row = readCells(screen, screenRows, 1, screenCols);
    // A prefix is compared because the row read is the full screen width and goes on after the
    // text.
    if (row.starts_with(generalScreenLastLine)) return;
    Breach b;
    b.row = cp437ToUtf8(row);
    for (int r = 1; r <= screenRows; ++r) b.screen += cp437ToUtf8(readCells(screen, r, 1, screenCols)) + '\n';
    b.keysRead = keysRead;
    lastRowBreach = std::move(b);
}

std::string ShownScreenTerminal::waitKey() {
    // Checked before the key is fetched, so the screen is judged as it stood while waiting and
    // keysRead does not yet count the coming key.
    checkLastRow();
    return VirtualTerminal::waitKey();
}

void ShownScreenTerminal::present() {
    checkLastRow();
    VirtualTerminal::present();
}

std::filesystem::path Scenario::makeFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "veltro-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return tmpl;
}

// Members are initialised in the order the class declares them, which matters here: the printer
// and the store need folder_, and the App needs the terminal, printer and switch. The App is given
// the switch rather than the folder store, so useFiles can still redirect it later.
Scenario::Scenario(PrintQueue* queue)
    : folder_(makeFolder()),
      printer_(folder_, queue),
      folderStore_(folder_),
      files_(folderStore_),
      app_(std::make_unique<App>(term_, printer_, files_)) {}

Scenario::Scenario(std::filesystem::path folder)
    : folder_(std::move(folder)),
      ownsFolder_(false),
      printer_(folder_),
      folderStore_(folder_),
      files_(folderStore_),
      app_(std::make_unique<App>(term_, printer_, files_)) {}

Scenario& Scenario::writeFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = folder_ / name;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
    using namespace std::chrono;
    // The stream is closed by now, so no late write can replace this date. The counter makes the
    // first file 24 hours less one second old and the second 24 hours less two, which keeps them
    // apart even when both are written within one clock tick.
    const auto dated = std::filesystem::file_time_type::clock::now() - hours(24) + seconds(++filesWritten_);
    std::filesystem::last_write_time(path, dated);
    return *this;
}

Scenario& Scenario::withLeagueFile(const std::string& name, const League& league) {
    return writeFile(name, leagueFileBytes(league));
}

std::string Scenario::fileBytes(const std::string& name) const {
    return bytesOfFile(folder_ / name);
}

std::vector<std::string> Scenario::folderNames(const std::string& inside) const {
    std::vector<std::string> names;
    const std::filesystem::path dir = inside.empty() ? folder_ : folder_ / inside;
    if (!std::filesystem::is_directory(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no promised order; sorting lets a test compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

// The printer file is converted from UTF-8, so that printed text can be compared in the same bytes
// as row() and text() return.
std::string Scenario::printout() const {
    return utf8ToCp437(bytesOfFile(printerFile()));
}

Scenario::~Scenario() {
    // Reported before the ownership check, so a scenario in a borrowed folder can fail the test
    // too.
    if (const auto& b = term_.lastRowBreach) {
        ADD_FAILURE() << "row 25 was shown holding text after " << b->keysRead << " keys: '" << b->row
                      << "'\n"
                      << b->screen;
    }
    if (!ownsFolder_) return;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ec);
}

Scenario& Scenario::keys(std::string_view script) {
    for (auto& k : parseKeys(script)) term_.script.push_back(std::move(k));
    return *this;
}

Scenario& Scenario::typeAhead(std::string_view script) {
    for (auto& k : parseKeys(script)) term_.typedAhead.push_back(std::move(k));
    return *this;
}

// Both expected endings arrive as exceptions; any other exception passes through to the test.
Scenario& Scenario::run() {
    try {
        runProgram(*app_);
    } catch (const EndProgram&) {
        ended_ = true;
    } catch (const ScriptEnded&) {
        ended_ = false;
    }
    return *this;
}

int Scenario::beepsBefore(std::size_t keyIndex) const {
    // A key that has not been read has no entry yet, so the total so far is returned for it.
    if (keyIndex < term_.beepsBeforeKey.size()) return term_.beepsBeforeKey[keyIndex];
    return term_.beeps;
}

std::string Scenario::row(int r) const {
    return readCells(term_.screen, r, 1, screenCols);
}
std::string Scenario::text(int r, int c, int count) const {
    return readCells(term_.screen, r, c, count);
}
const Cell& Scenario::cell(int r, int c) const {
    return cellAt(term_.screen, r, c);
}

std::string Scenario::dump() const {
    std::string out;
    for (int r = 1; r <= screenRows; ++r) {
        out += cp437ToUtf8(row(r));
        out += '\n';
    }
    return out;
}

}  // namespace veltro::test
