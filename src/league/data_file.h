#pragma once
// The league data file: the persistent part of the League, one item a line, CR LF line ends, numbers in
// the plain number format, texts as the code page 437 bytes that were typed. The counts on line 2
// (lastTeam, bowlersPerTeam, subCount) decide how many lines follow:
//
//   line 1   flag pair, leagueName, leaguePresident, leagueSecretary, association, dateBowled (commas)
//   line 2   handicapPercent handicapBase lastTeam bowlersPerTeam subCount pointsPerGame+100
//            pointsForSeries+100 averagePeriodOn mixedLeague averagePeriodGames scratchLeague
//   72 lines highName[i], highScore[i] for i = 1 .. 36
//   6 lines  for each sub: subName, subSheet fields 5, 6, 8, 9 (sex), 10 (averageMode)
//   for each team 0 .. lastTeam: teamName, teamGrandTotal, teamGamesBowled, gamesWon, then for each
//            bowler 1 .. bowlersPerTeam 6 lines: bowlerName, sheet fields 5, 6, 8, 11 (averageMode), 12 (sex)
#include <functional>
#include <string>
#include <string_view>

#include "league/league.h"
#include "platform/device_failure.h"

namespace veltro {

// A file whose line 2 holds counts that do not fit the league's tables (lastTeam not an odd number from
// 1 to 35, bowlersPerTeam outside 1 to 5, subCount negative or above 54 once rounded) is refused with
// failure 9, "subscript out of range": what storing its lines would have been. Nothing of such a file
// is stored.
inline constexpr int badCountsFailure = failure::subscriptOutOfRange;
// A file that ends before all its lines have been read: failure 62 for each item that is missing.
inline constexpr int pastEndFailure = failure::pastEndOfFile;

// Why a file written from this league would be refused when loaded (its counts do not fit the tables),
// in plain words for the secretary; empty when it would load.
std::string unloadableBecause(const League& lg);

// The file's bytes for this league. The League is not changed (the points offset exists only in the
// file).
std::string leagueFileBytes(const League& lg);

// Runs one read step (one item of the file, or the count check) and says whether it was done (true)
// or is to be skipped (false). Steps report failures as DeviceFailure.
using ReadStep = std::function<bool(int where, const std::function<void()>& step)>;

// Reads a file's items over the league in place, each through `run`, so that a missing item can be
// skipped and the rest still read. Returns false when the counts were refused (nothing stored).
bool readLeagueBytes(League& lg, std::string_view bytes, const ReadStep& run);
// The same without recovery: the first failure propagates.
void readLeagueBytes(League& lg, std::string_view bytes);

}  // namespace veltro
