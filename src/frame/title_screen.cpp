#include <array>

#include "frame/main_menu.h"
#include "screen/boxes.h"

namespace veltro {
namespace {

// The program's name in block letters: "VELTRO" and "-5", with room between them for the pins.
// '#' stands for a full block.
constexpr std::array<std::string_view, 7> banner = {
    "      ##  ## ###### ##     ###### #####   ####                   ######      ",
    "      ##  ## ##     ##       ##   ##  ## ##  ##                  ##          ",
    "      ##  ## ##     ##       ##   ##  ## ##  ##                  ##          ",
    "      ##  ## #####  ##       ##   #####  ##  ##           ###### #####       ",
    "       ####  ##     ##       ##   ## ##  ##  ##                      ##      ",
    "       ####  ##     ##       ##   ##  ## ##  ##                  ##  ##      ",
    "        ##   ###### ######   ##   ##  ##  ####                    ####       ",
};

// The ten pins: four, three, two and one, on banner lines 2 to 5 (rows 10 to 13), between the groups.
constexpr std::size_t pinsStart = 47;  // banner offset of the gap's first column
constexpr std::array<std::string_view, 4> pins = {"  * * * *  ", "   * * *   ", "    * *    ", "     *     "};

}  // namespace

void showTitleScreen(App& app) {
    Ui& ui = app.ui;
    colour(ui, 15, 0);
    cls(ui);
    drawBox(ui, "0010123800619", 10, 0, 0);
    colour(ui, 15, 1);
    printCentred(ui, " V E L T R O  -  5 ", 2);
    locate(ui, 7, 38);
    hideCursor(ui);
    colour(ui, 14, 4);
    print(ui, " VERSION 3 ");

    colour(ui, 14, 0);
    for (std::size_t i = 0; i < banner.size(); ++i) {
        std::string line(banner[i]);
        for (char& c : line) c = c == '#' ? chars::fullBlock : ' ';
        if (i >= 1 && i <= pins.size()) {
            const std::string_view p = pins[i - 1];
            for (std::size_t k = 0; k < p.size(); ++k) {
                line[pinsStart + k] = p[k] == '*' ? chars::pin : ' ';
            }
        }
        printAt(ui, 9 + static_cast<int>(i), 2, line);
    }

    printCentred(ui, "[ Press       ]", 23);
    locate(ui, 23, 40);
    colour(ui, 30, 0);
    print(ui, "Enter");
}

}  // namespace veltro
