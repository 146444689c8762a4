/*
 * Turns a seed into a league and a season of typed weeks, plays that season in a folder, and
 * compares two such folders. randomSeason draws the plan; plainSeason and keyedSeason draw one and
 * then take out what their way of testing cannot use. typeSeason plays a plan through the
 * program's own functions, typeSeasonThroughTheKeys as keystrokes on the screen. The plan holds
 * the right games beside the mistyped values, so one plan gives both the season typed right and
 * the corrected one that seasonDifferences sets against it.
 */
#include "support/random_season.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "books/corrections.h"
#include "books/halves.h"
#include "books/policies.h"
#include "books/schedule.h"
#include "books/sheet_entry.h"
#include "books/weekly_computation.h"
#include "context/options.h"
#include "correcting/correct_week.h"
#include "files/league_files.h"
#include "files/save_data.h"
#include "league/data_file.h"
#include "league/rules.h"
#include "platform/calendar.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "platform/virtual_terminal.h"
#include "printing/printer.h"
#include "publish/folder_week.h"
#include "record/correct_run.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/recorded_weeks.h"
#include "record/season_correction.h"
#include "record/season_recorder.h"
#include "reports/print_frame.h"
#include "reports/recap_sheet.h"
#include "reports/standing_sheet.h"
#include "scoring/average_period.h"
#include "support/league_builder.h"
#include "support/scenario.h"

namespace veltro::test {
namespace {

// A seeded source of draws. Each draw moves the one generator on, so a draw added, dropped or
// moved in randomSeason changes what follows it for the same seed, and a seed noted from an
// earlier failure then gives another season.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : rng_(seed) {}
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // chance(25) holds for the draws 1 to 25 of 1 to 100. It uses up a draw whichever way it
    // falls.
    bool chance(int percent) { return pick(1, 100) <= percent; }

private:
    std::mt19937 rng_;
};

// The day number of week 0, seven days after the date the starting league carries. Week w is
// bowled on firstDay + 7 * w, so week 2 falls 14 days later.
const int firstDay = *dayOfDate("2027-01-12");

std::string dateOf(int week) {
    return isoDay(firstDay + 7 * week);
}

// The week file's name is the month followed by the day, with no year. A season of at most 12
// weeks from this first day stays within one year, so no two weeks share a name.
// typeSeasonThroughTheKeys types the same two pieces when it saves, and the corrections look the
// week up under this name.
std::string fileOf(int week) {
    const int day = firstDay + 7 * week;
    return monthOfDay(day) + dayOfMonth(day) + ".LGD";
}

// Gives a bowler a past that agrees with itself: three games at exactly the average. An average of
// 150 gets 450 pins in 3 games, so working the average out again from the pins gives 150 once
// more.
void seasonedFigures(const League& lg, BowlerFigures f, int average, int sex) {
    f.gamesBowled() = 3;
    f.grandTotal() = static_cast<single>(3 * average);
    f.average() = static_cast<single>(average);
    f.averageMode() = averageModeCode::calculate;
    f.handicap() = handicapFromAverage(lg, average);
    f.handicapUsed() = f.handicap();
    f.sex() = static_cast<single>(sex);
}

// The braces have the three draws made from left to right, so the games come in the order drawn.
std::array<int, 3> threeGames(Dice& d) {
    return {d.pick(80, 260), d.pick(80, 260), d.pick(80, 260)};
}

}  // namespace

// A one-line account of the plan for a failure message. Teams, weeks and games are kept from 0 and
// printed from 1; slots are kept from 1 already and printed as they are.
std::string SeasonShape::describe() const {
    std::ostringstream o;
    o << "seed " << seed << ": " << start.lastTeam + 1 << " teams of " << start.bowlersPerTeam << ", "
      << (isScratch(start) ? "scratch" : "handicap") << (isMixed(start) ? ", mixed" : "") << ", " << weeks
      << " weeks";
    if (byeTeam >= 0) o << ", team " << byeTeam + 1 << " the bye";
    if (secondHalfWeek >= 0) o << ", second half by the schedule from week " << secondHalfWeek + 1;
    for (std::size_t w = 0; w < positionRound.size(); ++w) {
        if (positionRound[w]) o << ", position round in week " << w + 1;
    }
    for (std::size_t w = 0; w < before.size(); ++w) {
        // The words are looked up by the number of the kind, so they must stand in the same order
        // as the kinds of HandChange. The words for the mistakes below depend on Mistake's kinds
        // in the same way.
        static constexpr const char* kinds[] = {"", "pins", "newcomer", "high game", "zero standings"};
        if (before[w].kind != HandChange::none)
            o << ", " << kinds[before[w].kind] << " before week " << w + 1;
    }
    o << "; policies:";
    for (const std::string& line : policyLines(policies)) o << " [" << line << "]";
    o << "; mistakes:";
    for (const Mistake& m : mistakes) {
        static constexpr const char* kinds[] = {"game", "absence not marked", "vacancy marked wrong"};
        o << " [" << kinds[m.kind] << " week " << m.week + 1 << " team " << m.team + 1 << " slot " << m.slot;
        if (m.kind == Mistake::wrongGame) o << " game " << m.game + 1 << " typed " << m.typed;
        o << ", found " << m.foundAfter << " weeks later]";
    }
    return o.str();
}

// Draws the league first, then its policies, then the weeks, and the mistakes last, because each
// step is bounded by the ones before: a mark is planned only where a policy answers it, and a
// mistake changes a row that is already planned.
SeasonShape randomSeason(std::uint32_t seed) {
    Dice d(seed);
    SeasonShape s;
    s.seed = seed;
    // The set-up takes even team counts only: an odd league is one team more, the bye team below.
    const int teams = 2 * d.pick(1, 6);
    const int bowlers = d.pick(1, 5);
    LeagueBuilder rules;
    rules.teams(teams, bowlers).points(1, d.chance(50) ? 1 : 0);
    if (d.chance(30)) rules.scratch();
    if (d.chance(40)) rules.mixed();
    League lg = rules.buildNamed();
    lg.dateBowled = "2027-01-05";
    const bool mixed = isMixed(lg);
    // With two teams a bye would leave one team playing, so the bye is drawn from four teams on.
    // The test for four comes first, and a smaller league uses up no draw here.
    if (teams >= 4 && d.chance(25)) s.byeTeam = d.pick(0, teams - 1);
    for (int t = 0; t < teams; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) {
            if (t == s.byeTeam) {
                // No bowler, but a sex all the same, so that a mixed league's refresh asks nothing.
                lg.bowlerName[t][slot] = "";
                bowlerFigures(lg, t, slot).sex() = mixed ? 1 : 0;
                continue;
            }
            // The sex is drawn only in a mixed league, and is 0 in any other.
            seasonedFigures(lg, bowlerFigures(lg, t, slot), d.pick(110, 200), mixed ? d.pick(1, 2) : 0);
        }
    }
    const int subs = d.pick(0, 3);
    lg.subCount = static_cast<single>(subs);
    for (int n = 1; n <= subs; ++n) {
        lg.subName[n] = "Sub " + std::to_string(n);
        seasonedFigures(lg, subFigures(lg, n), d.pick(110, 200), mixed ? d.pick(1, 2) : 0);
    }
    s.start = lg;

    LeaguePolicies& p = s.policies;
    // A draw of 0 leaves the absentee rule as LeaguePolicies starts it. The value means something
    // else under each rule, pins off the average, a percentage or a score, and so has a range for
    // each.
    switch (d.pick(0, 3)) {
        case 1:
            p.absentee = AbsenteeRule::averageLess;
            p.absenteeValue = d.pick(0, 20);
            break;
        case 2:
            p.absentee = AbsenteeRule::percentOfAverage;
            p.absenteeValue = d.pick(80, 95);
            break;
        case 3:
            p.absentee = AbsenteeRule::fixedScore;
            p.absenteeValue = d.pick(100, 150);
            break;
        default:
            break;
    }
    p.absenteeHandicap = d.chance(60);
    p.absenteeWeeks = d.chance(50) ? 0 : d.pick(1, 3);
    if (d.chance(50)) {
        p.vacancy = VacancyRule::fixedScore;
        p.vacancyScore = d.pick(100, 140);
    }
    p.vacancyHandicap = d.chance(50);
    if (d.chance(40)) {
        p.bye = ByeRule::earn;
        p.byeLess = d.pick(0, 20);
    }

    s.weeks = d.pick(4, 12);
    s.before.assign(static_cast<std::size_t>(s.weeks), HandChange{});
    const int split = d.pick(0, 2);
    // Counted from 0, so the second half begins in the third week at the earliest and has
    // standings behind it. With at least 4 weeks the range 2 to weeks - 1 is never empty.
    const int splitWeek = d.pick(2, s.weeks - 1);
    // The second half comes by the schedule, by a zeroing of the standings by hand, or not at all;
    // one draw decides, so a season never has both.
    if (split == 1) s.secondHalfWeek = splitWeek;
    if (split == 2) s.before[static_cast<std::size_t>(splitWeek)].kind = HandChange::zeroStandings;

    // The teams that hand changes and mistakes may fall on. The bye team has no bowlers to change
    // or to mistype.
    std::vector<int> playing;
    for (int t = 0; t < teams; ++t) {
        if (t != s.byeTeam) playing.push_back(t);
    }
    int listed = subs;  // the sub list before the week
    // The lanes are shuffled by a generator of their own, so the shuffling takes no draws from d.
    std::mt19937 shuffle(seed);
    for (int w = 0; w < s.weeks; ++w) {
        std::vector<int16> lanes(static_cast<std::size_t>(teams));
        for (int t = 0; t < teams; ++t) lanes[static_cast<std::size_t>(t)] = static_cast<int16>(t);
        std::shuffle(lanes.begin(), lanes.end(), shuffle);
        s.lanes.push_back(lanes);
        // Position rounds start with the third week, when two weeks of standings can order the
        // teams. The list still gets an entry for each week, as it is read by week number.
        s.positionRound.push_back(w >= 2 && d.chance(15));
        std::vector<SheetPlan> sheets(static_cast<std::size_t>(teams));
        int added = 0;
        for (int t = 0; t < teams; ++t) {
            SheetPlan& sheet = sheets[static_cast<std::size_t>(t)];
            for (int slot = 1; slot <= bowlers; ++slot) {
                RowPlan row;
                row.games = threeGames(d);
                // With both rules set, 1 to 8 is absent, 9 to 12 vacant, 13 to 15 zeros and 16 to
                // 18 blind; a higher roll leaves the row as RowPlan starts it. A mark without its
                // rule falls through: a roll of 5 with neither rule set ends as zeros.
                const int roll = d.pick(1, 100);
                if (t == s.byeTeam) {
                    row.intent = RowIntent::zeros;
                } else if (roll <= 8 && p.absentee != AbsenteeRule::none) {
                    row.intent = RowIntent::absentMarked;
                } else if (roll <= 12 && p.vacancy != VacancyRule::none) {
                    row.intent = RowIntent::vacantMarked;
                } else if (roll <= 15) {
                    row.intent = RowIntent::zeros;
                } else if (roll <= 18) {
                    row.intent = RowIntent::blind;
                }
                sheet.rows.push_back(row);
            }
            if (t != s.byeTeam && d.chance(15)) {
                SubPlan sub;
                sub.games = threeGames(d);
                sub.sex = d.pick(1, 2);
                // Half the time a sub comes from the list, if there is one; otherwise a new one is
                // made, as long as the list stays within 40 names. When neither can be done, the
                // sub is left out by the test below.
                if (listed > 0 && d.chance(50)) {
                    sub.listed = d.pick(1, listed);
                } else if (listed + added < 40) {
                    sub.isNew = true;
                    // Week and team make the name unique, since a team gets at most one sub a
                    // week: New 3.5 is team 5's in week 3.
                    sub.name = "New " + std::to_string(w + 1) + "." + std::to_string(t + 1);
                    sub.handicap = d.pick(0, 40);
                    ++added;
                }
                if (sub.isNew || sub.listed > 0) sheet.subs.push_back(sub);
            }
        }
        // This week's new subs can be picked from next week on. The plan goes by team but the
        // sheets are typed by lane, so a sub added by one sheet might not be in the list yet when
        // another sheet asks for him.
        listed += added;
        s.sheets.push_back(std::move(sheets));
        // The first week has no hand change before it, and a week whose standings are zeroed by
        // hand keeps that one change. The kinds 1 to 3 drawn below leave the zeroing out.
        if (w > 0 && s.before[static_cast<std::size_t>(w)].kind == HandChange::none && d.chance(25)) {
            HandChange& c = s.before[static_cast<std::size_t>(w)];
            c.kind = static_cast<HandChange::Kind>(d.pick(1, 3));
            c.team = playing[static_cast<std::size_t>(d.pick(0, static_cast<int>(playing.size()) - 1))];
            c.slot = d.pick(1, bowlers);
            // Read as pins by a pins change and, divided by ten, by a high game change.
            c.amount = d.pick(-60, 60);
        }
    }

    // One to three mistakes, each on a row of its own, found one to six weeks later.
    std::set<std::tuple<int, int, int>> taken;
    const int count = d.pick(1, 3);
    for (int n = 0; n < count; ++n) {
        Mistake m;
        // The last week is left out, so there is at least one week bowled on top of each mistake.
        m.week = d.pick(0, s.weeks - 2);
        m.team = playing[static_cast<std::size_t>(d.pick(0, static_cast<int>(playing.size()) - 1))];
        m.slot = d.pick(1, bowlers);
        m.foundAfter = d.pick(1, 6);
        // A row drawn twice is skipped rather than drawn again, so there can be fewer mistakes
        // than count, but never none. One mistake a row is what lets Typist::mistakeAt stop at the
        // first it finds.
        if (!taken.insert({m.week, m.team, m.slot}).second) continue;
        // The sheet in the plan is changed to what is right, and the Mistake holds what is typed
        // instead. The season typed right is then the same plan with the mistakes passed over.
        RowPlan& right = s.sheets[static_cast<std::size_t>(m.week)][static_cast<std::size_t>(m.team)]
                             .rows[static_cast<std::size_t>(m.slot - 1)];
        int kind = d.pick(0, 2);
        // A mark put right with games on a newcomer's row is left out: his sheet asked for a handicap,
        // which --correct has no way to give.
        for (int w = 0; w <= m.week; ++w) {
            const HandChange& c = s.before[static_cast<std::size_t>(w)];
            if (c.kind == HandChange::newcomer && c.team == m.team && c.slot == m.slot) kind = 0;
        }
        // A mark can only be wrong where its policy is set; without the policy the mistake becomes
        // a wrong game.
        if (kind == 1 && p.absentee != AbsenteeRule::none) {
            m.kind = Mistake::absenceNotMarked;
            right.intent = RowIntent::absentMarked;
        } else if (kind == 2 && p.vacancy != VacancyRule::none) {
            m.kind = Mistake::vacancyMarkedWrong;
            right.intent = RowIntent::bowled;
        } else {
            m.kind = Mistake::wrongGame;
            right.intent = RowIntent::bowled;
            m.game = d.pick(0, 2);
            const int was = right.games[static_cast<std::size_t>(m.game)];
            // Moves the score by 10 to 70 pins towards the middle: 200 is typed as 130 to 190, 120
            // as 130 to 190 too. For games of 80 to 260 the typed score stays between 81 and 250
            // and always differs from the right one.
            m.typed = was > 150 ? was - d.pick(10, 70) : was + d.pick(10, 70);
        }
        s.mistakes.push_back(m);
    }
    // A position round bowled between a mistake and its correction was paired by the standings as the
    // mistake left them: that week's games were bowled against other teams, and no correction can make
    // them the ones of the season typed right. Such a week is paired as scheduled instead.
    for (int w = 0; w < s.weeks; ++w) {
        for (const Mistake& m : s.mistakes) {
            // The week of the correction counts too, as its lanes are drawn up before the
            // correction is made. A mistake in week 3 found 2 weeks later clears the position
            // rounds of weeks 4 and 5.
            if (m.week < w && w <= m.week + m.foundAfter)
                s.positionRound[static_cast<std::size_t>(w)] = false;
        }
    }
    return s;
}

namespace {

// One run of the program on the folder: the data file loaded from the data-file menu, as the main
// menu's start leaves it, with the season record as the program keeps it.
class ProgramRun {
public:
    ProgramRun(const std::filesystem::path& folder, const std::string& file)
        : scenario_(folder), recorder_(folder), app_(scenario_.app()) {
        app_.journal = &recorder_;
        app_.run.saveState = SaveState::saved;
        if (!readLeagueFile(app_, file)) throw std::runtime_error(file + " could not be loaded");
        app_.dataFileName = file;
        app_.run.lastWeekDate = app_.league.dateBowled;
        refresh();
    }
    App& app() { return app_; }
    SeasonRecorder& record() { return recorder_; }

    // Tells the recorder before and after, so that the changes a refresh makes to the league reach
    // it as a refresh.
    void refresh() {
        recorder_.refreshBegins(app_);
        refreshAtWeekStart(app_);
        recorder_.refreshEnded(app_);
    }

private:
    // The order of these members matters: app_ refers to the App inside scenario_, and members are
    // built from the top down.
    Scenario scenario_;
    SeasonRecorder recorder_;
    App& app_;
};

// Types the plan into a ProgramRun. One Typist serves the whole season, across restarts of the
// program, because a correction may need a name that was typed several runs earlier. It refers to
// the shape without copying it, so the shape must outlive it.
struct Typist {
    const SeasonShape& shape;
    bool withMistakes;
    // The name each regular row was typed under, by week, team and slot: the names the corrections give.
    std::map<std::tuple<int, int, int>, std::string> names;

    // Null for each row of the season typed right, so both seasons go through the same typing code
    // and differ in the mistakes alone.
    const Mistake* mistakeAt(int week, int team, int slot) const {
        if (!withMistakes) return nullptr;
        for (const Mistake& m : shape.mistakes) {
            if (m.week == week && m.team == team && m.slot == slot) return &m;
        }
        return nullptr;
    }

    // Makes the change as the menu command of that key would: the recorder hears the command
    // begin, the league is changed, and the recorder hears it end. A change outside the two calls
    // would not be recorded as part of the command.
    void handChange(ProgramRun& run, const HandChange& c, int week) {
        App& app = run.app();
        League& lg = app.league;
        SeasonRecorder& rec = run.record();
        switch (c.kind) {
            case HandChange::none:
                return;
            case HandChange::pins:
            case HandChange::newcomer: {
                rec.commandBegins(app, '4');
                // f is const but its members give references into the league, so the assignments
                // below change the bowler's own figures.
                const SlotFigures f = bowlerFigures(lg, c.team, c.slot);
                if (c.kind == HandChange::pins) {
                    // A cut stops at zero: 40 pins with an amount of -60 leave 0, not -20.
                    f.grandTotal() = std::max<single>(0, f.grandTotal() + static_cast<single>(c.amount));
                } else {
                    lg.bowlerName[c.team][c.slot] =
                        "Newcomer " + std::to_string(week + 1) + "." + std::to_string(c.team + 1);
                    // With average and handicap both zero the newcomer counts as having no
                    // history, and typeRow gives him a handicap in a handicap league.
                    f.average() = 0;
                    f.gamesBowled() = 0;
                    f.grandTotal() = 0;
                    f.handicap() = 0;
                    f.handicapUsed() = 0;
                    if (isMixed(lg)) f.sex() = 2;
                }
                // Leaving the edit menu refreshes every average and handicap.
                run.refresh();
                rec.commandEnded(app);
                return;
            }
            case HandChange::highGame:
                rec.commandBegins(app, '6');
                lg.highName[13] = "Set By Hand";
                // The amount of -60 to 60 becomes -6 to 6 here, so the score lies between 244 and
                // 256.
                lg.highScore[13] = static_cast<int16>(250 + c.amount / 10);
                rec.commandEnded(app);
                return;
            case HandChange::zeroStandings:
                rec.commandBegins(app, '8');
                // The standings are kept before they are zeroed, as nothing of them is left
                // afterwards. A first half already kept is not replaced, and standings not yet
                // begun are not kept.
                if (standingsBegun(lg) && !rec.firstHalf()) rec.keepFirstHalf(currentStandings(lg));
                zeroStandings(lg);
                rec.commandEnded(app);
                return;
        }
    }

    // The plan comes by value: the mistake is put into this copy, while the shape keeps the right
    // games for correct to read later.
    void typeRow(ProgramRun& run, int week, int t, int slot, RowPlan plan) {
        App& app = run.app();
        League& lg = app.league;
        WeekEntry& w = app.week;
        if (const Mistake* m = mistakeAt(week, t, slot)) {
            if (m->kind == Mistake::wrongGame) plan.games[static_cast<std::size_t>(m->game)] = m->typed;
            if (m->kind == Mistake::absenceNotMarked) plan.intent = RowIntent::zeros;
            if (m->kind == Mistake::vacancyMarkedWrong) plan.intent = RowIntent::vacantMarked;
        }
        // A newcomer may take the slot in a later week, so the name is noted as it stands in the
        // week typed; the correction asks for the bowler by that name.
        names[{week, t, slot}] = lg.bowlerName[t][slot];
        const SlotFigures row = bowlerFigures(lg, t, slot);
        if (plan.intent == RowIntent::absentMarked || plan.intent == RowIntent::vacantMarked) {
            const RowMark asked = plan.intent == RowIntent::absentMarked ? RowMark::absent : RowMark::vacant;
            const int weeks =
                asked == RowMark::absent ? run.record().absentWeeks(t, lg.bowlerName[t][slot]) : 0;
            // A mark that is taken settles the row, and no games are typed into it.
            if (markEntry(lg, w.marks, run.record().policies(), t, slot, asked, weeks) != RowMark::none)
                return;
            plan.intent = RowIntent::zeros;  // the policy gives this row nothing: the sheet beeps
        }
        // The row of a bowler with neither average nor handicap needs one given in a handicap
        // league. It is 15 here and in typeSeasonThroughTheKeys, so that both ways of typing give
        // the same books.
        if (!isScratch(lg) && row.handicapUsed() == 0 && row.average() == 0) row.handicapUsed() = 15;
        for (int g = 0; g < 3; ++g) {
            const int pins = plan.games[static_cast<std::size_t>(g)];
            // A blind score is typed as negative pins: 150 becomes -150.
            row.game(g + 1) = plan.intent == RowIntent::zeros   ? 0
                              : plan.intent == RowIntent::blind ? static_cast<single>(-pins)
                                                                : static_cast<single>(pins);
        }
        dropAbsentHandicap(row);
    }

    // Follows the order of the sheet on the screen: the team, its subs, the rows, the total, and
    // last the processing. Each step reads what the one before left in the league and the week
    // entry.
    void typeSheet(ProgramRun& run, int week, int lane) {
        App& app = run.app();
        League& lg = app.league;
        WeekEntry& w = app.week;
        w.currentLane = static_cast<int16>(lane);
        w.firstSlotToClear = 1;
        beginTeamEntry(lg, w);
        // Read after beginTeamEntry, which works from the lane set above.
        const int t = w.currentTeam;
        const SheetPlan& plan = shape.sheets[static_cast<std::size_t>(week)][static_cast<std::size_t>(t)];
        lg.weekSubCount[t] = static_cast<single>(plan.subs.size());
        w.lastSubSlot = static_cast<int16>(plan.subs.size());
        if (!plan.subs.empty() && lg.subCount != 0) lg.subName[0] = "New Sub ";
        for (std::size_t k = 1; k <= plan.subs.size(); ++k) {
            const SubPlan& sub = plan.subs[k - 1];
            w.subSlot = static_cast<int16>(k);
            if (!sub.isNew) {
                lg.weekSubNumber[k] = static_cast<single>(sub.listed);
                continue;
            }
            // A new sub is named first, which gives him his number in the list; his seat, sex and
            // handicap are then set by that number.
            w.workingSubCount += 1;
            const int s = nameNewSub(lg, w, sub.name);
            seatNewSub(lg, w, s);
            if (isMixed(lg)) subFigures(lg, s).sex() = static_cast<single>(sub.sex);
            giveNewSubHandicap(lg, s);
        }
        seatWeekSubs(lg, w);
        clearTeamHandicap(lg, t);
        const int bowlers = lg.bowlersPerTeam;
        for (int slot = 1; slot <= w.lastSlot; ++slot) {
            // Slots after the regular bowlers belong to the subs. On a team of 5, slot 6 is the
            // first sub and slot 7 the second.
            if (slot <= bowlers) {
                typeRow(run, week, t, slot, plan.rows[static_cast<std::size_t>(slot - 1)]);
                continue;
            }
            const SubPlan& sub = plan.subs[static_cast<std::size_t>(slot - bowlers - 1)];
            const SlotFigures row = bowlerFigures(lg, t, slot);
            if (!isScratch(lg) && row.handicapUsed() == 0 && row.average() == 0)
                row.handicapUsed() = static_cast<single>(sub.handicap);
            for (int g = 0; g < 3; ++g)
                row.game(g + 1) = static_cast<single>(sub.games[static_cast<std::size_t>(g)]);
        }
        totalSheet(lg, t, w.lastSlot);
        // The recorder is given the sheet after it is totalled and before processTeamWeek works on
        // the league.
        run.record().sheetConfirmed(app);
        processTeamWeek(lg, w);
    }

    // One week as two menu commands, 1 to type it and 3 to save it. The save is part of the week:
    // the corrections work on the week files, and a restarted run loads the latest one.
    void typeWeek(ProgramRun& run, int week) {
        App& app = run.app();
        League& lg = app.league;
        SeasonRecorder& rec = run.record();
        rec.commandBegins(app, '1');
        lg.standingsSorted = 0;
        // The first week of a run needs no refresh here, as the constructor of ProgramRun has just
        // made one.
        if (app.run.savedThisRun) run.refresh();
        lg.dateBowled = dateOf(week);
        // A position round's lanes come from the standings before the second half zeroes them.
        std::vector<int16> lanes = shape.lanes[static_cast<std::size_t>(week)];
        if (shape.positionRound[static_cast<std::size_t>(week)]) lanes = positionLanes(lg);
        // The standings go to the recorder before they are zeroed, and the zeroing stands between
        // secondHalfBegins and secondHalfBegun. A league whose standings have not begun has no
        // half to end, and the week is typed as usual.
        if (week == shape.secondHalfWeek && standingsBegun(lg)) {
            rec.keepFirstHalf(currentStandings(lg));
            rec.secondHalfBegins(app);
            zeroStandings(lg);
            rec.secondHalfBegun(app);
        }
        // The lanes are set before beginWeek and the sheets, since each sheet is typed by its
        // lane.
        for (std::size_t l = 0; l < lanes.size(); ++l) lg.laneTeam[l] = lanes[l];
        beginWeek(lg, app.week);
        for (int lane = 0; lane <= lg.lastTeam; ++lane) typeSheet(run, week, lane);
        // One past the last lane, where the typing of sheets ends: a league whose lastTeam is 7
        // has lanes 0 to 7 and leaves 8 here.
        app.week.currentLane = static_cast<int16>(lg.lastTeam + 1);
        rec.weekClosing(app);
        closeWeekWithPolicies(lg, app.week, rec.policies());
        rec.commandEnded(app);

        rec.commandBegins(app, '3');
        app.run.saveFileName = fileOf(week);
        // Set for this one save and taken back at once.
        app.run.saveReturns = true;
        saveLeague(app);
        app.run.saveReturns = false;
        rec.commandEnded(app);
        // A save that fails would leave the later weeks and corrections without their file, so the
        // season stops here; typeSeason turns the exception into its result.
        if (app.run.saveState != SaveState::saved) throw std::runtime_error(fileOf(week) + " was not saved");
    }

    // The mistake put right from the command line, as the secretary puts it right.
    std::string correct(const std::filesystem::path& folder, const Mistake& m) {
        const RowPlan& right =
            shape.sheets[static_cast<std::size_t>(m.week)][static_cast<std::size_t>(m.team)]
                .rows[static_cast<std::size_t>(m.slot - 1)];
        WeekCorrectionRequest r;
        r.weekFile = fileOf(m.week);
        // The name the row had in that week. A row that was never typed throws here, and
        // typeSeason reports it.
        r.name = names.at({m.week, m.team, m.slot});
        while (!r.name.empty() && r.name.back() == ' ') r.name.pop_back();
        r.yes = true;
        if (m.kind == Mistake::absenceNotMarked) {
            r.mark = "absent";
        } else if (m.kind == Mistake::wrongGame) {
            // Only the mistyped game is given, counted from 1 as the command line counts it. A
            // wrong vacancy mark needs all three games below, because the marked row never had any
            // typed.
            r.games.emplace_back(m.game + 1, std::to_string(right.games[static_cast<std::size_t>(m.game)]));
        } else {
            for (int g = 0; g < 3; ++g)
                r.games.emplace_back(g + 1, std::to_string(right.games[static_cast<std::size_t>(g)]));
        }
        const CorrectionRunOutcome out =
            correctWeekRun(r, SeasonFolder(folder, RecordAccess::write), nullptr);
        // An absentee the policy gives nothing (past the weeks with no vacancy score, or an average that
        // leaves no pins) was typed as zeros either way.
        if (out.exitStatus == 2 && m.kind == Mistake::absenceNotMarked &&
            out.err.find("gives") != std::string::npos)
            return "";
        if (out.exitStatus != 0)
            return "--correct " + r.weekFile + " '" + r.name + "' ended " + std::to_string(out.exitStatus) +
                   ":\n" + out.out + out.err;
        return "";
    }
};

}  // namespace

// Returns an empty text when the season was played to its end, otherwise what stopped it. Called
// twice with one shape and two folders, with and without mistakes, it gives the pair that
// seasonDifferences compares.
std::string typeSeason(const SeasonShape& shape, const std::filesystem::path& folder, bool withMistakes) {
    try {
        {
            // The block ends this Scenario before the first run opens its own on the same folder.
            Scenario s(folder);
            s.withLeagueFile("START.LGD", shape.start);
        }
        // The policies must be in the folder before the first run, because the weeks are typed and
        // closed by the policies its recorder reads.
        if (anyPolicySet(shape.policies)) storePoliciesInFolder(folder, shape.policies);
        Typist typist{shape, withMistakes, {}};
        auto run = std::make_unique<ProgramRun>(folder, "START.LGD");
        for (int week = 0; week < shape.weeks; ++week) {
            typist.handChange(*run, shape.before[static_cast<std::size_t>(week)], week);
            typist.typeWeek(*run, week);
            // The mistakes found now, put right from the command line; the program is started again on
            // the latest week, in the season typed right too, so that both are typed alike.
            bool found = false;
            for (const Mistake& m : shape.mistakes) {
                // Due in the week it is found, or after the last week if it would be found later.
                // In a season of 6 weeks a mistake in week 4 found 3 weeks later would come up in
                // week 7, so it is put right after week 5, the last.
                const bool now = m.week + m.foundAfter == week ||
                                 (week == shape.weeks - 1 && m.week + m.foundAfter >= shape.weeks);
                if (!now) continue;
                found = true;
                if (withMistakes) {
                    if (std::string why = typist.correct(folder, m); !why.empty()) return why;
                }
            }
            // The corrected files are on disk while the old run still holds the league as it was,
            // so typing on in it would carry the mistake forward. After the last week there is
            // nothing left to type.
            if (found && week + 1 < shape.weeks) {
                // Ends the old run before the new one is built; the assignment alone would have
                // both open on the folder for a moment.
                run.reset();
                run = std::make_unique<ProgramRun>(folder, fileOf(week));
            }
        }
    } catch (const std::exception& e) {
        return std::string("the season stopped: ") + e.what();
    }
    return "";
}

// A season with nothing in it but bowled, blind and zero rows and wrong games: no policies, subs,
// bye team, hand changes or second half. Passing over a seed with a bye team changes s.seed too,
// so describe names the seed that was really used.
SeasonShape plainSeason(std::uint32_t seed) {
    SeasonShape s = randomSeason(seed);
    while (s.byeTeam >= 0) s = randomSeason(++seed);
    s.policies = {};
    s.secondHalfWeek = -1;
    s.positionRound.assign(s.positionRound.size(), false);
    for (HandChange& c : s.before) c = {};
    for (auto& week : s.sheets) {
        for (SheetPlan& sheet : week) {
            sheet.subs.clear();
            for (RowPlan& row : sheet.rows) {
                // The policies are gone, so a mark would have nothing to give and the row is
                // bowled instead.
                if (row.intent == RowIntent::absentMarked || row.intent == RowIntent::vacantMarked)
                    row.intent = RowIntent::bowled;
            }
        }
    }
    for (Mistake& m : s.mistakes) {
        RowPlan& right = s.sheets[static_cast<std::size_t>(m.week)][static_cast<std::size_t>(m.team)]
                             .rows[static_cast<std::size_t>(m.slot - 1)];
        right.intent = RowIntent::bowled;
        if (m.kind == Mistake::wrongGame) continue;
        // Mistakes in a mark become a wrong first game, 37 pins off: 200 is typed as 163, 120 as
        // 157. Wrong games keep the game and score already drawn.
        m.kind = Mistake::wrongGame;
        m.game = 0;
        m.typed = right.games[0] > 150 ? right.games[0] - 37 : right.games[0] + 37;
    }
    return s;
}

// Keeps what typeSeasonThroughTheKeys has keys for. The rules are fixed by the seed rather than
// drawn: seed 7 gives absentees 127 pins for 2 weeks and vacancies 110 with no handicap, and a bye
// team, if there is one, has its opponent earn the points against 10 less.
SeasonShape keyedSeason(std::uint32_t seed) {
    SeasonShape s = randomSeason(seed);
    // Scores that every mark gives, whatever the bowler's average: the sheet's A or V then never waits
    // for a blind score, which the keys could not know to type.
    LeaguePolicies& p = s.policies;
    p = {};
    p.absentee = AbsenteeRule::fixedScore;
    p.absenteeValue = 120 + static_cast<int>(seed % 20);
    p.absenteeHandicap = true;
    p.absenteeWeeks = 1 + static_cast<int>(seed % 2);
    p.vacancy = VacancyRule::fixedScore;
    p.vacancyScore = 110;
    p.vacancyHandicap = seed % 2 == 0;
    if (s.byeTeam >= 0 && seed % 2 == 1) {
        p.bye = ByeRule::earn;
        p.byeLess = 10;
    }
    s.secondHalfWeek = -1;
    // The keys take the lanes straight from the plan, while a position round's lanes would depend
    // on standings the plan does not hold.
    s.positionRound.assign(s.positionRound.size(), false);
    for (HandChange& c : s.before) {
        // Zeroing the standings is the one hand change the keys make.
        if (c.kind != HandChange::zeroStandings) c = {};
    }
    // Subs picked from the season's first list stay; a new sub's questions are left to the screen's own
    // tests, and with them the later picks of the subs they would have added.
    const int firstList = static_cast<int>(s.start.subCount);
    for (auto& week : s.sheets) {
        for (SheetPlan& sheet : week) {
            std::erase_if(sheet.subs,
                          [&](const SubPlan& sub) { return sub.isNew || sub.listed > firstList; });
        }
    }
    // Each kind of mistake in turn, so that a handful of seasons holds them all.
    int n = static_cast<int>(seed % 3);
    for (Mistake& m : s.mistakes) {
        RowPlan& right = s.sheets[static_cast<std::size_t>(m.week)][static_cast<std::size_t>(m.team)]
                             .rows[static_cast<std::size_t>(m.slot - 1)];
        m.kind = static_cast<Mistake::Kind>(n++ % 3);
        right.intent = m.kind == Mistake::absenceNotMarked ? RowIntent::absentMarked : RowIntent::bowled;
        // Set for each kind, but read for a wrong game only.
        m.game = 0;
        m.typed = right.games[0] > 150 ? right.games[0] - 37 : right.games[0] + 37;
    }
    return s;
}

// Expects a shape from keyedSeason: position rounds, new subs, a scheduled second half and hand
// changes other than zeroing have no keys here and would be passed over in silence. The mistakes
// are always typed. Returns an empty text on success, otherwise what stopped and the screen at
// that point.
std::string typeSeasonThroughTheKeys(const SeasonShape& shape, const std::filesystem::path& folder) {
    {
        Scenario start(folder);
        start.withLeagueFile("START.LGD", shape.start);
    }
    if (anyPolicySet(shape.policies)) storePoliciesInFolder(folder, shape.policies);
    const League& lg = shape.start;
    const int bowlers = lg.bowlersPerTeam;
    const auto gamesOf = [](const RowPlan& row) {
        if (row.intent == RowIntent::absentMarked) return std::string("A{Enter}");
        if (row.intent == RowIntent::vacantMarked) return std::string("V{Enter}");
        std::string keys;
        for (int pins : row.games) {
            const int typed = row.intent == RowIntent::zeros   ? 0
                              : row.intent == RowIntent::blind ? -pins
                                                               : pins;
            keys += std::to_string(typed) + "{Enter}";
        }
        return keys;
    };
    // Each run of the program starts at the title and loads the latest week; a run ends where its keys
    // do. The weeks up to a correction are one run, the correction another, as a secretary would.
    std::string keys = "{Enter}{Enter}";
    bool fresh = true;
    // Runs the keys gathered so far and starts a new string with those that open the next run.
    // Keys left over mean that the program ended early; a missing mustShow means that it took the
    // keys but ended up on another screen.
    const auto runKeys = [&](const std::string& what, const std::string& mustShow) -> std::string {
        Scenario s(folder);
        s.keys(keys).run();
        keys = "{Enter}{Enter}";
        fresh = true;
        if (s.keysLeft() != 0 || s.dump().find(mustShow) == std::string::npos)
            return what + " stopped:\n" + s.dump();
        return "";
    };
    for (int week = 0; week < shape.weeks; ++week) {
        if (shape.before[static_cast<std::size_t>(week)].kind == HandChange::zeroStandings)
            keys += "8{Enter}y";
        keys += fresh ? "1{Enter}" : "1{Enter}y{Enter}";  // after the first of a run, the recap's warning
        fresh = false;
        keys += dateOf(week) + "{Enter}y{Enter}";
        const std::vector<int16>& lanes = shape.lanes[static_cast<std::size_t>(week)];
        for (int16 t : lanes) keys += std::to_string(t + 1) + "{Enter}";
        keys += "Y";
        // The sheets come up in lane order, so the keys follow the lanes and not the team numbers.
        for (int16 t : lanes) {
            const SheetPlan& sheet =
                shape.sheets[static_cast<std::size_t>(week)][static_cast<std::size_t>(t)];
            // The week's subs: their count, then each one's number in the list.
            keys += sheet.subs.empty() ? "" : std::to_string(sheet.subs.size());
            keys += "{Enter}";
            for (const SubPlan& sub : sheet.subs) keys += std::to_string(sub.listed) + "{Enter}";
            for (int slot = 1; slot <= bowlers; ++slot) {
                RowPlan row = sheet.rows[static_cast<std::size_t>(slot - 1)];
                for (const Mistake& m : shape.mistakes) {
                    if (m.week != week || m.team != t || m.slot != slot) continue;
                    if (m.kind == Mistake::wrongGame) row.games[static_cast<std::size_t>(m.game)] = m.typed;
                    if (m.kind == Mistake::absenceNotMarked) row.intent = RowIntent::zeros;
                    if (m.kind == Mistake::vacancyMarkedWrong) row.intent = RowIntent::vacantMarked;
                }
                // A row with no average in a handicap league asks its handicap first, as the
                // season typed without a screen gives it.
                if (!isScratch(lg) && bowlerFigures(lg, t, slot).average() == 0) keys += "15{Enter}";
                keys += gamesOf(row);
            }
            for (const SubPlan& sub : sheet.subs) {
                keys += gamesOf(RowPlan{RowIntent::bowled, sub.games});
            }
            keys += "Y";
        }
        const int day = firstDay + 7 * week;
        keys += "3{Enter}" + monthOfDay(day) + "{Enter}" + dayOfMonth(day) + "{Enter}";
        bool found = false;
        for (const Mistake& m : shape.mistakes) {
            found = found || m.week + m.foundAfter == week ||
                    (week == shape.weeks - 1 && m.week + m.foundAfter >= shape.weeks);
        }
        // With no correction due, the next week's keys join the same run. The last week always
        // ends the run, so that no keys are left unplayed.
        if (!found && week + 1 < shape.weeks) continue;
        if (std::string why = runKeys("the keys up to " + fileOf(week), "M A I N"); !why.empty()) return why;
        for (const Mistake& m : shape.mistakes) {
            const bool now = m.week + m.foundAfter == week ||
                             (week == shape.weeks - 1 && m.week + m.foundAfter >= shape.weeks);
            if (!now) continue;
            const RowPlan& right =
                shape.sheets[static_cast<std::size_t>(m.week)][static_cast<std::size_t>(m.team)]
                    .rows[static_cast<std::size_t>(m.slot - 1)];
            if (m.kind != Mistake::wrongGame) {
                // A mark put right from the command line, as --correct puts it right.
                WeekCorrectionRequest r;
                r.weekFile = fileOf(m.week);
                // The starting names hold all season, as keyedSeason takes the newcomers out.
                r.name = lg.bowlerName[m.team][m.slot];
                while (!r.name.empty() && r.name.back() == ' ') r.name.pop_back();
                r.yes = true;
                if (m.kind == Mistake::absenceNotMarked) r.mark = "absent";
                // The loop runs for a wrong vacancy mark only; an absence is put right by its mark
                // alone.
                for (int g = 0; m.kind == Mistake::vacancyMarkedWrong && g < 3; ++g)
                    r.games.emplace_back(g + 1, std::to_string(right.games[static_cast<std::size_t>(g)]));
                const CorrectionRunOutcome out =
                    correctWeekRun(r, SeasonFolder(folder, RecordAccess::write), nullptr);
                // No failure is let pass here, unlike in Typist::correct, because under
                // keyedSeason's rules each mark has a score to give.
                if (out.exitStatus != 0)
                    return "--correct " + r.weekFile + " '" + r.name + "' ended " +
                           std::to_string(out.exitStatus) + ":\n" + out.out + out.err;
                continue;
            }
            // What the screen will list, for the keys that page through it.
            std::size_t lines = 0;
            std::size_t entry = 0;
            {
                // The block closes the record before the keys start a run of the program on the
                // same folder.
                SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readWrite);
                const std::vector<SeasonEvent> events = withCorrections(readEvents(db, false));
                const std::vector<std::string> files = correctableFiles(events);
                // The screen numbers the files from 1, so the first one found is entry 1.
                entry = static_cast<std::size_t>(std::find(files.begin(), files.end(), fileOf(m.week)) -
                                                 files.begin()) +
                        1;
                const CorrectableWeek typed = weekToCorrect(events, fileOf(m.week));
                // The correction is tried on a copy of the typed week, and its replay tells how
                // many lines of changes the screen will have to show. Nothing is written by it
                // here.
                WeekEvent corrected = typed.week;
                for (TypedSheet& sheet : corrected.sheets) {
                    if (sheet.team != m.team) continue;
                    for (TypedRow& row : sheet.rows) {
                        if (row.slot == m.slot)
                            row.games[static_cast<std::size_t>(m.game)] =
                                static_cast<single>(right.games[static_cast<std::size_t>(m.game)]);
                    }
                }
                lines = changeLines(replayCorrection(events, typed.event, corrected).changes).size();
            }
            std::string name = lg.bowlerName[m.team][m.slot];
            keys += "C{Enter}" + std::to_string(entry) + "{Enter}" + name + "{Enter}";
            // The fields run through the games of slot 1, then slot 2, and so on. Slot 3 with its
            // second game is field (3 - 1) * 3 + 1 = 7, counted from 0; the other fields are
            // passed with Enter and keep what they hold.
            const int field = (m.slot - 1) * 3 + m.game;
            for (int f = 0; f < 3 * bowlers; ++f) {
                keys += f == field ? std::to_string(right.games[static_cast<std::size_t>(m.game)]) + "{Enter}"
                                   : "{Enter}";
            }
            keys += "Y";
            // The changes are shown 14 to a page, with one Enter for each page after the first: 14
            // lines need none, 15 need one and 30 need two.
            for (std::size_t shown = 14; shown < lines; shown += 14) keys += "{Enter}";
            keys += "Y";
            if (std::string why = runKeys("Correct a Week of " + fileOf(m.week), "week files written");
                !why.empty())
                return why;
        }
    }
    return "";
}

namespace {

// Read as binary, so that line ends are compared as they are. A file that cannot be opened reads
// as empty.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct View {
    const char* name;
    const char* sql;
    // Must match the number of columns the query selects, as rowsOf reads exactly that many.
    int columns;
};

std::string rowsOf(const std::filesystem::path& folder, const View& view) {
    SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readWrite);
    Statement s(db, view.sql);
    std::string out;
    while (s.step()) {
        // A null is written out as a word, so it does not pass for an empty text.
        for (int c = 0; c < view.columns; ++c) out += (c ? "|" : "") + (s.isNull(c) ? "NULL" : s.text(c));
        out += "\n";
    }
    return out;
}

// The standing and recap sheet of every week, as --print prints them.
std::string sheetsOf(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "SHEETS.TXT";
    // An earlier printout must not end up in this one.
    std::filesystem::remove(file);
    {
        // The block ends the printer before the file is read back, so that everything printed is
        // in it.
        VirtualTerminal terminal;
        PrinterFile printer(file);
        FolderStore files(folder);
        auto app = std::make_unique<App>(terminal, printer, files);
        const RecordedSeason season = recordedSeason(folder);
        for (const RecordedWeek& recorded : season.weeks) {
            const FolderWeek week = folderWeek(SeasonFolder(folder, RecordAccess::read), recorded.file,
                                               files.readFile(recorded.file));
            app->league = *week.books;
            printReport(*app, "standing sheet", [&] {
                printStandingLines(*app, week.figures);
                finishPrintout(*app);
            });
            // A week file without week figures has a standing sheet but no recap to print.
            if (!week.figures.week) continue;
            printReport(*app, "recap sheet", [&] {
                printRecapLines(*app, *week.figures.week);
                finishPrintout(*app);
            });
        }
    }
    return bytesOf(file);
}

// Each query sorts its rows, because the two records may hold the same rows in a different order
// and are compared as text.
constexpr const char* weekGames =
    "SELECT week_file, date_bowled, team, slot, sub, name, handicap, game1, game2, game3, blinds, series "
    "FROM week_games ORDER BY week_file, team, slot, sub, name";
constexpr const char* seasonBowlers =
    "SELECT team, sub, name, weeks, games, pins, average, derived FROM season_bowlers ORDER BY team, sub, "
    "name";
// A corrected week has marks under its own event and under each correction's. This takes those of
// the latest correction that is not pending, and names the week file of the week corrected. If
// event 5 is a week and event 9 corrects it, the marks of 5 drop out and those of 9 appear under
// the file of 5.
constexpr const char* weekMarks =
    "SELECT coalesce(t.week_file, e.week_file) AS week_file, m.team, m.slot, m.name, m.mark "
    "FROM marks m JOIN events e ON e.id = m.event "
    "LEFT JOIN corrections c ON c.event = m.event LEFT JOIN events t ON t.id = c.week_event "
    "WHERE e.pending = 0 AND NOT EXISTS (SELECT 1 FROM corrections l JOIN events le ON le.id = l.event "
    "WHERE le.pending = 0 AND l.event > m.event AND l.week_event = coalesce(c.week_event, m.event)) "
    "ORDER BY 1, 2, 3";
constexpr const char* firstHalf =
    "SELECT place, team, won, lost, pins, average FROM first_half ORDER BY place";

// Splits at the line feed alone, so a carriage return stays in the line and a difference in it
// still counts.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first line where the two differ, with the lines before it for context.
std::string firstDifference(const std::string& what, const std::string& a, const std::string& b) {
    if (a == b) return "";
    const std::vector<std::string> x = linesOf(a);
    const std::vector<std::string> y = linesOf(b);
    std::size_t at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
    std::string out = what + " differs at line " + std::to_string(at + 1) + ":\n";
    for (std::size_t n = at > 6 ? at - 6 : 0; n < at; ++n) out += "    " + x[n] + "\n";
    out += "  right:     " + (at < x.size() ? x[at] : std::string("(nothing)")) + "\n";
    out += "  corrected: " + (at < y.size() ? y[at] : std::string("(nothing)")) + "\n";
    return out;
}

}  // namespace

// Empty when the two seasons agree, otherwise a report with the first difference of each thing
// compared. The records are compared through queries and not byte by byte, since the corrected one
// also holds its corrections.
std::string seasonDifferences(const std::filesystem::path& right, const std::filesystem::path& corrected) {
    std::string out;
    const auto weekFiles = [](const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.ends_with(".LGD")) files[name] = bytesOf(e.path());
        }
        return files;
    };
    const auto a = weekFiles(right);
    const auto b = weekFiles(corrected);
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        out += other == b.end() ? name + " is missing\n" : firstDifference(name, bytes, other->second);
    }
    // The first loop goes by the right season's files and cannot see one that only the corrected
    // season has.
    for (const auto& [name, bytes] : b) {
        if (!a.contains(name)) out += name + " is not in the season typed right\n";
    }
    for (const View& view : {View{"week_games", weekGames, 12}, View{"season_bowlers", seasonBowlers, 8},
                             View{"marks", weekMarks, 5}, View{"first_half", firstHalf, 6}}) {
        out += firstDifference(std::string("the record's ") + view.name, rowsOf(right, view),
                               rowsOf(corrected, view));
    }
    // Printed from the week files and the record together, so this also catches a disagreement
    // that shows only when the two are combined.
    out += firstDifference("the standing and recap sheets", sheetsOf(right), sheetsOf(corrected));
    return out;
}

}  // namespace veltro::test
