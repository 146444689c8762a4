#include "season/final_average.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "league/rules.h"
#include "reports/print_frame.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

constexpr std::size_t namePart = 25;

// A whole number's text as the plain number format writes it, without the trailing blank (a blank or
// "-" and the digits), right-aligned in the field by blanks on the left. The sign's blank gives way when
// the digits fill the field; digits that do not fit are all kept, since a season can pass 9999 pins.
std::string numberField(long double value, std::size_t width) {
    const auto whole = static_cast<long long>(std::nearbyint(value));
    std::string text = (whole < 0 ? "-" : " ") + std::to_string(whole < 0 ? -whole : whole);
    if (text.size() > width && text[0] == ' ') text.erase(0, 1);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Who goes on the sheet: everyone, or one sex in a mixed league. Any other answer selects nobody.
enum class Selection { everyone, men, women, nobody };

Selection askSelection(App& app) {
    if (!isMixed(app.league)) return Selection::everyone;
    Ui& ui = app.ui;
    ui.boxSpec = "210181262";
    clearAndDrawBox(ui);
    colour(ui, 15, 4);
    printCentred(ui, "Print Only Male, Female Or Both (M/F/B) ", 11);
    waitKey(ui);
    colour(ui, 15, 1);
    if (ui.menuKey == "B") return Selection::everyone;
    if (ui.menuKey == "M") return Selection::men;
    if (ui.menuKey == "F") return Selection::women;
    return Selection::nobody;
}

bool isSelected(Selection selection, single sex) {
    switch (selection) {
        case Selection::everyone:
            return true;
        case Selection::men:
            return sex == sexCode::male;
        case Selection::women:
            return sex == sexCode::female;
        case Selection::nobody:
            return false;
    }
    return false;
}

// One entry per bowler slot and per sub; those not selected stay empty and print as empty lines.
std::vector<std::string> buildEntries(const League& lg, Selection selection) {
    std::vector<std::string> entries;
    const int lastTeam = std::min<int>(lg.lastTeam, maxTeamIndex);
    const int lastSlot = std::min<int>(lg.bowlersPerTeam, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= lastSlot; ++b) {
            const ConstSlotFigures f = bowlerFigures(lg, t, b);
            entries.emplace_back(
                isSelected(selection, f.sex())
                    ? makeAverageEntry(lg.bowlerName[t][b], f.grandTotal(), f.gamesBowled(), f.average())
                    : std::string());
        }
    }
    const int subs = std::clamp(static_cast<int>(std::nearbyint(lg.subCount)), 0, maxSubNumber);
    for (int s = 1; s <= subs; ++s) {
        const ConstBowlerFigures f = subFigures(lg, s);
        entries.emplace_back(isSelected(selection, f.sex()) ? makeAverageEntry(lg.subName[s], f.grandTotal(),
                                                                               f.gamesBowled(), f.average())
                                                            : std::string());
    }
    return entries;
}

}  // namespace

std::string surnameFirst(std::string_view name) {
    std::vector<std::size_t> blanks;
    for (std::size_t i = 0; i < name.size() && blanks.size() < 3; ++i) {
        if (name[i] == ' ') blanks.push_back(i);
    }
    const auto word = [&](std::size_t from, std::size_t to) {
        return std::string(name.substr(from, to - from));
    };
    switch (blanks.size()) {
        case 0:
            return std::string(name);
        case 1:
            return word(blanks[0] + 1, name.size()) + " " + word(0, blanks[0]);
        case 2: {
            const std::string first = word(0, blanks[0]);
            const std::string second = word(blanks[0] + 1, blanks[1]);
            const std::string third = word(blanks[1] + 1, name.size());
            // A short last word is a suffix such as Jr: the surname is the middle word.
            if (third.size() <= 2) return second + " " + first + " " + third;
            return third + " " + first + " " + second;
        }
        default:
            return word(blanks[1] + 1, blanks[2]) + " " + word(0, blanks[0]) + " " +
                   word(blanks[0] + 1, blanks[1]) + " " + word(blanks[2] + 1, name.size());
    }
}

std::string makeAverageEntry(std::string_view name, long double pins, long double games,
                             long double average) {
    std::string entry = surnameFirst(name);
    if (entry.size() < namePart) entry.resize(namePart, ' ');
    entry += numberField(pins, 4);
    entry += ' ';
    entry += numberField(games, 2);
    entry += "  ";
    entry += numberField(average, 3);
    return entry;
}

void printFinalAverageSheet(App& app) {
    const Selection selection = askSelection(app);
    std::vector<std::string> entries = buildEntries(app.league, selection);
    // Character order (code page 437): an empty entry first, upper case before lower case. Equal
    // entries read the same, so the order among them does not show.
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    printReport(app, "final average sheet", [&] {
        checkPrinterReady(app);
        printTwoColumnList(app, entries);
    });
}

}  // namespace veltro
