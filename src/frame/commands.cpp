#include "frame/commands.h"

#include "frame/main_menu.h"

namespace veltro {

Command commandFor(char choice) {
    switch (choice) {
        case 'Q': return quitProgram;
        default: return nullptr;
    }
}

}  // namespace veltro
