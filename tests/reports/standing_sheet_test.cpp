/*
 * Fills leagues in memory, prints their standing sheets through the main menu and compares the
 * printout with expected lines laid out by column. The helpers write names and figures straight
 * into the League, so no games are entered and nothing is sorted here; the numbers expected on
 * paper follow from the stored ones. A fixture first replaces the whole league, then sets teams
 * before standings, because the standings are copied from the team figures. Two tests compare a
 * complete sheet, one with handicaps and one scratch and mixed; the last varies the sub list and
 * compares just the closing lines.
 */
#include "reports/standing_sheet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/main_menu.h"
#include "support/printout.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::cols;
using test::Lines;
using test::linesOf;
using test::Scenario;

const std::string rule(79, '=');
// The label takes 8 characters, so 35 + 8 + 36 gives the same 79 columns as the plain rule.
const std::string subsRule = std::string(35, '=') + "[ SUBS ]" + std::string(36, '=');
// The right half is not the left half moved by one fixed distance: the name heading moves 39
// columns and the others 40. The rows differ again, with names at 1 and 41 but totals at 24 and
// 65, so each column is written out instead of being derived from an offset.
const std::string bowlerHeading = cols({{1, "Bowler's Name"},
                                        {19, "Hdcp"},
                                        {25, "Tpins"},
                                        {31, "Gms"},
                                        {35, "Ave"},
                                        {40, "Bowler's Name"},
                                        {59, "Hdcp"},
                                        {65, "Tpins"},
                                        {71, "Gms"},
                                        {75, "Ave"}});
const std::string standingsHeading =
    cols({{7, "Team Name"}, {44, "Won"}, {49, "Lost"}, {60, "Total"}, {70, "Average"}});

// Losses are not stored. The sheet prints games bowled less games won, so 16 bowled with 10.5 won
// gives 5.5 lost. Won is a single because a tie can leave half a game.
void setTeam(League& lg, int t, const std::string& name, single total, single won, single games) {
    lg.teamName[t] = name;
    teamFigures(lg, t).grandTotal() = total;
    teamFigures(lg, t).gamesWon() = won;
    teamFigures(lg, t).gamesBowled() = games;
}

// The standings order as the sort leaves it; the team rows agree with it.
void setStandings(League& lg, std::initializer_list<int> order) {
    // Here p is the place in the standings, from 0, and t the team in that place. The values are
    // copied, so every setTeam call must come first; changing a team afterwards would leave its
    // standings line with the old figures.
    int p = 0;
    for (int t : order) {
        lg.standingsName[p] = lg.teamName[t];
        lg.standingsKey[p] = {teamFigures(lg, t).grandTotal(), teamFigures(lg, t).gamesWon(),
                              teamFigures(lg, t).gamesBowled()};
        ++p;
    }
    // Marks the list as already in order, which holds only if the caller passed the teams in the
    // right sequence.
    lg.standingsSorted = 1;
}

// BowlerFigures is passed by value, yet the assignments reach the league, since it is a handle on
// the stored figures and not a copy of them. The average is stored as given, not worked out from
// total and games, so a fixture must pass figures that agree.
void setSeason(BowlerFigures f, single handicap, single total, single games, single average) {
    f.handicap() = handicap;
    f.grandTotal() = total;
    f.gamesBowled() = games;
    f.average() = average;
}

// Slots count from 1 while teams count from 0. The one handicap goes into both the current
// handicap and the one used, so the two cannot differ in these fixtures. Sex stays 0, meaning not
// known, unless the league is mixed.
void setBowler(League& lg, int t, int b, const std::string& name, single hdcp, single total, single games,
               single average, single sex = 0) {
    lg.bowlerName[t][b] = name;
    setSeason(bowlerFigures(lg, t, b), hdcp, total, games, average);
    bowlerFigures(lg, t, b).handicapUsed() = hdcp;
    bowlerFigures(lg, t, b).sex() = sex;
}

// Subs count from 1. This does not raise subCount, so the caller has to set the count as well or
// the sub will not be printed.
void setSub(League& lg, int s, const std::string& name, single hdcp, single total, single games,
            single average) {
    lg.subName[s] = name;
    setSeason(subFigures(lg, s), hdcp, total, games, average);
}

// Entries go into consecutive places starting at first. The groups start three apart (1, 4, 7 and
// so on), so a fourth entry would overwrite the leader of the next group.
void setHigh(League& lg, int first, std::initializer_list<std::pair<std::string, int16>> entries) {
    int k = first;
    for (const auto& [name, score] : entries) {
        lg.highName[k] = name;
        lg.highScore[k] = score;
        ++k;
    }
}

// Four teams, two bowlers each, 80 % of 200, not mixed, three subs. Week 16 of a season that was started
// mid-way, which left the Gutter Boys games won from the typed starting figures but no games bowled.
void handicapLeague(League& lg) {
    // Assigning the built league discards whatever the scenario held before, so this has to come
    // ahead of all the setters below.
    lg = test::LeagueBuilder()
             .name("Tuesday Men")
             .officers("Ann Lee", "Bob Roe", "City Bowling Assn")
             .dateBowled("Jan 5 2027")
             .teams(4, 2)
             .points(1, 1)
             .build();

    setTeam(lg, 0, "Pin Pals", 6199, 9, 16);
    setTeam(lg, 1, "Splitters", 5999, 6.5F, 16);
    setTeam(lg, 2, "Alley Cats", 6250, 10.5F, 16);
    // Two games won out of none bowled prints as -2 lost. With no games there is nothing to divide
    // the total by, and the average column stays blank.
    setTeam(lg, 3, "Gutter Boys", 0, 2, 0);
    // By games won: 10.5, 9, 6.5 and 2.
    setStandings(lg, {2, 0, 1, 3});

    // Averages drop the fraction: 2410 / 15 is 160.67, kept as 160. Handicaps do too: 80 % of 200
    // - 160 is 32, and for Bo Diaz 80 % of 48 is 38.4, kept as 38.
    setBowler(lg, 0, 1, "Al Smith", 32, 2410, 15, 160);
    // An average above 200 gives no handicap, not a negative one. The name is 20 characters long,
    // so it appears whole in the bowler list but cut to 13 in the high score columns.
    setBowler(lg, 0, 2, "Christopher Longname", 0, 3160, 15, 210);
    setBowler(lg, 1, 1, "Bo Diaz", 38, 2280, 15, 152);
    setBowler(lg, 1, 2, "Cy Young", 20, 2625, 15, 175);
    setBowler(lg, 2, 1, "Dee Ray", 8, 2835, 15, 189);
    setBowler(lg, 2, 2, "Ed Fox", 46, 2130, 15, 142);
    setBowler(lg, 3, 1, "Fay Holt", 0, 0, 0, 0);
    setBowler(lg, 3, 2, "Gil Mann", 0, 0, 0, 0);
    // This week's sub for Pin Pals, held in the slot above the regular bowlers.
    setBowler(lg, 0, 3, "Hal Ng", 32, 480, 3, 160);
    // Slot 3 lies beyond the two regular bowlers. The expected sheet shows Hal Ng under the sub
    // heading and not among the Pin Pals.
    lg.weekSubCount[0] = 1;

    // An odd count leaves the last sub without a neighbour. Ida Park has not bowled, which checks
    // that a sub with no games still prints, with zeros.
    lg.subCount = 3;
    setSub(lg, 1, "Hal Ng", 32, 480, 3, 160);
    setSub(lg, 2, "Ida Park", 0, 0, 0, 0);
    setSub(lg, 3, "Jo Quinn", 20, 525, 3, 175);

    // Team groups in order: scratch game at 1, handicap game at 4, scratch series at 7, handicap
    // series at 10. The sheet sets them side by side as its four columns.
    setHigh(lg, 1, {{"Alley Cats", 402}, {"Pin Pals", 398}, {"Splitters", 380}});
    setHigh(lg, 4, {{"Pin Pals", 455}, {"Alley Cats", 450}, {"Splitters", 441}});
    setHigh(lg, 7, {{"Alley Cats", 1150}, {"Pin Pals", 1120}, {"Splitters", 1100}});
    // The joined name is exactly 13 characters, the most a name gets in the four-column layout, so
    // it prints uncut.
    setHigh(lg, 10, {{"Pin Pals", 1290}, {"Alley +Splitt", 1275}, {"Gutter Boys", 1100}});
    // Not mixed: the women's groups hold the same results and are not printed.
    for (int base : {13, 25}) {
        // The individual groups follow the same order as the team ones, three places apart from
        // base: 13, 16, 19, 22 and then 25, 28, 31, 34.
        setHigh(lg, base, {{"Christopher Longname", 279}, {"Dee Ray", 247}, {"Al Smith", 236}});
        setHigh(lg, base + 3, {{"Ed Fox", 268}, {"Bo Diaz", 259}, {"Al Smith", 258}});
        setHigh(lg, base + 6, {{"Christopher Longname", 701}, {"Dee Ray", 650}, {"Cy Young", 612}});
        setHigh(lg, base + 9, {{"Ed Fox", 712}, {"Bo Diaz", 688}, {"Al Smith", 680}});
    }
}

// Two teams after the first week of a scratch, mixed season; two subs carried from the starting figures.
void scratchMixedLeague(League& lg) {
    // Scratch removes the handicap column from the bowler list and leaves two high score columns
    // instead of four. The page eject adds the form feed expected as the last element.
    lg = test::LeagueBuilder()
             .name("Friday Mixed")
             .officers("Cal Dunn", "Dot Egan", "Lakeside BA")
             .dateBowled("Feb 12")
             .scratch()
             .mixed()
             .pageEject()
             .build();

    // The printed team average drops its fraction: 1202 / 3 is 400.67, shown as 400, and 1175 / 3
    // is 391.67, shown as 391.
    setTeam(lg, 0, "Rollers", 1202, 2, 3);
    setTeam(lg, 1, "Kingpins", 1175, 1, 3);
    setStandings(lg, {0, 1});

    // The last argument is the sex, 2 for a woman and 1 for a man. It matches the high scores
    // below, where places 13 to 24 hold men and 25 to 36 women.
    setBowler(lg, 0, 1, "Ann Bell", 0, 571, 3, 190, 2);
    setBowler(lg, 0, 2, "Raymond Castellano", 0, 631, 3, 210, 1);
    setBowler(lg, 1, 1, "Bea Cole", 0, 505, 3, 168, 2);
    setBowler(lg, 1, 2, "Dan Eddy", 0, 670, 3, 223, 1);

    lg.subCount = 2;
    setSub(lg, 1, "Eve Fry", 0, 1395, 9, 155);
    setSub(lg, 2, "Gus Hale", 0, 1650, 9, 183);

    // With two teams the third place is empty, and the sheet still prints a line for it with a
    // score of 0. Without handicaps the group at 4 repeats the one at 1.
    setHigh(lg, 1, {{"Kingpins", 430}, {"Rollers", 422}, {"", 0}});
    setHigh(lg, 4, {{"Kingpins", 430}, {"Rollers", 422}, {"", 0}});
    setHigh(lg, 7, {{"Rollers", 1202}, {"Kingpins", 1175}, {"", 0}});
    setHigh(lg, 10, {{"Rollers", 1202}, {"Kingpins", 1175}, {"", 0}});
    setHigh(lg, 13, {{"Dan Eddy", 260}, {"Raymond Castellano", 232}, {"", 0}});
    setHigh(lg, 16, {{"Dan Eddy", 260}, {"Raymond Castellano", 232}, {"", 0}});
    setHigh(lg, 19, {{"Dan Eddy", 670}, {"Raymond Castellano", 631}, {"", 0}});
    setHigh(lg, 22, {{"Dan Eddy", 670}, {"Raymond Castellano", 631}, {"", 0}});
    setHigh(lg, 25, {{"Ann Bell", 201}, {"Bea Cole", 175}, {"", 0}});
    setHigh(lg, 28, {{"Ann Bell", 201}, {"Bea Cole", 175}, {"", 0}});
    setHigh(lg, 31, {{"Ann Bell", 571}, {"Bea Cole", 505}, {"", 0}});
    setHigh(lg, 34, {{"Ann Bell", 571}, {"Bea Cole", 505}, {"", 0}});
}

// Main-menu choice 2, a key at the ready question, and the sheet goes out.
Lines printThroughTheMenu(Scenario& s) {
    // The menu is entered directly with a league already in memory, so no file is loaded. A key
    // left over would mean that the program asked fewer questions than expected.
    s.keys("2{Enter}x");
    mainMenu(s.app());
    EXPECT_EQ(s.keysLeft(), 0);
    return linesOf(s.printout());
}

// Team averages lose their fraction here as well: 6250 / 16 is 390.625 and prints as 390.
// Comparing the whole list of lines means that an extra, missing or moved line fails, not just a
// wrong number.
TEST(StandingSheet, HandicapLeagueNotMixed) {
    Scenario s;
    handicapLeague(s.league());
    const Lines expected = {
        cols({{18, "League Name     : Tuesday Men"}}),
        cols({{18, "League President: Ann Lee"}}),
        cols({{18, "League Secretary: Bob Roe"}, {64, "Date:"}}),
        cols({{18, "Association     : City Bowling Assn"}, {64, "Jan 5 2027"}}),
        "",
        standingsHeading,
        rule,
        cols({{1, "Alley Cats"}, {45, " 10.5 "}, {51, " 5.5 "}, {58, "  6250"}, {71, " 390"}}),
        cols({{1, "Pin Pals"}, {45, " 9 "}, {51, " 7 "}, {58, "  6199"}, {71, " 387"}}),
        cols({{1, "Splitters"}, {45, " 6.5 "}, {51, " 9.5 "}, {58, "  5999"}, {71, " 374"}}),
        cols({{1, "Gutter Boys"}, {45, " 2 "}, {51, "-2 "}, {58, "     0 "}}),
        "",
        "High Scratch  Game High Handicap  Game High Scratch Series High Handicap Series",
        rule,
        cols({{1, "Alley Cats"},
              {15, " 402"},
              {20, "Pin Pals"},
              {35, " 455"},
              {40, "Alley Cats"},
              {55, "1150"},
              {60, "Pin Pals"},
              {75, "1290"}}),
        cols({{1, "Pin Pals"},
              {15, " 398"},
              {20, "Alley Cats"},
              {35, " 450"},
              {40, "Pin Pals"},
              {55, "1120"},
              {60, "Alley +Splitt"},
              {75, "1275"}}),
        cols({{1, "Splitters"},
              {15, " 380"},
              {20, "Splitters"},
              {35, " 441"},
              {40, "Splitters"},
              {55, "1100"},
              {60, "Gutter Boys"},
              {75, "1100"}}),
        "",
        cols({{1, "Christopher L"},
              {15, " 279"},
              {20, "Ed Fox"},
              {35, " 268"},
              {40, "Christopher L"},
              {55, " 701"},
              {60, "Ed Fox"},
              {75, " 712"}}),
        cols({{1, "Dee Ray"},
              {15, " 247"},
              {20, "Bo Diaz"},
              {35, " 259"},
              {40, "Dee Ray"},
              {55, " 650"},
              {60, "Bo Diaz"},
              {75, " 688"}}),
        cols({{1, "Al Smith"},
              {15, " 236"},
              {20, "Al Smith"},
              {35, " 258"},
              {40, "Cy Young"},
              {55, " 612"},
              {60, "Al Smith"},
              {75, " 680"}}),
        "",
        bowlerHeading,
        rule,
        // Team 1 beside team 3 of four; 9 letters centre at 15.5 and 11 at 54.5, both going to the even
        // column.
        cols({{16, "Pin Pals"}, {55, "Alley Cats"}}),
        "",
        cols({{1, "Al Smith"},
              {21, " 32"},
              {24, " 2410"},
              {30, "15"},
              {34, "160"},
              {41, "Dee Ray"},
              {61, "  8"},
              {65, " 2835"},
              {71, "15"},
              {74, "189"}}),
        cols({{1, "Christopher Longname"},
              {21, "  0"},
              {24, " 3160"},
              {30, "15"},
              {34, "210"},
              {41, "Ed Fox"},
              {61, " 46"},
              {65, " 2130"},
              {71, "15"},
              {74, "142"}}),
        cols({{16, "Splitters"}, {54, "Gutter Boys"}}),
        "",
        cols({{1, "Bo Diaz"},
              {21, " 38"},
              {24, " 2280"},
              {30, "15"},
              {34, "152"},
              {41, "Fay Holt"},
              {61, "  0"},
              {65, "    0"},
              {71, " 0"},
              {74, "  0"}}),
        cols({{1, "Cy Young"},
              {21, " 20"},
              {24, " 2625"},
              {30, "15"},
              {34, "175"},
              {41, "Gil Mann"},
              {61, "  0"},
              {65, "    0"},
              {71, " 0"},
              {74, "  0"}}),
        subsRule,
        cols({{1, "Hal Ng"},
              {21, " 32"},
              {24, "  480"},
              {30, " 3"},
              {34, "160"},
              {41, "Ida Park"},
              {61, "  0"},
              {65, "    0"},
              {71, " 0"},
              {74, "  0"}}),
        // The odd sub stands alone; the finishing empty line ends it.
        cols({{1, "Jo Quinn"}, {21, " 20"}, {24, "  525"}, {30, " 3"}, {34, "175"}}),
    };
    EXPECT_EQ(printThroughTheMenu(s), expected);
}

// The wide layout has room for an 18-letter name such as Raymond Castellano in full. Games stand
// on the left and series on the right, with teams first, then men, then women. With two teams,
// team 1 stands beside team 2.
TEST(StandingSheet, ScratchLeagueMixedAfterAWeek) {
    Scenario s;
    scratchMixedLeague(s.league());
    // An unfilled high score place: both names blank, both scores a right-aligned 0.
    const std::string none = cols({{31, "   0"}, {71, "   0"}});
    const Lines expected = {
        cols({{18, "League Name     : Friday Mixed"}}),
        cols({{18, "League President: Cal Dunn"}}),
        cols({{18, "League Secretary: Dot Egan"}, {64, "Date:"}}),
        cols({{18, "Association     : Lakeside BA"}, {64, "Feb 12"}}),
        "",
        standingsHeading,
        rule,
        cols({{1, "Rollers"}, {45, " 2 "}, {51, " 1 "}, {58, "  1202"}, {71, " 400"}}),
        cols({{1, "Kingpins"}, {45, " 1 "}, {51, " 2 "}, {58, "  1175"}, {71, " 391"}}),
        "",
        "     High       Scratch       Game           High      Scratch      Series",
        rule,
        cols({{6, "Kingpins"}, {31, " 430"}, {46, "Rollers"}, {71, "1202"}}),
        cols({{6, "Rollers"}, {31, " 422"}, {46, "Kingpins"}, {71, "1175"}}),
        none,
        "",
        cols({{6, "Dan Eddy"}, {31, " 260"}, {46, "Dan Eddy"}, {71, " 670"}}),
        cols({{6, "Raymond Castellano"}, {31, " 232"}, {46, "Raymond Castellano"}, {71, " 631"}}),
        none,
        "",
        cols({{6, "Ann Bell"}, {31, " 201"}, {46, "Ann Bell"}, {71, " 571"}}),
        cols({{6, "Bea Cole"}, {31, " 175"}, {46, "Bea Cole"}, {71, " 505"}}),
        none,
        "",
        bowlerHeading,
        rule,
        cols({{16, "Rollers"}, {56, "Kingpins"}}),
        "",
        cols({{1, "Ann Bell"},
              {24, "  571"},
              {30, " 3"},
              {34, "190"},
              {41, "Bea Cole"},
              {65, "  505"},
              {71, " 3"},
              {74, "168"}}),
        cols({{1, "Raymond Castellano"},
              {24, "  631"},
              {30, " 3"},
              {34, "210"},
              {41, "Dan Eddy"},
              {65, "  670"},
              {71, " 3"},
              {74, "223"}}),
        subsRule,
        cols({{1, "Eve Fry"},
              {24, " 1395"},
              {30, " 9"},
              {34, "155"},
              {41, "Gus Hale"},
              {65, " 1650"},
              {71, " 9"},
              {74, "183"}}),
        "\f",
    };
    EXPECT_EQ(printThroughTheMenu(s), expected);
}

// How the sheet ends with different sub lists: the count alone decides which subs are printed.
TEST(StandingSheet, TheSubListEndsWhereTheCountSays) {
    // The last bowler line before the sub section. A tail that starts with it proves that nothing
    // else was printed in between.
    const std::string lastBowlers = cols({{1, "Cy Young"},
                                          {21, " 20"},
                                          {24, " 2625"},
                                          {30, "15"},
                                          {34, "175"},
                                          {41, "Gil Mann"},
                                          {61, "  0"},
                                          {65, "    0"},
                                          {71, " 0"},
                                          {74, "  0"}});
    const std::string hal = cols({{1, "Hal Ng"}, {21, " 32"}, {24, "  480"}, {30, " 3"}, {34, "160"}});
    struct Case {
        const char* what;
        single subCount;
        // Zero can stand for none because subs count from 1.
        int emptyName;  // a sub typed without a name; 0 for none
        Lines tail;
    };
    // With a count of 1, the names of Ida Park and Jo Quinn are still stored but must not appear.
    // With a count of 3 and the second name cleared, the figures of the nameless sub stay in the
    // right half and Jo Quinn does not move up.
    const Case cases[] = {
        {"no subs: no sub heading, and the finishing empty line", 0, 0, {lastBowlers, ""}},
        {"a name left above the count is no sub", 1, 0, {lastBowlers, subsRule, hal}},
        {"a sub without a name keeps its place",
         3,
         2,
         {subsRule,
          cols({{1, "Hal Ng"},
                {21, " 32"},
                {24, "  480"},
                {30, " 3"},
                {34, "160"},
                {41, ""},
                {61, "  0"},
                {65, "    0"},
                {71, " 0"},
                {74, "  0"}}),
          cols({{1, "Jo Quinn"}, {21, " 20"}, {24, "  525"}, {30, " 3"}, {34, "175"}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        League& lg = s.league();
        // The fixture rewrites the whole league, so the count and the cleared name have to be
        // applied after it.
        handicapLeague(lg);
        lg.subCount = c.subCount;
        if (c.emptyName != 0) lg.subName[c.emptyName].clear();
        const Lines lines = printThroughTheMenu(s);
        // Stops the test when the printout is shorter than the tail; otherwise the subtraction
        // below would step in front of the first line.
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(Lines(lines.end() - static_cast<std::ptrdiff_t>(c.tail.size()), lines.end()), c.tail);
    }
}

}  // namespace
}  // namespace veltro
