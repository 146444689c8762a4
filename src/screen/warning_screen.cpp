/*
 * Draws a warning box over a cleared screen and reads a one-cell answer, which the caller finds in
 * fieldText.
 */
#include "screen/warning_screen.h"

#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {

void askContinue(Ui& ui, std::string_view warning) {
    colour(ui, 15, 3);
    cls(ui);
    setNormalColours(ui);
    ui.boxSpec = "211101470";
    drawBoxHere(ui);
    setAlertColours(ui);
    printCentred(ui, warning, 12);
    setAlertColours(ui);
    printCentred(ui, "Continue anyway (y/n)  ", 13);
    ui.fieldLength = 1;
    editField(ui);
    // Any other answer leaves the warning on the screen.
    if (upperCase(ui.fieldText) == "N") cls(ui);
}

}  // namespace veltro
