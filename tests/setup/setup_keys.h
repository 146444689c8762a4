#pragma once
// Keys and screen probes shared by the set-up tests. A scenario without data files reaches the set-up
// with two keys: any key at the title, then Enter on STARTUP, the only entry of the data-file menu.
#include <string>

#include "support/scenario.h"

namespace veltro::test {

inline const std::string toSetup = "{Enter}{Enter}";

inline std::string repeat(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

// A fresh form walked with Enter to field n: fields 1 to 12 accept an empty answer, and the number of
// teams is given as 2.
inline std::string toField(int n) {
    return n <= 13 ? repeat("{Enter}", n - 1) : toField(13) + "2{Enter}";
}

// The rules of a handicap-less test league with this many teams and bowlers, confirmed.
inline std::string rulesFor(int teams, int bowlers) {
    return toField(13) + std::to_string(teams) + "{Enter}" + std::to_string(bowlers) + "{Enter}y";
}

// The field being edited is shown black on white.
inline bool editing(const Scenario& s, int r, int c) {
    return s.cell(r, c).fg == 0 && s.cell(r, c).bg == 7;
}

// The number of the rules field being edited, 0 when none is.
inline int editedRulesField(const Scenario& s) {
    static constexpr int at[15][2] = {{0, 0},   {4, 46},  {5, 46},  {6, 46},  {7, 46},
                                      {8, 46},  {9, 46},  {10, 46}, {11, 46}, {12, 53},
                                      {13, 53}, {14, 69}, {17, 68}, {19, 46}, {20, 46}};
    for (int f = 1; f <= 14; ++f) {
        if (editing(s, at[f][0], at[f][1])) return f;
    }
    return 0;
}

inline bool onMainMenu(const Scenario& s) {
    return s.text(8, 30, 19) == " M A I N   M E N U ";
}
inline bool onDataFileMenu(const Scenario& s) {
    return s.text(2, 29, 22) == "[ F I L E S  M E N U ]";
}
inline bool onRulesForm(const Scenario& s) {
    return s.text(3, 34, 11) == "[ Startup ]";
}

// The text on row 23 of the bottom prompt box or the Esc-hint box, trimmed.
inline std::string bottomBoxText(const Scenario& s) {
    const std::string row = s.text(23, 26, 28);
    const auto first = row.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

}  // namespace veltro::test
