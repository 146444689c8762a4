/*
 * Tests the high-score lists, where a group is three consecutive name and score entries of the
 * league. The first tests put single scores into one group through placeHighScore and compare the
 * whole group afterwards. The later ones fill the team and bowler rows of a small league by hand
 * with Week, run updateHighScores once and read the groups back. Scores are placed one after
 * another, so the order of teams, slots and games decides whose name leads a tie.
 */
#include "books/high_games.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "support/league_builder.h"

namespace veltro {
namespace {

using test::LeagueBuilder;
using test::setGames;

// One entry of a group as the tests compare it; equality takes name and score together, so a right
// score under a wrong name fails.
struct Place {
    std::string name;
    int score;
    bool operator==(const Place&) const = default;
};
using Group = std::array<Place, 3>;

std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << p.name << " " << p.score;
}

// Overwrites three entries from first on; first is the index of the group's top entry, so a group
// at 16 takes 16, 17 and 18.
void setGroup(League& lg, int first, const Group& g) {
    for (int i = 0; i < 3; ++i) {
        lg.highName[first + i] = g[i].name;
        lg.highScore[first + i] = static_cast<int16>(g[i].score);
    }
}

Group groupAt(const League& lg, int first) {
    Group g;
    for (int i = 0; i < 3; ++i) g[i] = {lg.highName[first + i], lg.highScore[first + i]};
    return g;
}

const Group sample = {{{"Ann", 250}, {"Bob", 230}, {"Cy", 210}}};

// Every cell of the placing table, on the group (Ann 250, Bob 230, Cy 210).
TEST(PlaceHighScore, FollowsThePlacingTableRowByRow) {
    struct Case {
        long double value;
        const char* name;
        Group after;
    };
    // Ann, Bob and Cy stand for a name already in first, second or third place, Dee for one not in
    // the group. In the last rows 250.5 beats Ann's 250 and goes first though it is stored as 250,
    // while 249.5 goes in below her and is stored as 250 too.
    const Case cases[] = {
        // Below the third value: nothing, whoever it is.
        {200, "Dee", sample},
        {200, "Ann", sample},
        // Above the first.
        {260, "Ann", {{{"Ann", 260}, {"Bob", 230}, {"Cy", 210}}}},
        {260, "Bob", {{{"Bob", 260}, {"Ann", 250}, {"Cy", 210}}}},  // the third place stays
        {260, "Cy", {{{"Cy", 260}, {"Ann", 250}, {"Bob", 230}}}},
        {260, "Dee", {{{"Dee", 260}, {"Ann", 250}, {"Bob", 230}}}},
        // Equal to the first.
        {250, "Ann", sample},
        {250, "Bob", {{{"Bob", 250}, {"Ann", 250}, {"Cy", 210}}}},
        {250, "Cy", {{{"Ann+Cy", 250}, {"Bob", 230}, {"Cy", 210}}}},
        {250, "Dee", {{{"Ann+Dee", 250}, {"Bob", 230}, {"Cy", 210}}}},
        // Between the first and the second.
        {240, "Ann", sample},
        {240, "Bob", {{{"Ann", 250}, {"Bob", 240}, {"Cy", 210}}}},
        {240, "Cy", {{{"Ann", 250}, {"Cy", 240}, {"Bob", 230}}}},
        {240, "Dee", {{{"Ann", 250}, {"Dee", 240}, {"Bob", 230}}}},
        // Equal to the second.
        {230, "Ann", sample},
        {230, "Bob", sample},
        {230, "Cy", {{{"Ann", 250}, {"Bob+Cy", 230}, {"Cy", 210}}}},
        {230, "Dee", {{{"Ann", 250}, {"Bob+Dee", 230}, {"Cy", 210}}}},
        // Between the second and the third.
        {220, "Ann", sample},
        {220, "Bob", sample},
        {220, "Cy", {{{"Ann", 250}, {"Bob", 230}, {"Cy", 220}}}},
        {220, "Dee", {{{"Ann", 250}, {"Bob", 230}, {"Dee", 220}}}},
        // Equal to the third: joined only by a name not yet in the group.
        {210, "Ann", sample},
        {210, "Bob", sample},
        {210, "Cy", sample},
        {210, "Dee", {{{"Ann", 250}, {"Bob", 230}, {"Cy+Dee", 210}}}},
        // Compared as it is, stored in whole pins with halves to even.
        {250.5L, "Dee", {{{"Dee", 250}, {"Ann", 250}, {"Bob", 230}}}},
        {249.5L, "Dee", {{{"Ann", 250}, {"Dee", 250}, {"Bob", 230}}}},
        {251.5L, "Ann", {{{"Ann", 252}, {"Bob", 230}, {"Cy", 210}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " " << c.name);
        League lg;
        setGroup(lg, 16, sample);
        placeHighScore(lg, 16, c.value, c.name);
        EXPECT_EQ(groupAt(lg, 16), c.after);
        // The groups at 13 and 19 lie on either side of 16-18, where a shift running too far would
        // show.
        EXPECT_EQ(groupAt(lg, 13), (Group{})) << "other groups are not touched";
        EXPECT_EQ(groupAt(lg, 19), (Group{}));
    }
}

// Joining cuts each name to its first six characters, so a third name replaces the second:
// Anders+Baker cut to six is Anders, and joining Carter gives Anders+Carter. An empty name still
// gets the plus sign.
TEST(PlaceHighScore, JoinedNamesAreCutToSixCharacters) {
    EXPECT_EQ(joinNames("Smith", "Jones"), "Smith+Jones");
    EXPECT_EQ(joinNames("Anderson", "Baker"), "Anders+Baker");
    EXPECT_EQ(joinNames("Anders+Baker", "Carter"), "Anders+Carter");
    EXPECT_EQ(joinNames("", "Williamson"), "+Willia");

    League lg;
    setGroup(lg, 1, {{{"Anderson", 279}, {"X", 200}, {"Y", 100}}});
    placeHighScore(lg, 1, 279, "Baker");
    placeHighScore(lg, 1, 279, "Carter");
    EXPECT_EQ(lg.highName[1], "Anders+Carter");
    EXPECT_EQ(lg.highScore[1], 279);
}

// In an empty group the zero equals the first score, so the name is joined to an empty one:
// +Nobody. The 650 then goes on top and moves it to second, 640 moves it to third and 630 takes
// its place.
TEST(PlaceHighScore, AFreshListTakesAZeroAsATieAndPushesItOutLater) {
    League lg;
    placeHighScore(lg, 1, 0, "Nobodys Team");
    EXPECT_EQ(groupAt(lg, 1), (Group{{{"+Nobody", 0}, {"", 0}, {"", 0}}}));
    placeHighScore(lg, 1, 650, "Strikers");
    placeHighScore(lg, 1, 640, "Spares");
    placeHighScore(lg, 1, 630, "Gutters");
    EXPECT_EQ(groupAt(lg, 1), (Group{{{"Strikers", 650}, {"Spares", 640}, {"Gutters", 630}}}));
}

// The week's figures of the small league: two teams of two bowlers.
struct Week {
    explicit Week(const LeagueBuilder& rules = LeagueBuilder()) : lg(rules.buildNamed()) {}
    League lg;
    // Fills the team's row directly, without the weekly computation. The handicap is per game and
    // the series gets three times that, so 12.5 a game gives 37.5.
    void teamGames(int t, float g1, float g2, float g3, float handicap = 0) {
        const auto row = teamFigures(lg, t);
        row.game(1) = g1;
        row.game(2) = g2;
        row.game(3) = g3;
        row.seriesScratch() = g1 + g2 + g3;
        for (single& gameHandicap : row.gameHandicaps()) gameHandicap = handicap;
        row.handicapSeries() = 3 * handicap;
    }
    void bowler(int t, int slot, const char* name, float g1, float g2, float g3, float handicap = 0) {
        lg.bowlerName[t][slot] = name;
        setGames(lg, t, slot, g1, g2, g3);
        const auto row = bowlerFigures(lg, t, slot);
        row.series() = g1 + g2 + g3;
        row.handicapUsed() = handicap;
        row.handicapSeries() = 3 * handicap;
    }
};

// Team 1's 950 replaces its own 900, and the second 950 changes nothing. Team 2's 700 lies between
// its 800 and the empty third entry but does not enter, since the team already stands higher.
TEST(UpdateHighScores, OneTeamsGamesEnterItsGroupOnce) {
    Week w;
    w.teamGames(0, 900, 950, 950);
    w.teamGames(1, 800, 700, 600);
    updateHighScores(w.lg);
    EXPECT_EQ(groupAt(w.lg, highGroup::teamScratchGame),
              (Group{{{"Team 1", 950}, {"Team 2", 800}, {"", 0}}}));
    EXPECT_EQ(groupAt(w.lg, highGroup::teamScratchSeries),
              (Group{{{"Team 1", 2800}, {"Team 2", 2100}, {"", 0}}}));
}

TEST(UpdateHighScores, TeamHandicapsAreAddedAndStoredInWholePins) {
    Week w;
    w.teamGames(0, 800, 700, 600, 12.5F);
    w.teamGames(1, 790, 780, 770, 20);
    updateHighScores(w.lg);
    EXPECT_EQ(groupAt(w.lg, highGroup::teamScratchGame), (Group{{{"Team 1", 800}, {"Team 2", 790}, {"", 0}}}))
        << "Team 2's 780 and 770 are below its own 790 and do not push out the entry below";
    // 800 + 12.5 is 812.5, stored as the even 812; 790 + 20 is 810. The series are 2100 + 37.5 and
    // 2340 + 60.
    EXPECT_EQ(groupAt(w.lg, highGroup::teamHandicapGame),
              (Group{{{"Team 1", 812}, {"Team 2", 810}, {"", 0}}}));
    EXPECT_EQ(w.lg.highScore[highGroup::teamHandicapSeries], 2400);
    EXPECT_EQ(w.lg.highName[highGroup::teamHandicapSeries], "Team 2");
    EXPECT_EQ(w.lg.highScore[highGroup::teamHandicapSeries + 1], 2138) << "2137.5 to the even 2138";
}

TEST(UpdateHighScores, TiesJoinInTeamSlotAndGameOrder) {
    Week w;
    w.teamGames(0, 600, 600, 600);
    w.teamGames(1, 600, 600, 600);
    // Lanes do not matter: teams are taken in index order.
    w.lg.laneTeam[0] = 1;
    // Taken by lane, Team 2 would come first and the ties would read Jones+Smith and Team 2+Team
    // 1.
    w.lg.laneTeam[1] = 0;
    w.bowler(0, 1, "Smith", 200, 279, 180);
    w.bowler(0, 2, "Brown", 100, 100, 100);
    w.bowler(1, 1, "Jones", 279, 150, 150);
    w.bowler(1, 2, "White", 90, 90, 90);
    updateHighScores(w.lg);
    // Jones ties Smith's 279 and is joined to it. The joined entry does not count as Jones's own,
    // so the 150 still enters second and moves Brown's 100 to third.
    EXPECT_EQ(groupAt(w.lg, highGroup::menScratchGame),
              (Group{{{"Smith+Jones", 279}, {"Jones", 150}, {"Brown", 100}}}));
    EXPECT_EQ(w.lg.highName[highGroup::teamScratchGame], "Team 1+Team 2");
}

TEST(UpdateHighScores, MenAndWomenByTheirSexAndEveryoneWithoutOne) {
    Week w(LeagueBuilder().mixed());
    w.teamGames(0, 600, 600, 600);
    w.teamGames(1, 600, 600, 600);
    w.bowler(0, 1, "Al", 200, 190, 180, 10);
    bowlerFigures(w.lg, 0, 1).sex() = 1;
    w.bowler(0, 2, "Bea", 210, 150, 150, 20);
    bowlerFigures(w.lg, 0, 2).sex() = 2;
    w.bowler(1, 1, "Cas", 170, 160, 150, 30);  // never asked: both lists
    w.bowler(1, 2, "Dot", 100, 100, 100);
    bowlerFigures(w.lg, 1, 2).sex() = 2;
    // A substitute of the week never enters.
    w.bowler(1, 3, "Sub", 299, 299, 299, 50);
    updateHighScores(w.lg);

    EXPECT_EQ(groupAt(w.lg, highGroup::menScratchGame), (Group{{{"Al", 200}, {"Cas", 170}, {"", 0}}}));
    EXPECT_EQ(groupAt(w.lg, highGroup::menHandicapGame), (Group{{{"Al", 210}, {"Cas", 200}, {"", 0}}}));
    EXPECT_EQ(groupAt(w.lg, highGroup::menScratchSeries), (Group{{{"Al", 570}, {"Cas", 480}, {"", 0}}}));
    EXPECT_EQ(groupAt(w.lg, highGroup::menHandicapSeries), (Group{{{"Al", 600}, {"Cas", 570}, {"", 0}}}));
    EXPECT_EQ(groupAt(w.lg, highGroup::womenScratchGame),
              (Group{{{"Bea", 210}, {"Cas", 170}, {"Dot", 100}}}));
    EXPECT_EQ(groupAt(w.lg, highGroup::womenHandicapGame),
              (Group{{{"Bea", 230}, {"Cas", 200}, {"Dot", 100}}}));
    EXPECT_EQ(groupAt(w.lg, highGroup::womenScratchSeries),
              (Group{{{"Bea", 510}, {"Cas", 480}, {"Dot", 300}}}));
    // Bea has 510 + 60 and Cas 480 + 90, both 570; Bea's slot comes first, so her name leads the
    // joined one.
    EXPECT_EQ(groupAt(w.lg, highGroup::womenHandicapSeries),
              (Group{{{"Bea+Cas", 570}, {"Dot", 300}, {"", 0}}}));
}

TEST(UpdateHighScores, AnUnmixedLeagueFillsBothListsAlike) {
    Week w;
    w.teamGames(0, 600, 600, 600);
    w.teamGames(1, 600, 600, 600);
    w.bowler(0, 1, "Al", 200, 190, 180, 10);
    w.bowler(0, 2, "Bea", 210, 150, 150, 20);
    w.bowler(1, 1, "Cas", 170, 160, 150, 30);
    w.bowler(1, 2, "Dot", 220, 100, 100);
    updateHighScores(w.lg);
    // Twelve entries are four groups of three, game and series, scratch and handicap; the women's
    // stand twelve after the men's.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.lg.highName[13 + i], w.lg.highName[25 + i]) << i;
        EXPECT_EQ(w.lg.highScore[13 + i], w.lg.highScore[25 + i]) << i;
    }
    // Bea's 210 puts Al second, Cas's 170 takes third, and Dot's 220 then moves the others down
    // and pushes Cas out.
    EXPECT_EQ(groupAt(w.lg, highGroup::menScratchGame), (Group{{{"Dot", 220}, {"Bea", 210}, {"Al", 200}}}));
}

}  // namespace
}  // namespace veltro
