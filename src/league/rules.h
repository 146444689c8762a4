#pragma once
// The league's rules as the commands ask them. Each yes-or-no rule has a question for yes and one for
// no: a league whose rules were never entered answers neither, and the commands that ask "not yes"
// and those that ask "not no" differ for it.
#include "league/league.h"

namespace veltro {

inline bool isScratch(const League& lg) {
    return lg.scratchLeague == ruleFlag::yes;
}
inline bool isHandicapLeague(const League& lg) {
    return lg.scratchLeague == ruleFlag::no;
}

inline bool isMixed(const League& lg) {
    return lg.mixedLeague == ruleFlag::yes;
}
inline bool isNotMixed(const League& lg) {
    return lg.mixedLeague == ruleFlag::no;
}

// An average period: a bowler may keep a book average until averagePeriodGames games are bowled.
inline bool keepsBookAverages(const League& lg) {
    return lg.averagePeriodOn == ruleFlag::yes;
}
inline bool keepsNoBookAverages(const League& lg) {
    return lg.averagePeriodOn == ruleFlag::no;
}

inline bool isTeamHandicapSupplied(const League& lg) {
    return lg.teamHandicapSupplied == "Y";
}

// The average is kept at its book figure rather than calculated from the games.
inline bool keepsItsAverage(ConstBowlerFigures f) {
    return f.averageMode() == averageModeCode::keep;
}

}  // namespace veltro
