#include "books/setup_rules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "league/numbers.h"
#include "league/rules.h"
#include "league/text.h"

namespace veltro {
namespace {

// Indexed by field number; entry 0 is not used.
constexpr std::array<int, rulesField::last + 1> fieldLengths = {0, 27, 20, 20, 27, 1, 4, 3,
                                                                1, 1,  1,  1,  2,  2, 2};

bool isYesOrNo(double flag) {
    return flag == ruleFlag::yes || flag == ruleFlag::no;
}

}  // namespace

int rulesFieldLength(int f) {
    return f >= rulesField::first && f <= rulesField::last ? fieldLengths[static_cast<std::size_t>(f)] : 0;
}

std::string shownPercent(double fraction) {
    return trimBlanks(formatPicture(percentPicture, fraction).substr(0, 4));
}

// Up from the first field wraps to the last, so the confirmation can be reached without ever visiting
// "How many teams": a league confirmed that way would be written as a file that cannot be loaded. A
// yes-or-no rule never answered is neither, and the screens that ask "scratch?" or "mixed?" would then
// disagree with those that ask "handicap?" or "not mixed?".
int firstBrokenRule(const League& lg) {
    if (!isYesOrNo(lg.scratchLeague)) return 5;
    if (!isYesOrNo(lg.mixedLeague)) return 8;
    if (lg.averagePeriodGames > maxPeriodGames || !isYesOrNo(lg.averagePeriodOn)) return 12;
    const int teams = numberOfTeams(lg);
    if (teams < 2 || teams > maxTeams || teams % 2 != 0) return 13;
    if (lg.bowlersPerTeam < 1 || lg.bowlersPerTeam > maxBowlersPerTeam) return 14;
    return 0;
}

void clearScratchHandicap(League& lg) {
    if (!isScratch(lg)) return;
    lg.handicapPercent = 0;
    lg.handicapBase = 0;
}

RulesAnswer storeRulesAnswer(League& lg, int f, const std::string& text) {
    const std::string upper = upperCase(text);
    switch (f) {
        case 1:
            lg.leagueName = text;
            return {2};
        case 2:
            lg.leaguePresident = text;
            return {3};
        case 3:
            lg.leagueSecretary = text;
            return {4};
        case 4:
            lg.association = text;
            return {5};
        case 5:
            if (upper == "Y") {
                lg.scratchLeague = ruleFlag::yes;
                lg.handicapPercent = 0;
                lg.handicapBase = 0;
                return {8, Refusal::none, true};
            }
            lg.scratchLeague = ruleFlag::no;
            if (findPosition("YN", upper) == 0) return {5, Refusal::notYesOrNo};
            return {6};
        case 6: {
            // The field shows the fraction rounded to two decimals: Enter on what it shows keeps the
            // fraction as it is (33.3 % is 0.333, shown as 0.33), and only a new figure is a percentage.
            const double v = valueOfText(text);
            if (v == lg.handicapPercent || text == shownPercent(lg.handicapPercent)) return {7};
            lg.handicapPercent = v > 0 ? static_cast<double>(static_cast<long double>(v) / 100) : v;
            return {7, Refusal::none, true};
        }
        case 7:
            lg.handicapBase = toInt16(valueOfText(text));
            return {8};
        case 8:
            lg.mixedLeague = upper == "Y" ? ruleFlag::yes : ruleFlag::no;
            if (findPosition("YN", upper) == 0) return {8, Refusal::notYesOrNo};
            return {9};
        case 9:
            lg.pointsPerGame = static_cast<single>(valueOfText(text));
            return {10};
        case 10:
            lg.pointsForSeries = static_cast<single>(valueOfText(text));
            return {11};
        case 11:
            lg.teamHandicapSupplied = upper;
            if (findPosition("YN", upper) == 0) return {11, Refusal::notYesOrNo};
            return {12};
        case 12: {
            const double v = valueOfText(text);
            if (v > maxPeriodGames) return {12, Refusal::outOfRange};
            lg.averagePeriodGames = static_cast<single>(v);
            lg.averagePeriodOn = v == 0 ? ruleFlag::no : ruleFlag::yes;
            return {13};
        }
        case 13: {
            // Every later screen pairs the teams on lanes: a league needs an even number from 2 to 36.
            const int n = toInt16(valueOfText(text));
            if (n > maxTeams || n < 1) return {13, Refusal::outOfRange};
            if (n % 2 != 0) return {13, Refusal::oddTeams};
            lg.lastTeam = static_cast<int16>(n - 1);
            return {14};
        }
        case 14: {
            const int b = toInt16(valueOfText(text));
            if (b > maxBowlersPerTeam || b < 1) return {14, Refusal::outOfRange};
            lg.bowlersPerTeam = static_cast<int16>(b);
            return {rulesConfirmation};
        }
        default:
            return {rulesField::first};
    }
}

single realFigure(const std::string& text) {
    return saturatedSingle(valueOfText(text));
}

single wholeFigure(const std::string& text) {
    // Saturated at the 32-bit limits: only an exponent typed in the field reaches them.
    constexpr long double most = std::numeric_limits<std::int32_t>::max();
    const long double v = std::nearbyint(static_cast<long double>(valueOfText(text)));
    if (std::isnan(v)) return 0;
    return static_cast<single>(std::fmax(-most, std::fmin(most, v)));
}

single startFigure(bool forSub, const std::string& text) {
    return forSub ? realFigure(text) : wholeFigure(text);
}

void storeStartTotals(BowlerFigures person, bool forSub, const std::string& pins, const std::string& games) {
    if (!pins.empty()) person.grandTotal() = startFigure(forSub, pins);
    if (!games.empty()) person.gamesBowled() = startFigure(forSub, games);
}

}  // namespace veltro
