/*
 * Lays the comparison out as one string of plain-text lines. whatIfText builds it from top to
 * bottom: heading and notes, each column's rules and findings, the standings table, then the lists
 * of changed figures, which share figureLines. Cells are padded by left and right, which count
 * characters, so the table lines up in a fixed-width font. Values are matched to columns by
 * position, so the comparison must have been made from the same columns in the same order.
 */
#include "whatif/what_if_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veltro {
namespace {

// Characters, not bytes, so that a name with an accent lines up.
std::size_t width(const std::string& utf8) {
    // UTF-8 continuation bytes have 10 as their top bits and are left out: "José" is five bytes
    // and counts as four.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string left(const std::string& s, std::size_t w) {
    const std::size_t n = width(s);
    // Text that fills or passes the width is kept whole with one blank after it, so it does not
    // run into the next cell; the test also keeps the unsigned w - n from wrapping round.
    return n >= w ? s + " " : s + std::string(w - n, ' ');
}

std::string right(const std::string& s, std::size_t w) {
    const std::size_t n = width(s);
    return n >= w ? " " + s : std::string(w - n, ' ') + s;
}

std::string whole(double v) {
    char text[32];
    // Whole numbers show no decimals, as 1210, and others one, as 10.5 for a half game.
    if (v == std::floor(v)) {
        std::snprintf(text, sizeof text, "%.0f", v);
    } else {
        std::snprintf(text, sizeof text, "%.1f", v);
    }
    return text;
}

constexpr std::size_t nameWidth = 22;
constexpr std::size_t placeWidth = 18;

// The changed figures one a line: who and what, then each column's value.
void figureLines(std::string& out, const std::vector<ChangedFigure>& figures,
                 const std::vector<WhatIfColumn>& columns, bool withWeek) {
    for (const ChangedFigure& f : figures) {
        std::string line = withWeek ? left(f.week, 7) : "  ";
        line += left(f.who + (f.who.empty() || f.figure.empty() ? "" : ", ") + f.figure, 40);
        for (std::size_t i = 0; i < f.columns.size() && i < columns.size(); ++i) {
            line += (i == 0 ? "" : " | ") + columns[i].name + ": " + f.columns[i];
        }
        out += line + "\n";
    }
}

}  // namespace

std::string whatIfText(const WhatIfComparison& c, const std::vector<WhatIfColumn>& columns,
                       const std::string& replayedFrom) {
    std::string out = "What if: " + (c.league.empty() ? "" : c.league + ", ") + "the season to " +
                      c.lastWeek + " replayed " + replayedFrom + " with the same games\n";
    for (const std::string& n : c.notes) out += n + "\n";
    out += "\n";
    for (const WhatIfColumn& col : columns) {
        out += col.name + ": " + col.rules + "\n";
        for (const std::string& f : col.findings) out += "  " + f + "\n";
    }

    out += "\nFinal standings after " + c.lastWeek + "\n";
    std::string head = left("", nameWidth);
    std::string sub = left("team", nameWidth);
    for (const WhatIfColumn& col : columns) {
        head += left(col.name, placeWidth);
        sub += left("place  won   pins", placeWidth);
    }
    out += head + "\n" + sub + "\n";
    for (const TeamStandings& t : c.standings) {
        std::string line = left(t.team, nameWidth);
        for (const StandingPlace& p : t.columns) {
            // The widths 5, 5 and 7 end each number under the last letter of place, won and pins;
            // together they take 17 of the 18 characters, which leaves a blank before the next
            // column.
            line += left(right(std::to_string(p.place), 5) + right(whole(p.won), 5) + right(whole(p.pins), 7),
                         placeWidth);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }

    out +=
        "\nPrize places (the final standings' first three: the prize money program's figures are kept only\n"
        "while the program runs)\n";
    figureLines(out, c.prizePlaces, columns, false);

    out += "\nSeason's high games after " + c.lastWeek + "\n";
    if (c.highGames.empty()) {
        out += "  the same under every rule set\n";
    } else {
        figureLines(out, c.highGames, columns, false);
    }

    out += "\nWeek by week, where they differ\n";
    if (c.weeks.empty()) {
        out += "  nothing differs\n";
    } else {
        figureLines(out, c.weeks, columns, true);
    }
    return out;
}

}  // namespace veltro
