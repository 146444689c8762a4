#pragma once
// How far into its season a data file is, read from the file itself, so that the week furthest into
// the season is found whatever the files' modification times say after a copy, a restore or a re-save.
#include <optional>
#include <string_view>

namespace veltro {

struct SeasonPlace {
    bool readable = false;         // the data file reader made sense of the whole file
    double gamesBowled = 0;        // every regular bowler's and substitute's games together
    std::optional<int> dayBowled;  // dateBowled as a day number, when it reads as a whole date
};

// The place of the file with these bytes; a file the reader refuses, or whose games add up to no
// number, is not readable.
SeasonPlace seasonPlaceOf(std::string_view bytes);

// The day number (days since 1970-01-01) of a date typed as "Jan 5 2027", "Jan 5, 27", "5 Jan 2027",
// "Tue Jan 5 2027", "1/5/2027", "1-5-27" or "2027-01-05" (months by name in any case, numbers month
// first); nothing for a text that is not one of these or names no real day, such as "Jan 5" without a
// year, whose place in a season that runs over New Year cannot be told.
std::optional<int> dayOfDate(std::string_view text);
// A date typed with or without its year ("Jan 12", "1/12"): without one, the year that puts it on or
// before `notAfter` (a day number: the file's modification day) and nearest to it.
std::optional<int> dayOfDateNear(std::string_view text, int notAfter);

// The season order: files the reader cannot make sense of first, then by games bowled, then by the
// bowling date (a file without one before a file with one). Files that compare equal keep their order,
// so a stable sort over a list already in modification order leaves that as the last key.
bool earlierInSeason(const SeasonPlace& a, const SeasonPlace& b);

}  // namespace veltro
