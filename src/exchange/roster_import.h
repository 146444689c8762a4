#pragma once
// A new league from a roster: the set-up's answers read from a CSV file and from the command line,
// held to the set-up's own rules, and written to START.LGD as the set-up screens write it.
//
// The roster's first row names its columns, in any order and case: team and bowler, and optionally
// sex, average, games, pins, won and email (a bowler's or a sub's address, for the mailing list). Each later
// row is one of
//   a team and a bowler: the team's next bowler (a team's first row puts it in the league, in order);
//   a team, no bowler:   the team itself: a team with no bowlers (a bye), or its season figures so
//                        far (games bowled, pins, games won) for a mid-season start;
//   a bowler, no team:   the next sub of a mid-season start's sub list;
// and a row with neither is skipped. Games and pins are a bowler's or a sub's season so far. Sex (M or
// F) is kept in a mixed league and average, a book average, in a league that keeps one until a
// bowler's games reach its period: the answers the program would otherwise ask for when the league is
// first loaded.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "league/league.h"

namespace veltro {

// A roster is read only while it stays within these; a league of 36 teams of five bowlers and its
// subs takes a few hundred lines.
inline constexpr std::size_t rosterMaxBytes = 1024 * 1024;
inline constexpr std::size_t rosterMaxLines = 10000;

struct RosterLeague {
    std::unique_ptr<League> league;  // null when the roster or the rules were refused
    std::string problem;             // "ROSTER:LINE: reason", or "--option: reason"
    bool badOption = false;          // the problem is in the command line's rules
    std::vector<std::string> notes;  // what was read and not kept, and why
    int teams = 0;
    int bowlers = 0;
    int subs = 0;
    std::vector<std::string> mailingList;  // the email column's addresses, each once, in order
};

// The mailing list the import writes beside START.LGD from the email column, one address a line.
inline constexpr const char* mailingListFile = "mailing-list.txt";

// The league the set-up builds for these answers. `rosterName` names the file in messages. The roster
// is UTF-8, or Windows-1252 (noted as such) when it is not.
RosterLeague leagueFromRoster(std::string_view csv, const std::string& rosterName, const RosterImport& rules);

// --import-roster: reads the roster and writes START.LGD into the league folder. An existing START.LGD
// is replaced only with `force`, and then kept in backups/ first; nothing is written when anything is
// refused.
RunOutcome importRoster(const RosterImport& request, const std::filesystem::path& leagueFolder);

}  // namespace veltro
