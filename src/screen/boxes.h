#pragma once
// Boxes drawn from a box specification, centred texts, the colour scheme and the standard boxes.
//
// A box specification is 9, 11 or 13 digits: style (2 = drop shadow), top row, left column, bottom row,
// one past the right column, then up to two divider rows (0 = none).
#include <string>
#include <string_view>

#include "screen/ui.h"

namespace veltro {

namespace chars {
inline constexpr char vertical = static_cast<char>(186);
inline constexpr char topRight = static_cast<char>(187);
inline constexpr char bottomRight = static_cast<char>(188);
inline constexpr char bottomLeft = static_cast<char>(200);
inline constexpr char topLeft = static_cast<char>(201);
inline constexpr char teeRight = static_cast<char>(204);
inline constexpr char teeLeft = static_cast<char>(185);
inline constexpr char horizontal = static_cast<char>(205);
inline constexpr char fullBlock = static_cast<char>(219);
inline constexpr char upperHalf = static_cast<char>(223);
inline constexpr char pin = static_cast<char>(236);
}  // namespace chars

struct BoxSpec {
    int style = 0;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int pastRight = 0;
    int divider1 = 0;
    int divider2 = 0;
};
BoxSpec parseBoxSpec(std::string_view spec);

void drawBox(Ui& ui, std::string_view spec, int fg, int bg, int shadowBg);
void printCentred(Ui& ui, std::string_view text, int row);
void printCentred(Ui& ui);  // on centreText and centreRow
// The column at which printCentred starts a text of this length.
int centredColumn(std::size_t length);
void setNormalColours(Ui& ui);
void setAlertColours(Ui& ui);
void drawBoxHere(Ui& ui);
void clearAndDrawBox(Ui& ui);
void clearAndDrawMenuBox(Ui& ui);
void showEscHint(Ui& ui);
void showPrompt(Ui& ui);
void erasePromptArea(Ui& ui);
void showStandBy(Ui& ui);
void showErrorBox(Ui& ui);

}  // namespace veltro
