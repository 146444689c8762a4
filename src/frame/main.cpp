// veltro5: the league secretary's program. It runs in the folder that holds the league's data files.
#include <cstdio>
#include <exception>
#include <memory>

#include "context/jumps.h"
#include "frame/main_menu.h"
#include "platform/curses_terminal.h"
#include "platform/files.h"
#include "platform/printer.h"

int main() {
    using namespace veltro;
    if (!onTerminal()) {
        std::fputs("veltro5: must be started on a terminal (standard input and output)\n", stderr);
        return 1;
    }
    try {
        CursesTerminal terminal;
        PrinterFile printer("PRINTER.TXT");
        FolderStore files(".");
        auto app = std::make_unique<App>(terminal, printer, files);
        runProgram(*app);
    } catch (const EndProgram&) {
        return 0;
    } catch (const TerminalSignalled& s) {
        return 128 + s.signal;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veltro5: %s\n", e.what());
        return 2;
    }
    return 0;
}
