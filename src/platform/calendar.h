#pragma once
// Dates as the secretary types them ("Jan 5 2027", "1/5/27", "2027-01-05", "Sep 18") read into a
// calendar date, for naming printouts in the order they were bowled.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace veltro {

// The date the text names, or nothing when it names none. Month names are English, as the league's
// texts are; numeric dates are month first. A date without a year falls in the year that puts it
// nearest to `today` (a week bowled on Dec 29 and printed on Jan 2 belongs to the old year).
std::optional<std::chrono::year_month_day> readDate(std::string_view text, std::chrono::year_month_day today);

// Today by the local clock.
std::chrono::year_month_day localToday();

// "2027-01-05".
std::string isoDate(std::chrono::year_month_day date);

}  // namespace veltro
