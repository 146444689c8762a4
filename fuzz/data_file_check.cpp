/*
 * Feeds the bytes to the league reader, writes what was read back out and reads that again,
 * comparing the texts of the two leagues. Bytes that fail anywhere in the first read end the check
 * without a complaint, because only a cleanly read league has to survive the round trip.
 */
#include <functional>

#include "checks.h"
#include "league/data_file.h"

namespace veltro::fuzz {
namespace {

struct Skipping {
    int failures = 0;
    bool operator()(int, const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const DeviceFailure&) {
            ++failures;
            return false;
        }
    }
};

bool sameTexts(const League& a, const League& b) {
    return a.leagueName == b.leagueName && a.leaguePresident == b.leaguePresident &&
           a.leagueSecretary == b.leagueSecretary && a.association == b.association &&
           a.dateBowled == b.dateBowled && a.pageEject == b.pageEject &&
           a.teamHandicapSupplied == b.teamHandicapSupplied && a.teamName == b.teamName &&
           a.bowlerName == b.bowlerName && a.subName == b.subName && a.highName == b.highName;
}

}  // namespace

std::string checkDataFileInput(std::string_view bytes) {
    League first;
    Skipping firstRun;
    // Passed by reference so that the count lands in firstRun even where the callable is copied on
    // the way down.
    const bool loaded = readLeagueBytes(first, bytes, std::ref(firstRun));
    if (!loaded || firstRun.failures != 0) return {};

    League second;
    Skipping secondRun;
    if (!readLeagueBytes(second, leagueFileBytes(first), std::ref(secondRun)) || secondRun.failures != 0) {
        return "a league read without failure was written as a file that does not read again";
    }
    if (!sameTexts(first, second)) return "the league's texts changed on the way through its file";
    return {};
}

}  // namespace veltro::fuzz
