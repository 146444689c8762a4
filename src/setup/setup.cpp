/*
 * Runs the set-up screens in order, passing the mid-season answers from one to the next; a
 * RestartSetup thrown by a step unwinds to the loop, which begins again with a fresh SetupState.
 */
#include "setup/setup.h"

#include "context/jumps.h"
#include "setup/midseason_totals.h"
#include "setup/names_entry.h"
#include "setup/rules_form.h"

namespace veltro {
namespace {

void runSetUp(App& app) {
    app.run.rulesMode = RulesMode::newLeague;
    SetupState st;
    editLeagueRules(app);
    askMidSeason(app, st);
    enterTeamNames(app, st);
    enterBowlerNames(app, st);
    if (startsMidSeason(st)) enterSubList(app);
    askPageEject(app);
}

}  // namespace

void setUpLeague(App& app) {
    for (;;) {
        try {
            runSetUp(app);
            return;
        } catch (const RestartSetup&) {
        }
    }
}

}  // namespace veltro
