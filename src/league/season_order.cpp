#include "league/season_order.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>

#include "league/data_file.h"
#include "league/league.h"
#include "league/numbers.h"

namespace veltro {
namespace {

// Each form with a two-digit year before its four-digit twin: strptime's %Y would take "27" as the
// year 27, while %y leaves the last two digits of "2027" unread and the form is refused.
constexpr const char* dateForms[] = {
    "%b %d %y",    "%b %d %Y", "%b %d, %y", "%b %d, %Y", "%d %b %y", "%d %b %Y", "%a %b %d %y",
    "%a %b %d %Y", "%m/%d/%y", "%m/%d/%Y",  "%m-%d-%y",  "%m-%d-%Y", "%Y-%m-%d",
};

bool onlyBlanksFrom(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

double gamesOf(const League& lg) {
    double games = 0;
    const int subs = std::clamp<int>(toInt16(lg.subCount), 0, maxSubNumber);
    for (int s = 1; s <= subs; ++s) games += subFigures(lg, s).gamesBowled();
    const int lastTeam = std::clamp<int>(lg.lastTeam, 0, maxTeamIndex - 1);
    const int bowlers = std::clamp<int>(lg.bowlersPerTeam, 0, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int b = 1; b <= bowlers; ++b) games += bowlerFigures(lg, t, b).gamesBowled();
    }
    return games;
}

}  // namespace

std::optional<int> dayOfDate(std::string_view text) {
    // Blanks typed around the date do not change it.
    const auto first = text.find_first_not_of(" \t");
    const std::string typed(first == std::string_view::npos ? std::string_view() : text.substr(first));
    for (const char* form : dateForms) {
        std::tm tm{};
        const char* end = ::strptime(typed.c_str(), form, &tm);
        if (end == nullptr || !onlyBlanksFrom(end)) continue;
        const std::chrono::year_month_day day{std::chrono::year{tm.tm_year + 1900},
                                              std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                              std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
        if (!day.ok()) return std::nullopt;  // Feb 30: the form was right, the day does not exist
        return static_cast<int>(std::chrono::sys_days{day}.time_since_epoch().count());
    }
    return std::nullopt;
}

std::optional<int> dayOfDateNear(std::string_view text, int notAfter) {
    if (const auto day = dayOfDate(text)) return day;
    static constexpr const char* yearless[] = {"%b %d", "%b %d,", "%d %b", "%a %b %d", "%m/%d", "%m-%d"};
    const auto first = text.find_first_not_of(" \t");
    const std::string typed(first == std::string_view::npos ? std::string_view() : text.substr(first));
    const std::chrono::year_month_day near{std::chrono::sys_days{std::chrono::days{notAfter}}};
    for (const char* form : yearless) {
        std::tm tm{};
        const char* end = ::strptime(typed.c_str(), form, &tm);
        if (end == nullptr || !onlyBlanksFrom(end)) continue;
        const auto month = std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)};
        const auto mday = std::chrono::day{static_cast<unsigned>(tm.tm_mday)};
        // This year's, or else last year's (Feb 29 goes back to the last leap year within four).
        for (int back = 0; back <= 4; ++back) {
            const std::chrono::year_month_day day{near.year() - std::chrono::years{back}, month, mday};
            if (!day.ok()) continue;
            const int n = static_cast<int>(std::chrono::sys_days{day}.time_since_epoch().count());
            if (n <= notAfter) return n;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

SeasonPlace seasonPlaceOf(std::string_view bytes) {
    SeasonPlace place;
    // The League is large; one per file keeps every file's figures its own.
    const auto lg = std::make_unique<League>();
    try {
        readLeagueBytes(*lg, bytes);
    } catch (const DeviceFailure&) {
        return place;
    }
    place.gamesBowled = gamesOf(*lg);
    // An infinity or a NaN would break the order for every other file.
    if (!std::isfinite(place.gamesBowled)) return SeasonPlace{};
    place.readable = true;
    place.dayBowled = dayOfDate(lg->dateBowled);
    return place;
}

bool earlierInSeason(const SeasonPlace& a, const SeasonPlace& b) {
    if (a.readable != b.readable) return !a.readable;
    if (!a.readable) return false;
    if (a.gamesBowled != b.gamesBowled) return a.gamesBowled < b.gamesBowled;
    if (a.dayBowled.has_value() != b.dayBowled.has_value()) return !a.dayBowled.has_value();
    return a.dayBowled.has_value() && *a.dayBowled < *b.dayBowled;
}

}  // namespace veltro
