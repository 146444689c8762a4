// The exports against the standing sheet: the sample league's CSV, read back with libcsv, holds what
// the printed sheet shows; the web page, opened in headless Chromium, shows the standings in the sheet's
// order, names as typed, and fits a phone's screen.
#include "exchange/data_export.h"

#include <csv.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "platform/cp437.h"
#include "support/chromium.h"
#include "support/file_bytes.h"
#include "support/printout.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// Runs the built program with an export option or calls the export functions directly, then takes
// the result apart with tools outside the program: libcsv for the table, regular expressions over
// Chromium's serialised DOM for the page, libpng for the screenshot. The expected figures come
// from the standing sheet, which the program prints when a Scenario sends it keys; both sides are
// brought to the same rows of strings before they are compared. Tests that need special names
// change a League in memory and pass it through leagueFileBytes and leagueForExport, so the names
// go through the data file's format first. The browser tests share a fixture that skips them when
// no Chromium is found.
const std::filesystem::path examples = VELTRO_EXAMPLES_DIR;
const char* const exampleFiles[] = {"START.LGD", "SEP04.LGD", "SEP11.LGD", "SEP18.LGD"};

// Takes off spaces only; tabs and line ends stay. "  Aces " has its first letter at 2 and its last
// at 5, so 5 - 2 + 1 = 4 characters are kept.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // Without this a blank string would reach substr with npos as its start, which throws.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Splits at any run of white space, so a column left blank vanishes instead of giving an empty
// string; callers have to tell from the count that one is missing.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// ---- The printed sheet, read back by its columns --------------------------------------------------------

struct PrintedSheet {
    // place order: team, won, lost, total, average ("" when none is printed)
    std::vector<std::vector<std::string>> standings;
    // "team/name" (a sub's team empty): handicap, pins, games, average
    std::map<std::string, std::vector<std::string>> players;
};

// One half of a bowler or sub line: the name in its 20 columns, then the four figures.
void readHalf(PrintedSheet& sheet, const std::string& team, const std::string& half) {
    // A blank half holds no bowler and must add no entry, because the test counts the players.
    if (trim(half).empty()) return;
    const std::string name = trim(half.substr(0, 20));
    // Keyed by team as well as name, so namesakes in two teams stay apart. A half that ends within
    // the name columns gets an empty list of figures; substr(20) on a shorter string would throw.
    sheet.players[team + "/" + name] = words(half.size() > 20 ? half.substr(20) : "");
}

// The sample league's standing sheet, printed through the menu after loading SEP18.LGD.
PrintedSheet printSampleSheet(int bowlersPerTeam) {
    // Finds each section by its heading and then counts lines from there. The number of bowlers is
    // not read from the sheet: it has to be the league's own, or each later team block would be
    // read from the wrong line.
    Scenario s;
    for (const char* name : exampleFiles) s.writeFile(name, test::bytesOfFile(examples / name));
    s.keys("{Enter}{Enter}2{Enter}x").run();
    const test::Lines lines = test::linesOf(s.printout());

    PrintedSheet sheet;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind("      Team Name", 0) != 0) ++i;
    // Skips the heading and the line after it; the first empty line ends the standings.
    for (i += 2; i < lines.size() && !lines[i].empty(); ++i) {
        std::vector<std::string> row = {trim(lines[i].substr(0, 43))};
        for (const std::string& w : words(lines[i].substr(43))) row.push_back(w);
        // Four cells mean team, won, lost and total with no average printed. The empty fifth cell
        // keeps the row comparable with the CSV's, where the average has a column even when empty.
        if (row.size() == 4) row.emplace_back();
        sheet.standings.push_back(row);
    }
    while (i < lines.size() && lines[i].rfind("Bowler's Name", 0) != 0) ++i;
    // Teams stand in pairs, the left one in columns 0 to 39 and the right one from 40. The loop
    // header has no step because the body moves i itself: two lines for the names and one for each
    // bowler, so six for teams of four.
    for (i += 2; i < lines.size() && lines[i].find("[ SUBS ]") == std::string::npos;) {
        const std::string left = trim(lines[i].substr(0, 40));
        const std::string right = trim(lines[i].substr(40));
        i += 2;  // the team names, then an empty line
        for (int b = 0; b < bowlersPerTeam; ++b, ++i) {
            readHalf(sheet, left, lines[i].substr(0, 40));
            // A line of 40 characters or fewer has nobody on the right, and cutting a shorter one
            // at 40 would throw.
            readHalf(sheet, right, lines[i].size() > 40 ? lines[i].substr(40) : "");
        }
    }
    // Starts past the "[ SUBS ]" line and ends at an empty line or a form feed. Subs get an empty
    // team, so their keys begin with "/", just as the CSV's empty team cell makes them.
    for (++i; i < lines.size() && lines[i] != "\f" && !lines[i].empty(); ++i) {
        readHalf(sheet, "", lines[i].substr(0, 40));
        readHalf(sheet, "", lines[i].size() > 40 ? lines[i].substr(40) : "");
    }
    return sheet;
}

// ---- The CSV, read back with libcsv ---------------------------------------------------------------------

using Table = std::vector<std::vector<std::string>>;

// libcsv reports cells and row ends through C callbacks. The two lambdas capture nothing, so that
// they convert to plain function pointers, and reach the collected rows through the void pointer,
// which is &r in both calls.
Table readBack(const std::string& bytes) {
    struct Reading {
        Table rows;
        std::vector<std::string> row;
    } r;
    csv_parser p{};
    // Strict mode turns a misplaced quote into an error instead of accepting it, and the second
    // flag makes csv_fini fail on a quoted cell that is never closed.
    csv_init(&p, CSV_STRICT | CSV_STRICT_FINI);
    const auto field = [](void* s, std::size_t n, void* d) {
        // The length has to be passed on: libcsv does not end the cell with a null byte unless
        // asked to.
        static_cast<Reading*>(d)->row.emplace_back(static_cast<const char*>(s), n);
    };
    const auto row = [](int, void* d) {
        auto& reading = *static_cast<Reading*>(d);
        reading.rows.push_back(std::move(reading.row));
        // A moved-from vector is valid but its contents are unspecified; clearing it makes sure
        // the next row starts empty.
        reading.row.clear();
    };
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0U) << "a byte-order mark for the spreadsheets";
    // Left in, the three bytes of the mark would become part of the first heading cell, and
    // "section" would not match.
    const std::string body = bytes.substr(3);
    // csv_parse returns how many bytes it took; fewer than it was given means that it stopped at
    // an error.
    EXPECT_EQ(csv_parse(&p, body.data(), body.size(), field, row, &r), body.size());
    // Hands over a last row that has no line end after it, so it must run before the rows are
    // returned.
    EXPECT_EQ(csv_fini(&p, field, row, &r), 0);
    csv_free(&p);
    return r.rows;
}

TEST(DataExport, TheCsvHoldsWhatTheStandingSheetPrintsForTheSampleLeague) {
    const PrintedSheet printed = printSampleSheet(4);
    // Checked before the comparison, so that a sheet whose layout has changed shows up here as a
    // wrong count. Eight teams of four and two subs make 34 players.
    ASSERT_EQ(printed.standings.size(), 8U);
    ASSERT_EQ(printed.players.size(), 8U * 4 + 2) << "32 bowlers and 2 subs";

    const test::ProgramRun run = test::runVeltro({"--export=csv", (examples / "SEP18.LGD").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Looked for in the raw output, because libcsv takes CR and LF alike as row ends and the
    // parsed table no longer shows which was used.
    EXPECT_NE(run.out.find("\r\n"), std::string::npos) << "CR LF line ends";
    const Table table = readBack(run.out);
    ASSERT_FALSE(table.empty());
    const std::vector<std::string> header = {"section", "place", "team",    "name",     "won", "lost",
                                             "games",   "pins",  "average", "handicap", "sex"};
    EXPECT_EQ(table[0], header);

    std::vector<std::vector<std::string>> standings;
    std::map<std::string, std::vector<std::string>> players;
    for (std::size_t r = 1; r < table.size(); ++r) {
        const auto& c = table[r];
        ASSERT_EQ(c.size(), header.size()) << r;
        if (c[0] == "standings") {
            // The place must be one more than the standings rows seen so far, so the rows have to
            // come in order from 1 with no number shared or left out.
            EXPECT_EQ(c[1], std::to_string(standings.size() + 1)) << "places in order";
            // Picks team, won, lost, pins and average, the order of the sheet's columns; the CSV's
            // pins answer to the sheet's total.
            standings.push_back({c[2], c[4], c[5], c[7], c[8]});
        } else {
            ASSERT_TRUE(c[0] == "bowler" || c[0] == "sub") << c[0];
            // Compares two truths, so it fails both for a sub with a team and for a bowler without
            // one.
            EXPECT_EQ(c[0] == "sub", c[2].empty()) << "a sub has no team";
            EXPECT_EQ(c[10], "") << "not a mixed league";
            // Puts the cells in the sheet's order of handicap, pins, games and average; the CSV
            // has them as games, pins, average, handicap.
            players[c[2] + "/" + c[3]] = {c[9], c[7], c[6], c[8]};
        }
    }
    // Both sides are text, so a different rounding or number of decimals fails too, not just a
    // different value.
    EXPECT_EQ(standings, printed.standings);
    EXPECT_EQ(players, printed.players);
}

TEST(DataExport, OutGoesToTheNamedFileAndARefusedDataFileWritesNothing) {
    Scenario folder;
    folder.writeFile("notes.LGD", "not a league\r\n");
    const std::filesystem::path out = folder.folder() / "week.html";

    const test::ProgramRun written =
        test::runVeltro({"--export=html", (examples / "SEP18.LGD").string(), out.string()});
    EXPECT_EQ(written.exitStatus, 0) << written.err;
    EXPECT_EQ(written.out, out.string() + " written\n");
    // The other way to give the option: format as a separate argument, in capitals, with "-" for
    // standard output. The bytes must equal those of the file written above.
    const test::ProgramRun toStdout =
        test::runVeltro({"--export", "HTML", (examples / "SEP18.LGD").string(), "-"});
    EXPECT_EQ(toStdout.exitStatus, 0);
    EXPECT_EQ(folder.fileBytes("week.html"), toStdout.out);

    struct Case {
        std::string dataFile;
        std::string message;
    };
    const std::vector<Case> cases = {
        {(folder.folder() / "missing.LGD").string(), "cannot open"},
        {(folder.folder() / "notes.LGD").string(), "input past end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataFile);
        const test::ProgramRun run =
            test::runVeltro({"--export=csv", c.dataFile, (folder.folder() / "out.csv").string()});
        EXPECT_EQ(run.exitStatus, 1);
        // The message has to carry three things: the data file's path as it was given, the reason,
        // and that nothing was exported.
        EXPECT_NE(run.err.find("veltro5: " + c.dataFile + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing exported"), std::string::npos) << run.err;
        EXPECT_TRUE(folder.fileBytes("out.csv").empty());
    }
}

// A name that a spreadsheet would run as a formula is exported as text.
TEST(DataExport, ANameThatReadsAsAFormulaStaysText) {
    League lg;
    readLeagueBytes(lg, test::bytesOfFile(examples / "SEP18.LGD"));
    lg.teamName[0] = "=HYPERLINK(\"x\")";
    lg.bowlerName[0][1] = "@SUM(A1)";
    lg.bowlerName[0][2] = "-Al";
    // The counter-example: an equals sign inside the name starts no formula, so this name must
    // come out unchanged while the other three gain a leading apostrophe.
    lg.bowlerName[0][3] = "Al = Ames";
    const std::unique_ptr<League> loaded = leagueForExport(leagueFileBytes(lg));
    const std::string csv = standingsCsv(*loaded, standingFigures(*loaded));
    std::set<std::string> teams;
    std::set<std::string> names;
    for (const auto& row : readBack(csv)) {
        // The size test comes first because row[3] is read below. The heading row drops out here
        // too, as its first cell is "section".
        if (row.size() <= 3 || row[0] != "bowler") continue;
        teams.insert(row[2]);
        names.insert(row[3]);
    }
    // Searched in the raw text, where the quotes inside the name force the cell to be quoted; a
    // cell that began with the formula would therefore read ,"=HYPERLINK.
    EXPECT_EQ(csv.find(",\"=HYPERLINK"), std::string::npos) << "no cell starts with the formula";
    EXPECT_EQ(teams.count("'=HYPERLINK(\"x\")"), 1U) << csv;
    for (const char* name : {"'@SUM(A1)", "'-Al", "Al = Ames"}) EXPECT_EQ(names.count(name), 1U) << name;
}

// ---- The web page in a browser --------------------------------------------------------------------------

// The sample league's last week, with names a page must escape.
const std::string trickyTeam = "<Pins> & Needles";
// Twenty characters, which just fills the name columns that readHalf cuts from the sheet.
const std::string trickyBowler = "Al \"Ace\" <Ames> & Co";
const std::string trickyLeague = "Friday <Night> & Co";

League trickySampleLeague() {
    League lg;
    readLeagueBytes(lg, test::bytesOfFile(examples / "SEP18.LGD"));
    lg.leagueName = trickyLeague;
    lg.teamName[0] = trickyTeam;
    lg.bowlerName[0][1] = trickyBowler;
    return lg;
}

std::string exportedPage(const League& lg) {
    const std::unique_ptr<League> loaded = leagueForExport(leagueFileBytes(lg));
    return standingsHtml(*loaded, standingFigures(*loaded));
}

// The text of a serialised DOM fragment, as the reader sees it.
std::string textOf(std::string s) {
    // Tags go before the entities are decoded. The other way round, "&lt;Pins&gt;" would turn into
    // "<Pins>" and be removed as a tag.
    s = std::regex_replace(s, std::regex("<[^>]*>"), "");
    // The ampersand comes last, so that "&amp;lt;" gives the text "&lt;" and is not decoded a
    // second time into "<".
    for (const auto& [entity, ch] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}}) {
        // The search goes on after the character just put in, so an ampersand made from "&amp;"
        // cannot start another match.
        for (auto at = s.find(entity); at != std::string::npos; at = s.find(entity, at + ch.size())) {
            s.replace(at, entity.size(), ch);
        }
    }
    return s;
}

// The cells of each row of the table body inside the element with this id.
std::vector<std::vector<std::string>> bodyRows(const std::string& dom, const std::string& id) {
    const auto start = dom.find("id=\"" + id + "\"");
    if (start == std::string::npos) return {};
    const std::string section = dom.substr(start, dom.find("</section>", start) - start);
    // Begins at the section's first table body, which leaves out the heading above it; whatever
    // follows up to the section's end is read, later tables included.
    const std::string body = section.substr(section.find("<tbody>"));
    std::vector<std::vector<std::string>> rows;
    // The shortest match keeps a row from running on into the next one. The dot does not match a
    // line end, so a row counts only when it stands on one line.
    const std::regex row("<tr>(.*?)</tr>");
    const std::regex cell("<td[^>]*>(.*?)</td>");
    for (auto r = std::sregex_iterator(body.begin(), body.end(), row); r != std::sregex_iterator(); ++r) {
        // Copied into a named string because the inner iterator keeps pointing into it; a
        // temporary would be gone after the first step.
        const std::string cells = (*r)[1];
        std::vector<std::string> texts;
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator();
             ++c) {
            texts.push_back(textOf((*c)[1]));
        }
        rows.push_back(texts);
    }
    return rows;
}

class WebPage : public testing::Test {
protected:
    // A skip raised in SetUp keeps the test's body from running, so the tests need no check of
    // their own.
    void SetUp() override {
        if (test::chromiumProgram().empty()) {
            GTEST_SKIP()
                << "chromium is not installed (Debian: apt-get install chromium); the web page is not "
                   "opened in a browser";
        }
    }
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        folder_.writeFile(name, bytes);
        return folder_.folder() / name;
    }
    // Returns the document as it stands once loaded, scripts having run; the phone test depends on
    // that to get its measurements out. A failed run is only noted, since a function that returns
    // a value cannot use ASSERT.
    std::string domOf(const std::filesystem::path& page, std::vector<std::string> extra = {}) {
        extra.push_back("--dump-dom");
        extra.push_back("file://" + page.string());
        const test::BrowserRun run = test::runChromium(extra);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return run.out;
    }
    // Googletest makes a new fixture for each test, so each has its own folder, which lasts until
    // the test is over.
    Scenario folder_;
};

TEST_F(WebPage, ShowsTheStandingsInTheSheetsOrderAndNamesAsTyped) {
    const std::string html = exportedPage(trickySampleLeague());
    // Self-contained: nothing to run and nothing fetched.
    for (const char* absent : {"<script", "src=", "href=", "url(", "@import", "<link", "<img"}) {
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
    }
    const std::string dom = domOf(write("week.html", html));
    ASSERT_NE(dom.find("</html>"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("<script"), std::string::npos);

    // The standings as the sheet prints them for the same file, team by team.
    League sheetLeague = trickySampleLeague();
    Scenario s;
    s.writeFile("SEP18.LGD", leagueFileBytes(sheetLeague));
    s.keys("{Enter}{Enter}2{Enter}x").run();
    std::vector<std::string> printedOrder;
    const test::Lines lines = test::linesOf(s.printout());
    for (std::size_t i = 7; i < lines.size() && !lines[i].empty(); ++i)
        printedOrder.push_back(trim(lines[i].substr(0, 43)));
    ASSERT_EQ(printedOrder.size(), 8U);

    const auto rows = bodyRows(dom, "standings");
    ASSERT_EQ(rows.size(), 8U) << dom;
    std::vector<std::string> pageOrder;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        ASSERT_EQ(rows[p].size(), 6U);
        EXPECT_EQ(rows[p][0], std::to_string(p + 1));
        pageOrder.push_back(rows[p][1]);
    }
    EXPECT_EQ(pageOrder, printedOrder);
    // Makes sure that the order just compared includes the name that needs escaping.
    EXPECT_NE(std::find(pageOrder.begin(), pageOrder.end(), trickyTeam), pageOrder.end());

    // The typed names come out as typed, in the heading, the title and the bowler tables.
    const auto between = [&dom](const std::string& open, const std::string& close) {
        // A missing tag gives a text that names it, so the failed comparison says what was not
        // found.
        const auto at = dom.find(open);
        if (at == std::string::npos) return std::string("(missing " + open + ")");
        const auto from = at + open.size();
        return textOf(dom.substr(from, dom.find(close, from) - from));
    };
    EXPECT_EQ(between("<h1>", "</h1>"), trickyLeague);
    EXPECT_EQ(between("<title>", "</title>").rfind(trickyLeague, 0), 0U);
    const auto bowlers = bodyRows(dom, "bowlers");
    ASSERT_FALSE(bowlers.empty());
    EXPECT_EQ(bowlers[0][0], trickyBowler);
    // Looks at the serialised DOM without decoding it: the entities show that the browser took
    // "<Pins>" as text and not as an element.
    EXPECT_NE(dom.find("<h3>" + std::string("&lt;Pins&gt; &amp; Needles") + "</h3>"), std::string::npos);
}

struct Pixels {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
};

// Width and height are set only after the whole image has been decoded, so either failure leaves
// them at 0 and the caller's size check stops the test.
Pixels readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Pixels px;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return px;
    // Must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on it: three bytes a
    // pixel, so 390 by 844 needs 987480.
    image.format = PNG_FORMAT_RGB;
    px.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, px.rgb.data(), 0, nullptr) == 0) return px;
    px.width = image.width;
    px.height = image.height;
    return px;
}

// The page in a frame exactly a phone's width (a headless window is never narrower than 500 pixels):
// nothing may stick out sideways, and the screenshot shows the page's text and headings.
TEST_F(WebPage, FitsAPhonesScreenAndRenders) {
    const std::string html = exportedPage(trickySampleLeague());
    std::string srcdoc;
    // The page goes into a double-quoted attribute, which only a quote could end. Ampersands are
    // escaped so that the page's own entities survive: "&lt;" becomes "&amp;lt;", and the browser
    // turns it back into "&lt;".
    for (const char c : html) {
        if (c == '&')
            srcdoc += "&amp;";
        else if (c == '"')
            srcdoc += "&quot;";
        else
            srcdoc += c;
    }
    // A srcdoc frame shares its parent's origin, so the outer script may measure inside it. It
    // waits for the window's load event, which comes after the frame's, and leaves the results as
    // attributes of the body for the DOM dump to carry out.
    const std::string frame =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
        "<iframe id=\"phone\" style=\"display:block;border:0;width:390px;height:844px\" srcdoc=\"" +
        srcdoc +
        "\"></iframe><script>window.addEventListener('load', function () {"
        "var d = document.getElementById('phone').contentDocument, wide = [];"
        "d.querySelectorAll('table').forEach(function (t) {"
        "  if (t.parentNode.scrollWidth > t.parentNode.clientWidth) wide.push(t.parentNode.scrollWidth); });"
        "document.body.setAttribute('data-page-width', d.documentElement.scrollWidth);"
        "document.body.setAttribute('data-view-width', d.documentElement.clientWidth);"
        "document.body.setAttribute('data-wide-tables', wide.length);"
        "document.body.setAttribute('data-tables', d.querySelectorAll('table').length); "
        "});</script></body></html>";
    const auto page = write("phone.html", frame);

    const std::string dom = domOf(page);
    // Gives -1 when the script left no such number, which the lower bounds on data-tables and
    // data-view-width then catch.
    const auto attribute = [&dom](const std::string& name) {
        std::smatch m;
        return std::regex_search(dom, m, std::regex(name + "=\"([0-9]+)\"")) ? std::stoi(m[1]) : -1;
    };
    EXPECT_GT(attribute("data-tables"), 10) << "standings, high games, eight teams, subs";
    EXPECT_GT(attribute("data-view-width"), 300);
    EXPECT_LE(attribute("data-page-width"), attribute("data-view-width")) << "the page scrolls sideways";
    EXPECT_EQ(attribute("data-wide-tables"), 0) << "a table is wider than the phone";

    const auto shot = folder_.folder() / "phone.png";
    const test::BrowserRun run = test::runChromium(
        {"--window-size=390,844", "--screenshot=" + shot.string(), "file://" + page.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Pixels px = readPng(shot);
    ASSERT_EQ(px.width, 390U);
    ASSERT_EQ(px.height, 844U);
    int dark = 0;
    int headingBlue = 0;
    for (std::size_t i = 0; i + 2 < px.rgb.size(); i += 3) {
        const int r = px.rgb[i], g = px.rgb[i + 1], b = px.rgb[i + 2];
        // Black text counts, and so does any pixel averaging under 50 a channel. The heading
        // colour adds up to 29 + 78 + 137 = 244, so it is not counted here as well.
        if (r + g + b < 150) ++dark;
        // Each channel may be up to 23 away from the heading colour, which allows for slightly
        // blended pixels: a red of 52 still counts, 53 does not.
        if (std::abs(r - 0x1d) < 24 && std::abs(g - 0x4e) < 24 && std::abs(b - 0x89) < 24) ++headingBlue;
    }
    EXPECT_GT(dark, 2000) << "text on the page";
    EXPECT_GT(headingBlue, 300) << "the section headings";
}

}  // namespace
}  // namespace veltro
