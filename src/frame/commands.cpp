#include "frame/commands.h"

#include "frame/main_menu.h"
#include "league/save_data.h"

namespace veltro {

Command commandFor(char choice) {
    switch (choice) {
        case '3': return saveDataCommand;
        case 'Q': return quitProgram;
        default: return nullptr;
    }
}

Command leagueSetup() { return nullptr; }

}  // namespace veltro
