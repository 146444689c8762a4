#include "frame/commands.h"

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

Command commandFor(char choice) {
    switch (choice) {
        case '1':
            return inputScores;
        case '2':
            return printStandingSheet;
        case '3':
            return saveDataCommand;
        case '4':
            return editScores;
        case '5':
            return printRecapSheet;
        case '6':
            return changeHighGames;
        case '7':
            return utilityMenu;
        case '8':
            return zeroTeamStandings;
        case '9':
            return changeHandicaps;
        case 'Q':
            return quitProgram;
        default:
            return nullptr;
    }
}

Command leagueSetup() {
    return setUpLeague;
}

}  // namespace veltro
