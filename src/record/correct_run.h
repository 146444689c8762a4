#pragma once
// `veltro5 --correct WEEK-FILE NAME GAME=PINS... [--yes] [LEAGUE-FOLDER]`: one person's games of a
// saved week typed again, the list of what that changes week by week, and, once confirmed, every
// changed week file written with the season record.
#include <filesystem>
#include <functional>
#include <string>

#include "context/options.h"
#include "exchange/screenless_run.h"

namespace veltro {

// The one outcome of a run without a screen; exit status 0 written, 1 declined, nothing changed or
// refused, 2 usage or name not found.
using CorrectionRunOutcome = RunOutcome;

// `ask` puts the question and reads the answer (true for yes); nullptr when there is no terminal to
// ask on, in which case only --yes writes. `said` receives the list before the question is put.
CorrectionRunOutcome correctWeekRun(const WeekCorrectionRequest& request, const std::filesystem::path& folder,
                                    const std::function<bool(const std::string& listed)>& ask);

// The operands of --correct (WEEK-FILE NAME GAME=PINS... [--yes] [LEAGUE-FOLDER]) read into the
// options; what is wrong with them, or "".
std::string readCorrectionOperands(Options& options, const std::vector<std::string>& operands);

}  // namespace veltro
