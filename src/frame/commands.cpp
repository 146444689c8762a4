#include "frame/commands.h"

#include "correcting/correct_week.h"
#include "editing/edit_menu.h"
#include "files/save_data.h"
#include "frame/main_menu.h"
#include "reports/recap_sheet.h"
#include "reports/standing_sheet.h"
#include "scoring/week_setup.h"
#include "season/high_games_edit.h"
#include "season/utility_menu.h"
#include "season/zero_standings.h"
#include "setup/rules_form.h"
#include "setup/setup.h"

namespace veltro {
namespace {

// In the menu's reading order, a row at a time: a new choice is one line here.
constexpr MenuChoice mainChoices[] = {
    {'1', "1) Input Scores", inputScores},
    {'5', "5) Print Recap Sheet", printRecapSheet},
    {'2', "2) Print Standing Sheet", printStandingSheet},
    {'6', "6) Change High Game", changeHighGames},
    {'3', "3) Save Data", saveDataCommand},
    {'7', "7) End Of Year Utils", utilityMenu},
    {'4', "4) Edit Scores", editScores},
    {'8', "8) Zero Team Standings", zeroTeamStandings},
    {'9', "9) Change Handicaps", changeHandicaps},
    {'Q', "Q) Quit", quitProgram},
    // On the free row under the others, alone.
    {'C', "C) Correct a Week", correctSavedWeek},
};

}  // namespace

std::span<const MenuChoice> mainMenuChoices() {
    return mainChoices;
}

Command commandFor(char choice) {
    for (const MenuChoice& c : mainChoices) {
        if (c.key == choice) return c.command;
    }
    return nullptr;
}

Command leagueSetup() {
    return setUpLeague;
}

}  // namespace veltro
