/*
 * Turns a league's data file into a standings table, either as CSV or as an HTML page. exportData
 * reads the bytes, leagueForExport makes a refreshed and ordered League of them, and the standing
 * figures taken from that League feed whichever writer the format picks. The CSV side puts its
 * kinds of row under one shared heading row, so a row writer has to fill its columns in the same
 * order. The HTML side appends sections to one Page in reading order. The finished text goes back
 * in the outcome or into a file, and a device failure on the way becomes a refusal with a message.
 */
#include "exchange/data_export.h"

#include <algorithm>
#include <filesystem>

#include "books/average_period.h"
#include "books/standings.h"
#include "exchange/csv_table.h"
#include "exchange/html_page.h"
#include "exchange/lane_pairings.h"
#include "exchange/week_page.h"
#include "league/data_file.h"
#include "league/numbers.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/shown_text.h"

namespace veltro {
namespace {

// Won and lost as the sheet prints them: plain numbers, halves and all.
std::string plainText(single v) {
    // Trimmed so that no blank around the number gets into an unquoted CSV cell or a table cell.
    return trimBlanks(plainNumber(v));
}

// Empty text means there is nothing to show: the league is not mixed, or the code is neither of
// the two. writePlayer turns that into an unquoted empty cell.
std::string sexText(const StandingFigures& f, single sex) {
    if (!f.mixedLeague) return {};
    if (sex == sexCode::male) return "M";
    if (sex == sexCode::female) return "F";
    return {};
}

// For the CSV only, whose byte-order mark promises UTF-8; names on the page go through html()
// instead.
std::string utf8(std::string_view cp437) {
    return cp437ToUtf8(cp437);
}

// ---- CSV ----------------------------------------------------------------------------------------------

class CsvWriter {
public:
    // The byte-order mark is what lets a spreadsheet read accented names as UTF-8. The other
    // constructor delegates here, so the mark comes first in either case.
    CsvWriter() { out_ = "\xEF\xBB\xBF"; }
    // Every row gets this many cells at least: the week's three games widen the table.
    explicit CsvWriter(int cells) : CsvWriter() { cells_ = cells; }
    // Texts are quoted; numbers, and the empty cells, are not. A text that a spreadsheet would take
    // for a formula (a name typed as "=HYPERLINK(...)") keeps a leading apostrophe, which spreadsheets
    // read as "this is text", so opening the file never runs what a name holds.
    CsvWriter& text(std::string_view t) {
        // Only the first character decides: a team named "+Four" is written as "'+Four", while
        // "Four+" stays as it is. The test for empty text must come first, because front() needs a
        // character. Numbers do not pass through here, so a minus sign in front of one gets no
        // apostrophe.
        if (!t.empty() && std::string_view("=+-@\t\r").find(t.front()) != std::string_view::npos)
            return cell(csvField("'" + std::string(t)));
        return cell(csvField(t));
    }
    // Written exactly as given, with no quoting, so the caller must pass text free of commas,
    // quotes and line ends. An empty string gives an empty cell, which is how a missing average is
    // written.
    CsvWriter& number(const std::string& n) { return cell(n); }
    CsvWriter& empty() { return cell({}); }
    // Pads a short row with empty cells up to the minimum; a longer row is not cut. With a minimum
    // of 14, a standings row of 11 cells gets 3 more, and with 0 nothing is added.
    void endRow() {
        while (count_ < cells_) empty();
        out_ += "\r\n";
        first_ = true;
        count_ = 0;
    }
    std::string take() { return std::move(out_); }

private:
    // The comma goes in front of a cell, except the first of its row, so a row never ends in a
    // stray one. A flag is needed because out_ already holds the byte-order mark and earlier rows
    // when a new row starts.
    CsvWriter& cell(const std::string& c) {
        if (!first_) out_ += ',';
        out_ += c;
        first_ = false;
        ++count_;
        return *this;
    }
    std::string out_;
    bool first_ = true;
    int cells_ = 0;
    int count_ = 0;
};

// Fills the 11 shared columns in heading order: place, won and lost stay empty for a player, and
// team is empty for a sub. Both branches of each choice write exactly one cell; leaving one out
// would shift the rest of the row under the wrong headings.
void writePlayer(CsvWriter& w, const StandingFigures& f, const char* section, const std::string& team,
                 const PlayerFigures& p) {
    w.text(section).empty();
    if (team.empty()) {
        w.empty();
    } else {
        w.text(utf8(team));
    }
    w.text(utf8(p.name)).empty().empty();
    w.number(wholeText(p.games)).number(wholeText(p.totalPins)).number(wholeText(p.average));
    if (f.handicapLeague) {
        w.number(wholeText(p.handicap));
    } else {
        w.empty();
    }
    const std::string sex = sexText(f, p.sex);
    if (sex.empty()) {
        w.empty();
    } else {
        w.text(sex);
    }
    w.endRow();
}

// A bowler's week as the recap has it: the handicap bowled with, the series as pins, the three games
// in the columns after sex, and the season's games and average after the week.
void writeWeekGames(CsvWriter& w, const WeekFigures& week, const std::string& team, const WeekBowler& b) {
    // A row given a policy's score is named for it: those pins count for the team only.
    w.text(b.mark == RowMark::absent ? "absentee" : b.mark == RowMark::vacant ? "vacancy" : "game").empty();
    if (team.empty()) {
        w.empty();
    } else {
        w.text(utf8(team));
    }
    w.text(utf8(b.name)).empty().empty();
    w.number(wholeText(b.gamesBowled)).number(wholeText(b.series)).number(wholeText(b.average));
    if (week.handicapLeague) {
        w.number(wholeText(b.handicap));
    } else {
        w.empty();
    }
    // The sex column is kept as an empty cell, the 11th, so that the games start in the 12th,
    // under game1.
    w.empty();
    for (const single g : b.games) w.number(wholeText(g));
    w.endRow();
}

// ---- HTML ----------------------------------------------------------------------------------------------

const char* groupTitle(const StandingFigures& f, HighGroupKind kind) {
    switch (kind) {
        case HighGroupKind::teams:
            return "Teams";
        case HighGroupKind::bowlers:
            return f.mixedLeague ? "Men" : "Bowlers";
        case HighGroupKind::women:
            return "Women";
    }
    // Reached only by a value that is none of the cases above.
    return "";
}

const char* listTitle(HighListKind kind) {
    switch (kind) {
        case HighListKind::scratchGame:
            return "High scratch game";
        case HighListKind::handicapGame:
            return "High handicap game";
        case HighListKind::scratchSeries:
            return "High scratch series";
        case HighListKind::handicapSeries:
            return "High handicap series";
    }
    return "";
}

void highGamesSection(Page& p, const StandingFigures& f) {
    p.line("<section id=\"high-games\">");
    p.line("<h2>High games of the season</h2>");
    for (const HighGroup& group : f.highGames) {
        p.line(std::string("<h3>") + groupTitle(f, group.kind) + "</h3>");
        p.line("<div class=\"wide\"><table>");
        p.line("<thead><tr>" + headOf("#", true) + headOf("Name", false) + headOf("Score", true) +
               "</tr></thead>");
        for (const HighList& list : group.lists) {
            p.line("<tbody>");
            p.line(std::string("<tr><th colspan=\"3\" scope=\"rowgroup\">") + listTitle(list.kind) +
                   "</th></tr>");
            // A place nobody holds yet (no name, no score) is left out.
            int place = 1;
            for (const HighEntry& e : list.places) {
                // The place is counted before an empty entry is skipped, so the numbers keep their
                // meaning: with place 2 empty, the list shows 1 and then 3. An entry with a name
                // but no score, or a score but no name, is still shown.
                const int shown = place++;
                if (e.name.empty() && e.score == 0) continue;
                p.line("<tr>" + cellOf(std::to_string(shown), true) + cellOf(html(e.name), false) +
                       cellOf(wholeText(e.score), true) + "</tr>");
            }
            p.line("</tbody>");
        }
        p.line("</table></div>");
    }
    p.line("</section>");
}

void playerTable(Page& p, const StandingFigures& f, const std::vector<PlayerFigures>& players,
                 std::string_view nameHeading) {
    // The number passed is the count of figure columns after the name: handicap, pins, games and
    // average make 4, and without handicap 3. It must change together with the head and the rows
    // below, which test the same flag.
    p.line(stackStart(f.handicapLeague ? 4 : 3) + "<table>");
    std::string head = "<thead><tr>" + headOf(nameHeading, false);
    if (f.handicapLeague) head += headOf("Hdcp", true);
    head += headOf("Pins", true) + headOf("Games", true) + headOf("Ave", true) + "</tr></thead>";
    p.line(head);
    p.line("<tbody>");
    for (const PlayerFigures& pl : players) {
        std::string row = "<tr>" + cellOf(html(pl.name), false);
        if (f.handicapLeague) row += cellOf(wholeText(pl.handicap), true);
        row += cellOf(wholeText(pl.totalPins), true) + cellOf(wholeText(pl.games), true) +
               cellOf(wholeText(pl.average), true) + "</tr>";
        p.line(row);
    }
    p.line("</tbody></table></div>");
}

void bowlersSection(Page& p, const StandingFigures& f) {
    p.line("<section id=\"bowlers\">");
    p.line("<h2>Bowlers</h2>");
    for (const TeamBowlers& team : f.teams) {
        p.line("<h3>" + html(team.team) + "</h3>");
        playerTable(p, f, team.bowlers, "Bowler");
    }
    p.line("</section>");
    // Without subs the section is left out altogether, heading included.
    if (f.subs.empty()) return;
    p.line("<section id=\"subs\">");
    p.line("<h2>Subs</h2>");
    playerTable(p, f, f.subs, "Sub");
    p.line("</section>");
}

}  // namespace

void pageHeader(Page& p, const League& lg) {
    p.line("<header>");
    p.line("<h1>" + html(lg.leagueName) + "</h1>");
    if (!lg.dateBowled.empty()) p.line("<p class=\"date\">Date bowled: " + html(lg.dateBowled) + "</p>");
    std::string officers;
    const auto addOfficer = [&officers](const char* title, const std::string& name) {
        if (name.empty()) return;
        // The separator goes in front of an officer only when another is already there, so a
        // league without a president starts its line with the secretary.
        if (!officers.empty()) officers += " &middot; ";
        officers += std::string(title) + html(name);
    };
    addOfficer("President: ", lg.leaguePresident);
    addOfficer("Secretary: ", lg.leagueSecretary);
    addOfficer("", lg.association);
    if (!officers.empty()) p.line("<p class=\"officers\">" + officers + "</p>");
    p.line("</header>");
}

// The teams in unearned are matched by name against the standings rows, so they must be the stored
// names, not yet escaped for HTML. The place is simply the row's position: teams with equal
// records still get consecutive numbers.
void standingsSection(Page& p, const StandingFigures& f, const std::vector<std::string>& unearned) {
    p.line("<section id=\"standings\">");
    p.line("<h2>Standings</h2>");
    p.line("<div class=\"wide\"><table>");
    p.line("<thead><tr>" + headOf("#", true) + headOf("Team", false) + headOf("Won", true) +
           headOf("Lost", true) + headOf("Total", true) + headOf("Ave", true) + "</tr></thead>");
    p.line("<tbody>");
    int place = 1;
    for (const TeamStanding& row : f.standings) {
        p.line("<tr>" + cellOf(std::to_string(place++), true) + cellOf(html(row.team), false) +
               cellOf(plainText(row.won) +
                          (std::find(unearned.begin(), unearned.end(), row.team) != unearned.end() ? "&nbsp;u"
                                                                                                   : ""),
                      true) +
               cellOf(plainText(row.lost), true) + cellOf(wholeText(row.totalPins), true) +
               cellOf(row.average ? wholeText(*row.average) : std::string(), true) + "</tr>");
    }
    p.line("</tbody></table></div>");
    if (!unearned.empty()) p.line("<p>u: points unearned against a bye</p>");
    p.line("</section>");
}

// The rows must arrive in finishing order, since the winner named below the table is just the
// first of them. The return on an empty list is also what makes front() valid there.
void firstHalfSection(Page& p, const std::vector<TeamStanding>& firstHalf) {
    if (firstHalf.empty()) return;
    p.line("<section id=\"first-half\">");
    p.line("<h2>First half</h2>");
    p.line("<div class=\"wide\"><table>");
    p.line("<thead><tr>" + headOf("#", true) + headOf("Team", false) + headOf("Won", true) +
           headOf("Lost", true) + headOf("Total", true) + headOf("Ave", true) + "</tr></thead>");
    p.line("<tbody>");
    int place = 1;
    for (const TeamStanding& row : firstHalf) {
        p.line("<tr>" + cellOf(std::to_string(place++), true) + cellOf(html(row.team), false) +
               cellOf(plainText(row.won), true) + cellOf(plainText(row.lost), true) +
               cellOf(wholeText(row.totalPins), true) +
               cellOf(row.average ? wholeText(*row.average) : std::string(), true) + "</tr>");
    }
    p.line("</tbody></table></div>");
    p.line("<p class=\"winner\">First Half Winner: " + html(firstHalf.front().team) + "</p>");
    p.line("</section>");
}

// The order of steps matters: the standings are ordered last, on the refreshed figures. The
// WeekEntry is a scratch one that is dropped on return.
std::unique_ptr<League> leagueForExport(std::string_view dataFileBytes) {
    auto league = std::make_unique<League>();
    readLeagueBytes(*league, dataFileBytes);
    // As the load leaves it, with the questions it would ask left open.
    WeekEntry week;
    refreshForWeek(*league, week, {});
    orderStandings(*league);
    return league;
}

std::string standingsCsv(const League&, const StandingFigures& f, const WeekFigures* week) {
    // 11 shared columns and 3 games make 14. Without a week no minimum is needed, as each kind of
    // row writes its 11 cells itself.
    CsvWriter w(week ? 14 : 0);
    for (const char* heading :
         {"section", "place", "team", "name", "won", "lost", "games", "pins", "average", "handicap", "sex"}) {
        w.text(heading);
    }
    if (week) w.text("game1").text("game2").text("game3");
    w.endRow();
    int place = 1;
    for (const TeamStanding& row : f.standings) {
        w.text("standings").number(std::to_string(place++)).text(utf8(row.team)).empty();
        w.number(plainText(row.won)).number(plainText(row.lost)).empty().number(wholeText(row.totalPins));
        w.number(row.average ? wholeText(*row.average) : std::string()).empty().empty();
        w.endRow();
    }
    for (const TeamBowlers& team : f.teams) {
        for (const PlayerFigures& p : team.bowlers) writePlayer(w, f, "bowler", team.team, p);
    }
    for (const PlayerFigures& p : f.subs) writePlayer(w, f, "sub", {}, p);
    if (week) {
        // These rows come in addition to the season rows above, so a bowler can appear twice; the
        // section column tells the two apart.
        for (const WeekTeam& team : week->teams) {
            for (const WeekBowler& b : team.bowlers) writeWeekGames(w, *week, team.name, b);
        }
        for (const WeekBowler& b : week->subs) writeWeekGames(w, *week, {}, b);
    }
    return w.take();
}

std::string standingsHtml(const League& lg, const StandingFigures& f, const std::vector<int>& unearnedTeams,
                          const WeekShown& week, std::string_view navigation) {
    std::vector<std::string> unearned;
    for (int t : unearnedTeams) {
        // A number outside the league's teams is passed over rather than used as an index into
        // teamName.
        if (t >= 0 && t <= lg.lastTeam && t <= maxTeamIndex) unearned.push_back(lg.teamName[t]);
    }
    Page p;
    const std::string title =
        html(lg.leagueName) + (lg.dateBowled.empty() ? "" : " &ndash; " + html(lg.dateBowled));
    pageStart(p, title);
    pageHeader(p, lg);
    // Goes into the page as it stands, so the caller must hand over finished markup.
    if (!navigation.empty()) p.line(navigation);
    p.line("<main>");
    standingsSection(p, f, unearned);
    if (week.firstHalf) firstHalfSection(p, *week.firstHalf);
    weekSection(p, week);
    if (week.next) nextWeekSection(p, lg, *week.next);
    highGamesSection(p, f);
    bowlersSection(p, f);
    p.line("</main>");
    pageEnd(p);
    return p.take();
}

RunOutcome exportData(const DataExport& request, const std::vector<int>& unearnedTeams,
                      const WeekFigures* week, const ScheduledWeek* next,
                      const std::vector<TeamStanding>* firstHalf) {
    RunOutcome run;
    // Fills in the message and the status and returns a copy of the outcome. run.out is still
    // empty at both places that refuse, so a refusal carries no exported text.
    const auto refuse = [&run](const std::string& what) {
        run.err += "veltro5: " + what + "\n";
        run.exitStatus = refusedStatus;
        return run;
    };
    const std::filesystem::path dataFile = request.dataFile;
    std::unique_ptr<League> league;
    try {
        const std::string bytes = FolderStore(dataFile.parent_path()).readFile(dataFile.filename().string());
        league = leagueForExport(bytes);
    } catch (const DeviceFailure& f) {
        return refuse(shownPath(request.dataFile) + ": " + f.what() + "; nothing exported");
    }
    const StandingFigures figures = standingFigures(*league);
    const WeekShown shown{week, std::filesystem::path(request.dataFile).filename().string(), next, firstHalf};
    // Any format other than "csv" gives the page. The unearned teams, the next week and the first
    // half reach the page only; the CSV takes nothing but the figures and the week.
    std::string text = request.format == "csv" ? standingsCsv(*league, figures, week)
                                               : standingsHtml(*league, figures, unearnedTeams, shown);

    // Here run.out carries the export itself; when a file is written it carries only the line that
    // says so.
    if (request.out.empty() || request.out == "-") {
        run.out = std::move(text);
        return run;
    }
    try {
        // The whole text is built before the output file is touched, so a data file that cannot be
        // read leaves an earlier export as it was.
        writeOutsideFile(request.out, text);
    } catch (const DeviceFailure& f) {
        return refuse(shownPath(request.out) + ": " + f.what() + "; nothing exported");
    }
    run.out = shownPath(request.out) + " written\n";
    return run;
}

}  // namespace veltro
