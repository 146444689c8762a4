#include "scoring/week_setup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "books/corrections.h"
#include "books/halves.h"
#include "books/policies.h"
#include "books/schedule.h"
#include "books/sheet_entry.h"
#include "books/weekly_computation.h"
#include "context/schedule_offers.h"
#include "league/numbers.h"
#include "scoring/average_period.h"
#include "scoring/score_sheet.h"
#include "scoring/standings.h"
#include "scoring/week_subs.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"
#include "screen/warning_screen.h"

namespace veltro {
namespace {

int lastTeamIndex(const League& lg) {
    return std::clamp<int>(lg.lastTeam, 0, maxTeamIndex - 1);
}

bool answeredYes(const Ui& ui) {
    return upperCase(ui.fieldText) == "Y";
}

// False when the secretary would rather not lose what is in hand. Right after Change Handicaps the
// rules were the only change, so nothing is asked.
bool passOpeningChecks(App& app) {
    if (app.run.rulesMode == RulesMode::changeHandicaps) {
        app.run.rulesMode = RulesMode::newLeague;
        return true;
    }
    if (app.run.saveState == SaveState::changed) {
        askContinue(app.ui, unsavedWarning);
        return answeredYes(app.ui);
    }
    if (app.run.recapPending) {
        askContinue(app.ui, recapWarning);
        return answeredYes(app.ui);
    }
    return true;
}

// What a scheduled league is offered for the week: the date, and the lanes once the date is known.
struct WeekOffer {
    std::optional<Schedule> schedule;
    std::optional<int> lastDay;  // the week before's date bowled
    std::string date;            // "" when nothing is offered

    const ScheduledWeek* weekOf(const std::string& dateBowled) const {
        if (!schedule) return nullptr;
        if (const auto day = dayOfTyped(dateBowled)) {
            if (const ScheduledWeek* w = weekOn(*schedule, *day)) return w;
        }
        return weekAfter(*schedule, lastDay);
    }
};

WeekOffer offerFor(App& app) {
    WeekOffer offer;
    offer.schedule = keptSchedule(app);
    if (!offer.schedule) return offer;
    if (app.run.saveState == SaveState::saved) app.run.lastWeekDate = app.league.dateBowled;
    // The week after the latest week saved in the season, whatever was loaded or changed since.
    runDevice(app, place::seasonRecord, [&] { offer.lastDay = journalOf(app).latestSavedDay(); });
    if (!offer.lastDay) offer.lastDay = dayOfTyped(app.run.lastWeekDate);
    if (offer.lastDay) {
        offer.date = isoDay(dayAfter(*offer.schedule, *offer.lastDay));
    } else if (const ScheduledWeek* first = weekAfter(*offer.schedule, std::nullopt)) {
        offer.date = isoDay(first->day);
    }
    return offer;
}

// The week that begins the second half keeps the first half's final standings and starts the team
// standings again; begun a second time (the first half's last week loaded again) it keeps them anew.
void beginSecondHalf(App& app) {
    if (!standingsBegun(app.league)) return;
    const std::vector<TeamStanding> firstHalf = currentStandings(app.league);
    runDevice(app, place::seasonRecord, [&] { journalOf(app).keepFirstHalf(firstHalf); });
    journalOf(app).secondHalfBegins(app);
    zeroStandings(app.league);
    journalOf(app).secondHalfBegun(app);
}

// False when the week was abandoned at the date; the week counts as begun either way.
bool askDateBowled(App& app, const WeekOffer& offer) {
    League& lg = app.league;
    Ui& ui = app.ui;
    for (;;) {
        lg.standingsSorted = 0;
        app.run.saveState = SaveState::changed;
        app.run.recapPending = true;
        cls(ui);
        if (app.run.savedThisRun) {
            journalOf(app).refreshBegins(app);
            refreshAtWeekStart(app);
            journalOf(app).refreshEnded(app);
        }

        ui.boxSpec = "209251155";
        clearAndDrawBox(ui);
        locate(ui, 10, 27);
        setAlertColours(ui);
        print(ui, "Date Bowled:");
        setNormalColours(ui);
        ui.fieldLength = 15;
        if (!offer.date.empty()) offerInField(ui, offer.date);
        editField(ui);
        lg.dateBowled = ui.fieldText;
        if (ui.keyCode == "E") return false;

        ui.hintText = "Is this correct (y/n)? ";
        showEscHint(ui);
        ui.fieldLength = 1;
        editField(ui);
        if (ui.keyCode == "E") {
            // Abandoned before any score: the next Input Scores need not warn about unsaved data.
            app.run.saveState = SaveState::abandoned;
            return false;
        }
        if (upperCase(ui.fieldText) != "N") return true;
    }
}

// The "*" just left of the team's number in the team list.
void markTeam(Ui& ui, int index) {
    const int column = (index + 1) % 2 == 0 ? 45 : 14;
    printAt(ui, (index + 6) / 2, column, "*");
}

// False when a team given twice was answered with Escape: the pairing starts again.
bool askLaneTeam(App& app, int lane, std::optional<int> offered) {
    League& lg = app.league;
    Ui& ui = app.ui;
    for (;;) {
        ui.boxSpec = "222242458";
        drawBoxHere(ui);
        setAlertColours(ui);
        printAt(ui, 23, 26, "What team bowled on lane " + formatPicture("##", lane + 1) + ":");
        setNormalColours(ui);
        ui.fieldLength = 2;
        if (offered) offerInField(ui, formatPicture("##", *offered + 1));
        editField(ui);
        const int16 index = toInt16(static_cast<long double>(valueOfText(ui.fieldText)) - 1);
        if (index > lg.lastTeam || index < 0) {
            beep(ui);
            continue;
        }
        lg.laneTeam[lane] = index;
        const auto earlier = lg.laneTeam.begin() + lane;
        if (std::find(lg.laneTeam.begin(), earlier, index) != earlier) {
            beep(ui);
            printAt(ui, 23, 26, "Already assigned ESC or Enter ");
            ui.fieldLength = 1;
            editField(ui);
            if (ui.keyCode == "E") return false;
            continue;
        }
        markTeam(ui, index);
        return true;
    }
}

bool confirmOpponents(App& app) {
    Ui& ui = app.ui;
    app.week.showOpponents = 1;
    showTeamList(app, "[ Opponents ]");
    for (;;) {
        ui.promptText = "Is this correct (y/n)? ";
        ui.promptUsesField = 0;
        askPrompt(ui);
        if (ui.fieldText == "N") return false;
        if (ui.fieldText == "Y") return true;
        beep(ui);
    }
}

// Going back never undoes a lane: each one is simply asked and overwritten again.
// A scheduled week offers its team on each lane; what is typed over an offer holds for this week only.
void pairLanes(App& app, const std::vector<int16>& offered) {
    const int lastTeam = lastTeamIndex(app.league);
    for (;;) {
        cls(app.ui);
        showTeamList(app, "[ Pair Teams ]");
        bool allAssigned = true;
        for (int lane = 0; lane <= lastTeam && allAssigned; ++lane) {
            app.week.currentLane = static_cast<int16>(lane);
            std::optional<int> team;
            if (static_cast<std::size_t>(lane) < offered.size() && offered[lane] <= lastTeam)
                team = offered[lane];
            allAssigned = askLaneTeam(app, lane, team);
        }
        if (allAssigned && confirmOpponents(app)) return;
    }
}

}  // namespace

void showTeamList(App& app, std::string_view title) {
    Ui& ui = app.ui;
    const League& lg = app.league;
    cls(ui);
    ui.boxSpec = "20205" + twoDigits(numberOfTeams(lg) / 2 + 3) + "75";
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, title, 2);

    const bool opponents = app.week.showOpponents == 1;
    const auto entry = [&](int t) { return formatPicture("##", t + 1) + " " + lg.teamName[t]; };
    const int lastTeam = lastTeamIndex(lg);
    for (int d = 0; d <= lastTeam; d += 2) {
        const int row = 3 + d / 2;
        const int left = opponents ? std::clamp<int>(lg.laneTeam[d], 0, maxTeamIndex) : d;
        const int right = opponents ? std::clamp<int>(lg.laneTeam[d + 1], 0, maxTeamIndex) : d + 1;
        printAt(ui, row, 15, entry(left));
        printAt(ui, row, 46, entry(right));
    }
    app.week.showOpponents = 0;
}

bool startTeamEntry(App& app, int lane) {
    app.week.currentLane = static_cast<int16>(lane);
    if (lane > app.league.lastTeam) {
        showStandBy(app.ui);
        journalOf(app).weekClosing(app);
        closeWeekWithPolicies(app.league, app.week, journalOf(app).policies());
        showSortingBox(app.ui);
        cls(app.ui);
        return false;
    }
    app.week.firstSlotToClear = 1;
    clearTeamGames(app);
    enterScoreSheet(app);
    cls(app.ui);
    journalOf(app).sheetConfirmed(app);
    processTeamWeek(app.league, app.week);
    return true;
}

void inputScores(App& app) {
    if (!passOpeningChecks(app)) return;
    const WeekOffer offer = offerFor(app);
    if (!askDateBowled(app, offer)) return;
    std::vector<int16> lanes;
    if (const ScheduledWeek* week = offer.weekOf(app.league.dateBowled)) {
        lanes = lanesOfWeek(app.league, *week);
        if (week->secondHalfBegins) beginSecondHalf(app);
    }
    pairLanes(app, lanes);
    cls(app.ui);
    // A load that stopped part-way reaches the main menu without the refresh that sets the working
    // count, so the start of the week sees to it.
    beginWeek(app.league, app.week);
    // One team after another; there is no way back to the pairing once the first sheet is begun.
    int lane = 0;
    while (startTeamEntry(app, lane)) lane = app.week.currentLane + 1;
}

}  // namespace veltro
