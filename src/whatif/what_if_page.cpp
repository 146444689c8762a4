/*
 * Writes the comparison as one HTML page and returns its text. whatIfPage adds the lines from top
 * to bottom between pageStart and pageEnd, and figureTable draws the three tables of changed
 * figures. Headings come from the columns and cells from the comparison, so both must hold the
 * same columns in the same order. Names and other outside text go through escaped first, because
 * headOf, cellOf and line are handed finished markup.
 */
#include "whatif/what_if_page.h"

#include <cmath>

#include "exchange/html_page.h"
#include "exchange/svg_chart.h"

namespace veltro {
namespace {

// The Week column is left out for prize places and high games, which all belong to the end of the
// season. Each figure needs one text per column, or its cells would not stand under their
// headings.
void figureTable(Page& p, const std::vector<ChangedFigure>& figures, const std::vector<WhatIfColumn>& columns,
                 bool withWeek, const std::string& className) {
    p.line("<div class=\"wide\"><table class=\"" + className + "\">");
    std::string head = "<thead><tr>";
    if (withWeek) head += headOf("Week", false);
    head += headOf("Who", false) + headOf("Figure", false);
    for (const WhatIfColumn& c : columns) head += headOf(escaped(c.name), false);
    p.line(head + "</tr></thead><tbody>");
    for (const ChangedFigure& f : figures) {
        std::string row = "<tr>";
        if (withWeek) row += cellOf(escaped(f.week), false);
        row += cellOf(escaped(f.who), false) + cellOf(escaped(f.figure), false);
        for (const std::string& v : f.columns) row += cellOf(escaped(v), false);
        p.line(row + "</tr>");
    }
    p.line("</tbody></table></div>");
}

}  // namespace

std::string whatIfPage(const WhatIfComparison& c, const std::vector<WhatIfColumn>& columns,
                       const std::string& replayedFrom) {
    Page p;
    const std::string title = c.league.empty() ? "What if" : "What if: " + c.league;
    pageStart(p, escaped(title));
    p.line("<h1>" + escaped(title) + "</h1>");
    // The sentence is escaped whole, as the week and replayedFrom are both put into it.
    // replayedFrom must be a phrase that reads on after "replayed".
    p.line("<p>" +
           escaped("The season to " + c.lastWeek + " replayed " + replayedFrom + " with the same games.") +
           "</p>");
    for (const std::string& n : c.notes) p.line("<p>" + escaped(n) + "</p>");
    p.line("<h2>The rule sets</h2>");
    p.line("<ul>");
    for (const WhatIfColumn& col : columns) {
        std::string item = "<li><b>" + escaped(col.name) + "</b>: " + escaped(col.rules);
        // The inner list is opened only when there are findings, so no empty list is written.
        if (!col.findings.empty()) {
            item += "<ul>";
            for (const std::string& f : col.findings) item += "<li>" + escaped(f) + "</li>";
            item += "</ul>";
        }
        p.line(item + "</li>");
    }
    p.line("</ul>");

    p.line("<h2>" + escaped("Final standings after " + c.lastWeek) + "</h2>");
    Chart chart;
    chart.title = "Each team's place under each rule set";
    chart.firstAtTop = true;
    // The chart's weeks hold the column names here, so a team's line runs from rule set to rule
    // set and not through the season.
    for (const WhatIfColumn& col : columns) chart.weeks.push_back(col.name);
    for (const TeamStandings& t : c.standings) {
        ChartLine line{t.team, {}};
        for (const StandingPlace& s : t.columns) {
            // Place 0 means the team was not found in that column. It becomes a missing value,
            // since a point at 0 would rank above first place.
            line.values.push_back(s.place > 0 ? std::optional<double>(s.place) : std::nullopt);
        }
        chart.lines.push_back(std::move(line));
    }
    p.line(svgChart(chart));
    p.line("<div class=\"wide\"><table class=\"standings\">");
    std::string head = "<thead><tr>" + headOf("Team", false);
    for (const WhatIfColumn& col : columns) {
        // Three headings for each column, matching the place, won and pins cells written for it
        // below.
        head += headOf(escaped(col.name) + " place", true) + headOf("won", true) + headOf("pins", true);
    }
    p.line(head + "</tr></thead><tbody>");
    for (const TeamStandings& t : c.standings) {
        std::string row = "<tr>" + cellOf(escaped(t.team), false);
        for (const StandingPlace& s : t.columns) {
            row += cellOf(std::to_string(s.place), true) + cellOf(wholeText(s.won), true) +
                   cellOf(wholeText(s.pins), true);
        }
        p.line(row + "</tr>");
    }
    p.line("</tbody></table></div>");

    p.line("<h2>Prize places</h2>");
    p.line(
        "<p>The final standings' first three: the prize money program's figures are kept only while the "
        "program runs.</p>");
    figureTable(p, c.prizePlaces, columns, false, "prizes");
    p.line("<h2>" + escaped("Season's high games after " + c.lastWeek) + "</h2>");
    // compareColumns keeps only entries that differ, so an empty list gets a sentence instead of a
    // table with no rows.
    if (c.highGames.empty()) {
        p.line("<p>The same under every rule set.</p>");
    } else {
        figureTable(p, c.highGames, columns, false, "highs");
    }
    p.line("<h2>Week by week, where they differ</h2>");
    if (c.weeks.empty()) {
        p.line("<p>Nothing differs.</p>");
    } else {
        figureTable(p, c.weeks, columns, true, "changes");
    }
    pageEnd(p);
    return p.take();
}

}  // namespace veltro
