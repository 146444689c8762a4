// Next week's lane pairings on a week's page and the lane schedule on the season site, against what
// --show-schedule prints for the same weeks: a copy of the sample league with a schedule made after
// its third week, run as a shell runs the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/sample_files.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;
using test::runVeltro;

// The sample league in a folder of its own.
struct Folder : test::TempFolder {
    Folder() { test::copySampleLeague(path()); }
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// The section of the page with the id, "" when there is none.
std::string sectionOf(const std::string& page, const std::string& id) {
    const auto start = page.find("<section id=\"" + id + "\">");
    if (start == std::string::npos) return {};
    return page.substr(start, page.find("</section>", start) - start);
}

// The pairings of a page's next-week section written as --show-schedule writes them after the date:
// "  1-2 A v B  3-4 C v D".
std::string pairingsOf(const std::string& section) {
    std::string out;
    const std::regex row("<tr><td>([0-9]+-[0-9]+)</td><td>(.*?)</td><td>v</td><td>(.*?)</td></tr>");
    for (auto r = std::sregex_iterator(section.begin(), section.end(), row); r != std::sregex_iterator(); ++r)
        out += "  " + (*r)[1].str() + " " + (*r)[2].str() + " v " + (*r)[3].str();
    return out;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string exportedPage(const fs::path& file) {
    const test::ProgramRun run = runVeltro({"--export=html", file.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.out;
}

void makeSchedule(const Folder& f, const std::string& positionWeeks) {
    std::vector<std::string> args{"--schedule", "--weeks=4", "--first-date=2026-09-25", "--skip=2026-10-09"};
    if (!positionWeeks.empty()) args.push_back("--position-weeks=" + positionWeeks);
    args.push_back(f.path().string());
    const test::ProgramRun made = runVeltro(args);
    ASSERT_EQ(made.exitStatus, 0) << made.err;
}

std::string showSchedule(const Folder& f) {
    const test::ProgramRun shown = runVeltro({"--show-schedule", f.path().string()});
    EXPECT_EQ(shown.exitStatus, 0) << shown.err;
    return shown.out;
}

TEST(NextWeekOnThePage, NoSectionWithoutASchedule) {
    Folder f;
    const std::string page = exportedPage(f.path() / "SEP18.LGD");
    ASSERT_NE(page.find("<section id=\"standings\">"), std::string::npos) << page;
    EXPECT_EQ(page.find("id=\"next\""), std::string::npos);
}

// The week after the third: an ordinary round, and a position round paired from the standings after
// the third week; both as --show-schedule prints them.
TEST(NextWeekOnThePage, TheScheduledWeekAfterTheExportedOneAsTheScheduleShowsIt) {
    for (const std::string positionWeeks : {"", "4"}) {
        SCOPED_TRACE("position weeks: " + positionWeeks);
        Folder f;
        makeSchedule(f, positionWeeks);
        const std::string line = linesOf(showSchedule(f)).front();
        ASSERT_EQ(line.substr(0, 14), "4 2026-09-25  ") << line;

        const std::string next = sectionOf(exportedPage(f.path() / "SEP18.LGD"), "next");
        ASSERT_FALSE(next.empty());
        EXPECT_NE(next.find("Week 4, 2026-09-25"), std::string::npos) << next;
        EXPECT_EQ("4 2026-09-25" + pairingsOf(next), line);
        const bool saysPosition = next.find("paired by the standings") != std::string::npos;
        EXPECT_EQ(saysPosition, positionWeeks == "4") << next;
        // The sample's eight teams fill four pairs of lanes.
        EXPECT_NE(next.find("<td>7-8</td>"), std::string::npos) << next;

        // The week before was followed by the third, which was not scheduled: no pairings for it.
        EXPECT_EQ(sectionOf(exportedPage(f.path() / "SEP11.LGD"), "next"), "");
    }
}

TEST(NextWeekOnThePage, NoSectionAfterTheLastScheduledWeek) {
    Folder f;
    makeSchedule(f, "");
    // The third week moved to after the schedule's last date: nothing is scheduled after it.
    League lg;
    readLeagueBytes(lg, test::bytesOfFile(f.path() / "SEP18.LGD"));
    lg.dateBowled = "2026-11-06";
    writeBytes(f.path() / "SEP18.LGD", leagueFileBytes(lg));
    EXPECT_EQ(sectionOf(exportedPage(f.path() / "SEP18.LGD"), "next"), "");
}

// The site: a schedule page a line a week as --show-schedule has it, the skipped date noted, linked
// from the index; the latest week's page with next week's pairings; a second run writes nothing.
TEST(ScheduleOnTheSite, APageOfTheScheduleLinkedFromTheIndexAndWrittenOnce) {
    Folder f;
    makeSchedule(f, "5");
    const fs::path site = f.path() / "site";
    const test::ProgramRun published = runVeltro({"--publish=" + site.string(), f.path().string()});
    ASSERT_EQ(published.exitStatus, 0) << published.err;
    EXPECT_NE(published.out.find("schedule.html written"), std::string::npos) << published.out;
    EXPECT_NE(test::bytesOfFile(site / "index.html").find("<a href=\"schedule.html\">"), std::string::npos);

    const std::string page = test::bytesOfFile(site / "schedule.html");
    const std::regex row("<tr><td class=\"n\">([0-9]+)</td><td>([0-9-]+)</td><td>(.*?)</td></tr>");
    std::vector<std::string> rows;
    for (auto r = std::sregex_iterator(page.begin(), page.end(), row); r != std::sregex_iterator(); ++r) {
        const std::string pairs = (*r)[3].str();
        std::string line = (*r)[1].str() + " " + (*r)[2].str();
        // The week about to be bowled is the position round, paired as the schedule shows it.
        if (pairs.find("1-2 ") != std::string::npos)
            line += "  " + std::regex_replace(pairs.substr(pairs.find("1-2 ")), std::regex("<br>"), "  ");
        rows.push_back(line);
    }
    const std::vector<std::string> shown = linesOf(showSchedule(f));
    ASSERT_EQ(rows.size(), 4U) << page;
    EXPECT_EQ(rows[0], shown[0]);
    EXPECT_EQ(rows[2], shown[2]);
    EXPECT_EQ(rows[3], shown[3]);
    EXPECT_EQ(rows[1], "5 2026-10-02");  // a position round after the next week: paired when it comes
    EXPECT_NE(page.find("<li>2026-10-09</li>"), std::string::npos) << page;

    const std::string next = sectionOf(test::bytesOfFile(site / "SEP18.html"), "next");
    EXPECT_EQ("4 2026-09-25" + pairingsOf(next), shown[0]);
    EXPECT_EQ(sectionOf(test::bytesOfFile(site / "SEP11.html"), "next"), "");

    const test::ProgramRun again = runVeltro({"--publish=" + site.string(), f.path().string()});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(again.out.find("written"), std::string::npos) << again.out;
}

TEST(ScheduleOnTheSite, NoSchedulePageWithoutASchedule) {
    Folder f;
    const fs::path site = f.path() / "site";
    ASSERT_EQ(runVeltro({"--publish=" + site.string(), f.path().string()}).exitStatus, 0);
    EXPECT_FALSE(fs::exists(site / "schedule.html"));
    EXPECT_EQ(test::bytesOfFile(site / "index.html").find("schedule.html"), std::string::npos);
}

TEST(ScheduleOnTheSite, AHostileTeamNameStaysText) {
    Folder f;
    League lg;
    readLeagueBytes(lg, test::bytesOfFile(f.path() / "SEP18.LGD"));
    lg.teamName[0] = "<b>Pin</b> & 'Co'";
    writeBytes(f.path() / "SEP18.LGD", leagueFileBytes(lg));
    makeSchedule(f, "");
    const fs::path site = f.path() / "site";
    ASSERT_EQ(runVeltro({"--publish=" + site.string(), f.path().string()}).exitStatus, 0);
    const std::string escapedName = "&lt;b&gt;Pin&lt;/b&gt; &amp; &#39;Co&#39;";
    const std::vector<std::string> pages{test::bytesOfFile(site / "schedule.html"),
                                         sectionOf(exportedPage(f.path() / "SEP18.LGD"), "next")};
    for (const std::string& page : pages) {
        EXPECT_NE(page.find(escapedName), std::string::npos) << page;
        EXPECT_EQ(page.find("<b>"), std::string::npos) << page;
    }
}

}  // namespace
}  // namespace veltro
