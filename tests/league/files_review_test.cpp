// The points on line 2 of a data file are read into their single members before the offset of 100 is
// taken off, as the old program does: a figure that a single cannot hold exactly comes back as the old
// program has it, and one that a single holds as 100 is no points at all.
#include <gtest/gtest.h>

#include <string>

#include "league/data_file.h"
#include "league/numbers.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// A sample league's file with line 2's points per game and per series replaced.
std::string withPointsOnLine2(const std::string& perGame, const std::string& forSeries) {
    std::string bytes = leagueFileBytes(test::sampleLeague());
    const auto start = bytes.find("\r\n") + 2;
    const auto end = bytes.find("\r\n", start);
    std::string line = bytes.substr(start, end - start);
    // The numbers of line 2 in the plain format: the sixth and seventh are the points.
    std::string rebuilt;
    std::size_t i = 0;
    for (int k = 0; k < 11; ++k) {
        while (i < line.size() && line[i] == ' ') ++i;
        const auto j = line.find(' ', i);
        std::string number = line.substr(i, j - i);
        if (k == 5) number = perGame;
        if (k == 6) number = forSeries;
        rebuilt += " " + number + " ";
        i = j;
    }
    return bytes.substr(0, start) + rebuilt + bytes.substr(end);
}

TEST(PointsOffset, TheOffsetIsTakenOffTheSingleAsRead) {
    struct Case {
        const char* inFile;
        single points;
    };
    const Case cases[] = {
        // 102.3 is held as the single 102.300003..., so 2.300003 is left once 100 is taken off.
        {"102.3", static_cast<single>(static_cast<long double>(102.3F) - 100)},
        // Held as a single, this is exactly 100: no points.
        {"100.000001", 0},
        {"102", 2},
        {"100.5", 0.5F},
    };
    for (const auto& c : cases) {
        League read;
        readLeagueBytes(read, withPointsOnLine2(c.inFile, "101"));
        EXPECT_EQ(read.pointsPerGame, c.points) << c.inFile;
        EXPECT_EQ(read.pointsForSeries, 1.0F) << c.inFile;
    }
}

TEST(PointsOffset, ChangeHandicapsShowsThePointsAsTheOldProgramLoadsThem) {
    Scenario s;
    s.writeFile("JAN05.LGD", withPointsOnLine2("102.3", "100.000001")).keys("{Enter}{Enter}9{Enter}").run();
    EXPECT_EQ(s.text(12, 52, 10), " 2.300003 ") << s.dump();
    EXPECT_EQ(s.text(13, 52, 3), " 0 ");
}

}  // namespace
}  // namespace veltro
