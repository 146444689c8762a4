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
// every other week. The date tells the weeks apart once loaded. With `standingsZeroedAfter`, the team
// standings were zeroed after that week (a split season), so the teams count only the weeks since.
League afterWeek(int week, const std::string& date, int standingsZeroedAfter = 0) {
    League lg = test::sampleLeague();
    lg.dateBowled = date;
    const int teamWeeks = week > standingsZeroedAfter ? week - standingsZeroedAfter : week;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        teamFigures(lg, t).grandTotal() = static_cast<single>(450 * teamWeeks + t);
        teamFigures(lg, t).gamesWon() = static_cast<single>(2 * teamWeeks);
        teamFigures(lg, t).gamesBowled() = static_cast<single>(4 * teamWeeks);
        for (int b = 1; b <= lg.bowlersPerTeam; ++b) {
            bowlerFigures(lg, t, b).gamesBowled() = static_cast<single>(3 * week);
        }
    }
    subFigures(lg, 1).gamesBowled() = static_cast<single>(3 * (week / 2));
    subFigures(lg, 2).gamesBowled() = 0;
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
        // The box's bottom border follows the last row of entries.
        if (name.empty() || static_cast<unsigned char>(name[0]) >= 128) break;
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

struct Week {
    std::string name;
    League league;
    int hoursAgo;  // the file's modification time
};

// The listing of these files, and the week that Enter then loads.
void expectListedInOrder(const std::vector<Week>& files, const std::vector<std::string>& order) {
    Scenario s;
    for (const Week& w : files) {
        s.withLeagueFile(w.name, w.league);
        ageFile(s, w.name, w.hoursAgo);
    }
    MenuSeen menu(s);
    s.keys("{Enter}{Enter}").run();
    std::vector<std::string> expected = {"STARTUP"};
    expected.insert(expected.end(), order.begin(), order.end());
    EXPECT_EQ(menu.names, expected) << menu.screen;
    EXPECT_EQ(menu.choice, order.back());
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    for (const Week& w : files) {
        if (w.name == order.back()) {
            EXPECT_EQ(s.league().dateBowled, w.league.dateBowled);
        }
    }
}

// A league that started in mid season: START.LGD already holds six weeks' games.
TEST(SeasonOrder, AMidSeasonStartAndFiveWeeksInShuffledTimes) {
    League start = afterWeek(6, "");
    expectListedInOrder({{"FEB16.LGD", afterWeek(9, "Feb 16 2027"), 1},
                         {"START.LGD", start, 2},
                         {"MAR02.LGD", afterWeek(11, "Mar 2 2027"), 3},
                         {"FEB02.LGD", afterWeek(7, "Feb 2 2027"), 4},
                         {"FEB23.LGD", afterWeek(10, "Feb 23 2027"), 5},
                         {"FEB09.LGD", afterWeek(8, "Feb 9 2027"), 6}},
                        {"START.LGD", "FEB02.LGD", "FEB09.LGD", "FEB16.LGD", "FEB23.LGD", "MAR02.LGD"});
}

// Zero Team Standings after the third week starts the teams' figures again; the bowlers' games go on
// growing, and so the weeks keep their order over the split and over New Year.
TEST(SeasonOrder, ASplitSeasonInShuffledTimes) {
    expectListedInOrder({{"JAN12.LGD", afterWeek(6, "Jan 12 2027", 3), 6},
                         {"DEC08.LGD", afterWeek(3, "Dec 8 2026", 3), 1},
                         {"JAN05.LGD", afterWeek(5, "Jan 5 2027", 3), 4},
                         {"NOV24.LGD", afterWeek(1, "Nov 24 2026", 3), 3},
                         {"DEC15.LGD", afterWeek(4, "Dec 15 2026", 3), 2},
                         {"DEC01.LGD", afterWeek(2, "Dec 1 2026", 3), 5}},
                        {"NOV24.LGD", "DEC01.LGD", "DEC08.LGD", "DEC15.LGD", "JAN05.LGD", "JAN12.LGD"});
}

// Files with the same games (a week in which nobody bowled, one week saved under two names): the date
// bowled decides, and where it does not read as a date (no year), the modification time.
TEST(SeasonOrder, TiesOnGamesGoByTheDateThenByTheTime) {
    expectListedInOrder({{"JAN05.LGD", afterWeek(4, "Jan 5 2027"), 2},
                         {"DEC29.LGD", afterWeek(4, "Dec 29 2026"), 1},
                         {"DEC22.LGD", afterWeek(3, "Dec 22"), 3},
                         {"XMAS.LGD", afterWeek(3, "Dec 23"), 4}},
                        {"XMAS.LGD", "DEC22.LGD", "DEC29.LGD", "JAN05.LGD"});
}

// Files the reader cannot make sense of stand right after STARTUP, oldest first, and are not selected
// even when they are the newest files.
TEST(SeasonOrder, UnreadableFilesComeFirstAndAreNeverSelected) {
    Scenario s;
    const std::string week = leagueFileBytes(afterWeek(2, "Jan 12 2027"));
    s.withLeagueFile("JAN12.LGD", afterWeek(2, "Jan 12 2027"));
    s.withLeagueFile("JAN05.LGD", afterWeek(1, "Jan 5 2027"));
    s.writeFile("CUT.LGD", week.substr(0, week.size() / 2));
    s.writeFile("NOTES.LGD", "Bring the trophies on Friday\r\n");
    s.writeFile("EMPTY.LGD", "");
    MenuSeen menu(s);
    s.keys("{Enter}{Enter}").run();
    EXPECT_EQ(menu.names, (std::vector<std::string>{"STARTUP", "CUT.LGD", "NOTES.LGD", "EMPTY.LGD",
                                                    "JAN05.LGD", "JAN12.LGD"}))
        << menu.screen;
    EXPECT_EQ(menu.choice, "JAN12.LGD");
    ASSERT_TRUE(onMainMenu(s)) << s.dump();
    EXPECT_EQ(s.league().dateBowled, "Jan 12 2027");
}

}  // namespace
}  // namespace veltro
