#pragma once
// The sample league's folder with a season record that holds a week typed through the program: its
// three old week files (the record begun from them at the first save), then a fourth week bowled
// and saved as SEP25.LGD.
#include <string>

#include "support/scenario.h"

namespace veltro::test {

// Names the test may give the first team, its first bowler and the league in SEP18.LGD (code page
// 437; empty: as the sample).
struct SampleNames {
    std::string firstTeam;
    std::string firstBowler;
    std::string league;
};

// Writes the sample league's files into the scenario's folder and types the fourth week: the teams on
// lanes 1 .. 8 in team order, each bowler's games from sampleWeekGame, then Save Data as SEP25; then
// the keys given (at the main menu) before the script ends.
void typeSampleWeek(Scenario& s, const SampleNames& names = {}, const std::string& then = "");

// The game typed for team t's bowler b (0 up), game g (0 up).
int sampleWeekGame(int t, int b, int g);

}  // namespace veltro::test
