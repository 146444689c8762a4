/*
 * Builds the league values that tests start from. The constructor fills one league with default
 * rules, and each setter changes it and returns the builder, so calls chain and the last one to
 * touch a field wins. buildNamed then fills in names and lanes on a copy, which leaves the
 * builder's own rules as they were for another build. twoSeasonedTeams goes one step further and
 * writes season figures into such a league.
 */
#include "support/league_builder.h"

#include <utility>

namespace veltro::test {

LeagueBuilder::LeagueBuilder() {
    lg_.handicapBase = 200;
    // The 100.0 keeps the division in floating point; 80 / 100 in integers would give 0.
    lg_.handicapPercent = 80 / 100.0;
    lg_.lastTeam = 1;
    lg_.bowlersPerTeam = 2;
    lg_.mixedLeague = ruleFlag::no;
    lg_.averagePeriodOn = ruleFlag::no;
    lg_.averagePeriodGames = 0;
    lg_.scratchLeague = ruleFlag::no;
    lg_.teamHandicapSupplied = "N";
    lg_.pageEject = "N";
}

LeagueBuilder& LeagueBuilder::name(std::string leagueName) {
    lg_.leagueName = std::move(leagueName);
    return *this;
}

LeagueBuilder& LeagueBuilder::officers(std::string president, std::string secretary,
                                       std::string association) {
    lg_.leaguePresident = std::move(president);
    lg_.leagueSecretary = std::move(secretary);
    lg_.association = std::move(association);
    return *this;
}

LeagueBuilder& LeagueBuilder::dateBowled(std::string date) {
    lg_.dateBowled = std::move(date);
    return *this;
}

LeagueBuilder& LeagueBuilder::teams(int teams, int bowlersPerTeam) {
    // lastTeam is the highest team index, counted from 0, so 8 teams store 7.
    lg_.lastTeam = static_cast<int16>(teams - 1);
    lg_.bowlersPerTeam = static_cast<int16>(bowlersPerTeam);
    return *this;
}

LeagueBuilder& LeagueBuilder::subs(int count) {
    // Sets the count alone; buildNamed gives substitutes no names.
    lg_.subCount = static_cast<single>(count);
    return *this;
}

LeagueBuilder& LeagueBuilder::handicap(int16 base, double fraction) {
    lg_.handicapBase = base;
    lg_.handicapPercent = fraction;
    return *this;
}

LeagueBuilder& LeagueBuilder::scratch() {
    lg_.scratchLeague = ruleFlag::yes;
    // A later handicap() call would bring the figures back but leave the scratch flag on.
    return handicap(0, 0);
}

LeagueBuilder& LeagueBuilder::mixed(bool yes) {
    lg_.mixedLeague = yes ? ruleFlag::yes : ruleFlag::no;
    return *this;
}

LeagueBuilder& LeagueBuilder::averagePeriod(single games) {
    lg_.averagePeriodGames = games;
    // The flag follows from the number, so the two cannot disagree.
    lg_.averagePeriodOn = games == 0 ? ruleFlag::no : ruleFlag::yes;
    return *this;
}

LeagueBuilder& LeagueBuilder::points(single perGame, single forSeries) {
    lg_.pointsPerGame = perGame;
    lg_.pointsForSeries = forSeries;
    return *this;
}

LeagueBuilder& LeagueBuilder::teamHandicapTyped() {
    lg_.teamHandicapSupplied = "Y";
    return *this;
}

LeagueBuilder& LeagueBuilder::pageEject() {
    lg_.pageEject = "Y";
    return *this;
}

League LeagueBuilder::buildNamed() const {
    League lg = lg_;
    for (int t = 0; t <= lg.lastTeam; ++t) {
        lg.teamName[t] = "Team " + std::to_string(t + 1);
        lg.laneTeam[t] = static_cast<int16>(t);
        // Slots count from 1 while teams count from 0, so team 0, slot 2 is "Bowler 1.2".
        for (int slot = 1; slot <= lg.bowlersPerTeam; ++slot) {
            lg.bowlerName[t][slot] = "Bowler " + std::to_string(t + 1) + "." + std::to_string(slot);
        }
    }
    return lg;
}

League twoSeasonedTeams() {
    League lg = LeagueBuilder().teams(2, 2).buildNamed();
    lg.dateBowled = "Jan 5 2027";
    for (int t = 0; t <= 1; ++t) {
        for (int slot = 1; slot <= 2; ++slot) {
            const SlotFigures b = bowlerFigures(lg, t, slot);
            b.gamesBowled() = 3;
            // Totals are 465 and 480 for team 0, 495 and 510 for team 1.
            b.grandTotal() = static_cast<single>(450 + 30 * t + 15 * slot);
            // Whole-number division drops any fraction; 465 / 3 gives 155.
            b.average() = static_cast<single>(static_cast<int>(b.grandTotal()) / 3);
            b.averageMode() = averageModeCode::calculate;
        }
    }
    return lg;
}

}  // namespace veltro::test
