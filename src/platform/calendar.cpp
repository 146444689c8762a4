/*
 * Reads a typed date by trying a fixed list of strptime formats in order and taking the first that
 * uses up the whole text and names a real day. The thread's locale is switched to the C locale for
 * those tries and put back before returning. A form without a year is tried in three years around
 * the caller's today, which localToday can supply; isoDate writes a date out as sortable text.
 */
#include "platform/calendar.h"

#include <locale.h>
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace veltro {
namespace {

struct Form {
    const char* format;
    bool hasYear;
};
// Two-digit years before four: "%y" stops after two digits and then fails on the rest, while "%Y" would
// read "27" as the year 27.
constexpr std::array<Form, 16> forms = {{
    {"%Y-%m-%d", true},
    {"%b %d %y", true},
    {"%b %d %Y", true},
    {"%b %d, %y", true},
    {"%b %d, %Y", true},
    {"%d %b %y", true},
    {"%d %b %Y", true},
    {"%m/%d/%y", true},
    {"%m/%d/%Y", true},
    {"%m-%d-%y", true},
    {"%m-%d-%Y", true},
    {"%b %d", false},
    {"%d %b", false},
    {"%m/%d", false},
    {"%m-%d", false},
    {"%b-%d", false},
}};

// The English month names whatever the user's locale.
locale_t englishDates() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool onlyBlanks(const char* p) {
    while (*p == ' ') ++p;
    return *p == '\0';
}

}  // namespace

std::optional<std::chrono::year_month_day> readDate(std::string_view text,
                                                    std::chrono::year_month_day today) {
    using namespace std::chrono;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const std::string typed(text);
    const locale_t english = englishDates();
    if (english == static_cast<locale_t>(nullptr)) return std::nullopt;
    // Holds for this thread only, and strptime reads month names by it. Nothing between here and
    // the restoring call may return early, or the thread would keep the C locale.
    const locale_t before = uselocale(english);
    std::optional<year_month_day> found;
    for (const Form& form : forms) {
        tm fields{};
        const char* end = strptime(typed.c_str(), form.format, &fields);
        if (end == nullptr || !onlyBlanks(end)) continue;
        const month m{static_cast<unsigned>(fields.tm_mon + 1)};
        const day d{static_cast<unsigned>(fields.tm_mday)};
        if (form.hasYear) {
            const year_month_day date{year{fields.tm_year + 1900}, m, d};
            if (date.ok()) found = date;
        } else {
            // The nearest of last year's, this year's and next year's date.
            for (int offset : {0, -1, 1}) {
                // For Dec 29 with today Jan 2 2027, this year's date is 361 days off and last
                // year's 4, so 2026 wins. Feb 29 is skipped in years without one, which may leave
                // nothing found.
                const year_month_day date{today.year() + years{offset}, m, d};
                if (!date.ok()) continue;
                const auto distance = [&](const year_month_day& x) {
                    return std::abs((sys_days(x) - sys_days(today)).count());
                };
                if (!found || distance(date) < distance(*found)) found = date;
            }
        }
        if (found) break;
    }
    uselocale(before);
    return found;
}

std::chrono::year_month_day localToday() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

std::string isoDate(std::chrono::year_month_day date) {
    char text[16];
    // Zero padding makes text order match date order for years 0 to 9999.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace veltro
