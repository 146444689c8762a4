#include "league/data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "league/numbers.h"
#include "support/scenario.h"

namespace veltro {
namespace {

// The expected files are built here line by line from the layout, with every number spelled out as
// the plain format writes it, so that they do not lean on the writer under test.
std::string n(int v) {
    return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

const std::string umlautName = "J\x81rgen M\x94ller";  // code page 437: u and o with diaeresis

// 8 teams, 4 bowlers a team, 12 substitutes; with the awkward cases: 10.5 games won, a percentage of
// 0.8, no points per series (written as 100), empty names, a name in code page 437 letters, a name
// that begins with a double quote.
struct FullLeague {
    League league;
    std::vector<std::string> lines;

    FullLeague() {
        League& lg = league;
        lg.teamHandicapSupplied = "N";
        lg.pageEject = "Y";
        lg.leagueName = "City League";
        lg.leaguePresident = "Pat Price";
        lg.leagueSecretary = "Sam Stone";
        lg.association = "Metro Assn";
        lg.dateBowled = "Mar 12";
        lg.handicapPercent = 0.8;
        lg.handicapBase = 210;
        lg.lastTeam = 7;
        lg.bowlersPerTeam = 4;
        lg.subCount = 12;
        lg.pointsPerGame = 2;
        lg.pointsForSeries = 0;
        lg.averagePeriodOn = ruleFlag::yes;
        lg.mixedLeague = ruleFlag::yes;
        lg.averagePeriodGames = 9;
        lg.scratchLeague = ruleFlag::no;
        lines.push_back("NY,City League,Pat Price,Sam Stone,Metro Assn,Mar 12");
        lines.push_back(" .8  210  7  4  12  102  100  2  2  9  1 ");

        for (int i = 1; i <= 36; ++i) {
            lg.highName[i] = i == 36 ? "" : "High " + std::to_string(i);
            lg.highScore[i] = static_cast<int16>(i == 36 ? 0 : 150 + i);
            lines.push_back(lg.highName[i]);
            lines.push_back(n(lg.highScore[i]));
        }
        for (int s = 1; s <= 12; ++s) {
            lg.subName[s] = s == 5 ? "" : "Sub " + std::to_string(s);
            const int avg = 100 + s, games = 3 * s, sex = s % 2 == 1 ? 2 : 1, mode = 3 - sex;
            const BowlerFigures sub = subFigures(lg, s);
            sub.average() = static_cast<single>(avg);
            sub.gamesBowled() = static_cast<single>(games);
            sub.grandTotal() = static_cast<single>(avg * games);
            sub.sex() = static_cast<single>(sex);
            sub.averageMode() = static_cast<single>(mode);
            // A substitute: sex before average mode.
            for (const auto& l : {lg.subName[s], n(avg), n(games), n(avg * games), n(sex), n(mode)}) {
                lines.push_back(l);
            }
        }
        for (int t = 0; t <= 7; ++t) {
            lg.teamName[t] = t == 3 ? "" : t == 5 ? "\"Rollers\"" : "Team " + std::to_string(t);
            const int total = 9000 + 111 * t;
            teamFigures(lg, t).grandTotal() = static_cast<single>(total);
            teamFigures(lg, t).gamesBowled() = 16;
            teamFigures(lg, t).gamesWon() = t == 2 ? 10.5F : static_cast<single>(t);
            lines.push_back(lg.teamName[t]);
            lines.push_back(n(total));
            lines.push_back(n(16));
            lines.push_back(t == 2 ? " 10.5 " : n(t));
            for (int b = 1; b <= 4; ++b) {
                lg.bowlerName[t][b] = t == 0 && b == 1   ? umlautName
                                      : t == 6 && b == 2 ? ""
                                                         : "B" + std::to_string(10 * t + b);
                const int avg = 120 + 10 * t + b, games = 12, mode = b % 2 == 1 ? 2 : 1, sex = 3 - mode;
                const SlotFigures bowler = bowlerFigures(lg, t, b);
                bowler.average() = static_cast<single>(avg);
                bowler.gamesBowled() = static_cast<single>(games);
                bowler.grandTotal() = static_cast<single>(avg * games + b);
                bowler.averageMode() = static_cast<single>(mode);
                bowler.sex() = static_cast<single>(sex);
                // A bowler: average mode before sex.
                for (const auto& l :
                     {lg.bowlerName[t][b], n(avg), n(games), n(avg * games + b), n(mode), n(sex)}) {
                    lines.push_back(l);
                }
            }
        }
    }
};

TEST(DataFile, AFullLeagueIsWrittenToTheByteAndReadBack) {
    const FullLeague full;
    const std::string expected = crlf(full.lines);
    ASSERT_EQ(full.lines.size(), 370u);
    const std::string written = leagueFileBytes(full.league);
    EXPECT_EQ(linesOf(written), full.lines);
    EXPECT_EQ(written, expected);

    League read;
    readLeagueBytes(read, expected);
    EXPECT_EQ(leagueFileBytes(read), expected);
    EXPECT_EQ(read.teamHandicapSupplied, "N");
    EXPECT_EQ(read.pageEject, "Y");
    EXPECT_EQ(read.pointsPerGame, 2.0F);
    EXPECT_EQ(read.pointsForSeries, 0.0F) << "100 in the file is no points";
    EXPECT_EQ(read.handicapPercent, 0.8);
    EXPECT_EQ(teamFigures(read, 2).gamesWon(), 10.5F);
    EXPECT_EQ(read.bowlerName[0][1], umlautName) << "code page 437 bytes are kept as they are";
    EXPECT_EQ(read.teamName[3], "");
    EXPECT_EQ(read.teamName[4], "Team 4") << "an empty name must not shift the lines after it";
    EXPECT_EQ(read.teamName[5], "\"Rollers\"") << "a text is read literally, quotes and all";
    EXPECT_EQ(read.subName[6], "Sub 6");
    EXPECT_EQ(subFigures(read, 1).sex(), 2.0F);
    EXPECT_EQ(subFigures(read, 1).averageMode(), 1.0F);
    EXPECT_EQ(bowlerFigures(read, 0, 1).averageMode(), 2.0F);
    EXPECT_EQ(bowlerFigures(read, 0, 1).sex(), 1.0F);
    EXPECT_EQ(read.highName[36], "");
    EXPECT_EQ(bowlerFigures(read, 7, 4).grandTotal(), static_cast<single>((120 + 70 + 4) * 12 + 4));
}

// Two teams of one bowler, no substitutes, no date yet (the file right after a set-up) and no team
// handicap answer, so the flag pair is the page eject alone.
TEST(DataFile, ALeagueWithoutSubsOrDateAndAOneLetterFlagPair) {
    League lg;
    lg.pageEject = "N";
    lg.leagueName = "Early Birds";
    lg.lastTeam = 1;
    lg.bowlersPerTeam = 1;
    lg.scratchLeague = ruleFlag::yes;
    lg.teamName[0] = "Owls";
    lg.teamName[1] = "Larks";
    lg.bowlerName[0][1] = "Una";
    lg.bowlerName[1][1] = "Vic";
    bowlerFigures(lg, 1, 1).average() = 155;

    std::vector<std::string> lines = {"N,Early Birds,,,,", " 0  0  1  1  0  100  100  0  0  0  2 "};
    for (int i = 1; i <= 36; ++i) {
        lines.push_back("");
        lines.push_back(" 0 ");
    }
    for (const char* l : {"Owls",  " 0 ", " 0 ", " 0 ", "Una", " 0 ",   " 0 ", " 0 ", " 0 ", " 0 ",  //
                          "Larks", " 0 ", " 0 ", " 0 ", "Vic", " 155 ", " 0 ", " 0 ", " 0 ", " 0 "}) {
        lines.push_back(l);
    }
    const std::string expected = crlf(lines);
    EXPECT_EQ(leagueFileBytes(lg), expected);
    ASSERT_EQ(lines.size(), 2u + 72u + 2u * 10u);

    League read;
    read.teamHandicapSupplied = "Y";
    readLeagueBytes(read, expected);
    EXPECT_EQ(read.dateBowled, "");
    EXPECT_EQ(read.pageEject, "N");
    EXPECT_EQ(read.teamHandicapSupplied, "Y") << "a one-letter pair leaves the team handicap answer alone";
    EXPECT_EQ(read.teamName[0], "Owls") << "the first team follows the high-game list directly";
    EXPECT_EQ(bowlerFigures(read, 1, 1).average(), 155.0F);
    League fresh;
    readLeagueBytes(fresh, expected);
    EXPECT_EQ(leagueFileBytes(fresh), expected);
}

TEST(DataFile, FilesWithLinuxLineEndsOrTrailingLinesReadTheSame) {
    const FullLeague full;
    const std::string expected = crlf(full.lines);
    std::string lfOnly;
    for (const auto& l : full.lines) lfOnly += l + "\n";
    for (const std::string& variant :
         {lfOnly, expected + "left over\r\nfrom an editor\r\n", expected.substr(0, expected.size() - 2)}) {
        League read;
        readLeagueBytes(read, variant);
        EXPECT_EQ(leagueFileBytes(read), expected);
    }
}

TEST(DataFile, TheFullestLeagueFitsItsTables) {
    League lg;
    lg.lastTeam = 35;
    lg.bowlersPerTeam = 5;
    lg.subCount = 54;
    for (int t = 0; t <= 35; ++t) {
        lg.teamName[t] = "T" + std::to_string(t);
        for (int b = 1; b <= 5; ++b) bowlerFigures(lg, t, b).grandTotal() = static_cast<single>(1000 * t + b);
    }
    for (int s = 1; s <= 54; ++s) subFigures(lg, s).average() = static_cast<single>(s);
    const std::string bytes = leagueFileBytes(lg);
    EXPECT_EQ(linesOf(bytes).size(), 2u + 72u + 6u * 54u + 36u * (4u + 6u * 5u));
    League read;
    readLeagueBytes(read, bytes);
    EXPECT_EQ(leagueFileBytes(read), bytes);
    EXPECT_EQ(subFigures(read, 54).average(), 54.0F);
    EXPECT_EQ(bowlerFigures(read, 35, 5).grandTotal(), 35005.0F);
}

TEST(DataFile, ThePointsOffsetIsUndoneOnReading) {
    struct Case {
        const char* inFile;
        single points;
    };
    const Case cases[] = {{"102", 2},      {"100", 0}, {"99", 0}, {"-5", 0},
                          {"100.5", 0.5F}, {"0", 0},   {"109", 9}};
    for (const auto& c : cases) {
        League read;
        readLeagueBytes(read,
                        crlf({"NY,a,b,c,d,e", std::string(" 0  0  1  1  0 ") + c.inFile + "  " + c.inFile}) +
                            std::string(72 + 2 * 10, '\n'));
        EXPECT_EQ(read.pointsPerGame, c.points) << c.inFile;
        EXPECT_EQ(read.pointsForSeries, c.points) << c.inFile;
    }
}

// The points on line 2 of a data file are read into their single members before the offset of 100 is
// taken off, as the old program does: a figure that a single cannot hold exactly comes back as the old
// program has it, and one that a single holds as 100 is no points at all.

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

TEST(DataFile, ThePointsOffsetIsTakenOffTheSingleAsRead) {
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

TEST(DataFile, ChangeHandicapsShowsThePointsAsTheOldProgramLoadsThem) {
    test::Scenario s;
    s.writeFile("JAN05.LGD", withPointsOnLine2("102.3", "100.000001")).keys("{Enter}{Enter}9{Enter}").run();
    EXPECT_EQ(s.text(12, 52, 10), " 2.300003 ") << s.dump();
    EXPECT_EQ(s.text(13, 52, 3), " 0 ");
}

// Puts `text` on the line of team 1's teamGrandTotal of the full league.
TEST(DataFile, ANumberLineReadsAsTheValueOfItsText) {
    struct Case {
        const char* line;
        single value;
    };
    const Case cases[] = {{"abc", 0}, {"", 0},        {" 12abc", 12},     {"  -7.5x", -7.5F},
                          {"3 4", 3}, {".25", 0.25F}, {"1e999", INFINITY}};
    const FullLeague full;
    const std::size_t teamTotalLine = 2 + 72 + 72 + 28 + 1;  // team 0 takes 28 lines, then team 1's name
    ASSERT_EQ(full.lines[teamTotalLine], n(9111));
    for (const auto& c : cases) {
        auto lines = full.lines;
        lines[teamTotalLine] = c.line;
        League read;
        readLeagueBytes(read, crlf(lines));
        EXPECT_EQ(teamFigures(read, 1).grandTotal(), c.value) << c.line;
        EXPECT_EQ(teamFigures(read, 1).gamesBowled(), 16.0F) << "the lines after it stay in place";
    }
}

TEST(DataFile, AGarbledFirstOrSecondLineStaysLineAligned) {
    const FullLeague full;
    auto lines = full.lines;
    lines[0] = "NY,City League,Pat";  // texts missing: empty
    League a;
    readLeagueBytes(a, crlf(lines));
    EXPECT_EQ(a.leaguePresident, "Pat");
    EXPECT_EQ(a.leagueSecretary, "");
    EXPECT_EQ(a.highName[1], "High 1");

    lines = full.lines;
    lines[0] = "NY,a,b,c,d,e,f,g";  // texts beyond the sixth: dropped
    League b;
    readLeagueBytes(b, crlf(lines));
    EXPECT_EQ(b.dateBowled, "e");
    EXPECT_EQ(b.highName[1], "High 1");
}

// A file cut short: with the general screen's "1" each missing item is skipped in turn and leaves its
// member as it was; everything before the cut is read.
TEST(DataFile, AFileThatEndsEarlyFailsOncePerMissingItem) {
    const FullLeague full;
    auto lines = full.lines;
    lines.resize(lines.size() - 7);  // the last bowler and the averageMode of the one before
    const std::string cut = crlf(lines);

    League thrown;
    try {
        readLeagueBytes(thrown, cut);
        FAIL() << "a short file must fail";
    } catch (const DeviceFailure& f) {
        EXPECT_EQ(f.number, 62);
    }

    League read;
    read.bowlerName[7][4] = "kept";
    bowlerFigures(read, 7, 3).sex() = 2;
    std::vector<int> failures;
    const bool loaded = readLeagueBytes(read, cut, [&](int, const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const DeviceFailure& f) {
            failures.push_back(f.number);
            return false;
        }
    });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(failures, std::vector<int>(7, 62));
    EXPECT_EQ(read.bowlerName[7][3], "B73");
    EXPECT_EQ(bowlerFigures(read, 7, 3).averageMode(), 2.0F) << "read before the cut";
    EXPECT_EQ(bowlerFigures(read, 7, 3).sex(), 2.0F) << "missing: left as it was";
    EXPECT_EQ(read.bowlerName[7][4], "kept");
}

TEST(DataFile, CountsThatDoNotFitTheTablesAreRefusedBeforeAnythingIsStored) {
    struct Case {
        const char* counts;  // lastTeam, bowlersPerTeam, subCount
        bool fits;
    };
    const Case cases[] = {
        {"1 1 0", true},      {"35 5 54", true},    {"35 5 54.5", true}, {"36 5 54", false},
        {"37 1 0", false},    {"0 1 0", false},     {"2 1 0", false},    {"-1 1 0", false},
        {"99999 1 0", false}, {"x 1 0", false},     {"1 0 0", false},    {"1 6 0", false},
        {"1 -1 0", false},    {"1 1 55", false},    {"1 1 54.6", false}, {"1 1 -1", false},
        {"1 1 -0.3", false},  {"1 1 1e999", false},
    };
    const League before = test::sampleLeague();
    const std::string beforeBytes = leagueFileBytes(before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts);
        // Enough lines for the largest counts, so only the counts decide.
        const std::string file =
            crlf({"NY,x,x,x,x,x", std::string(" .5  200 ") + c.counts + " 102  101  1  1  0  1 "}) +
            std::string(2000, '\n');
        League read = before;
        std::vector<int> failures;
        const bool loaded = readLeagueBytes(read, file, [&](int, const std::function<void()>& step) {
            try {
                step();
                return true;
            } catch (const DeviceFailure& f) {
                failures.push_back(f.number);
                return false;
            }
        });
        EXPECT_EQ(loaded, c.fits);
        if (c.fits) {
            EXPECT_TRUE(failures.empty());
            EXPECT_EQ(read.leagueName, "x");
            continue;
        }
        EXPECT_EQ(failures, std::vector<int>{badCountsFailure});
        EXPECT_EQ(leagueFileBytes(read), beforeBytes) << "nothing of a refused file is stored";
        EXPECT_EQ(read.leagueName, before.leagueName);
        League pure = before;
        EXPECT_THROW(readLeagueBytes(pure, file), DeviceFailure);
    }
}

}  // namespace
}  // namespace veltro
