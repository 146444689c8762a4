/*
 * Turns one week's figures into a section of an HTML page, line by line through Page. weekSection
 * drives it: without figures it writes one explanatory paragraph and closes the section; otherwise
 * the matches, the teams with their substitutes, the legend and the highs follow in that order.
 * The row helpers build strings from the figures, which are only read. Head, rows, stackStart
 * counts and colspans are set separately, so a column added in one place must be added in the
 * others.
 */
#include "exchange/week_page.h"

#include <algorithm>

#include "books/season_week.h"
#include "league/numbers.h"
#include "league/text.h"

namespace veltro {
namespace {

// Gives the name as stored, so the caller must escape it; a number that no team has gives an empty
// name.
std::string teamName(const WeekFigures& w, int team) {
    for (const WeekTeam& t : w.teams) {
        if (t.team == team) return t.name;
    }
    return {};
}

// The pointer leads into w.teams and holds only while that vector is unchanged; null means no team
// has the number.
const WeekTeam* teamOf(const WeekFigures& w, int team) {
    for (const WeekTeam& t : w.teams) {
        if (t.team == team) return &t;
    }
    return nullptr;
}

// A game's score with the side that took it in bold, so that the results read without a legend.
std::string scoreCell(long double score, bool won) {
    const std::string text = wholeText(score);
    return cellOf(won ? "<strong>" + text + "</strong>" : text, true);
}

// Writes one side of a pair: a match stored with lane 7 gives row 7 for the odd team and row 8 for
// the even one. A side whose team is not among the week's teams gets no row.
void matchRow(Page& p, const WeekFigures& w, const WeekMatch& m, bool odd) {
    const WeekTeam* team = teamOf(w, odd ? m.oddTeam : m.evenTeam);
    if (!team) return;
    // A tie equals neither side's value, so a tied game is bold in neither row.
    const Taken mine = odd ? Taken::oddLane : Taken::evenLane;
    std::string row =
        "<tr>" + cellOf(std::to_string(odd ? m.lane : m.lane + 1), true) + cellOf(html(team->name), false);
    for (int g = 0; g < 3; ++g) row += scoreCell(team->games[g], m.games[g] == mine);
    row += scoreCell(team->series, m.series == mine);
    row += cellOf(trimBlanks(plainNumber(odd ? m.oddWon : m.evenWon)), true);
    if (m.points) row += cellOf(trimBlanks(plainNumber(odd ? m.oddPoints : m.evenPoints)), true);
    p.line(row + "</tr>");
}

void matchesPart(Page& p, const WeekFigures& w) {
    if (w.matches.empty()) return;
    // One match with points is enough to give the whole table its Points heading.
    const bool points =
        std::any_of(w.matches.begin(), w.matches.end(), [](const WeekMatch& m) { return m.points; });
    p.line("<h3>Matches</h3>");
    // On a phone the lane and the team share a line, the games and the rest go on the next.
    p.line(stackStart(points ? 6 : 5) + "<table class=\"matches\">");
    std::string head = "<thead><tr>" + headOf("Lane", true) + headOf("Team", false) + headOf("G1", true) +
                       headOf("G2", true) + headOf("G3", true) + headOf("Series", true) + headOf("Won", true);
    if (points) head += headOf("Points", true);
    p.line(head + "</tr></thead>");
    for (const WeekMatch& m : w.matches) {
        p.line("<tbody>");
        matchRow(p, w, m, true);
        matchRow(p, w, m, false);
        // Reads like "Game 1: Pin Pals; game 2: tie; game 3: Pin Pals; series: Pin Pals". takenBy
        // has already escaped the names, so the text goes into the cell as it is.
        std::string said;
        for (int g = 0; g < 3; ++g) {
            said += (g ? "; game " : "Game ") + std::to_string(g + 1) + ": " + takenBy(w, m, m.games[g]);
        }
        said += "; series: " + takenBy(w, m, m.series);
        // The sentence spans the full width: lane, team, three games, series and won make 7, and
        // points the eighth.
        p.line("<tr class=\"said\"><td colspan=\"" + std::to_string(points ? 8 : 7) + "\">" + said +
               "</td></tr>");
        p.line("</tbody>");
    }
    p.line("</table></div>");
}

// Serves team bowlers and substitutes alike. The handicap cell depends on the same flag as its
// heading in bowlerHead, which keeps the figures under their headings.
std::string bowlerRow(const WeekFigures& w, const WeekBowler& b) {
    std::string row = "<tr>" + cellOf(html(b.name), false);
    if (w.handicapLeague) row += cellOf(wholeText(b.handicap), true);
    // A score given by a policy carries its mark, as on the recap; it counts for the team only.
    const std::string sign = b.mark == RowMark::absent ? "a" : b.mark == RowMark::vacant ? "v" : "";
    // An absent bowler's 150 shows as "150a"; the series takes the mark too, while total, games
    // and average stay bare.
    for (const single g : b.games) row += cellOf(wholeText(g) + sign, true);
    row += cellOf(wholeText(b.series) + sign, true) + cellOf(wholeText(b.grandTotal), true) +
           cellOf(wholeText(b.gamesBowled), true) + cellOf(wholeText(b.average), true);
    return row + "</tr>";
}

std::string bowlerHead(const WeekFigures& w, std::string_view nameHeading) {
    std::string head = "<thead><tr>" + headOf(nameHeading, false);
    if (w.handicapLeague) head += headOf("Hdcp", true);
    return head + headOf("G1", true) + headOf("G2", true) + headOf("G3", true) + headOf("Series", true) +
           headOf("Total", true) + headOf("Games", true) + headOf("Ave", true) + "</tr></thead>";
}

void teamsPart(Page& p, const WeekFigures& w) {
    for (const WeekTeam& t : w.teams) {
        p.line("<h3>" + html(t.name) + "</h3>");
        // The count leaves out the name column: seven figures, or eight with the handicap.
        p.line(stackStart(w.handicapLeague ? 8 : 7) + "<table class=\"recap\">");
        p.line(bowlerHead(w, "Bowler"));
        p.line("<tbody>");
        // The team's line of the recap: its games with the team handicap, above its bowlers.
        std::string row = "<tr class=\"team\">" + cellOf("Team", false);
        // A blank cell under Hdcp, without which the team's games would slide one column to the
        // left.
        if (w.handicapLeague) row += cellOf({}, true);
        for (const long double g : t.games) row += cellOf(wholeText(g), true);
        // The team's average may be missing, and then its cell is left blank.
        row += cellOf(wholeText(t.series), true) + cellOf(wholeText(t.grandTotal), true) +
               cellOf(wholeText(t.gamesBowled), true) + cellOf(t.average ? wholeText(*t.average) : "", true);
        p.line(row + "</tr>");
        for (const WeekBowler& b : t.bowlers) p.line(bowlerRow(w, b));
        p.line("</tbody></table></div>");
    }
    if (w.subs.empty()) return;
    p.line("<h3>Subs</h3>");
    p.line(stackStart(w.handicapLeague ? 8 : 7) + "<table class=\"recap\">");
    p.line(bowlerHead(w, "Sub"));
    p.line("<tbody>");
    for (const WeekBowler& b : w.subs) p.line(bowlerRow(w, b));
    p.line("</tbody></table></div>");
}

void highsPart(Page& p, const WeekFigures& w) {
    p.line("<h3>High bowlers</h3>");
    p.line("<div class=\"wide\"><table class=\"highs\">");
    p.line("<tbody>");
    for (const WeekHigh& h : w.highs) {
        p.line("<tr>" + cellOf(escaped(h.label), false) + cellOf(html(h.name), false) +
               cellOf(wholeText(h.value), true) + "</tr>");
    }
    p.line("</tbody></table></div>");
}

}  // namespace

// Whatever is neither a tie nor the odd lane counts as the even lane. The name comes back escaped,
// so escaping it again would spoil it.
std::string takenBy(const WeekFigures& w, const WeekMatch& m, Taken t) {
    if (t == Taken::tie) return "tie";
    return html(teamName(w, t == Taken::oddLane ? m.oddTeam : m.evenTeam));
}

void weekSection(Page& p, const WeekShown& week) {
    p.line("<section id=\"week\">");
    p.line("<h2>The week</h2>");
    if (!week.figures) {
        // With no file name to give, the sentence still reads whole, as "not kept for this file".
        const std::string file = week.file.empty() ? "this file" : html(week.file);
        p.line("<p class=\"absent\">The week's games are not kept for " + file +
               ": a week file holds the season's totals only, and the season record has no week of it.</p>");
        p.line("</section>");
        return;
    }
    const WeekFigures& w = *week.figures;
    matchesPart(p, w);
    teamsPart(p, w);
    if (const std::string legend = recapLegend(w); !legend.empty()) p.line("<p>" + escaped(legend) + "</p>");
    highsPart(p, w);
    p.line("</section>");
}

}  // namespace veltro
