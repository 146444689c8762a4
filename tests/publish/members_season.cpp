#include "publish/members_season.h"

#include <gtest/gtest.h>

#include "books/schedule.h"
#include "league/policies.h"
#include "league/season_order.h"
#include "record/policy_store.h"
#include "record/schedule_store.h"
#include "support/league_builder.h"

namespace veltro::test {
namespace {

// Three teams of two and the bye, two weeks in (2027-01-12): Queens lead Niños and Müller's, so that
// each position round pairs the teams in their own order. Ignacio is new, with no average yet.
League twoWeeksIn() {
    League lg = LeagueBuilder()
                    .name("Ligue Sainte-Th\x82r\x8Ase")
                    .officers("Fran\x87oise L\x82vesque", "Carl Dunn", "")
                    .dateBowled("2027-01-12")
                    .teams(4, 2)
                    .points(1, 1)
                    .build();
    const char* teams[] = {"Queens of the Lanes", "Los Ni\xA4os de Pe\xA4\x61rol", "M\x81ller's Pinbusters",
                           "Bye"};
    const single won[] = {10, 8, 3, 0};
    const single pins[] = {2600, 2500, 2450, 0};
    struct Bowler {
        const char* name;
        single pins;
    };
    const Bowler bowlers[4][2] = {
        {{"Anne-Sophie B\x82rub\x82", 900}, {"Bartholomew Ashworth", 960}},
        {{"Zo\x89 Fairweather-Lee", 1020}, {"Ignacio Dom\xA1nguez", 0}},
        {{"Jos\x82 Mar\xA1\x61 Gonz\xA0lez", 1080}, {"S\x94ren Kierkegaardsen", 840}},
        {{"", 0}, {"", 0}}};
    for (int t = 0; t <= 3; ++t) {
        lg.teamName[t] = teams[t];
        teamFigures(lg, t).gamesWon() = won[t];
        teamFigures(lg, t).gamesBowled() = t < 3 ? 8 : 0;
        teamFigures(lg, t).grandTotal() = pins[t];
        for (int b = 1; b <= 2; ++b) {
            const Bowler& p = bowlers[t][b - 1];
            lg.bowlerName[t][b] = p.name;
            if (p.pins == 0) continue;
            bowlerFigures(lg, t, b).gamesBowled() = 6;
            bowlerFigures(lg, t, b).grandTotal() = p.pins;
            bowlerFigures(lg, t, b).average() = p.pins / 6;
            bowlerFigures(lg, t, b).averageMode() = 1;
        }
    }
    return lg;
}

// Lanes 1 .. 4 of a position round, Queens, Niños, Müller's and the bye, each team's games.
std::string aWeek(const std::string& queensKeys, const std::string& ninosKeys) {
    return "{Enter}" + queensKeys + "Y" + "{Enter}" + ninosKeys + "Y" +
           "{Enter}160{Enter}150{Enter}150{Enter}150{Enter}150{Enter}140{Enter}Y" +
           "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y";
}

}  // namespace

void typeMembersSeason(Scenario& s) {
    const League start = twoWeeksIn();
    s.withLeagueFile("JAN12.LGD", start);
    LeaguePolicies p;
    p.absentee = AbsenteeRule::averageLess;
    p.absenteeValue = 10;
    p.vacancy = VacancyRule::fixedScore;
    p.vacancyScore = 120;
    p.bye = ByeRule::earn;
    p.byeLess = 10;
    storePoliciesInFolder(s.folder(), p);
    ScheduleRequest r;
    r.weeks = 4;
    r.firstDay = *dayOfDate("2027-01-05");
    r.positionWeeks = {3, 4};
    r.secondHalfWeek = 4;
    writeSchedule(s.folder(), makeSchedule(start, r).schedule);

    std::string keys = "{Enter}{Enter}";
    // Week 3, 2027-01-19: Anne-Sophie absent, Ignacio's place vacant, Müller's against the bye.
    keys += "1{Enter}{Enter}y{Enter}{Enter}{Enter}{Enter}{Enter}Y";
    keys += aWeek("A{Enter}180{Enter}170{Enter}160{Enter}", "170{Enter}180{Enter}190{Enter}{Enter}V{Enter}");
    keys += "3{Enter}JAN{Enter}19{Enter}";
    // Bartholomew leaves; Nan takes his place, her figures begun again.
    const std::string again = "2{Enter}1{Enter}2{Enter}2{Enter}";
    keys += "4{Enter}2{Enter}1{Enter}2{Enter}1{Enter}Nan Newcombe-Ortiz{Enter}";
    for (const char* figure : {"7", "5", "8", "6"}) keys += again + figure + "{Enter}0{Enter}";
    keys += "5{Enter}";
    // Week 4, 2027-01-26, begins the second half: Nan's handicap asked, Ignacio's place vacant again.
    // (The date is typed: the one offered follows the last week saved, and the change since is not.)
    keys += "1{Enter}y{Enter}2027-01-26{Enter}y{Enter}{Enter}{Enter}{Enter}{Enter}Y";
    keys += aWeek("150{Enter}160{Enter}170{Enter}35{Enter}140{Enter}150{Enter}160{Enter}",
                  "170{Enter}180{Enter}190{Enter}{Enter}V{Enter}");
    keys += "3{Enter}JAN{Enter}26{Enter}2{Enter}x";
    s.keys(keys).run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_FALSE(s.fileBytes("JAN26.LGD").empty()) << s.dump();
}

}  // namespace veltro::test
