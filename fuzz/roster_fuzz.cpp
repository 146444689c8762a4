// Feeds arbitrary bytes to the roster import as the roster file. Whatever the bytes, the import either
// refuses them with a message or builds a league that its own data file carries whole: the file reads
// back without a failure and with the same names and counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/roster_import.h"
#include "league/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltro;
    RosterImport rules;
    rules.handicapPercent = "80";
    rules.handicapBase = "200";
    rules.mixed = true;
    rules.averagePeriodGames = "9";
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    const RosterLeague built = leagueFromRoster(csv, "fuzz.csv", rules);
    if (!built.league) {
        if (built.problem.empty()) std::abort();
        return 0;
    }
    const League& lg = *built.league;
    League back;
    readLeagueBytes(back, leagueFileBytes(lg));
    if (back.lastTeam != lg.lastTeam || back.bowlersPerTeam != lg.bowlersPerTeam ||
        back.subCount != lg.subCount || back.teamName != lg.teamName || back.bowlerName != lg.bowlerName ||
        back.subName != lg.subName) {
        std::abort();
    }
    return 0;
}
