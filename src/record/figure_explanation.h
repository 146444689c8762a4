#pragma once
// `veltro5 --explain [WEEK-FILE] NAME [FIGURE]`: how a bowler's, a sub's or a team's figure in a week
// file came about, worked from the season record and the league's rules, in the secretary's words.
#include <filesystem>
#include <string>
#include <vector>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "league/policies.h"
#include "record/season_events.h"

namespace veltro {

// The figures that can be explained, as named on the command line.
inline constexpr const char* explainedFigures[] = {"average", "handicap",  "series",  "games-won",
                                                   "points",  "high-game", "standing"};

// The one outcome of a run without a screen; exit status 0 explained, 1 the record cannot say, 2 usage
// or name not found.
using ExplanationOutcome = RunOutcome;

// The lines explaining `figure` ("" for every figure that applies) of `name` as the season stood at
// the last save of `weekFile`; `events` are the season's events done, corrections taken in. A score
// filled in from an absentee or vacancy policy is told from `policies`.
ExplanationOutcome explainFigure(const std::vector<SeasonEvent>& events, const std::string& weekFile,
                                 const std::string& name, const std::string& figure,
                                 const LeaguePolicies& policies = {});

ExplanationOutcome explainFigureRun(const FigureExplanationRequest& request,
                                    const std::filesystem::path& folder);

std::string readExplanationOperands(Options& options, const std::vector<std::string>& operands);

}  // namespace veltro
