/*
 * Lays out lane pairings as page text, as one section for a single week and as a whole page for
 * the season. In both, a week's lanes are a flat list of team indexes taken two at a time, so
 * entries 0 and 1 meet on lanes 1-2. Team names pass through one helper that turns them into page
 * text or into "bye". The season page ends with two tables of how evenly the schedule treats the
 * teams, built from a balance worked out from the same schedule.
 */
#include "exchange/lane_pairings.h"

#include <cstddef>
#include <vector>

#include "books/schedule_balance.h"
#include "exchange/data_export.h"

namespace veltro {
namespace {

// A team without a name or bowlers, as the printed schedule calls it.
std::string teamText(const League& lg, int t) {
    // The range is tested before the index is used, so a lane entry that stands for no team never
    // reaches teamName.
    if (t < 0 || t > maxTeamIndex) return "bye";
    const std::string& name = lg.teamName[static_cast<std::size_t>(t)];
    // Both conditions are needed: a bye team that was given a name is shown under that name, and
    // only a blank one becomes "bye".
    if (isByeTeam(lg, t) && name.find_first_not_of(' ') == std::string::npos) return "bye";
    return html(name);
}

std::string pairingsText(const League& lg, const std::vector<int16>& lanes) {
    std::string out;
    // Testing lane + 1 keeps both reads inside the list: an empty list gives no text and an odd
    // last entry is left out. Lane index 2 is printed as "3-4".
    for (std::size_t lane = 0; lane + 1 < lanes.size(); lane += 2) {
        if (!out.empty()) out += "<br>";
        out += std::to_string(lane + 1) + "-" + std::to_string(lane + 2) + " " + teamText(lg, lanes[lane]) +
               " v " + teamText(lg, lanes[lane + 1]);
    }
    return out;
}

// Each team's visits to each pair of lanes and meetings with each opponent, as the sheet prints them.
void balanceSection(Page& p, const League& lg, const ScheduleBalance& b) {
    p.line("<h3>Lanes and opponents</h3>");
    p.line("<div class=\"wide\"><table class=\"balance\">");
    std::string head = headOf("Team", false);
    // Pair 0 is headed "1-2" and pair 3 "7-8". The rows below take their cells from onPair, so its
    // length has to match b.pairs for the columns to line up.
    for (int pair = 0; pair < b.pairs; ++pair)
        head += headOf(std::to_string(2 * pair + 1) + "-" + std::to_string(2 * pair + 2), true);
    head += headOf("bye", true) + headOf("spread", true);
    p.line("<thead><tr>" + head + "</tr></thead>");
    p.line("<tbody>");
    for (const TeamBalance& t : b.rows) {
        std::string row = cellOf(std::to_string(t.team + 1) + " " + teamText(lg, t.team), false);
        for (int v : t.onPair) row += cellOf(std::to_string(v), true);
        row += cellOf(std::to_string(t.byes), true) + cellOf(std::to_string(t.pairSpread), true);
        p.line("<tr>" + row + "</tr>");
    }
    p.line("</tbody></table></div>");
    p.line("<div class=\"wide\"><table class=\"balance\">");
    head = headOf("Team", false);
    // Columns follow the order of b.rows, as the rows do. That makes column o and row o the same
    // team, and the "-" on the diagonal below depends on it.
    for (const TeamBalance& t : b.rows) head += headOf(std::to_string(t.team + 1), true);
    head += headOf("spread", true);
    p.line("<thead><tr>" + head + "</tr></thead>");
    p.line("<tbody>");
    for (std::size_t r = 0; r < b.rows.size(); ++r) {
        const TeamBalance& t = b.rows[r];
        std::string row = cellOf(std::to_string(t.team + 1) + " " + teamText(lg, t.team), false);
        for (std::size_t o = 0; o < t.met.size(); ++o)
            row += cellOf(o == r ? "-" : std::to_string(t.met[o]), true);
        row += cellOf(std::to_string(t.metSpread), true);
        p.line("<tr>" + row + "</tr>");
    }
    p.line("</tbody></table></div>");
    const std::vector<std::string> lines = balanceLines(lg, b);
    // The closing sentences of the printed table, after its last blank line.
    std::size_t at = lines.size();
    while (at > 0 && !lines[at - 1].empty()) --at;
    // The loop above stops just after the last empty line, or at 0 when there is none. The
    // sentences from there on are joined with single blanks and turned into page text once, as a
    // whole.
    std::string said;
    for (; at < lines.size(); ++at) said += (said.empty() ? "" : " ") + lines[at];
    p.line("<p>" + html(said) + "</p>");
}

// Stands in the pairings column for a week whose lanes are empty.
constexpr std::string_view positionNote = "position round: paired by the standings, 1st v 2nd, 3rd v 4th";

}  // namespace

void nextWeekSection(Page& p, const League& lg, const ScheduledWeek& next) {
    p.line("<section id=\"next\">");
    p.line("<h2>Next week</h2>");
    p.line("<p class=\"date\">Week " + std::to_string(next.number) + ", " + isoDay(next.day) + "</p>");
    // The note comes in addition to the table, which lists whatever lanes the week holds; with
    // none it has only its headings.
    if (next.positionRound) {
        p.line("<p>A position round: paired by the standings as they stand after this week.</p>");
    }
    p.line("<div class=\"wide\"><table class=\"pairings\">");
    p.line("<thead><tr>" + headOf("Lanes", false) + headOf("Team", false) + headOf("", false) +
           headOf("Team", false) + "</tr></thead>");
    p.line("<tbody>");
    for (std::size_t lane = 0; lane + 1 < next.lanes.size(); lane += 2) {
        p.line("<tr>" + cellOf(std::to_string(lane + 1) + "-" + std::to_string(lane + 2), false) +
               cellOf(teamText(lg, next.lanes[lane]), false) + cellOf("v", false) +
               cellOf(teamText(lg, next.lanes[lane + 1]), false) + "</tr>");
    }
    p.line("</tbody></table></div>");
    p.line("</section>");
}

std::string schedulePage(const League& lg, const Schedule& schedule, std::string_view navigation) {
    Page p;
    // The title goes into the page unescaped, so the league's name is converted here while the
    // dash is already an entity.
    pageStart(p, "Lane schedule &ndash; " + html(lg.leagueName));
    pageHeader(p, lg);
    if (!navigation.empty()) p.line(navigation);
    p.line("<main>");
    p.line("<section id=\"schedule\">");
    p.line("<h2>Lane schedule</h2>");
    p.line("<div class=\"wide\"><table class=\"schedule\">");
    p.line("<thead><tr>" + headOf("Week", true) + headOf("Date", false) + headOf("Pairings", false) +
           "</tr></thead>");
    p.line("<tbody>");
    for (const ScheduledWeek& w : schedule.weeks) {
        std::string pairs = w.lanes.empty() ? std::string(positionNote) : pairingsText(lg, w.lanes);
        // The prefixes go on from the inside out, so a position round that opens the second half
        // reads "the second half begins", then "position round, by the standings:", then its
        // pairings. cellOf does not escape, which is what lets the line breaks through.
        if (w.positionRound && !w.lanes.empty()) pairs = "position round, by the standings:<br>" + pairs;
        if (w.secondHalfBegins) pairs = "the second half begins<br>" + pairs;
        p.line("<tr>" + cellOf(std::to_string(w.number), true) + cellOf(isoDay(w.day), false) +
               cellOf(pairs, false) + "</tr>");
    }
    p.line("</tbody></table></div>");
    if (!schedule.holidays.empty()) {
        p.line("<h3>Dates skipped</h3>");
        p.line("<ul>");
        for (int day : schedule.holidays) p.line("<li>" + isoDay(day) + "</li>");
        p.line("</ul>");
    }
    balanceSection(p, lg, scheduleBalance(lg, schedule));
    p.line("</section>");
    p.line("</main>");
    pageEnd(p);
    return p.take();
}

}  // namespace veltro
