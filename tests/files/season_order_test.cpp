// Which week the data-file menu lists last and selects: the one furthest into the season, whatever the
// files' modification times say after a copy, a restore or a re-save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;
namespace fs = std::filesystem;

// The sample league after `week` weeks: every bowler has bowled three games a week, the first sub
// every other week. The date tells the weeks apart once loaded.
League afterWeek(int week, const std::string& date) {
    League lg = test::sampleLeague();
    lg.dateBowled = date;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamExtra[t][extra::teamGamesBowled] = static_cast<single>(4 * week);
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            lg.sheet[t][b][field::gamesBowled] = static_cast<single>(3 * week);
        }
    }
    lg.subSheet[1][field::gamesBowled] = static_cast<single>(3 * (week / 2));
    lg.subSheet[2][field::gamesBowled] = 0;
    return lg;
}

// Sets a file's modification time to this many hours ago.
void ageFile(const Scenario& s, const std::string& name, int hoursAgo) {
    fs::last_write_time(s.folder() / name, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
}

int rowOf(int entry) {
    return 3 + (entry + 1) / 2;
}
int columnOf(int entry) {
    return entry % 2 == 1 ? 20 : 45;
}

std::string trimmed(const std::string& cells) {
    const auto last = cells.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : cells.substr(0, last + 1);
}

// The menu's entries in order, as shown.
std::vector<std::string> listed(const Scenario& s) {
    std::vector<std::string> names;
    for (int entry = 1; entry <= 38; ++entry) {
        const std::string name = trimmed(s.text(rowOf(entry), columnOf(entry), 12));
        if (name.empty()) break;
        names.push_back(name);
    }
    return names;
}

// The entry shown black on white.
std::string selected(const Scenario& s) {
    for (int entry = 1; entry <= 38; ++entry) {
        const Cell& c = s.cell(rowOf(entry), columnOf(entry));
        if (c.fg == 0 && c.bg == 7) return trimmed(s.text(rowOf(entry), columnOf(entry), 12));
    }
    return {};
}

bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}

// The data-file menu as it stood when the program read its second key (the first one after the title).
struct MenuSeen {
    explicit MenuSeen(Scenario& s) {
        s.terminal().beforeKey = [this, &s](int key) {
            if (key != 1) return;
            names = listed(s);
            choice = selected(s);
            screen = s.dump();
        };
    }
    std::vector<std::string> names;
    std::string choice;
    std::string screen;
};

// A league folder copied from the example league: a copy does not keep the order in which the files
// were made, so here START.LGD comes out newest and the last week oldest.
TEST(SeasonOrder, ACopiedFolderStillSelectsTheLastWeek) {
    Scenario s;
    const std::vector<std::pair<std::string, int>> copied = {
        {"SEP18.LGD", 40}, {"SEP04.LGD", 30}, {"SEP11.LGD", 20}, {"START.LGD", 10}};
    for (const auto& [name, hoursAgo] : copied) {
        fs::copy_file(fs::path(VELTRO_EXAMPLES_DIR) / name, s.folder() / name);
        ageFile(s, name, hoursAgo);
    }
    MenuSeen menu(s);
    s.keys("{Enter}{Enter}").run();
    EXPECT_EQ(menu.names,
              (std::vector<std::string>{"STARTUP", "START.LGD", "SEP04.LGD", "SEP11.LGD", "SEP18.LGD"}))
        << menu.screen;
    EXPECT_EQ(menu.choice, "SEP18.LGD");
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    EXPECT_EQ(s.league().dateBowled, "Sep 18 2026");
}

// A score of the first week corrected and the week saved again under its own name: the program that
// starts next still selects the second week.
TEST(SeasonOrder, ReSavingAnEarlierWeekKeepsTheLaterWeekSelected) {
    Scenario first;
    first.withLeagueFile("JAN05.LGD", afterWeek(1, "Jan 5 2027"));
    first.withLeagueFile("JAN12.LGD", afterWeek(2, "Jan 12 2027"));
    // The first week chosen (Left from JAN12), loaded, and saved again as JAN05.
    first.keys("{Enter}{Left}{Enter}3{Enter}JAN{Enter}05{Enter}").run();
    ASSERT_TRUE(onMainMenu(first)) << first.dump();
    ASSERT_EQ(first.league().dateBowled, "Jan 5 2027");
    ASSERT_GT(fs::last_write_time(first.folder() / "JAN05.LGD"),
              fs::last_write_time(first.folder() / "JAN12.LGD"))
        << "the re-saved week is the newest file";

    // The next start, on the same files with the same times.
    Scenario next;
    for (const char* name : {"JAN05.LGD", "JAN12.LGD"}) {
        fs::copy_file(first.folder() / name, next.folder() / name);
        fs::last_write_time(next.folder() / name, fs::last_write_time(first.folder() / name));
    }
    MenuSeen menu(next);
    next.keys("{Enter}{Enter}").run();
    EXPECT_EQ(menu.names, (std::vector<std::string>{"STARTUP", "JAN05.LGD", "JAN12.LGD"})) << menu.screen;
    EXPECT_EQ(menu.choice, "JAN12.LGD");
    ASSERT_TRUE(onMainMenu(next)) << next.dump();
    EXPECT_EQ(next.league().dateBowled, "Jan 12 2027");
}

}  // namespace
}  // namespace veltro
