#include "publish/season_site.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "books/bowler_highs.h"
#include "books/derived_figures.h"
#include "books/halves.h"
#include "books/season_week.h"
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
#include "record/schedule_store.h"

namespace veltro {
namespace {

// An entry in the weeks vector has league and figures set. week and entry are filled together, and
// stay unset when the season record has no games matching the file's bytes. The unique_ptr makes
// the struct move-only, so it is moved into the vector rather than copied.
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
    // "WEEK 3.LGD" has the stem "WEEK 3" and becomes "WEEK_3.html".
    std::string stem = std::filesystem::path(file).stem().string();
    for (char& c : stem) {
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    return stem + ".html";
}

// The date as UTF-8, or the file's stem when the week has none: "SEP25.LGD" gives "SEP25". The
// text is not escaped, so callers pass it through escaped() for HTML, while a chart's weeks take
// it as it is.
std::string weekLabel(const SiteWeek& w) {
    return w.league->dateBowled.empty() ? std::filesystem::path(w.file).stem().string()
                                        : cp437ToUtf8(w.league->dateBowled);
}

// A bowler's or a substitute's place in the books: a team and its slot, or a sub number.
struct Place {
    int team = -1;  // -1 for a substitute
    int slot = 0;
    int sub = 0;
    bool operator<(const Place& o) const {
        return std::tie(team, slot, sub) < std::tie(o.team, o.slot, o.sub);
    }
};

std::string nameOf(const League& lg, const Place& p) {
    return p.team >= 0 ? lg.bowlerName[p.team][p.slot] : lg.subName[p.sub];
}

ConstBowlerFigures figuresOf(const League& lg, const Place& p) {
    return p.team >= 0 ? ConstBowlerFigures(bowlerFigures(lg, p.team, p.slot)) : subFigures(lg, p.sub);
}

std::vector<Place> placesOf(const League& lg) {
    std::vector<Place> places;
    const int lastTeam = std::clamp<int>(lg.lastTeam, -1, maxTeamIndex);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= bowlers; ++b) {
            if (!lg.bowlerName[t][b].empty()) places.push_back({t, b, 0});
        }
    }
    for (int s = 1; s <= maxSubNumber && static_cast<single>(s) <= lg.subCount; ++s) {
        if (!lg.subName[s].empty()) places.push_back({-1, 0, s});
    }
    return places;
}

// One bowler (or sub) through the season: the place he held each week, and a page of his own. A
// newcomer in a leaver's place (a new name on figures begun again) is another person; a name put right
// on figures that go on is the same one, and so is a name that moved to another place (a sub swapped
// in).
struct Person {
    Place place;                           // the last place held
    std::string name;                      // as the last week held it (code page 437)
    std::vector<std::optional<Place>> at;  // a week of the site each
    std::string page;                      // "bowlers/anne-sophie-berube.html"
    bool current() const { return !at.empty() && at.back().has_value(); }
};

// A page's name from a bowler's: the letters and digits of the name, lower case and with the accents
// of code page 437's letters dropped, the rest as single hyphens.
std::string pageStem(const std::string& cp437) {
    static const std::string_view plain[] = {
        // 0x80 .. 0xA5: Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ á í ó ú ñ Ñ
        "c", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "a", "a", "e", "ae", "ae",
        "o", "o", "o", "u", "u", "y", "o", "u", "",  "",  "",  "",  "",  "a", "i", "o", "u", "n",  "n"};
    std::string stem;
    bool hyphen = false;
    for (const char c : cp437) {
        const auto u = static_cast<unsigned char>(c);
        std::string_view letters;
        char one = 0;
        if (u >= 'A' && u <= 'Z')
            one = static_cast<char>(u - 'A' + 'a');
        else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            one = c;
        else if (u >= 0x80 && u <= 0xA5)
            letters = plain[u - 0x80];
        else if (u == 0xE1)
            letters = "ss";  // ß
        if (one) letters = std::string_view(&one, 1);
        if (letters.empty()) {
            hyphen = !stem.empty();
            continue;
        }
        if (hyphen) stem += '-';
        hyphen = false;
        stem += letters;
    }
    return stem.empty() ? "bowler" : stem;
}

// Whether a place's figures of a week go on from the week before's: the same, or a week's games more
// (three at most) with their pins; a newcomer's, begun again, do not.
bool figuresGoOn(ConstBowlerFigures before, ConstBowlerFigures now) {
    const single games = now.gamesBowled() - before.gamesBowled();
    const single pins = now.grandTotal() - before.grandTotal();
    return games >= 0 && games <= 3 && pins >= 0 && pins <= 300 * games;
}

std::vector<Person> peopleOf(const std::vector<SiteWeek>& weeks) {
    std::vector<Person> people;
    std::map<Place, std::size_t> holding;  // who held each place the week before
    std::set<std::string> pages;
    for (std::size_t at = 0; at < weeks.size(); ++at) {
        const League& lg = *weeks[at].league;
        const std::vector<Place> places = placesOf(lg);
        std::map<Place, std::size_t> now;
        std::set<std::size_t> placed;
        const auto hold = [&](const Place& place, std::size_t who) {
            now[place] = who;
            placed.insert(who);
        };
        // The same name on the same place first, then a name come from another place, then a name put
        // right on figures that go on.
        for (const Place& place : places) {
            const auto before = holding.find(place);
            if (before != holding.end() && people[before->second].name == nameOf(lg, place))
                hold(place, before->second);
        }
        for (const Place& place : places) {
            if (now.contains(place)) continue;
            for (const auto& [other, who] : holding) {
                if (!placed.contains(who) && people[who].name == nameOf(lg, place)) {
                    hold(place, who);
                    break;
                }
            }
        }
        for (const Place& place : places) {
            if (now.contains(place)) continue;
            const auto before = holding.find(place);
            if (before == holding.end() || placed.contains(before->second)) continue;
            if (figuresGoOn(figuresOf(*weeks[at - 1].league, place), figuresOf(lg, place)))
                hold(place, before->second);
        }
        for (const Place& place : places) {
            if (!now.contains(place)) {
                Person p;
                p.at.assign(weeks.size(), std::nullopt);
                const std::string stem = pageStem(nameOf(lg, place));
                std::string page = stem;
                for (int n = 2; pages.contains(page); ++n) page = stem + "-" + std::to_string(n);
                pages.insert(page);
                p.page = "bowlers/" + page + ".html";
                people.push_back(std::move(p));
                hold(place, people.size() - 1);
            }
            Person& p = people[now[place]];
            p.name = nameOf(lg, place);
            p.place = place;
            p.at[at] = place;
        }
        holding = std::move(now);
    }
    return people;
}

// The person's highs over the weeks he held his place whose games are kept.
BowlerHighs highsOf(const std::vector<SiteWeek>& weeks, const Person& person) {
    BowlerHighs highs;
    for (std::size_t at = 0; at < weeks.size(); ++at) {
        const SiteWeek& w = weeks[at];
        if (!person.at[at] || !w.week || nameOf(*w.week, *person.at[at]) != nameOf(*w.league, *person.at[at]))
            continue;
        addWeek(highs, figuresOf(*w.week, *person.at[at]));
    }
    return highs;
}

// Both arguments go into the markup unchanged, so the text must already be escaped.
std::string link(const std::string& href, const std::string& text) {
    return "<a href=\"" + href + "\">" + text + "</a>";
}

// Under each page's header: the season's index, and the weeks before and after.
std::string navigation(const std::vector<SiteWeek>& weeks, std::size_t at, const std::string& up) {
    std::string nav = "<nav>" + link(up + "index.html", "Season");
    // With three weeks, position 0 gets only the following week, 1 gets both neighbours and 2 only
    // the previous one. A bowler's page passes weeks.size(), here 3, which fails both tests and
    // leaves the Season link alone.
    if (at > 0 && at < weeks.size())
        nav += link(up + weeks[at - 1].page, "&larr; " + escaped(weekLabel(weeks[at - 1])));
    if (at + 1 < weeks.size())
        nav += link(up + weeks[at + 1].page, escaped(weekLabel(weeks[at + 1])) + " &rarr;");
    return nav + "</nav>";
}

std::string teamNameOf(const League& lg, int t) {
    return t >= 0 ? lg.teamName[t] : std::string("Subs");
}

std::string highText(const BowlerHighs& h, single value) {
    return h.any ? wholeText(value) : std::string();
}

std::string bowlerPage(const std::vector<SiteWeek>& weeks, const Person& person) {
    std::size_t last = 0;
    for (std::size_t at = 0; at < weeks.size(); ++at) {
        if (person.at[at]) last = at;
    }
    const League& lastHeld = *weeks[last].league;
    const std::string& name = person.name;
    const bool handicap = isHandicapLeague(lastHeld);
    Page p;
    pageStart(p, html(name) + " &ndash; " + html(lastHeld.leagueName));
    p.line("<header>");
    p.line("<h1>" + html(name) + "</h1>");
    p.line("<p class=\"date\">" + html(teamNameOf(lastHeld, person.place.team)) + " &middot; " +
           html(lastHeld.leagueName) + "</p>");
    if (!person.current())
        p.line("<p class=\"officers\">Bowled with the league until " + escaped(weekLabel(weeks[last])) +
               "</p>");
    p.line("</header>");
    p.line(navigation(weeks, weeks.size(), "../"));
    p.line("<main>");

    const BowlerHighs highs = highsOf(weeks, person);
    p.line("<section id=\"highs\">");
    p.line("<h2>Highs</h2>");
    if (!highs.any) {
        p.line("<p class=\"absent\">No games kept yet.</p>");
    } else {
        p.line("<div class=\"wide\"><table class=\"highs\">");
        p.line("<thead><tr>" + headOf("", false) + headOf("Scratch", true) +
               (handicap ? headOf("Handicap", true) : std::string()) + "</tr></thead>");
        p.line("<tbody>");
        p.line("<tr>" + cellOf("High game", false) + cellOf(wholeText(highs.scratchGame), true) +
               (handicap ? cellOf(wholeText(highs.handicapGame), true) : std::string()) + "</tr>");
        p.line("<tr>" + cellOf("High series", false) + cellOf(wholeText(highs.scratchSeries), true) +
               (handicap ? cellOf(wholeText(highs.handicapSeries), true) : std::string()) + "</tr>");
        p.line("</tbody></table></div>");
    }
    p.line("</section>");

    Chart chart;
    chart.title = cp437ToUtf8(name) +
                  (handicap ? ": average and handicap over the season" : ": average over the season");
    ChartLine average{"Average", {}};
    ChartLine hdcp{"Handicap", {}};
    std::string rows;
    for (std::size_t at = 0; at < weeks.size(); ++at) {
        const SiteWeek& w = weeks[at];
        chart.weeks.push_back(weekLabel(w));
        if (!person.at[at]) {
            average.values.emplace_back();
            hdcp.values.emplace_back();
            continue;
        }
        const Place& place = *person.at[at];
        const ConstBowlerFigures season = figuresOf(*w.league, place);
        const bool bowled = season.gamesBowled() > 0;
        average.values.push_back(bowled ? std::optional<double>(season.average()) : std::nullopt);
        hdcp.values.push_back(bowled ? std::optional<double>(season.handicap()) : std::nullopt);
        std::string row = "<tr><td class=\"when\">" + link("../" + w.page, escaped(weekLabel(w))) + "</td>";
        if (w.week && nameOf(*w.week, place) == nameOf(*w.league, place) &&
            weekPins(figuresOf(*w.week, place)) > 0) {
            const ConstBowlerFigures week = figuresOf(*w.week, place);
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
    p.line(stackStart(handicap ? 7 : 6) + "<table class=\"season\">");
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

// Every bowler and sub of the latest week, best average first, with the standing sheet's figures and
// each one's own highs.
std::string averagesPage(const std::vector<SiteWeek>& weeks, const std::vector<Person>& people) {
    const League& lg = *weeks.back().league;
    const StandingFigures& f = weeks.back().figures;
    const bool handicap = f.handicapLeague;
    struct Row {
        const Person* person;
        PlayerFigures figures;
        BowlerHighs highs;
    };
    std::vector<Row> rows;
    for (const Person& person : people) {
        if (!person.current()) continue;
        const Place& at = person.place;
        const PlayerFigures* figures = nullptr;
        if (at.team >= 0 && static_cast<std::size_t>(at.team) < f.teams.size() &&
            static_cast<std::size_t>(at.slot - 1) < f.teams[at.team].bowlers.size()) {
            figures = &f.teams[at.team].bowlers[at.slot - 1];
        } else if (at.team < 0 && static_cast<std::size_t>(at.sub - 1) < f.subs.size()) {
            figures = &f.subs[at.sub - 1];
        }
        if (figures) rows.push_back({&person, *figures, highsOf(weeks, person)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.figures.average != b.figures.average) return a.figures.average > b.figures.average;
        return a.figures.totalPins > b.figures.totalPins;
    });
    Page p;
    pageStart(p, "Bowlers by average &ndash; " + html(lg.leagueName));
    pageHeader(p, lg);
    p.line(navigation(weeks, weeks.size(), ""));
    p.line("<main>");
    p.line("<section id=\"averages\">");
    p.line("<h2>Bowlers by average</h2>");
    const bool allKept = std::all_of(weeks.begin(), weeks.end(), [](const SiteWeek& w) { return w.week; });
    if (!allKept) p.line("<p class=\"absent\">The highs are of the weeks whose games are kept.</p>");
    p.line("<div class=\"wide\"><table class=\"averages\">");
    // The average next to the name, so that a phone shows both before the table is scrolled.
    std::string head = "<thead><tr>" + headOf("Bowler", false) + headOf("Ave", true) + headOf("Games", true) +
                       headOf("Pins", true);
    if (handicap) head += headOf("Hdcp", true);
    head += headOf("Game", true);
    if (handicap) head += headOf("Game&nbsp;+H", true);
    head += headOf("Series", true);
    if (handicap) head += headOf("Series&nbsp;+H", true);
    p.line(head + headOf("Team", false) + "</tr></thead>");
    p.line("<tbody>");
    for (const Row& r : rows) {
        std::string row = "<tr>" + cellOf(link(r.person->page, html(r.figures.name)), false) +
                          cellOf(wholeText(r.figures.average), true) +
                          cellOf(wholeText(r.figures.games), true) +
                          cellOf(wholeText(r.figures.totalPins), true);
        if (handicap) row += cellOf(wholeText(r.figures.handicap), true);
        row += cellOf(highText(r.highs, r.highs.scratchGame), true);
        if (handicap) row += cellOf(highText(r.highs, r.highs.handicapGame), true);
        row += cellOf(highText(r.highs, r.highs.scratchSeries), true);
        if (handicap) row += cellOf(highText(r.highs, r.highs.handicapSeries), true);
        p.line(row + cellOf(html(teamNameOf(lg, r.person->place.team)), false) + "</tr>");
    }
    p.line("</tbody></table></div>");
    p.line(std::string("<p>Game and Series: the bowler&#39;s own highest") +
           (handicap ? "; +H: with the handicap bowled with" : "") + ".</p>");
    p.line("</section>");
    p.line("</main>");
    pageEnd(p);
    return p.take();
}

std::string indexPage(const std::vector<SiteWeek>& weeks, const std::vector<Person>& people, bool scheduled,
                      const std::vector<TeamStanding>* firstHalf) {
    const SiteWeek& latest = weeks.back();
    const League& lg = *latest.league;
    Page p;
    pageStart(p, html(lg.leagueName));
    pageHeader(p, lg);
    p.line("<main>");
    standingsSection(p, latest.figures);
    if (firstHalf) firstHalfSection(p, *firstHalf);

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
    p.line("<p>" + link("averages.html", "Every bowler by average") + "</p>");
    // The bowlers of the latest week team by team, the subs last; then those who have left.
    std::vector<const Person*> listed;
    for (const Person& person : people) {
        if (person.current()) listed.push_back(&person);
    }
    std::stable_sort(listed.begin(), listed.end(), [](const Person* a, const Person* b) {
        const int ta = a->place.team < 0 ? maxTeamIndex + 1 : a->place.team;
        const int tb = b->place.team < 0 ? maxTeamIndex + 1 : b->place.team;
        return ta < tb;
    });
    int team = -2;
    for (const Person* person : listed) {
        if (person->place.team != team) {
            if (team != -2) p.line("</ul>");
            team = person->place.team;
            p.line("<h3>" + html(teamNameOf(lg, team)) + "</h3>");
            p.line("<ul>");
        }
        p.line("<li>" + link(person->page, html(person->name)) + "</li>");
    }
    if (team != -2) p.line("</ul>");
    bool former = false;
    for (const Person& person : people) {
        if (person.current()) continue;
        if (!former) p.line("<h3>Bowled with the league earlier</h3>\n<ul>");
        former = true;
        p.line("<li>" + link(person.page, html(person.name)) + "</li>");
    }
    if (former) p.line("</ul>");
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

    // A split season: the first half's final standings on the index and each week of the second half.
    std::optional<std::vector<TeamStanding>> firstHalf;
    try {
        firstHalf = readFirstHalf(folder);
    } catch (const DeviceFailure&) {
        // Shown without the first half, as the weeks without their games.
    }
    std::size_t secondHalf = weeks.size();
    if (firstHalf) {
        std::vector<std::vector<TeamStanding>> standings;
        for (const SiteWeek& w : weeks) standings.push_back(w.figures.standings);
        secondHalf = secondHalfBegins(standings, *firstHalf);
    }

    std::vector<std::pair<std::string, std::string>> pages;
    for (std::size_t at = 0; at < weeks.size(); ++at) {
        const SiteWeek& w = weeks[at];
        // The week's one value, the first half's standings in it on a week of the second half.
        const SeasonWeek value =
            seasonWeek(*w.league, w.week ? &*w.week : nullptr, w.week ? &w.entry : nullptr,
                       at >= secondHalf ? firstHalf : std::nullopt);
        std::optional<ScheduledWeek> next;
        if (schedule) next = nextScheduledWeek(*schedule, *w.league, daysBowled);
        const WeekShown shown{value.week ? &*value.week : nullptr, w.file, next ? &*next : nullptr,
                              value.firstHalf ? &*value.firstHalf : nullptr};
        pages.emplace_back(
            w.page, standingsHtml(*w.league, value.standing, unearnedTeamsOfWeek(folder, w.file), shown,
                                  navigation(weeks, at, "")));
    }
    const std::vector<Person> people = peopleOf(weeks);
    for (const Person& person : people) pages.emplace_back(person.page, bowlerPage(weeks, person));
    pages.emplace_back("averages.html", averagesPage(weeks, people));
    if (schedule) {
        // As --show-schedule has it: the position round about to be bowled paired by the latest standings;
        // one bowled already with the pairs it had, as its week's lanes were typed.
        Schedule shown = *schedule;
        // The weeks bowled with the pairs they were bowled on, as --show-schedule has them too.
        std::vector<std::vector<int16>> typed;
        for (const SiteWeek& w : weeks) typed.push_back(w.week ? lanesBowled(*w.week) : std::vector<int16>{});
        keepBowledLanes(shown.weeks, typed);
        const League& latest = *weeks.back().league;
        const std::optional<int> last = dayOfDate(latest.dateBowled);
        for (ScheduledWeek& w : shown.weeks) {
            if (last && w.day <= *last) {
                if (!w.positionRound || !w.lanes.empty()) continue;
                for (const SiteWeek& bowled : weeks) {
                    if (!bowled.week || bowled.place.dayBowled != w.day) continue;
                    const int lanes = std::clamp<int>(bowled.week->lastTeam, -1, maxTeamIndex) + 1;
                    w.lanes.assign(bowled.week->laneTeam.begin(), bowled.week->laneTeam.begin() + lanes);
                }
                continue;
            }
            if (w.positionRound) w.lanes = positionLanes(latest);
            break;
        }
        pages.emplace_back("schedule.html", schedulePage(latest, shown, navigation(weeks, weeks.size(), "")));
    }
    pages.emplace_back("index.html", indexPage(weeks, people, schedule.has_value(),
                                               secondHalf < weeks.size() ? &*firstHalf : nullptr));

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
