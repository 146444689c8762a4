/*
 * Imports the bytes as a roster under fixed rules, then writes the resulting league and reads it
 * back, comparing counts and names. A refused roster is accepted as long as it comes with a
 * message.
 */
#include "checks.h"
#include "exchange/roster_import.h"
#include "league/data_file.h"

namespace veltro::fuzz {

std::string checkRosterInput(std::string_view bytes) {
    RosterImport rules;
    rules.handicapPercent = "80";
    rules.handicapBase = "200";
    rules.mixed = true;
    rules.averagePeriodGames = "9";
    const RosterLeague built = leagueFromRoster(bytes, "fuzz.csv", rules);
    if (!built.league) return built.problem.empty() ? "refused without a message" : "";
    const League& lg = *built.league;
    League back;
    try {
        // No skipping step is passed here, so a failure surfaces as DeviceFailure and is reported
        // with its own text.
        readLeagueBytes(back, leagueFileBytes(lg));
    } catch (const DeviceFailure& f) {
        return std::string("the imported league's file does not read back: ") + f.what();
    }
    if (back.lastTeam != lg.lastTeam || back.bowlersPerTeam != lg.bowlersPerTeam ||
        back.subCount != lg.subCount) {
        return "the counts changed on the way through the file";
    }
    if (back.teamName != lg.teamName || back.bowlerName != lg.bowlerName || back.subName != lg.subName) {
        return "a name changed on the way through the file";
    }
    return {};
}

}  // namespace veltro::fuzz
