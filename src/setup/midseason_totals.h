#pragma once
// A league put on the computer after some weeks bowled by hand: each team, bowler and sub on the sub
// list is given the season figures reached so far, from which the weekly computation carries on.
#include <string>

#include "books/setup_rules.h"
#include "context/app.h"

namespace veltro {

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

}  // namespace veltro
