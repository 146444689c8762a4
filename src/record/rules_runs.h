#pragma once
// The runs without a screen over a league's rules and policies: --set-rules stores the policies given,
// --show-rules prints what is in force, --check-rules holds the rules against the associations' limits.
// The rules and averages are those of the folder's week file furthest into the season.
#include <filesystem>
#include <optional>
#include <string>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "league/league.h"

namespace veltro {

// The one outcome of a run without a screen.
using RulesRun = RunOutcome;

// The league of the folder's week file furthest into the season, with the file's name; nothing when
// the folder has no week file the reader makes sense of.
struct FolderLeague {
    League league;
    std::string file;
};
std::optional<FolderLeague> latestLeague(const std::filesystem::path& folder);

RulesRun setRules(const std::filesystem::path& folder, const PolicyChanges& changes);
RulesRun showRules(const std::filesystem::path& folder);
RulesRun checkRules(const std::filesystem::path& folder);

}  // namespace veltro
