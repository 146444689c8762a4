#pragma once
// A league put on the computer after some weeks bowled by hand: each team, bowler and sub on the sub
// list is given the season figures reached so far, from which the weekly computation carries on.
#include <string>

#include "context/app.h"

namespace veltro {

// The lengths of the fields the starting figures are typed in.
namespace startFigureLength {
inline constexpr int pins = 5;
inline constexpr int games = 2;
inline constexpr int gamesWon = 4;  // a team's only
}  // namespace startFigureLength

// The working state of one run of the set-up.
struct SetupState {
    std::string midSeasonStart;  // "Y" or "N"; empty until asked, which counts as not "Y"
};

inline bool startsMidSeason(const SetupState& st) {
    return st.midSeasonStart == "Y";
}

// "Would you like to start in mid season (y/n)": asked until the key is Y or N.
void askMidSeason(App& app, SetupState& st);

// Team t's season pins, games bowled and games won. Nothing is written unless the pins were ended
// with Enter; the other two are taken whatever key ends them.
void enterTeamStartTotals(App& app, int t);

// A player's season pins and games bowled: a regular bowler (forSub false: team `index`, slot `slot`)
// or an entry of the sub list (forSub true: sub number `index`). Nothing is asked after the pins
// unless they were ended with Enter; an empty field leaves its figure as it was. A bowler's figures
// are whole numbers, a sub's are taken as typed. The key code of the last edit is left in the toolkit
// for the caller.
void enterPlayerStartTotals(App& app, bool forSub, int index, int slot = 0);

// A figure typed for a team or a bowler: the nearest whole number, halves to even. Held wider than
// 16 bits, because a team's season pins pass 32767 by mid season and the field allows 99999.
single wholeFigure(const std::string& text);
// A figure taken as typed (a sub's figures, a team's games won).
single realFigure(const std::string& text);

}  // namespace veltro
