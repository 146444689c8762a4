/*
 * Checks how a saved league file is placed within a season. Typed dates become day numbers, file
 * bytes become a SeasonPlace holding readability, games bowled and day, and earlierInSeason
 * compares two such places. The parsing tests take the bytes of the sample league and alter the
 * league or the bytes before handing them to seasonPlaceOf. The ordering test fills in its places
 * by hand, so a parsing error cannot disturb it.
 */
#include "league/season_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "support/scenario.h"

namespace veltro {
namespace {

TEST(SeasonPlace, DatesReadInTheFormsASecretaryTypes) {
    const std::optional<int> jan5 = dayOfDate("2027-01-05");
    ASSERT_TRUE(jan5.has_value());
    EXPECT_EQ(*jan5 - *dayOfDate("Dec 29 2026"), 7) << "a week apart over New Year";
    // With slashes or dashes the month comes first, and a two-digit 27 means 2027.
    for (const char* same :
         {"Jan 5 2027", "jan 05 2027", "JAN 5, 2027", "January 5 2027", "Jan 5 27", "5 Jan 2027",
          "Tue Jan 5 2027", "1/5/2027", "01/05/27", "1-5-2027", "1-5-27", " Jan 5 2027 "}) {
        EXPECT_EQ(dayOfDate(same), jan5) << same;
    }
    EXPECT_TRUE(dayOfDate("Feb 29 2028").has_value());
    // A date without a year gives no day, and neither does one with text left over after the year.
    for (const char* none : {"", "Jan 5", "1/5", "Feb 29 2027", "Jan 32 2027", "13/5/2027", "Jan 5 2027 x",
                             "week 12", "5.1.2027"}) {
        EXPECT_FALSE(dayOfDate(none).has_value()) << none;
    }
}

TEST(SeasonPlace, AWeekIsPlacedByEveryBowlersAndSubsGames) {
    League lg = test::sampleLeague();  // 12 bowlers of 9 games, 2 subs of 3
    lg.dateBowled = "Jan 5 2027";
    const SeasonPlace p = seasonPlaceOf(leagueFileBytes(lg));
    EXPECT_TRUE(p.readable);
    EXPECT_EQ(p.gamesBowled, 12 * 9 + 2 * 3);
    EXPECT_EQ(p.dayBowled, dayOfDate("Jan 5 2027"));

    // Only the games the file's counts cover: a sub beyond subCount is not in the file.
    lg.subCount = 1;
    EXPECT_EQ(seasonPlaceOf(leagueFileBytes(lg)).gamesBowled, 12 * 9 + 3);
}

TEST(SeasonPlace, AFileTheReaderCannotMakeSenseOfIsNotReadable) {
    const std::string whole = leagueFileBytes(test::sampleLeague());
    std::string badCounts = whole;
    badCounts.replace(badCounts.find("\r\n") + 2, 0, "x");  // line 2 no longer starts with the counts
    // Games beyond a single's range read as an infinity; two of opposite signs add up to no number.
    League marked = test::sampleLeague();
    // Two odd figures that are easy to find in the bytes. Each is written as seven characters with
    // its blanks, so the replacements keep the file's length, and the minus sign takes the place
    // of the leading blank.
    bowlerFigures(marked, 0, 1).gamesBowled() = 12345;
    bowlerFigures(marked, 0, 2).gamesBowled() = 54321;
    std::string infinite = leagueFileBytes(marked);
    infinite.replace(infinite.find(" 12345 "), 7, " 1E+99 ");
    std::string noNumber = infinite;
    noNumber.replace(noNumber.find(" 54321 "), 7, "-1E+99 ");
    for (const std::string& bytes : {std::string(), whole.substr(0, whole.size() - 5), badCounts,
                                     std::string("Bring the trophies\r\n"), infinite, noNumber}) {
        EXPECT_FALSE(seasonPlaceOf(bytes).readable) << bytes.substr(0, 40);
    }
}

TEST(SeasonPlace, TheOrderGoesByReadableThenGamesThenDate) {
    const SeasonPlace unreadable{};
    const SeasonPlace few{true, 30, std::nullopt};
    const SeasonPlace moreUndated{true, 60, std::nullopt};
    const SeasonPlace moreEarly{true, 60, dayOfDate("Dec 29 2026")};
    const SeasonPlace moreLate{true, 60, dayOfDate("Jan 5 2027")};
    const SeasonPlace most{true, 90, dayOfDate("Nov 1 2026")};  // a wrong date does not outweigh games
    const std::vector<SeasonPlace> order = {unreadable, few, moreUndated, moreEarly, moreLate, most};
    // Every pair is tried both ways, not just neighbours, and each place against itself, because a
    // sort needs a strict order.
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_FALSE(earlierInSeason(order[i], order[i])) << i;
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            EXPECT_TRUE(earlierInSeason(order[i], order[j])) << i << " before " << j;
            EXPECT_FALSE(earlierInSeason(order[j], order[i])) << j << " not before " << i;
        }
    }
    // Its 500 games and its date must count for nothing once readable is false.
    const SeasonPlace otherUnreadable{false, 500, dayOfDate("Jan 5 2027")};
    EXPECT_FALSE(earlierInSeason(unreadable, otherUnreadable));
    EXPECT_FALSE(earlierInSeason(otherUnreadable, unreadable)) << "unreadable files all tie";
}

}  // namespace
}  // namespace veltro
