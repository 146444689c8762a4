// The site and the mailed week as members read them, on the season of members_season.h (long and
// accented names, an absentee, a vacancy, a bye, position rounds, a leaver and a newcomer, a second
// half): every page and the mail's HTML measured in headless Chromium at a phone's widths and in the
// dark, the screenshots kept; the list by average against the printed standing sheet; a page a bowler;
// the first half on the second half's pages; the position rounds' pairs as bowled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/html_page.h"
#include "exchange/svg_chart.h"
#include "platform/cp437.h"
#include "publish/members_season.h"
#include "support/chromium.h"
#include "support/file_bytes.h"
#include "support/mail_reader.h"
#include "support/printout.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

using test::Scenario;

std::string textOf(const std::string& cell) {
    std::string t = std::regex_replace(cell, std::regex("<[^>]*>"), "");
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{{"&#39;", "'"},
                                                                                    {"&quot;", "\""},
                                                                                    {"&lt;", "<"},
                                                                                    {"&gt;", ">"},
                                                                                    {"&nbsp;", " "},
                                                                                    {"&amp;", "&"}}) {
        for (auto at = t.find(entity); at != std::string::npos; at = t.find(entity, at + c.size()))
            t.replace(at, entity.size(), c);
    }
    return t;
}

// The body rows of the first table after `from` in the page: each row's cell texts.
std::vector<std::vector<std::string>> rowsAfter(const std::string& page, const std::string& from) {
    const auto start = page.find(from);
    if (start == std::string::npos) return {};
    const auto body = page.find("<tbody>", start);
    const std::string table = page.substr(body, page.find("</table>", body) - body);
    std::vector<std::vector<std::string>> rows;
    const std::regex row("<tr[^>]*>(.*?)</tr>");
    const std::regex cell("<t[dh][^>]*>(.*?)</t[dh]>");
    for (auto r = std::sregex_iterator(table.begin(), table.end(), row); r != std::sregex_iterator(); ++r) {
        const std::string cells = (*r)[1];
        std::vector<std::string> texts;
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator();
             ++c)
            texts.push_back(textOf((*c)[1]));
        rows.push_back(texts);
    }
    return rows;
}

class MembersSite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        season_ = new Scenario;
        test::typeMembersSeason(*season_);
        site_ = season_->folder() / "site";
        const test::ProgramRun run =
            test::runVeltro({"--publish=" + site_.string(), season_->folder().string()});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
    }
    static void TearDownTestSuite() {
        delete season_;
        season_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(site_ / "index.html")) << season_->dump(); }
    static std::string page(const std::string& name) { return test::bytesOfFile(site_ / name); }
    static std::vector<std::string> pageNames() {
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::recursive_directory_iterator(site_)) {
            // The mark of a site of the program's own is no page.
            if (f.is_regular_file() && f.path().filename() != ".veltro-site")
                names.push_back(std::filesystem::relative(f.path(), site_).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The mail's HTML body, from a dry run.
    static std::string mailBody() {
        std::ofstream(season_->folder() / "mailing-list.txt") << "ann@league.test\n";
        const test::ProgramRun run =
            test::runVeltro({"--mail", "--dry-run", "--from=carl@league.test", season_->folder().string()});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return test::textPart(run.out, "html");
    }
    static Scenario* season_;
    static std::filesystem::path site_;
};

Scenario* MembersSite::season_ = nullptr;
std::filesystem::path MembersSite::site_;

// ---- the measurements in the browser ----------------------------------------------------------------

// Run in a page that holds each page to measure in frames of the widths named: at 360 and 390 pixels
// every name whole on at most two lines, no word broken inside, no cell narrower than its longest word,
// no text under 14 pixels, nothing scrolling sideways but a wide table that keeps its first column in
// view (never the standings, the matches or a team's rows), text against its background at 4.5:1 at
// least; at 1280 pixels no two labels of a chart overlapping. Boxes are the page's own layout. The
// problems, and how much was measured, are written into the page for --dump-dom.
constexpr const char* measuring = R"js(
window.addEventListener('load', function () {
  var problems = [], cells = 0, texts = 0, labels = 0;
  function rgb(s) { var m = (s.match(/[\d.]+/g) || []).map(Number);
    return {r: m[0], g: m[1], b: m[2], a: m.length > 3 ? m[3] : 1}; }
  function luminance(c) { function ch(v) { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); }
    return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b); }
  function lines(rects) { var tops = []; for (var i = 0; i < rects.length; i++) if (rects[i].width > 0) tops.push(rects[i].top);
    tops.sort(function (a, b) { return a - b; }); var n = 0, last = -1e9;
    tops.forEach(function (t) { if (t - last > 4) { n++; last = t; } }); return n; }
  document.querySelectorAll('iframe').forEach(function (frame) {
    var d = frame.contentDocument, win = frame.contentWindow, width = frame.clientWidth;
    var where = frame.getAttribute('data-page') + ' at ' + width + (frame.hasAttribute('data-dark') ? ' dark' : '');
    function say(what) { problems.push(where + ': ' + what); }
    // A phone's scroll bars lie over the page and take no room from it.
    d.documentElement.style.scrollbarWidth = 'none';
    if (width >= 1000) {
      d.querySelectorAll('svg').forEach(function (svg) {
        var boxes = Array.prototype.map.call(svg.querySelectorAll('text'), function (t) {
          return {text: t.textContent, box: t.getBoundingClientRect()}; });
        labels += boxes.length;
        for (var i = 0; i < boxes.length; i++) for (var j = i + 1; j < boxes.length; j++) {
          var a = boxes[i].box, b = boxes[j].box;
          if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
            say('chart labels overlap: "' + boxes[i].text + '" and "' + boxes[j].text + '"');
        }
      });
      return;
    }
    if (d.documentElement.scrollWidth > d.documentElement.clientWidth) say('the page scrolls sideways');
    d.querySelectorAll('.wide').forEach(function (box) {
      if (box.scrollWidth <= box.clientWidth) return;
      var table = box.querySelector('table'), section = box.closest('section');
      var id = section ? section.id : '';
      if (table.matches('.recap,.matches') || id === 'standings' || id === 'first-half')
        say('a table of ' + (id || table.className) + ' scrolls sideways');
      var first = table.querySelector('tbody tr > :first-child');
      if (first && win.getComputedStyle(first).position !== 'sticky')
        say('a table that scrolls (' + id + ') does not keep its first column in view');
    });
    d.querySelectorAll('td, th').forEach(function (cell) {
      if (!cell.textContent.trim()) return;
      cells++;
      var style = win.getComputedStyle(cell);
      var room = cell.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      var walker = d.createTreeWalker(cell, NodeFilter.SHOW_TEXT), node;
      while ((node = walker.nextNode())) {
        var re = /[^\s-]+-?/g, m;
        while ((m = re.exec(node.data))) {
          var r = d.createRange(); r.setStart(node, m.index); r.setEnd(node, m.index + m[0].length);
          if (lines(r.getClientRects()) > 1) say('"' + m[0] + '" broken inside');
          if (r.getBoundingClientRect().width > room + 0.5) say('a cell narrower than "' + m[0] + '"');
        }
        // A name (or a pair of them) is one text of its own: two lines at most.
        var name = cell.tagName === 'TD' && !cell.classList.contains('n') && !cell.closest('tr.said');
        var all = d.createRange(); all.selectNodeContents(node);
        if (name && lines(all.getClientRects()) > 2) say('"' + node.data + '" on more than two lines');
      }
    });
    d.querySelectorAll('body *').forEach(function (el) {
      if (el.closest('title, style, head')) return;
      var own = Array.prototype.some.call(el.childNodes, function (n) { return n.nodeType === 3 && n.data.trim(); });
      if (!own || el.getClientRects().length === 0) return;
      texts++;
      var style = win.getComputedStyle(el), svg = el instanceof win.SVGElement;
      var size = parseFloat(style.fontSize) * (svg ? el.getScreenCTM().a : 1);
      if (size < 13.95) say('"' + el.textContent.trim().slice(0, 30) + '" at ' + size.toFixed(1) + 'px');
      var fg = rgb(svg ? style.fill : style.color), bg = null;
      for (var e = el; e && e.nodeType === 1 && !bg; e = e.parentElement) {
        var c = rgb(win.getComputedStyle(e).backgroundColor); if (c.a > 0) bg = c; }
      if (!bg) bg = {r: 255, g: 255, b: 255};
      var l1 = luminance(fg), l2 = luminance(bg);
      var ratio = (Math.max(l1, l2) + 0.05) / (Math.min(l1, l2) + 0.05);
      if (ratio < 4.5) say('"' + el.textContent.trim().slice(0, 30) + '" at contrast ' + ratio.toFixed(2));
    });
  });
  var out = document.getElementById('out');
  out.setAttribute('data-cells', cells); out.setAttribute('data-texts', texts); out.setAttribute('data-labels', labels);
  out.textContent = problems.join('\n');
});
)js";

std::string srcdoc(const std::string& html) {
    std::string out;
    for (const char c : html)
        out += c == '&' ? std::string("&amp;") : c == '"' ? std::string("&quot;") : std::string(1, c);
    return out;
}

struct Measured {
    std::vector<std::string> problems;
    int cells = -1;
    int texts = -1;
    int labels = -1;
};

// Every page in a frame of each width, measured in one run of the browser.
Measured measure(const std::map<std::string, std::string>& pages, const std::vector<int>& widths, bool dark,
                 const std::filesystem::path& folder) {
    std::string probe = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">";
    for (const auto& [name, html] : pages) {
        for (const int w : widths) {
            probe += "<iframe data-page=\"" + name + "\"" + (dark ? " data-dark" : "") +
                     " style=\"display:block;border:0;width:" + std::to_string(w) +
                     "px;height:900px\" srcdoc=\"" + srcdoc(html) + "\"></iframe>";
        }
    }
    probe += "<pre id=\"out\"></pre><script>" + std::string(measuring) + "</script></body></html>";
    const std::filesystem::path file = folder / (dark ? "measure-dark.html" : "measure.html");
    std::ofstream(file, std::ios::binary) << probe;
    std::vector<std::string> args;
    if (dark) args.emplace_back("--force-dark-mode");
    args.insert(args.end(), {"--dump-dom", "file://" + file.string()});
    const test::BrowserRun run = test::runChromium(args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    Measured m;
    std::smatch found;
    if (!std::regex_search(
            run.out, found,
            std::regex("<pre id=\"out\" data-cells=\"(\\d+)\" data-texts=\"(\\d+)\" data-labels=\"(\\d+)\">"
                       "([\\s\\S]*?)</pre>"))) {
        ADD_FAILURE() << "the measurement did not run";
        return m;
    }
    m.cells = std::stoi(found[1]);
    m.texts = std::stoi(found[2]);
    m.labels = std::stoi(found[3]);
    std::istringstream lines(textOf(found[4]));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) m.problems.push_back(line);
    }
    return m;
}

// Where the screenshots are kept: beside the test's output, in the build's folder of the tests (the
// test program's own, wherever it is started from).
std::filesystem::path screenshotFolder() {
    const std::filesystem::path dir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "members-site-screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

bool haveBrowser() {
    if (!test::chromiumProgram().empty()) return true;
    ADD_FAILURE() << "chromium is not installed (Debian: apt-get install chromium)";
    return false;
}

TEST_F(MembersSite, EveryPageAndTheMailReadOnAPhoneInLightAndDark) {
    if (!haveBrowser()) return;
    std::map<std::string, std::string> pages;
    for (const std::string& name : pageNames()) pages[name] = page(name);
    ASSERT_EQ(pages.size(), 13U) << "index, three weeks, seven bowlers, the list by average, the schedule";
    pages["the mail"] = mailBody();
    ASSERT_NE(pages["the mail"].find("<section id=\"week\">"), std::string::npos);

    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const Measured m = measure(pages, {360, 390, 1280}, dark, season_->folder());
        EXPECT_TRUE(m.problems.empty()) << [&] {
            std::string all;
            for (const std::string& p : m.problems) all += p + "\n";
            return all;
        }();
        EXPECT_GT(m.cells, 2 * 14 * 50) << "cells measured";
        EXPECT_GT(m.texts, m.cells) << "texts measured";
        EXPECT_GT(m.labels, 13 * 5) << "chart labels measured";
    }

    // The screenshots, each page at both widths side by side, light and dark, the scroll bars laid over
    // the page as a phone's are.
    const std::filesystem::path shots = screenshotFolder();
    for (const auto& [name, html] : pages) {
        std::string file = name;
        std::replace(file.begin(), file.end(), '/', '-');
        std::replace(file.begin(), file.end(), ' ', '-');
        const std::filesystem::path frame = season_->folder() / "shot.html";
        std::ofstream(frame, std::ios::binary)
            << "<!DOCTYPE html><html><body style=\"margin:0;display:flex;gap:10px;background:#888\">"
            << "<iframe style=\"border:0;width:360px;height:1600px\" srcdoc=\"" << srcdoc(html)
            << "\"></iframe>"
            << "<iframe style=\"border:0;width:390px;height:1600px\" srcdoc=\"" << srcdoc(html)
            << "\"></iframe>"
            << "<script>window.addEventListener('load', function () { document.querySelectorAll('iframe')"
               ".forEach(function (f) { f.contentDocument.documentElement.style.scrollbarWidth = 'none'; }); "
               "});"
               "</script></body></html>";
        for (const bool dark : {false, true}) {
            const std::filesystem::path shot = shots / (file + (dark ? "-dark.png" : ".png"));
            std::vector<std::string> args{"--window-size=760,1600", "--screenshot=" + shot.string(),
                                          "file://" + frame.string()};
            if (dark) args.insert(args.begin(), "--force-dark-mode");
            const test::BrowserRun run = test::runChromium(args);
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_GT(std::filesystem::file_size(shot), 10000U) << shot;
        }
    }
    RecordProperty("screenshots", shots.string());
}

// Every bowler of the latest week, best average first, with the figures the standing sheet printed for
// him, and his own highs: for those on the season's lists, the figures the lists print.
TEST_F(MembersSite, TheListByAverageHoldsTheStandingSheetsFigures) {
    const auto rows = rowsAfter(page("averages.html"), "<table class=\"averages\">");
    ASSERT_EQ(rows.size(), 6U) << "six bowlers in the latest week; the leaver is not one";
    // The sheet as the week's file prints it when loaded, as the site and the mail read it.
    Scenario reprint;
    reprint.writeFile("JAN26.LGD", season_->fileBytes("JAN26.LGD"));
    reprint.keys("{Enter}{Enter}2{Enter}x").run();
    const std::string sheet = reprint.printout();
    int previous = 1000;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 10U);
        SCOPED_TRACE(row[0]);
        std::smatch printed;
        ASSERT_TRUE(std::regex_search(sheet, printed,
                                      std::regex(utf8ToCp437(row[0]) + " +(\\d+) +(\\d+) +(\\d+) +(\\d+)")));
        EXPECT_EQ(row[4], printed[1].str()) << "handicap";
        EXPECT_EQ(row[3], printed[2].str()) << "pins";
        EXPECT_EQ(row[2], printed[3].str()) << "games";
        EXPECT_EQ(row[1], printed[4].str()) << "average";
        EXPECT_LE(std::stoi(row[1]), previous) << "best average first";
        previous = std::stoi(row[1]);
    }
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Zo\xC3\xAB Fairweather-Lee", "175", "12", "2100", "20",
                                                 "190", "214", "540", "612", test::ninos}));
    // Her highs are the season's first on every list; Anne-Sophie's, the third, from her one week
    // bowled (absent in the other, her absentee score no game of hers).
    const auto anne =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r[0].rfind("Anne", 0) == 0; });
    ASSERT_NE(anne, rows.end());
    EXPECT_EQ(std::vector<std::string>(anne->begin() + 5, anne->end() - 1),
              (std::vector<std::string>{"170", "210", "480", "600"}));
    for (const char* line :
         {"Zo\x89 Fairweath  190 Zo\x89 Fairweath   214 Zo\x89 Fairweath   540 Zo\x89 Fairweath   612",
          "Anne-Sophie B  170 Anne-Sophie B   210 Anne-Sophie B   480 Anne-Sophie B   600"}) {
        EXPECT_NE(sheet.find(line), std::string::npos) << line;
    }
    // Ignacio, who has not bowled, is last with no highs.
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"Ignacio Dom\xC3\xADnguez", "0", "0", "0", "0", "", "",
                                                     "", "", test::ninos}));
    EXPECT_NE(page("index.html").find("<a href=\"averages.html\">"), std::string::npos);
}

// The bowler who left keeps the page of the weeks he bowled, under the address it had before he left;
// the newcomer in his place has her own, with her week alone.
TEST_F(MembersSite, ALeaverKeepsHisPageAndTheNewcomerGetsHerOwn) {
    const std::string his = page("bowlers/bartholomew-ashworth.html");
    EXPECT_NE(his.find(std::string("<h1>") + test::leaver + "</h1>"), std::string::npos);
    EXPECT_NE(his.find("Bowled with the league until 2027-01-19"), std::string::npos);
    const auto hisWeeks = rowsAfter(his, "<table class=\"season\">");
    ASSERT_EQ(hisWeeks.size(), 2U);
    EXPECT_EQ(hisWeeks[0], (std::vector<std::string>{"2027-01-12", "games not kept", "6", "160", "32"}));
    EXPECT_EQ(hisWeeks[1],
              (std::vector<std::string>{"2027-01-19", "180", "170", "160", "510", "9", "163", "29"}));
    EXPECT_EQ(
        rowsAfter(his, "<table class=\"highs\">"),
        (std::vector<std::vector<std::string>>{{"High game", "180", "212"}, {"High series", "510", "606"}}));

    const std::string hers = page("bowlers/nan-newcombe-ortiz.html");
    EXPECT_NE(hers.find(std::string("<h1>") + test::newcomer + "</h1>"), std::string::npos);
    EXPECT_EQ(rowsAfter(hers, "<table class=\"season\">"),
              (std::vector<std::vector<std::string>>{
                  {"2027-01-26", "140", "150", "160", "450", "3", "150", "40"}}));
    EXPECT_EQ(
        rowsAfter(hers, "<table class=\"highs\">"),
        (std::vector<std::vector<std::string>>{{"High game", "160", "195"}, {"High series", "450", "555"}}));

    // The index lists her with her team, and him among those who bowled earlier.
    const std::string index = page("index.html");
    const auto at = [&index](const std::string& s) { return index.find(s); };
    EXPECT_LT(at("<h3>" + std::string(test::queens) + "</h3>"), at("bowlers/nan-newcombe-ortiz.html"));
    EXPECT_LT(at("<h3>Bowled with the league earlier</h3>"), at("bowlers/bartholomew-ashworth.html"));

    // Published before he left, the site had the same addresses, hers apart.
    const test::TempFolder before;
    for (const auto& f : std::filesystem::directory_iterator(season_->folder())) {
        if (f.is_regular_file() && f.path().filename() != "JAN26.LGD")
            std::filesystem::copy_file(f.path(), before.path() / f.path().filename());
    }
    const test::ProgramRun run =
        test::runVeltro({"--publish=" + (before.path() / "site").string(), before.path().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::set<std::string> then;
    std::set<std::string> now;
    for (const auto& f : std::filesystem::directory_iterator(before.path() / "site" / "bowlers"))
        then.insert(f.path().filename().string());
    for (const auto& f : std::filesystem::directory_iterator(site_ / "bowlers"))
        now.insert(f.path().filename().string());
    now.erase("nan-newcombe-ortiz.html");
    EXPECT_EQ(then, now);
}

// The first half's final standings (those of 2027-01-19, its last week) and its winner on the index
// and on the week of the second half, in the export and the mail of that week; not on the first half's.
TEST_F(MembersSite, TheSecondHalfShowsTheFirstHalfsFinalStandings) {
    // Without that week's "u" (points unearned against the bye that week): the first half's are kept.
    auto lastOfFirst = rowsAfter(page("JAN19.html"), "<section id=\"standings\">");
    ASSERT_EQ(lastOfFirst.size(), 4U);
    for (auto& row : lastOfFirst) {
        if (row[2].ends_with(" u")) row[2].resize(row[2].size() - 2);
    }
    const std::string winner = "<p class=\"winner\">First Half Winner: " + std::string(test::queens) + "</p>";
    for (const char* name : {"index.html", "JAN26.html"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rowsAfter(page(name), "<section id=\"first-half\">"), lastOfFirst);
        EXPECT_NE(page(name).find(winner), std::string::npos);
        EXPECT_NE(rowsAfter(page(name), "<section id=\"standings\">"), lastOfFirst) << "begun again";
    }
    for (const char* name : {"JAN12.html", "JAN19.html"})
        EXPECT_EQ(page(name).find("first-half"), std::string::npos) << name;

    const test::ProgramRun exported =
        test::runVeltro({"--export=html", (season_->folder() / "JAN26.LGD").string()});
    ASSERT_EQ(exported.exitStatus, 0) << exported.err;
    EXPECT_NE(exported.out.find(winner), std::string::npos);
    EXPECT_EQ(std::regex_replace(page("JAN26.html"), std::regex("<nav>.*</nav>\n"), ""), exported.out);
    // The mail's HTML body is the week's page; its plain part the sheets, the first half among them.
    EXPECT_EQ(mailBody(), exported.out);
}

// A position round once bowled is shown on the schedule with the pairs it had, lane by lane as the
// week's matches were bowled.
TEST_F(MembersSite, APositionRoundShowsThePairsItWasBowledWith) {
    const auto schedule = rowsAfter(page("schedule.html"), "<table class=\"schedule\">");
    ASSERT_EQ(schedule.size(), 4U);
    for (const auto& [week, file] :
         std::vector<std::pair<int, std::string>>{{3, "JAN19.html"}, {4, "JAN26.html"}}) {
        SCOPED_TRACE(file);
        std::string pairs;
        std::vector<std::string> lane;
        for (const auto& row : rowsAfter(page(file), "<table class=\"matches\">")) {
            if (row.size() >= 7) lane.push_back(row[1]);
        }
        ASSERT_EQ(lane.size(), 4U);
        for (std::size_t l = 0; l < lane.size(); l += 2) {
            pairs +=
                std::to_string(l + 1) + "-" + std::to_string(l + 2) + " " + lane[l] + " v " + lane[l + 1];
        }
        const std::vector<std::string>& row = schedule[static_cast<std::size_t>(week - 1)];
        EXPECT_EQ(row[0], std::to_string(week));
        EXPECT_NE(row[2].find("position round, by the standings:" + pairs), std::string::npos) << row[2];
    }
}

// The charts of a long season of many teams, with the longest dates a secretary types: the labels of
// the weeks and of the places are thinned so that none overlaps at any width, and stay readable.
TEST(MembersSiteCharts, ALongSeasonOfManyTeamsKeepsItsLabelsApart) {
    if (!haveBrowser()) return;
    std::map<std::string, std::string> pages;
    for (const int teams : {4, 12, 36}) {
        Chart chart;
        chart.title = "places";
        chart.firstAtTop = true;
        for (int t = 0; t < teams; ++t)
            chart.lines.push_back({"Team number " + std::to_string(t + 1) + " long", {}});
        for (int w = 0; w < 36; ++w) {
            chart.weeks.push_back("September " + std::to_string(w % 28 + 1) + " 2026");
            for (int t = 0; t < teams; ++t)
                chart.lines[static_cast<std::size_t>(t)].values.emplace_back((t + w) % teams + 1);
        }
        Chart average;
        average.title = "average";
        average.weeks = chart.weeks;
        average.lines.push_back({"Average", {}});
        for (int w = 0; w < 36; ++w) average.lines[0].values.emplace_back(140 + (w * 37) % 90);
        Page p;
        pageStart(p, "charts");
        p.line(svgChart(chart));
        p.line(svgChart(average));
        pageEnd(p);
        pages[std::to_string(teams) + " teams"] = p.take();
    }
    const test::TempFolder folder;
    const Measured m = measure(pages, {360, 390, 1280}, false, folder.path());
    EXPECT_TRUE(m.problems.empty()) << [&] {
        std::string all;
        for (const std::string& p : m.problems) all += p + "\n";
        return all;
    }();
    EXPECT_GT(m.labels, 3 * 2 * 8) << "labels measured";
}

// A page a person from week files alone: a name put right on figures that go on keeps its page, a
// newcomer on figures begun again gets her own, and a bowler and a sub swapped keep theirs.
TEST(BowlerPages, FollowThePersonNotThePlace) {
    League first = test::twoSeasonedTeams();
    first.subCount = 1;
    first.subName[1] = "Sam Sub";
    subFigures(first, 1).gamesBowled() = 3;
    subFigures(first, 1).grandTotal() = 420;
    subFigures(first, 1).average() = 140;
    League second = first;
    second.dateBowled = "Jan 12 2027";
    for (int t = 0; t <= 1; ++t) {
        for (int b = 1; b <= 2; ++b) {
            bowlerFigures(second, t, b).gamesBowled() = 6;
            bowlerFigures(second, t, b).grandTotal() += 450;
        }
    }
    second.bowlerName[0][2] = "Bowler One-Two";  // put right
    second.bowlerName[1][1] = "Nan New";         // a newcomer after one week, as the leaver was
    bowlerFigures(second, 1, 1).gamesBowled() = 3;
    bowlerFigures(second, 1, 1).grandTotal() = 450;
    // The sub swapped in for Bowler 2.2, figures and all.
    std::swap(second.bowlerName[1][2], second.subName[1]);
    std::swap(bowlerFigures(second, 1, 2).gamesBowled(), subFigures(second, 1).gamesBowled());
    std::swap(bowlerFigures(second, 1, 2).grandTotal(), subFigures(second, 1).grandTotal());
    Scenario s;
    s.withLeagueFile("JAN05.LGD", first).withLeagueFile("JAN12.LGD", second);
    const std::filesystem::path site = s.folder() / "site";
    const test::ProgramRun run = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    struct Case {
        const char* page;
        const char* name;
        std::size_t weeks;
    };
    for (const Case& c : {Case{"bowler-1-2.html", "Bowler One-Two", 2},
                          Case{"bowler-2-1.html", "Bowler 2.1", 1}, Case{"nan-new.html", "Nan New", 1},
                          Case{"sam-sub.html", "Sam Sub", 2}, Case{"bowler-2-2.html", "Bowler 2.2", 2}}) {
        SCOPED_TRACE(c.page);
        const std::string html = test::bytesOfFile(site / "bowlers" / c.page);
        EXPECT_NE(html.find(std::string("<h1>") + c.name + "</h1>"), std::string::npos);
        EXPECT_EQ(rowsAfter(html, "<table class=\"season\">").size(), c.weeks);
    }
    EXPECT_FALSE(std::filesystem::exists(site / "bowlers" / "bowler-one-two.html"));
}

// The measurement itself finds the faults it is for: the stylesheet that broke names a letter a line
// and hid the figures inside a scroll box.
TEST(MembersSiteMeasure, FindsBrokenNamesAndAHiddenColumn) {
    if (!haveBrowser()) return;
    std::string rows;
    for (int r = 0; r < 3; ++r) {
        rows += "<tr><td>Queens of the Lanes</td>";
        for (int c = 0; c < 9; ++c) rows += "<td class=\"n\">1234</td>";
        rows += "</tr>";
    }
    const std::string old =
        "<!DOCTYPE html><html><head><meta name=\"viewport\" content=\"width=device-width\"><style>"
        "td{overflow-wrap:anywhere}td.n{white-space:nowrap}.wide{overflow-x:auto}table{width:100%}"
        "</style></head><body><section id=\"standings\"><div class=\"wide\"><table><tbody>" +
        rows + "</tbody></table></div></section><p style=\"font-size:12px\">small</p></body></html>";
    const test::TempFolder folder;
    const Measured m = measure({{"old", old}}, {390}, false, folder.path());
    const auto said = [&m](const std::string& what) {
        return std::any_of(m.problems.begin(), m.problems.end(),
                           [&what](const std::string& p) { return p.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(said("broken inside")) << m.problems.size();
    EXPECT_TRUE(said("on more than two lines"));
    EXPECT_TRUE(said("scrolls sideways"));
    EXPECT_TRUE(said("at 12.0px"));
}

}  // namespace
}  // namespace veltro
