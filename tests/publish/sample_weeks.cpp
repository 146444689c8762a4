/*
 * Fills a scenario's folder with the example league's files, then plays one long key script that
 * enters a fourth week and saves it. Names the caller gives are patched into the last old week
 * before the program starts. The script must be used up to its last key and leave a SEP25.LGD with
 * something in it.
 */
#include "publish/sample_weeks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "league/data_file.h"
#include "support/file_bytes.h"

namespace veltro::test {

// The remainder keeps games within 120 to 229 for indices from 0 up: t 7, b 3, g 2 gives 120 + 410
// % 110 = 200.
int sampleWeekGame(int t, int b, int g) {
    return 120 + (37 * t + 23 * b + 41 * g) % 110;
}

void typeSampleWeek(Scenario& s, const SampleNames& names, const std::string& then) {
    const std::filesystem::path examples = VELTRO_EXAMPLES_DIR;
    for (const char* name : {"START.LGD", "SEP04.LGD", "SEP11.LGD", "SEP18.LGD"}) {
        std::string bytes = bytesOfFile(examples / name);
        // With no name given, the sample's bytes are written as read, without a decode and encode.
        if (std::string(name) == "SEP18.LGD" &&
            (!names.firstTeam.empty() || !names.firstBowler.empty() || !names.league.empty())) {
            League lg;
            readLeagueBytes(lg, bytes);
            if (!names.firstTeam.empty()) lg.teamName[0] = names.firstTeam;
            if (!names.firstBowler.empty()) lg.bowlerName[0][1] = names.firstBowler;
            if (!names.league.empty()) lg.leagueName = names.league;
            bytes = leagueFileBytes(lg);
        }
        s.writeFile(name, bytes);
    }
    std::string keys = "{Enter}{Enter}1{Enter}Sep 25 2026{Enter}y{Enter}";
    for (int t = 1; t <= 8; ++t) keys += std::to_string(t) + "{Enter}";
    keys += "Y";
    for (int t = 0; t < 8; ++t) {
        keys += "{Enter}";  // no subs
        for (int b = 0; b < 4; ++b) {
            for (int g = 0; g < 3; ++g) keys += std::to_string(sampleWeekGame(t, b, g)) + "{Enter}";
        }
        keys += "Y";
    }
    keys += "3{Enter}SEP{Enter}25{Enter}" + then;
    s.keys(keys).run();
    EXPECT_EQ(s.keysLeft(), 0) << s.dump();
    EXPECT_FALSE(s.fileBytes("SEP25.LGD").empty()) << s.dump();
}

}  // namespace veltro::test
