#include "exchange/data_export.h"

#include <algorithm>
#include <filesystem>

#include "books/average_period.h"
#include "books/standings.h"
#include "exchange/csv_table.h"
#include "league/data_file.h"
#include "league/numbers.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/shown_text.h"

namespace veltro {
namespace {

// A whole figure as the sheet's pictures print it (rounded to a whole number), without the padding;
// where the sheet's narrower picture would overflow, the sheet prints the same digits behind a "%".
std::string wholeText(long double v) {
    std::string s = trimBlanks(formatPicture("#######", v));
    if (!s.empty() && s.front() == '%') s.erase(0, 1);
    return s;
}

// Won and lost as the sheet prints them: plain numbers, halves and all.
std::string plainText(single v) {
    return trimBlanks(plainNumber(v));
}

std::string sexText(const StandingFigures& f, single sex) {
    if (!f.mixedLeague) return {};
    if (sex == sexCode::male) return "M";
    if (sex == sexCode::female) return "F";
    return {};
}

std::string utf8(std::string_view cp437) {
    return cp437ToUtf8(cp437);
}

// ---- CSV ----------------------------------------------------------------------------------------------

class CsvWriter {
public:
    CsvWriter() { out_ = "\xEF\xBB\xBF"; }
    // Texts are quoted; numbers, and the empty cells, are not. A text that a spreadsheet would take
    // for a formula (a name typed as "=HYPERLINK(...)") keeps a leading apostrophe, which spreadsheets
    // read as "this is text", so opening the file never runs what a name holds.
    CsvWriter& text(std::string_view t) {
        if (!t.empty() && std::string_view("=+-@\t\r").find(t.front()) != std::string_view::npos)
            return cell(csvField("'" + std::string(t)));
        return cell(csvField(t));
    }
    CsvWriter& number(const std::string& n) { return cell(n); }
    CsvWriter& empty() { return cell({}); }
    void endRow() {
        out_ += "\r\n";
        first_ = true;
    }
    std::string take() { return std::move(out_); }

private:
    CsvWriter& cell(const std::string& c) {
        if (!first_) out_ += ',';
        out_ += c;
        first_ = false;
        return *this;
    }
    std::string out_;
    bool first_ = true;
};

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

// ---- HTML ---------------------------------------------------------------------------------------------

std::string escaped(std::string_view utf8Text) {
    std::string out;
    for (const char c : utf8Text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A stored name as page text.
std::string html(std::string_view cp437) {
    return escaped(utf8(cp437));
}

// Sized for a phone first: the widest table (the standings) fits a 390-pixel screen without scrolling
// sideways, and a wider screen centres the page.
constexpr std::string_view pageStyle =
    "*{box-sizing:border-box}"
    "body{margin:0 auto;max-width:44rem;padding:0.6rem;font:16px/1.35 system-ui,-apple-system,"
    "'Segoe UI',Roboto,sans-serif;color:#1a1a1a;background:#fff}"
    "h1{font-size:1.45rem;margin:0 0 0.2rem}"
    "h2{font-size:1.2rem;margin:1.4rem 0 0.4rem;border-bottom:2px solid #1d4e89;color:#1d4e89}"
    "h3{font-size:1rem;margin:1rem 0 0.2rem}"
    "p{margin:0.1rem 0}"
    ".officers{color:#555;font-size:0.9rem}"
    ".wide{overflow-x:auto}"
    "table{border-collapse:collapse;width:100%;font-size:0.94rem}"
    "th,td{padding:0.28rem 0.3rem;text-align:left;border-bottom:1px solid #ddd;vertical-align:top;"
    "overflow-wrap:anywhere}"
    "thead th{background:#eef3f9;font-weight:600}"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}"
    "tbody th{font-weight:600;background:#f6f6f6}";

class Page {
public:
    void add(std::string_view s) { out_ += s; }
    void line(std::string_view s) {
        out_ += s;
        out_ += '\n';
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

std::string cellOf(const std::string& text, bool number) {
    return std::string(number ? "<td class=\"n\">" : "<td>") + text + "</td>";
}

std::string headOf(std::string_view text, bool number) {
    return std::string(number ? "<th class=\"n\">" : "<th>") + std::string(text) + "</th>";
}

void pageHeader(Page& p, const League& lg) {
    p.line("<header>");
    p.line("<h1>" + html(lg.leagueName) + "</h1>");
    if (!lg.dateBowled.empty()) p.line("<p class=\"date\">Date bowled: " + html(lg.dateBowled) + "</p>");
    std::string officers;
    const auto addOfficer = [&officers](const char* title, const std::string& name) {
        if (name.empty()) return;
        if (!officers.empty()) officers += " &middot; ";
        officers += std::string(title) + html(name);
    };
    addOfficer("President: ", lg.leaguePresident);
    addOfficer("Secretary: ", lg.leagueSecretary);
    addOfficer("", lg.association);
    if (!officers.empty()) p.line("<p class=\"officers\">" + officers + "</p>");
    p.line("</header>");
}

void standingsSection(Page& p, const StandingFigures& f, const std::vector<std::string>& unearned = {}) {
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

const char* groupTitle(const StandingFigures& f, HighGroupKind kind) {
    switch (kind) {
        case HighGroupKind::teams:
            return "Teams";
        case HighGroupKind::bowlers:
            return f.mixedLeague ? "Men" : "Bowlers";
        case HighGroupKind::women:
            return "Women";
    }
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
    p.line("<div class=\"wide\"><table>");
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
    if (f.subs.empty()) return;
    p.line("<section id=\"subs\">");
    p.line("<h2>Subs</h2>");
    playerTable(p, f, f.subs, "Sub");
    p.line("</section>");
}

}  // namespace

std::unique_ptr<League> leagueForExport(std::string_view dataFileBytes) {
    auto league = std::make_unique<League>();
    readLeagueBytes(*league, dataFileBytes);
    // As the load leaves it, with the questions it would ask left open.
    WeekEntry week;
    refreshForWeek(*league, week, {});
    orderStandings(*league);
    return league;
}

std::string standingsCsv(const League&, const StandingFigures& f) {
    CsvWriter w;
    for (const char* heading :
         {"section", "place", "team", "name", "won", "lost", "games", "pins", "average", "handicap", "sex"}) {
        w.text(heading);
    }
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
    return w.take();
}

std::string standingsHtml(const League& lg, const StandingFigures& f, const std::vector<int>& unearnedTeams) {
    std::vector<std::string> unearned;
    for (int t : unearnedTeams) {
        if (t >= 0 && t <= lg.lastTeam && t <= maxTeamIndex) unearned.push_back(lg.teamName[t]);
    }
    Page p;
    const std::string title =
        html(lg.leagueName) + (lg.dateBowled.empty() ? "" : " &ndash; " + html(lg.dateBowled));
    p.line("<!DOCTYPE html>");
    p.line("<html lang=\"en\">");
    p.line("<head>");
    p.line("<meta charset=\"utf-8\">");
    p.line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    p.line("<title>" + title + "</title>");
    p.add("<style>");
    p.add(pageStyle);
    p.line("</style>");
    p.line("</head>");
    p.line("<body>");
    pageHeader(p, lg);
    p.line("<main>");
    standingsSection(p, f, unearned);
    highGamesSection(p, f);
    bowlersSection(p, f);
    p.line("</main>");
    p.line("</body>");
    p.line("</html>");
    return p.take();
}

RunOutcome exportData(const DataExport& request, const std::vector<int>& unearnedTeams) {
    RunOutcome run;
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
    std::string text = request.format == "csv" ? standingsCsv(*league, figures)
                                               : standingsHtml(*league, figures, unearnedTeams);

    if (request.out.empty() || request.out == "-") {
        run.out = std::move(text);
        return run;
    }
    try {
        writeOutsideFile(request.out, text);
    } catch (const DeviceFailure& f) {
        return refuse(shownPath(request.out) + ": " + f.what() + "; nothing exported");
    }
    run.out = shownPath(request.out) + " written\n";
    return run;
}

}  // namespace veltro
