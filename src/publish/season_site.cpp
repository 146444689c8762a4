#include "publish/season_site.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "books/derived_figures.h"
#include "books/standing_figures.h"
#include "books/week_figures.h"
#include "exchange/data_export.h"
#include "exchange/html_page.h"
#include "exchange/lane_pairings.h"
#include "exchange/svg_chart.h"
#include "exchange/week_page.h"
#include "league/rules.h"
#include "league/season_order.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/page_folder.h"
#include "platform/shown_text.h"
#include "publish/next_week.h"
#include "publish/week_export.h"
#include "record/recorded_weeks.h"

namespace veltro {
namespace {

struct SiteWeek {
    std::string file;
    std::string page;  // "SEP25.html"
    SeasonPlace place;
    std::unique_ptr<League> league;  // as the export has it: loaded, refreshed, the standings in order
    StandingFigures figures;
    std::optional<League> week;  // the books as the week's computation left them, when kept
    WeekEntry entry;
};

// A page's name from a week file's: its stem, with anything but letters, digits, - and _ as _, so that
// a link never needs escaping.
std::string pageName(const std::string& file) {
    std::string stem = std::filesystem::path(file).stem().string();
    for (char& c : stem) {
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    return stem + ".html";
}

std::string weekLabel(const SiteWeek& w) {
    return w.league->dateBowled.empty() ? std::filesystem::path(w.file).stem().string()
                                        : cp437ToUtf8(w.league->dateBowled);
}

// A regular bowler (team and slot) or a substitute (sub number), the same person from week to week.
struct Person {
    int team = -1;  // -1 for a substitute
    int slot = 0;
    int sub = 0;
    std::string page() const {
        return team >= 0 ? "bowlers/t" + std::to_string(team + 1) + "b" + std::to_string(slot) + ".html"
                         : "bowlers/s" + std::to_string(sub) + ".html";
    }
    bool operator<(const Person& o) const {
        return std::tie(team, slot, sub) < std::tie(o.team, o.slot, o.sub);
    }
};

std::string nameOf(const League& lg, const Person& p) {
    return p.team >= 0 ? lg.bowlerName[p.team][p.slot] : lg.subName[p.sub];
}

ConstBowlerFigures figuresOf(const League& lg, const Person& p) {
    return p.team >= 0 ? ConstBowlerFigures(bowlerFigures(lg, p.team, p.slot)) : subFigures(lg, p.sub);
}

std::vector<Person> peopleOf(const League& lg) {
    std::vector<Person> people;
    const int lastTeam = std::clamp<int>(lg.lastTeam, -1, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= bowlers; ++b) {
            if (!lg.bowlerName[t][b].empty()) people.push_back({t, b, 0});
        }
    }
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        if (!lg.subName[s].empty()) people.push_back({-1, 0, s});
    }
    return people;
}

std::string link(const std::string& href, const std::string& text) {
    return "<a href=\"" + href + "\">" + text + "</a>";
}

// Under each page's header: the season's index, and the weeks before and after.
std::string navigation(const std::vector<SiteWeek>& weeks, std::size_t at, const std::string& up) {
    std::string nav = "<nav>" + link(up + "index.html", "Season");
    if (at > 0 && at < weeks.size())
        nav += link(up + weeks[at - 1].page, "&larr; " + escaped(weekLabel(weeks[at - 1])));
    if (at + 1 < weeks.size())
        nav += link(up + weeks[at + 1].page, escaped(weekLabel(weeks[at + 1])) + " &rarr;");
    return nav + "</nav>";
}

std::string teamNameOf(const League& lg, int t) {
    return t >= 0 ? lg.teamName[t] : std::string("Subs");
}

std::string bowlerPage(const std::vector<SiteWeek>& weeks, const Person& person) {
    const League& latest = *weeks.back().league;
    const std::string name = nameOf(latest, person);
    const bool handicap = isHandicapLeague(latest);
    Page p;
    pageStart(p, html(name) + " &ndash; " + html(latest.leagueName));
    p.line("<header>");
    p.line("<h1>" + html(name) + "</h1>");
    p.line("<p class=\"date\">" + html(teamNameOf(latest, person.team)) + " &middot; " +
           html(latest.leagueName) + "</p>");
    p.line("</header>");
    p.line(navigation(weeks, weeks.size(), "../"));
    p.line("<main>");

    Chart chart;
    chart.title = cp437ToUtf8(name) +
                  (handicap ? ": average and handicap over the season" : ": average over the season");
    ChartLine average{"Average", {}};
    ChartLine hdcp{"Handicap", {}};
    std::string rows;
    for (const SiteWeek& w : weeks) {
        chart.weeks.push_back(weekLabel(w));
        const ConstBowlerFigures season = figuresOf(*w.league, person);
        const bool there = nameOf(*w.league, person) == name;
        const bool bowled = season.gamesBowled() > 0;
        average.values.push_back(there && bowled ? std::optional<double>(season.average()) : std::nullopt);
        hdcp.values.push_back(there && bowled ? std::optional<double>(season.handicap()) : std::nullopt);
        if (!there) continue;
        std::string row = "<tr><td class=\"when\">" + link("../" + w.page, escaped(weekLabel(w))) + "</td>";
        if (w.week && nameOf(*w.week, person) == name && weekPins(figuresOf(*w.week, person)) > 0) {
            const ConstBowlerFigures week = figuresOf(*w.week, person);
            for (const single g : week.games()) row += cellOf(wholeText(g), true);
            row += cellOf(wholeText(weekPins(week)), true);
        } else {
            row += "<td colspan=\"4\" class=\"n\">" +
                   std::string(w.week ? "did not bowl" : "games not kept") + "</td>";
        }
        row += cellOf(wholeText(season.gamesBowled()), true) + cellOf(wholeText(season.average()), true);
        if (handicap) row += cellOf(wholeText(season.handicap()), true);
        rows += row + "</tr>\n";
    }
    chart.lines.push_back(std::move(average));
    if (handicap) chart.lines.push_back(std::move(hdcp));

    p.line("<section id=\"chart\">");
    p.line(std::string("<h2>") + (handicap ? "Average and handicap" : "Average") + "</h2>");
    p.line(svgChart(chart));
    p.line("</section>");
    p.line("<section id=\"season\">");
    p.line("<h2>Week by week</h2>");
    p.line("<div class=\"wide\"><table>");
    std::string head = "<thead><tr>" + headOf("Week", false) + headOf("G1", true) + headOf("G2", true) +
                       headOf("G3", true) + headOf("Series", true) + headOf("Games", true) +
                       headOf("Ave", true);
    if (handicap) head += headOf("Hdcp", true);
    p.line(head + "</tr></thead>");
    p.line("<tbody>");
    p.add(rows);
    p.line("</tbody></table></div>");
    p.line("</section>");
    p.line("</main>");
    pageEnd(p);
    return p.take();
}

std::string indexPage(const std::vector<SiteWeek>& weeks, const std::vector<Person>& people, bool scheduled) {
    const SiteWeek& latest = weeks.back();
    const League& lg = *latest.league;
    Page p;
    pageStart(p, html(lg.leagueName));
    pageHeader(p, lg);
    p.line("<main>");
    standingsSection(p, latest.figures);

    // Each team's place week by week, first place at the top.
    Chart chart;
    chart.title = "The standings over the season: each team's place";
    chart.firstAtTop = true;
    const int lastTeam = std::clamp<int>(lg.lastTeam, -1, maxTeamIndex);
    for (int t = 0; t <= lastTeam; ++t) chart.lines.push_back({cp437ToUtf8(lg.teamName[t]), {}});
    for (const SiteWeek& w : weeks) {
        chart.weeks.push_back(weekLabel(w));
        for (int t = 0; t <= lastTeam; ++t) {
            std::optional<double> place;
            for (std::size_t at = 0; at < w.figures.standings.size(); ++at) {
                if (w.figures.standings[at].team == w.league->teamName[t])
                    place = static_cast<double>(at + 1);
            }
            chart.lines[static_cast<std::size_t>(t)].values.push_back(place);
        }
    }
    p.line("<section id=\"course\">");
    p.line("<h2>The standings over the season</h2>");
    p.line(svgChart(chart));
    p.line("</section>");

    p.line("<section id=\"weeks\">");
    p.line("<h2>Weeks</h2>");
    p.line("<ul>");
    for (auto w = weeks.rbegin(); w != weeks.rend(); ++w) {
        p.line("<li>" + link(w->page, escaped(weekLabel(*w))) + (w->week ? "" : " (standings only)") +
               "</li>");
    }
    p.line("</ul>");
    if (scheduled) p.line("<p>" + link("schedule.html", "The lane schedule") + "</p>");
    p.line("</section>");

    p.line("<section id=\"people\">");
    p.line("<h2>Bowlers</h2>");
    int team = -2;
    for (const Person& person : people) {
        if (person.team != team) {
            if (team != -2) p.line("</ul>");
            team = person.team;
            p.line("<h3>" + html(teamNameOf(lg, team)) + "</h3>");
            p.line("<ul>");
        }
        p.line("<li>" + link(person.page(), html(nameOf(lg, person))) + "</li>");
    }
    if (team != -2) p.line("</ul>");
    p.line("</section>");
    p.line("</main>");
    pageEnd(p);
    return p.take();
}

}  // namespace

RunOutcome publishSite(const SitePublish& request, const std::filesystem::path& folder) {
    RunOutcome run;
    const auto refuse = [&run](const std::string& why) {
        run.err += "veltro5: " + why + "; nothing published\n";
        run.exitStatus = refusedStatus;
        return run;
    };
    FolderStore store(folder);
    std::vector<SiteWeek> weeks;
    const RecordedSeason season = recordedSeason(folder);
    try {
        for (const std::string& name : store.listDataFiles()) {
            const std::string bytes = store.readFile(name);
            SiteWeek w;
            w.place = seasonPlaceOf(bytes);
            // A file the reader refuses, or one before the first game (START.LGD), is no week.
            if (!w.place.readable || w.place.gamesBowled <= 0) continue;
            w.file = name;
            w.page = pageName(name);
            w.league = leagueForExport(bytes);
            w.figures = standingFigures(*w.league);
            // The record's week of the file as it stands: a file changed by hand is shown without it.
            if (const RecordedWeek* r = findWeek(season, name); r && r->week && r->bytes == bytes) {
                w.week = r->week;
                w.entry = r->entry;
            }
            weeks.push_back(std::move(w));
        }
    } catch (const DeviceFailure& f) {
        return refuse(f.what());
    }
    if (weeks.empty()) return refuse(folder.string() + " has no week bowled yet");
    std::stable_sort(weeks.begin(), weeks.end(),
                     [](const SiteWeek& a, const SiteWeek& b) { return earlierInSeason(a.place, b.place); });

    const std::optional<Schedule> schedule = scheduleOfFolder(folder);
    std::vector<int> daysBowled;
    for (const SiteWeek& w : weeks) {
        if (w.place.dayBowled) daysBowled.push_back(*w.place.dayBowled);
    }

    std::vector<std::pair<std::string, std::string>> pages;
    for (std::size_t at = 0; at < weeks.size(); ++at) {
        const SiteWeek& w = weeks[at];
        std::optional<WeekFigures> figures;
        if (w.week) figures = weekFigures(*w.week, w.entry);
        std::optional<ScheduledWeek> next;
        if (schedule) next = nextScheduledWeek(*schedule, *w.league, daysBowled);
        const WeekShown shown{figures ? &*figures : nullptr, w.file, next ? &*next : nullptr};
        pages.emplace_back(w.page, standingsHtml(*w.league, w.figures, unearnedTeamsOfWeek(folder, w.file),
                                                 shown, navigation(weeks, at, "")));
    }
    const std::vector<Person> people = peopleOf(*weeks.back().league);
    for (const Person& person : people) pages.emplace_back(person.page(), bowlerPage(weeks, person));
    if (schedule) {
        // As --show-schedule has it: the position round about to be bowled paired by the latest standings.
        Schedule shown = *schedule;
        const League& latest = *weeks.back().league;
        const std::optional<int> last = dayOfDate(latest.dateBowled);
        for (ScheduledWeek& w : shown.weeks) {
            if (last && w.day <= *last) continue;
            if (w.positionRound) w.lanes = positionLanes(latest);
            break;
        }
        pages.emplace_back("schedule.html", schedulePage(latest, shown, navigation(weeks, weeks.size(), "")));
    }
    pages.emplace_back("index.html", indexPage(weeks, people, schedule.has_value()));

    PageFolder site(request.dir);
    {
        std::vector<std::string> names;
        for (const auto& page : pages) names.push_back(page.first);
        if (const std::string why = site.claim(names); !why.empty()) return refuse(why);
    }
    int unchanged = 0;
    std::string writing;
    try {
        for (const auto& [name, bytes] : pages) {
            writing = name;
            if (site.write(name, bytes)) {
                run.out += name + " written\n";
            } else {
                ++unchanged;
            }
        }
    } catch (const DeviceFailure& f) {
        run.err += "veltro5: " + shownPath((site.root() / writing).string()) + ": " + f.what() +
                   "; the site is not complete\n";
        run.exitStatus = refusedStatus;
        return run;
    }
    run.out += std::to_string(pages.size()) + " pages in " + request.dir + ", " + std::to_string(unchanged) +
               " of them unchanged\n";
    if (!season.problem.empty())
        run.err += "veltro5: " + season.problem + "; the weeks' games are left out\n";
    return run;
}

}  // namespace veltro
