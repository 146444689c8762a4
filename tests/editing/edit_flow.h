#pragma once
// Keys and checks shared by the edit menu's tests, which all start from the sample league: 4 teams
// of 3 bowlers ("Gutter Kings" is team 2: Di Dale, Ed Eton, Flo Ford) and 2 subs (Max Moss, Nell Nash).
#include <string>
#include <string_view>

#include "league/data_file.h"
#include "platform/screen_buffer.h"
#include "support/scenario.h"

namespace veltro::test {

// The title, the newest data file, then main-menu choice 4.
inline constexpr const char* toEditMenu = "{Enter}{Enter}4{Enter}";
// Edit menu choice 5, then Save Data as JAN05.LGD.
inline constexpr const char* leaveAndSave = "5{Enter}3{Enter}JAN{Enter}05{Enter}";

// The sample league (or another) loaded, and the program run through the keys.
inline Scenario& runFrom(Scenario& s, const std::string& keys, const League& lg = sampleLeague()) {
    return s.withLeagueFile("JAN05.LGD", lg).keys(keys).run();
}

inline bool screenShows(const Scenario& s, std::string_view text) {
    for (int r = 1; r <= screenRows; ++r) {
        if (s.row(r).find(text) != std::string::npos) return true;
    }
    return false;
}

inline bool atEditMenu(const Scenario& s) {
    return s.text(3, 34, 13) == "Modify scores" && s.text(23, 31, 18) == "Enter choice (1-5)";
}

inline bool cursorAt(Scenario& s, int row, int col) {
    const ScreenBuffer& b = s.app().ui.term.screen;
    return b.row == row && b.col == col;
}

inline League savedLeague(const Scenario& s, const std::string& name = "JAN05.LGD") {
    League lg;
    readLeagueBytes(lg, s.fileBytes(name));
    return lg;
}

// The sample league with a book average kept for the first 12 games; its bowlers (9 games) and subs
// (3 games) were already answered "calculate", so loading asks nothing.
inline League bookAverageLeague() {
    return sampleLeague(sampleRules().averagePeriod(12));
}

}  // namespace veltro::test
