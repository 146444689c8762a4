// Feeds arbitrary bytes to the data file reader, as a damaged or foreign file would reach it, with
// every failure skipped as the secretary's "1" at the error screen does. The reader must never store
// outside the league's tables (the sanitizers watch), and a league read without any failure must be
// written back as a file that reads again without failure and with the same texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "league/data_file.h"

namespace {

using namespace veltro;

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    League first;
    Skipping firstRun;
    const bool loaded = readLeagueBytes(first, bytes, std::ref(firstRun));
    if (!loaded || firstRun.failures != 0) return 0;

    League second;
    Skipping secondRun;
    if (!readLeagueBytes(second, leagueFileBytes(first), std::ref(secondRun)) || secondRun.failures != 0 ||
        !sameTexts(first, second)) {
        std::abort();
    }
    return 0;
}
