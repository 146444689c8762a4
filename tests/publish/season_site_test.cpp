// The season's web site from the sample league's folder, its three old weeks and a fourth typed
// through the program, opened in headless Chromium: every team and bowler there, the charts drawn,
// nothing fetched from elsewhere, a phone's width; a rerun writes only the pages that changed; names a
// page must escape shown as typed.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "publish/sample_weeks.h"
#include "support/chromium.h"
#include "support/file_bytes.h"
#include "support/other_user.h"
#include "support/run_program.h"

namespace veltro {
namespace {

using test::Scenario;

const char* const teams[] = {"Pin Pals",    "Gutter Kings", "Strike Force",  "Lucky Lanes",
                             "Spare Parts", "Alley Cats",   "Split Happens", "Ten Pin Tigers"};

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class SeasonSite : public testing::Test {
protected:
    void SetUp() override {
        test::typeSampleWeek(s, names);
        ASSERT_FALSE(HasFailure());
        site = s.folder() / "site";
        publish = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
        ASSERT_EQ(publish.exitStatus, 0) << publish.err;
    }
    std::string page(const std::string& name) const { return test::bytesOfFile(site / name); }
    std::string domOf(const std::string& name) {
        const test::BrowserRun run = test::runChromium({"--dump-dom", "file://" + (site / name).string()});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return run.out;
    }
    bool haveBrowser() {
        if (!test::chromiumProgram().empty()) return true;
        ADD_FAILURE() << "chromium is not installed (Debian: apt-get install chromium)";
        return false;
    }
    test::SampleNames names;
    Scenario s;
    std::filesystem::path site;
    test::ProgramRun publish;
};

TEST_F(SeasonSite, EveryTeamAndBowlerIsThereAndTheChartsAreDrawn) {
    EXPECT_NE(publish.out.find("SEP25.html written\n"), std::string::npos) << publish.out;
    EXPECT_NE(publish.out.find("40 pages in "), std::string::npos)
        << "index, four weeks, 32 bowlers, two subs, the list by average";
    if (!haveBrowser()) return;

    const std::string index = domOf("index.html");
    for (const char* team : teams)
        EXPECT_GE(count(index, team), 2) << team << ": standings and the chart's key";
    // The standings' course: a line and a key for each team, a point a week.
    EXPECT_EQ(count(index, "<polyline"), 8);
    EXPECT_EQ(count(index, "<circle"), 8 * 4);
    // The weeks, the latest first, and only the typed one with its games.
    const std::regex week("<li><a href=\"([A-Z0-9]+\\.html)\">[^<]*</a>( \\(standings only\\))?</li>");
    std::vector<std::string> listed;
    for (auto m = std::sregex_iterator(index.begin(), index.end(), week); m != std::sregex_iterator(); ++m) {
        listed.push_back((*m)[1].str() + ((*m)[2].matched ? " only" : ""));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"SEP25.html", "SEP18.html only", "SEP11.html only",
                                                "SEP04.html only"}));

    // Each bowler's link leads to a page with the two lines and the week's games typed.
    const std::regex person("<a href=\"(bowlers/[a-z0-9-]+\\.html)\">([^<]*)</a>");
    int people = 0;
    for (auto m = std::sregex_iterator(index.begin(), index.end(), person); m != std::sregex_iterator();
         ++m) {
        ++people;
        const std::string bowler = page((*m)[1]);
        EXPECT_NE(bowler.find("<h1>" + (*m)[2].str() + "</h1>"), std::string::npos) << (*m)[1];
        EXPECT_EQ(count(bowler, "<polyline"), 2) << (*m)[1] << ": the average and the handicap";
    }
    EXPECT_EQ(people, 34);
    const std::string first = domOf("bowlers/al-ames.html");
    EXPECT_EQ(count(first, "<circle"), 2 * 4);
    std::string games;
    for (int g = 0; g < 3; ++g)
        games += "<td class=\"n\">" + std::to_string(test::sampleWeekGame(0, 0, g)) + "</td>";
    EXPECT_NE(first.find(games), std::string::npos) << first;

    // The week's page is the export's, with the site's links under the header.
    const test::ProgramRun exported = test::runVeltro({"--export=html", (s.folder() / "SEP25.LGD").string()});
    std::string weekPage = page("SEP25.html");
    const std::regex nav("<nav>.*</nav>\n");
    EXPECT_EQ(std::regex_replace(weekPage, nav, ""), exported.out);
}

// Nothing is fetched: no script, no style sheet, image or font from elsewhere, and every link leads to
// a page of the site itself.
TEST_F(SeasonSite, EveryLinkStaysInsideTheSite) {
    std::set<std::filesystem::path> pages;
    for (const auto& f : std::filesystem::recursive_directory_iterator(site)) {
        // The mark of a site of the program's own is no page.
        if (f.is_regular_file() && f.path().filename() != ".veltro-site") pages.insert(f.path());
    }
    ASSERT_EQ(pages.size(), 40U);
    for (const auto& file : pages) {
        const std::string html = test::bytesOfFile(file);
        for (const char* absent :
             {"<script", "src=", "url(", "@import", "<link", "<img", "http:", "https:", "//"}) {
            EXPECT_EQ(html.find(absent), std::string::npos) << file << ": " << absent;
        }
        const std::regex href("href=\"([^\"]*)\"");
        for (auto m = std::sregex_iterator(html.begin(), html.end(), href); m != std::sregex_iterator();
             ++m) {
            EXPECT_TRUE(pages.contains((file.parent_path() / (*m)[1].str()).lexically_normal()))
                << file << " links to " << (*m)[1];
        }
    }
}

// The week's page at a phone's width: nothing sticks out of the page sideways, and the screenshot
// shows text and the charts' colours.
TEST_F(SeasonSite, ThePagesReadOnAPhone) {
    if (!haveBrowser()) return;
    for (const std::string name : {"SEP25.html", "index.html", "bowlers/al-ames.html"}) {
        std::string srcdoc;
        for (const char c : page(name)) {
            srcdoc += c == '&' ? std::string("&amp;") : c == '"' ? std::string("&quot;") : std::string(1, c);
        }
        const std::string frame =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
            "<iframe id=\"phone\" style=\"display:block;border:0;width:390px;height:844px\" srcdoc=\"" +
            srcdoc +
            "\"></iframe><script>window.addEventListener('load', function () {"
            "var d = document.getElementById('phone').contentDocument;"
            "document.body.setAttribute('data-page-width', d.documentElement.scrollWidth);"
            "document.body.setAttribute('data-view-width', d.documentElement.clientWidth);"
            "var svg = d.querySelector('svg');"
            "document.body.setAttribute('data-chart-width', svg ? "
            "Math.round(svg.getBoundingClientRect().width) : 0);"
            "});</script></body></html>";
        const std::filesystem::path probe = s.folder() / "phone.html";
        std::ofstream(probe, std::ios::binary) << frame;
        const test::BrowserRun run = test::runChromium({"--dump-dom", "file://" + probe.string()});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const auto attribute = [&run](const std::string& a) {
            std::smatch m;
            return std::regex_search(run.out, m, std::regex(a + "=\"([0-9]+)\"")) ? std::stoi(m[1]) : -1;
        };
        EXPECT_GT(attribute("data-view-width"), 300) << name;
        EXPECT_LE(attribute("data-page-width"), attribute("data-view-width")) << name << " scrolls sideways";
        if (name != "SEP25.html") {
            EXPECT_GT(attribute("data-chart-width"), 300) << name << ": the chart fills the phone's width";
            EXPECT_LE(attribute("data-chart-width"), attribute("data-view-width")) << name;
        }
    }
    const auto shot = s.folder() / "phone.png";
    const test::BrowserRun run = test::runChromium({"--window-size=390,844", "--screenshot=" + shot.string(),
                                                    "file://" + (site / "index.html").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, shot.c_str()), 0);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    EXPECT_EQ(image.width, 390U);
    int dark = 0;
    int red = 0;  // the second team's line in the chart of the standings
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (r + g + b < 150) ++dark;
        if (std::abs(r - 0xd1) < 30 && std::abs(g - 0x49) < 30 && std::abs(b - 0x5b) < 30) ++red;
    }
    EXPECT_GT(dark, 2000) << "text on the page";
    EXPECT_GT(red, 100) << "the chart is drawn";
}

// A rerun writes nothing when nothing changed, and then only the pages that differ from the season.
TEST_F(SeasonSite, ARerunWritesOnlyThePagesThatChanged) {
    const auto modified = std::filesystem::last_write_time(site / "index.html");
    const test::ProgramRun again = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
    EXPECT_EQ(again.out, "40 pages in " + site.string() + ", 40 of them unchanged\n");
    EXPECT_EQ(std::filesystem::last_write_time(site / "index.html"), modified);

    std::ofstream(site / "SEP18.html", std::ios::app) << "<!-- edited -->";
    std::filesystem::remove(site / "bowlers" / "otto-olsen.html");
    const test::ProgramRun third = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
    EXPECT_EQ(third.out, "SEP18.html written\nbowlers/otto-olsen.html written\n40 pages in " + site.string() +
                             ", 38 of them unchanged\n");
    EXPECT_EQ(std::filesystem::last_write_time(site / "index.html"), modified);
}

// The site's folder is outside the league folder's lock, so its pages are written as an export is: a
// killed run's temporary there is cleared by the next page written beside it, and a link in a page's
// place is refused, naming it, with neither the link nor the file it names changed.
TEST_F(SeasonSite, APageIsWrittenAsAnExportIs) {
    const std::filesystem::path left = site / ".veltro-export-999999-0.tmp";
    std::ofstream(left) << "half a page";
    std::ofstream(site / "index.html", std::ios::app) << "<!-- edited -->";
    const test::ProgramRun again = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_FALSE(std::filesystem::exists(left));

    std::filesystem::remove(site / "SEP18.html");
    s.writeFile("elsewhere.html", "not the site's");
    std::filesystem::create_symlink(s.folder() / "elsewhere.html", site / "SEP18.html");
    const test::ProgramRun refused = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.err,
              "veltro5: " + (site / "SEP18.html").string() +
                  ": a symbolic link, not followed (only a regular file is replaced); the site is "
                  "not complete\n");
    EXPECT_TRUE(std::filesystem::is_symlink(site / "SEP18.html"));
    EXPECT_EQ(test::bytesOfFile(s.folder() / "elsewhere.html"), "not the site's");
}

// A folder that is not a site of the program's (a secretary's own pages beside) is never written in;
// a site of an earlier version, which holds only its pages, is taken and marked.
TEST_F(SeasonSite, AFolderOfOtherFilesIsRefusedAndASiteMarked) {
    EXPECT_TRUE(std::filesystem::exists(site / ".veltro-site"));
    const std::filesystem::path mine = s.folder() / "mine";
    std::filesystem::create_directories(mine);
    std::ofstream(mine / "index.html") << "my own page";
    std::ofstream(mine / "photo.jpg") << "a photo";
    const test::ProgramRun refused = test::runVeltro({"--publish=" + mine.string(), s.folder().string()});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find(mine.string() + " holds files this program did not write (photo.jpg)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(test::bytesOfFile(mine / "index.html"), "my own page");
    EXPECT_FALSE(std::filesystem::exists(mine / ".veltro-site"));

    std::filesystem::remove(site / ".veltro-site");
    const test::ProgramRun earlier = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
    EXPECT_EQ(earlier.exitStatus, 0) << earlier.err;
    EXPECT_TRUE(std::filesystem::exists(site / ".veltro-site"));
}

// bowlers/ as a link is followed only when it is the user's own link to the user's own folder, as
// backups/ is in the league folder; otherwise nothing is written through it.
TEST_F(SeasonSite, ALinkedBowlersFolderIsFollowedOnlyAsTheUsersOwn) {
    if (const std::string why = test::cannotGiveAway(s.folder()); !why.empty()) GTEST_SKIP() << why;
    const std::filesystem::path elsewhere = s.folder() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::remove_all(site / "bowlers");
    std::filesystem::create_directory_symlink(elsewhere, site / "bowlers");
    ASSERT_TRUE(test::giveTo(elsewhere, test::nobodyUser()));
    const test::ProgramRun refused = test::runVeltro({"--publish=" + site.string(), s.folder().string()});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(
        refused.err.find("bowlers leads to a folder owned by nobody, not followed; the site is not complete"),
        std::string::npos)
        << refused.err;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing written through the link";
}

TEST(SeasonSiteRefused, AFolderWithNoWeekBowledPublishesNothing) {
    Scenario s;
    s.writeFile("START.LGD", test::bytesOfFile(std::filesystem::path(VELTRO_EXAMPLES_DIR) / "START.LGD"));
    const test::ProgramRun run =
        test::runVeltro({"--publish=" + (s.folder() / "site").string(), s.folder().string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("has no week bowled yet; nothing published"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(s.folder() / "site"));
}

// Names with markup, quotes and code-page letters, on every page they appear on, as typed.
class HostileSite : public SeasonSite {
protected:
    void SetUp() override {
        names = {"<b>Pin</b> & 'Co'", "Zo\x89 \"<i>\" & Al", ""};
        SeasonSite::SetUp();
    }
};

// The name is typed over Al Ames's in SEP18.LGD, on his figures: his page, under its first address.
TEST_F(HostileSite, NamesAreShownAsTypedNeverAsMarkup) {
    const std::string team = "&lt;b&gt;Pin&lt;/b&gt; &amp; &#39;Co&#39;";
    const std::string bowler = "Zo\xC3\xAB &quot;&lt;i&gt;&quot; &amp; Al";
    for (const std::string name : {"index.html", "SEP25.html", "bowlers/al-ames.html"}) {
        const std::string html = page(name);
        EXPECT_EQ(html.find("<b>"), std::string::npos) << name;
        EXPECT_EQ(html.find("<i>"), std::string::npos) << name;
        EXPECT_NE(html.find(team), std::string::npos) << name;
    }
    EXPECT_NE(page("SEP25.html").find(bowler), std::string::npos);
    EXPECT_NE(page("bowlers/al-ames.html").find("<h1>" + bowler + "</h1>"), std::string::npos);
    if (!haveBrowser()) return;
    const std::string dom = domOf("bowlers/al-ames.html");
    EXPECT_EQ(dom.find("<i>"), std::string::npos) << "no element made of a name";
    EXPECT_NE(dom.find("Zo\xC3\xAB &quot;&lt;i&gt;&quot; &amp; Al"), std::string::npos) << dom;
}

}  // namespace
}  // namespace veltro
