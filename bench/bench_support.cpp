/*
 * Takes the largest league through the stages of a bowling week that the timings start from.
 * weekReadyLeague writes it to a real file in a temporary folder, loads and refreshes it through
 * the program's own code, then enters the scores. closeTheWeek folds such a league's sheets into
 * the season, team by team, before the week itself is closed. A set-up failure ends the process
 * through fail.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "books/weekly_computation.h"
#include "files/league_files.h"
#include "largest_league.h"
#include "league/data_file.h"
#include "scoring/average_period.h"
#include "scoring/standings.h"
#include "screen/boxes.h"
#include "support/temp_folder.h"

namespace veltro::bench {

using test::TempFolder;

void fail(const std::string& why) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", why.c_str());
    std::exit(1);
}

std::string readWhole(const std::filesystem::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("cannot open " + p.string());
    std::string bytes;
    char buf[16384];
    // Appending by count keeps zero bytes, at which a C-string append would stop.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

League weekReadyLeague() {
    TempFolder folder;
    folder.write("JAN26.LGD", leagueFileBytes(largestLeague()));
    Program p(folder.path());
    if (!readLeagueFile(*p.app, "JAN26.LGD")) fail("the largest league does not load");
    refreshAtWeekStart(*p.app);
    enterWeekScores(p.app->league);
    return p.app->league;
}

void closeTheWeek(App& app) {
    League& lg = app.league;
    WeekEntry& w = app.week;
    w.workingSubCount = lg.subCount;
    for (int lane = 0; lane <= lg.lastTeam; ++lane) {
        w.currentLane = static_cast<int16>(lane);
        // Sheets are folded in lane order, so the team comes from laneTeam and not from the loop's
        // number.
        w.currentTeam = lg.laneTeam[lane];
        w.lastSlot = lg.bowlersPerTeam;
        // As the lane loop runs it: the screen cleared, then the sheet folded in.
        cls(app.ui);
        processTeamWeek(lg, w);
    }
    showStandBy(app.ui);
    closeWeek(lg, w);
    showSortingBox(app.ui);
    cls(app.ui);
}

}  // namespace veltro::bench
