/*
 * Builds the START.LGD of a new league folder from the latest readable week of an old one.
 * beginNewSeason makes its checks first, and no league data goes into the new folder until they
 * have passed. Then nextSeasonLeague makes the new league in memory, its file is saved, and the
 * policies are stored last. Refusals and failed saves come back as a RunOutcome with a status and
 * a message.
 */
#include "calendar/new_season.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "books/policies.h"
#include "books/setup_rules.h"
#include "books/weekly_computation.h"
#include "calendar/folder_season.h"
#include "league/data_file.h"
#include "league/rules.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "record/policy_store.h"

namespace veltro {
namespace {

RunOutcome refused(const std::string& why) {
    return {refusedStatus, "", "veltro5: " + why + "\n"};
}

// A bowler begins the season with no games and last season's final average, kept as the book
// average while the league keeps one.
void beginWithAverage(const League& lg, BowlerFigures person) {
    // The row arrives as a copy of last season's, so what outlives it is read before the rest is
    // cleared.
    const single average = person.average();
    const single sex = person.sex();
    const single mode = person.averageMode();
    for (single& game : person.games()) game = 0;
    // The handicap bowled with stays 0 until refreshBowler or refreshSub works it out from the
    // average.
    person.handicapUsed() = 0;
    person.series() = 0;
    person.gamesBowled() = 0;
    person.grandTotal() = 0;
    person.average() = average;
    // Uses lg's own base and percentage, so the rules must be in lg already. With a base of 200
    // and 80 %, an average of 150 gives 40.
    person.handicap() = handicapFromAverage(lg, average);
    person.sex() = sex;
    // The keep mode lasts until foldBowler or foldSubstitute finds averagePeriodGames games bowled
    // and turns it to calculate.
    person.averageMode() = keepsBookAverages(lg) ? static_cast<single>(averageModeCode::keep) : mode;
}

// The names the folder holds that a new season would write over: data files and a season record.
bool holdsSeason(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = upperCase(entry.path().filename().string());
        // The name is in upper case by now, so case does not matter. The prefix also catches the
        // files SQLite keeps beside a database, such as one ending in -wal.
        if (name.ends_with(".LGD") || name.starts_with("SEASON.SQLITE")) return true;
    }
    return false;
}

}  // namespace

// Starts from a fresh League and copies only what goes on, so a field not named here keeps its
// default instead of last season's figure.
League nextSeasonLeague(const League& last, bool keepSubs) {
    League lg;
    // The rules, as the rules form stored them.
    lg.leagueName = last.leagueName;
    lg.leaguePresident = last.leaguePresident;
    lg.leagueSecretary = last.leagueSecretary;
    lg.association = last.association;
    lg.handicapPercent = last.handicapPercent;
    lg.handicapBase = last.handicapBase;
    lg.lastTeam = last.lastTeam;
    lg.bowlersPerTeam = last.bowlersPerTeam;
    lg.pointsPerGame = last.pointsPerGame;
    lg.pointsForSeries = last.pointsForSeries;
    lg.averagePeriodOn = last.averagePeriodOn;
    lg.mixedLeague = last.mixedLeague;
    lg.averagePeriodGames = last.averagePeriodGames;
    lg.scratchLeague = last.scratchLeague;
    lg.teamHandicapSupplied = last.teamHandicapSupplied;
    lg.pageEject = last.pageEject;

    // The limits come from a data file, so they are clamped before they index the arrays. lastTeam
    // is an index, not a count: 9 means ten teams, hence the inclusive loop.
    const int lastTeam = std::clamp<int>(last.lastTeam, 0, maxTeamIndex - 1);
    const int bowlers = std::clamp<int>(last.bowlersPerTeam, 0, maxBowlersPerTeam);
    for (int t = 0; t <= lastTeam; ++t) {
        lg.teamName[t] = last.teamName[t];
        // Team t starts on lane index t, so closeWeek would pair teams 0 and 1, 2 and 3, and so
        // on.
        lg.laneTeam[t] = static_cast<int16>(t);
        for (int slot = 1; slot <= bowlers; ++slot) {
            lg.bowlerName[t][slot] = last.bowlerName[t][slot];
            // The whole row is copied, and what beginWithAverage does not reset goes on with it.
            lg.sheet[t][slot] = last.sheet[t][slot];
            beginWithAverage(lg, bowlerFigures(lg, t, slot));
            // beginWithAverage leaves this field alone, and foldBowler left last season's value in
            // it.
            bowlerFigures(lg, t, slot).handicapSeries() = 0;
        }
    }
    if (keepSubs) {
        const int subs = std::clamp<int>(static_cast<int>(last.subCount), 0, maxSubNumber);
        lg.subCount = static_cast<single>(subs);
        // The list is copied from entry 1; entry 0 stays as the fresh League has it.
        for (int s = 1; s <= subs; ++s) {
            lg.subName[s] = last.subName[s];
            lg.subSheet[s] = last.subSheet[s];
            beginWithAverage(lg, subFigures(lg, s));
        }
    }
    return lg;
}

RunOutcome beginNewSeason(const NewSeason& request) {
    const std::filesystem::path from = request.fromFolder;
    const std::filesystem::path to = request.newFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(from, ec))
        return {badUsageStatus, "", "veltro5: " + from.string() + " is not a folder\n"};
    FolderStore fromStore(from);
    const FolderSeason season = readFolderSeason(fromStore);
    if (season.latestFile.empty())
        return refused(from.string() + " holds no league to begin the next season from");

    if (std::filesystem::exists(to, ec) && !std::filesystem::is_directory(to, ec)) {
        return {badUsageStatus, "", "veltro5: " + to.string() + " is not a folder\n"};
    }
    std::filesystem::create_directories(to, ec);
    if (ec) return refused("cannot make the folder " + to.string() + ": " + ec.message());
    // Comes after the folder is made because equivalent needs existing paths. It compares the
    // folders themselves, so another spelling of the same path is caught too.
    if (std::filesystem::equivalent(from, to, ec)) return refused("the new season needs a folder of its own");
    // Held until the function returns, so the search for old data files and the writing both
    // happen under the lock.
    const FolderLock lock(to);
    if (lock.heldElsewhere()) return refused(to.string() + " is open in another VELTRO-5 window");
    if (!lock.problem().empty()) return refused(lock.problem());
    if (holdsSeason(to)) {
        return refused(to.string() +
                       " already holds a league's data files: the new season needs a folder without any");
    }

    // The league's absentee, vacancy and bye policies are the league's, not the season's: they go on.
    LeaguePolicies policies;
    // Read before anything is saved: a failure here leaves no START.LGD behind, which would make
    // holdsSeason refuse the next try.
    try {
        policies = policiesInFolder(from);
    } catch (const DeviceFailure& f) {
        return refused(std::string("the league's policies could not be read: ") + f.what());
    }
    const League next = nextSeasonLeague(season.league, request.keepSubs);
    try {
        FolderStore(to).saveFile(startFileName, leagueFileBytes(next));
    } catch (const DeviceFailure& f) {
        return refused(std::string("START.LGD could not be written: ") + f.what());
    }
    std::string out = "The next season of " + cp437ToUtf8(next.leagueName) + " begins in " + to.string() +
                      " (START.LGD), from " + season.latestFile + ".\n";
    if (anyPolicySet(policies)) {
        try {
            storePoliciesInFolder(to, policies);
        } catch (const DeviceFailure& f) {
            // START.LGD is already in place, so the success text is returned along with the error.
            // Running again would be refused by holdsSeason, hence the advice to set the policies
            // separately.
            return {refusedStatus, out,
                    "veltro5: the league's policies could not be kept (set them again with --set-rules): " +
                        std::string(f.what()) + "\n"};
        }
        out += "The league's policies are kept:\n";
        for (const std::string& line : policyLines(policies)) out += "  " + line + "\n";
    }
    return {0, out, ""};
}

}  // namespace veltro
