/*
 * Lets the secretary type a saved week's score sheets again and carries the change through the
 * weeks after it. correctSavedWeek drives it all: it reads the recorded events, replays those
 * before the chosen week, opens that week's sheets in the usual editor, and has the whole season
 * replayed with the result. Nothing is written until the week files on disk have matched the
 * record and the secretary has answered Y. The sheet editor and the report printers work on the
 * App's own league and week, so those are borrowed and put back around each use. The corrected
 * books replace the ones in memory only after the write has succeeded.
 */
#include "correcting/correct_week.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "books/average_period.h"
#include "books/season_week.h"
#include "books/standings.h"
#include "context/device.h"
#include "league/data_file.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/season_database.h"
#include "record/figure_explanation.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/recorded_weeks.h"
#include "record/schedule_store.h"
#include "record/season_correction.h"
#include "record/season_recorder.h"
#include "reports/print_frame.h"
#include "reports/recap_sheet.h"
#include "reports/standing_sheet.h"
#include "scoring/score_sheet.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// Under the title box's shadow (row 5), above the question's row.
constexpr int listTop = 6;
// Rows 6 to 19, which leaves row 20 and below for the question and its box.
constexpr int listRows = 14;
// Columns start at 6, 24, 42 and 60. With 14 rows each they hold 56 weeks, so a week's number fits
// the two-place answer field.
constexpr int listColumns = 4;

// Box specs are read by position, so a one-digit column has to be padded: 9 becomes "09".
std::string twoPlaces(int n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// The screen cleared and its title in a box as wide as the title needs, at the top.
void titled(Ui& ui, const std::string& title) {
    // The box widens with half the title's length on each side and is held within columns 2 to 78.
    // A title of 20 characters gives half 10, left 27 and right 54.
    const int half = static_cast<int>(title.size()) / 2;
    const int left = std::max(2, 37 - half);
    const int right = std::min(78, 44 + half);
    ui.boxSpec = "202" + twoPlaces(left) + "04" + twoPlaces(right);
    clearAndDrawBox(ui);
    setAlertColours(ui);
    printCentred(ui, title, 3);
    setNormalColours(ui);
}

// Shows one message in a box and waits for a key. The text arrives as UTF-8 and is converted
// before it is broken, so that a byte counts as one screen column.
void notice(App& app, const std::string& title, const std::string& text) {
    Ui& ui = app.ui;
    cls(ui);
    ui.boxSpec = "2070417770000";
    clearAndDrawBox(ui);
    printCentred(ui, title, 9);
    // Long reasons are broken at blanks into lines of the box's width.
    std::string rest = utf8ToCp437(text);
    // Five rows at most, 11 to 15, with the key prompt below on row 16; keep messages short enough
    // to fit.
    for (int row = 11; row <= 15 && !rest.empty(); ++row) {
        // The search starts at position 70, so a blank just after a full 70-character line still
        // counts as a break. That blank is dropped from the next line.
        std::size_t cut = rest.size() <= 70 ? rest.size() : rest.rfind(' ', 70);
        if (cut == std::string::npos || cut == 0) cut = std::min<std::size_t>(70, rest.size());
        printCentred(ui, rest.substr(0, cut), row);
        rest = cut < rest.size() ? rest.substr(cut + 1) : std::string();
    }
    printCentred(ui, "Press any key", 16);
    waitKey(ui);
}

// The saved weeks, numbered, and the one the secretary picks ("" for Escape).
std::string chooseWeek(App& app, const std::vector<std::string>& files) {
    Ui& ui = app.ui;
    for (;;) {
        cls(ui);
        titled(ui, "Correct a saved week");
        // Only as many weeks as the screen has places for are numbered, and the answer is checked
        // against this same count, so a number not on the screen is refused.
        const std::size_t shown = std::min<std::size_t>(files.size(), listRows * listColumns);
        for (std::size_t n = 0; n < shown; ++n) {
            // Fills down a column before starting the next: n = 15, labelled 16, lands on row 7 of
            // the column at 24.
            const int row = listTop + static_cast<int>(n % listRows);
            const int col = 6 + 18 * static_cast<int>(n / listRows);
            std::string label = std::to_string(n + 1) + ") " + weekLabel(files[n]);
            printAt(ui, row, col, label);
        }
        ui.hintText = "Enter the week's number";
        showEscHint(ui);
        setNormalColours(ui);
        locate(ui, 21, 38);
        ui.fieldLength = 2;
        editField(ui);
        if (ui.keyCode == "E") return "";
        int chosen = 0;
        // A character that is not a digit drives the number far below zero, where later digits
        // cannot bring it back: "12" gives 12, "1x" gives -1000, "x1" gives -9999. An empty field
        // stays 0. All of these fail the range test and beep.
        for (char c : ui.fieldText) chosen = c >= '0' && c <= '9' ? chosen * 10 + (c - '0') : -1000;
        if (chosen >= 1 && static_cast<std::size_t>(chosen) <= shown)
            return files[static_cast<std::size_t>(chosen - 1)];
        beep(ui);
    }
}

// Which of the week's sheets to go over: the sheet of the name or team typed, or every sheet for Enter
// alone; none for Escape.
std::optional<std::vector<bool>> sheetsToGoOver(App& app, const League& lg, const WeekEvent& typed) {
    // The league passed in is the one from just before the week, so a team is matched by the name
    // it had then.
    Ui& ui = app.ui;
    // Case and surrounding blanks do not matter, for names and teams alike.
    const auto same = [](const std::string& a, const std::string& b) {
        return lowerCase(trimBlanks(a)) == lowerCase(trimBlanks(b));
    };
    for (;;) {
        ui.boxSpec = "222082470";
        drawBoxHere(ui);
        setAlertColours(ui);
        printAt(ui, 23, 10, "Sheet of name or team (Enter: all): ");
        setNormalColours(ui);
        locate(ui, 23, 46);
        ui.fieldLength = 20;
        editField(ui);
        if (ui.keyCode == "E") return std::nullopt;
        // A blank field starts every entry as true, which is why looking at the first one is
        // enough to skip the search below.
        std::vector<bool> chosen(typed.sheets.size(), trimBlanks(ui.fieldText).empty());
        bool any = chosen.empty() || chosen.front();
        // The search does not stop at the first hit: a name found on the sheets of two teams opens
        // both.
        for (std::size_t n = 0; n < typed.sheets.size() && !any; ++n) {
            const TypedSheet& sheet = typed.sheets[n];
            // The team number comes from the record, so its range is tested before it indexes the
            // names.
            const bool team = sheet.team >= 0 && sheet.team <= maxTeamIndex &&
                              same(lg.teamName[static_cast<std::size_t>(sheet.team)], ui.fieldText);
            const bool person = std::any_of(sheet.rows.begin(), sheet.rows.end(),
                                            [&](const TypedRow& r) { return same(r.name, ui.fieldText); });
            chosen[n] = team || person;
        }
        if (std::find(chosen.begin(), chosen.end(), true) != chosen.end()) return chosen;
        beep(ui);
    }
}

// The week's score sheets as the record has them, the chosen ones gone over with the usual sheet: the
// books just before the week, with the sheet's rows put back where Input Scores had them.
WeekEvent goOverSheets(App& app, const ReplayState& before, const WeekEvent& typed,
                       const std::vector<bool>& chosen) {
    WeekEvent corrected = typed;
    // The editor works on app.league and app.week, so both are set aside here and put back after
    // the last sheet.
    const League kept = app.league;
    const WeekEntry keptWeek = app.week;
    // Clamped because row slots are measured against it below: slots up to this number are the
    // team's own bowlers, those above it the week's subs.
    const int bowlers = std::clamp<int>(before.league.bowlersPerTeam, 0, maxSlot);
    for (std::size_t at = 0; at < corrected.sheets.size(); ++at) {
        // A sheet not chosen keeps its recorded rows, since corrected began as a copy of the typed
        // week.
        if (at < chosen.size() && !chosen[at]) continue;
        TypedSheet& sheet = corrected.sheets[at];
        const int t = sheet.team;
        if (t < 0 || t > maxTeamIndex) continue;
        League& lg = app.league;
        // Each sheet starts again from the books before the week, so nothing entered for one team
        // leaks into the next. lg refers to app.league, so this is also what the editor will see.
        lg = before.league;
        lg.dateBowled = typed.dateBowled;
        // Subs first entered on this sheet are not in the earlier books, so their names and
        // entries go in before the rows that refer to them.
        for (const NewSub& n : sheet.newSubs) {
            if (n.sub < 1 || n.sub > maxSubNumber) continue;
            lg.subName[static_cast<std::size_t>(n.sub)] = n.name;
            lg.subSheet[static_cast<std::size_t>(n.sub)] = n.entry;
        }
        lg.weekSubCount[static_cast<std::size_t>(t)] = sheet.weekSubs;
        for (const TypedRow& row : sheet.rows) {
            if (row.slot < 1 || row.slot > maxSlot) continue;
            // With 5 bowlers a team, slot 7 is the second sub of the week and its sub number goes
            // in weekSubNumber[2].
            if (row.slot > bowlers && row.slot - bowlers < static_cast<int>(lg.weekSubNumber.size())) {
                lg.weekSubNumber[static_cast<std::size_t>(row.slot - bowlers)] = static_cast<single>(row.sub);
            }
            // The figures are a view into lg: assigning through it fills the league that the
            // editor shows.
            const SlotFigures f = bowlerFigures(lg, t, row.slot);
            f.handicapUsed() = row.handicapUsed;
            for (int g = 0; g < 3; ++g) f.game(g + 1) = row.games[static_cast<std::size_t>(g)];
        }
        if (sheet.teamHandicaps) {
            for (int g = 0; g < 3; ++g)
                teamFigures(lg, t).gameHandicap(g + 1) = (*sheet.teamHandicaps)[static_cast<std::size_t>(g)];
        }
        // A fresh entry for each sheet, told only which team and lane it is for.
        app.week = WeekEntry{};
        app.week.currentTeam = static_cast<int16>(t);
        app.week.currentLane = static_cast<int16>(sheet.lane);
        goOverScoreSheet(app);
        // Only the handicap used, the games and the team handicaps are taken back from the editor.
        // Names, slots and sub numbers stay as recorded.
        for (TypedRow& row : sheet.rows) {
            if (row.slot < 1 || row.slot > maxSlot) continue;
            const ConstSlotFigures f = bowlerFigures(lg, t, row.slot);
            row.handicapUsed = f.handicapUsed();
            // The games from before the edit are held for the comparison below; a row whose games
            // come back the same keeps its absentee or vacancy mark.
            const std::array<single, 3> was = row.games;
            for (int g = 0; g < 3; ++g) row.games[static_cast<std::size_t>(g)] = f.game(g + 1);
            // Games typed again are the bowler's own, not a policy's score for an absentee.
            if (row.games != was) row.mark = RowMark::none;
        }
        if (sheet.teamHandicaps) {
            for (int g = 0; g < 3; ++g)
                (*sheet.teamHandicaps)[static_cast<std::size_t>(g)] = teamFigures(lg, t).gameHandicap(g + 1);
        }
    }
    // Put back even when nothing was altered; the corrected week leaves only through the return
    // value.
    app.league = kept;
    app.week = keptWeek;
    return corrected;
}

// Lines broken at blanks to the width.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> out;
    std::string rest = text;
    std::string indent;
    while (rest.size() > width) {
        std::size_t cut = rest.rfind(' ', width);
        // A blank inside the indent is no use as a break, because cutting there would put the same
        // text back again. The line is then cut at the full width.
        if (cut == std::string::npos || cut <= indent.size()) cut = width;
        out.push_back(rest.substr(0, cut));
        // The character at the cut is dropped only if it is a blank, so a long word cut in the
        // middle loses nothing.
        rest = "    " + rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
        indent = "    ";
    }
    out.push_back(rest);
    return out;
}

// How a person's or a team's figures come about in the corrected season, as --explain says it.
void showExplanation(App& app, const std::vector<SeasonEvent>& corrected, const LeaguePolicies& policies) {
    Ui& ui = app.ui;
    ui.boxSpec = "222152466";
    drawBoxHere(ui);
    setAlertColours(ui);
    printAt(ui, 23, 19, "Name to explain: ");
    setNormalColours(ui);
    locate(ui, 23, 36);
    ui.fieldLength = 20;
    editField(ui);
    if (ui.keyCode == "E" || ui.fieldText.empty()) return;
    // The empty week and figure ask for every figure as of the latest week. The name goes over as
    // UTF-8 and the answer is converted back for the screen.
    const ExplanationOutcome said = explainFigure(corrected, "", cp437ToUtf8(ui.fieldText), "", policies);
    std::vector<std::string> lines;
    // A refusal, such as for a name not found, is shown in the same place as an answer, without
    // the program name that a command line would print before it.
    std::string text = said.exitStatus == 0 ? said.out : said.err;
    if (text.starts_with("veltro5: ")) text = text.substr(9);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        for (std::string& l : wrapped(utf8ToCp437(text.substr(at, end - at)), 74))
            lines.push_back(std::move(l));
        at = end + 1;
    }
    cls(ui);
    titled(ui, "How the figures come about");
    for (std::size_t n = 0; n < lines.size() && n < 16; ++n)
        printAt(ui, listTop + static_cast<int>(n), 3, lines[n]);
    ui.promptText = "Press any key ";
    ui.promptUsesField = 0;
    showPrompt(ui);
    waitKey(ui);
}

// The list of what the correction changes, a page at a time, then the question, with E to have a
// figure of the corrected season explained. True for Y.
bool confirmChanges(App& app, const std::vector<std::string>& changes,
                    const std::vector<SeasonEvent>& corrected, const LeaguePolicies& policies) {
    Ui& ui = app.ui;
    const std::vector<std::string> lines = changeLines(changes);
    // Runs on across the pages: 30 lines make pages of 14, 14 and 2, with a key asked for after
    // the first two. An empty list still draws one page with its title.
    std::size_t at = 0;
    do {
        cls(ui);
        titled(ui, "What the correction changes");
        for (int row = listTop; row < listTop + listRows && at < lines.size(); ++row, ++at) {
            printAt(ui, row, 3, lines[at]);
        }
        if (at < lines.size()) {
            ui.promptText = "More: press any key ";
            ui.promptUsesField = 0;
            showPrompt(ui);
            waitKey(ui);
        }
    } while (at < lines.size());
    // Only Y and N leave this loop. After an explanation the question is drawn again on whatever
    // screen that left, without going back through the list.
    for (;;) {
        colour(ui, 0, 3);
        printAt(ui, 20, 3, "Y writes these weeks, N changes nothing, E: how a name's figures come about");
        ui.promptText = "Write these weeks (y/n)? ";
        ui.promptUsesField = 0;
        askPrompt(ui);
        if (ui.fieldText == "Y") return true;
        if (ui.fieldText == "N") return false;
        if (ui.fieldText == "E") {
            showExplanation(app, corrected, policies);
            continue;
        }
        beep(ui);
    }
}

// The books in memory put back however a sheet printed from another week ends.
struct BooksKept {
    App& app;
    League league;
    WeekEntry week;
    // Takes full copies of both, so a caller may overwrite the App's books freely while this
    // object lives.
    explicit BooksKept(App& a) : app(a), league(a.league), week(a.week) {}
    BooksKept(const BooksKept&) = delete;
    BooksKept& operator=(const BooksKept&) = delete;
    // Runs as well when a jump such as GoToMainMenu is thrown out of the printing, so a week
    // loaded for a reprint cannot stay behind as the open books.
    ~BooksKept() {
        app.league = league;
        app.week = week;
    }
};

// The sheets printed before the correction of the weeks it changed, offered again as corrected, as
// --print prints them: the week file as a load leaves it, with the week the record kept behind it.
// Each new PDF takes the plain name, the one before it kept as "(earlier N)".
void offerReprints(App& app, const std::filesystem::path& folder,
                   const std::vector<OutOfDatePrintouts>& printed) {
    Ui& ui = app.ui;
    const std::vector<std::string> lines = outOfDateLines(printed, "");
    for (;;) {
        cls(ui);
        titled(ui, "Printed before the correction: now out of date");
        std::vector<std::string> shown;
        for (const std::string& line : lines) {
            for (std::string& l : wrapped(utf8ToCp437(line), 75)) shown.push_back(std::move(l));
        }
        for (std::size_t n = 0; n < shown.size() && n < listRows; ++n)
            printAt(ui, listTop + static_cast<int>(n), 3, shown[n]);
        ui.promptText = "Print the corrected standing and recap sheets (y/n)? ";
        ui.promptUsesField = 0;
        askPrompt(ui);
        if (ui.fieldText == "N") return;
        if (ui.fieldText == "Y") break;
        beep(ui);
    }
    // Read afresh from the folder, after the correction was written, so the sheets come from the
    // corrected weeks.
    RecordedSeason season;
    std::optional<std::vector<TeamStanding>> firstHalf;
    if (!runDevice(app, place::seasonRecord, [&] {
            season = recordedSeason(folder);
            firstHalf = readFirstHalf(folder);
        })) {
        return;
    }
    const BooksKept kept(app);
    for (const OutOfDatePrintouts& week : printed) {
        // A week that the record no longer gives is passed over and the others are still printed.
        const RecordedWeek* recorded = findWeek(season, week.file);
        if (recorded == nullptr) continue;
        League& lg = app.league;
        // Emptied first so that nothing of the previous week survives, then loaded, refreshed and
        // put in standings order before any figures are drawn from it.
        lg = League{};
        readLeagueBytes(lg, recorded->bytes);
        WeekEntry loaded;
        refreshForWeek(lg, loaded, {});
        orderStandings(lg);
        const SeasonWeek figures =
            seasonWeek(lg, recorded->week ? &*recorded->week : nullptr, &recorded->entry, firstHalf);
        printReport(app, "standing sheet", [&] {
            checkPrinterReady(app);
            printStandingLines(app, figures);
            finishPrintout(app);
        });
        // The recap sheet needs the week's own entry; a week recorded without one gets its
        // standing sheet only.
        if (figures.week) {
            printReport(app, "recap sheet", [&] {
                checkPrinterReady(app);
                printRecapLines(app, *figures.week);
                finishPrintout(app);
            });
        }
    }
}

}  // namespace

// Converted before wrapping, so that the width of 75 is counted in screen columns; printed from
// column 3, a line ends at column 77 at the latest.
std::vector<std::string> changeLines(const std::vector<std::string>& changes) {
    std::vector<std::string> lines;
    for (const std::string& change : changes) {
        for (std::string& l : wrapped(utf8ToCp437(change), 75)) lines.push_back(std::move(l));
    }
    return lines;
}

void correctSavedWeek(App& app) {
    const std::filesystem::path folder = app.files.location();
    if (folder.empty() || !fileFacts(seasonRecordIn(folder))) {
        notice(app, "No season record yet",
               "A week can be corrected once it has been saved: the first save begins the season record.");
        return;
    }
    // Null when there is no journal or it is of another kind. The correction then works from the
    // saved events alone, and there is no recorder to bring up to date afterwards.
    auto* recorder = dynamic_cast<SeasonRecorder*>(app.journal);
    std::vector<SeasonEvent> events;
    LeaguePolicies policies;
    std::int64_t firstUnsaved = 0;
    // events is assigned whole before the unsaved ones are added, so a retry after a failure
    // half-way does not add them twice.
    if (!runDevice(app, place::seasonRecord, [&] {
            SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readWrite);
            prepareRecord(db);
            events = withCorrections(readEvents(db, false));
            policies = readPolicies(db);
            // The week open and unsaved in the program is replayed with the rest, not lost.
            firstUnsaved = (events.empty() ? 0 : events.back().id) + 1;
            // Unsaved events are numbered from one past the last recorded id: after 41 they begin
            // at 42. The same number goes to followCorrection later.
            if (recorder != nullptr) {
                for (SeasonEvent& e : recorder->unsavedForReplay(db, firstUnsaved))
                    events.push_back(std::move(e));
            }
        })) {
        return;
    }
    const std::vector<std::string> files = correctableFiles(events);
    if (files.empty()) {
        notice(app, "No week to correct",
               "The season record holds no week typed since it began: weeks taken from the league's files "
               "have only their totals, not their games.");
        return;
    }
    const std::string file = chooseWeek(app, files);
    if (file.empty()) return;
    const CorrectableWeek week = weekToCorrect(events, file);
    // An event id of 0 means that the week cannot be corrected, and why holds the reason to show.
    if (week.event == 0) {
        notice(app, "This week cannot be corrected", week.why);
        return;
    }
    // Replays up to the chosen week but not the week itself, which gives the averages and
    // handicaps its sheets were typed against.
    ReplayState before;
    for (const SeasonEvent& e : events) {
        if (e.id == week.event) break;
        replayEvent(before, e);
    }
    const std::optional<std::vector<bool>> chosen = sheetsToGoOver(app, before.league, week.week);
    if (!chosen) return;
    const WeekEvent corrected = goOverSheets(app, before, week.week, *chosen);
    // Compares the sheets rather than the totals, so going over them without a change ends here,
    // before the season is replayed.
    if (corrected.sheets == week.week.sheets) {
        notice(app, "Nothing to correct", "The sheets of " + file + " are as they were saved.");
        return;
    }
    // Works out the new week files and the changes in memory only. A correction can alter the
    // sheets and still leave every file as it was, which the next test catches.
    const CorrectionReplay replay = replayCorrection(events, week.event, corrected, policies);
    if (replay.files.empty()) {
        notice(app, "Nothing changes", "The correction changes no week file.");
        return;
    }
    // All files are compared before the first is written, so one that differs stops the whole
    // correction. A file that cannot be read is compared as empty bytes. replay.before must hold
    // each file listed, as at() throws otherwise.
    for (const CorrectedFile& f : replay.files) {
        std::string bytes;
        try {
            bytes = app.files.readFile(f.file);
        } catch (const DeviceFailure&) {
        }
        if (bytes != replay.before.at(f.file)) {
            notice(app, "Nothing written",
                   f.file +
                       " is not as the season record wrote it (changed by hand?): --check-season names it.");
            return;
        }
    }
    // The season as corrected, for the explanations.
    std::vector<SeasonEvent> asCorrected = events;
    // The corrected week takes its new sheets, and each later event that the replay changed takes
    // its new data; the rest stay as recorded.
    for (SeasonEvent& e : asCorrected) {
        if (e.id == week.event) e.data = corrected;
        if (const auto follows = replay.following.find(e.id); follows != replay.following.end()) {
            e.data = follows->second;
        }
    }
    // Gathered before the write and used twice: as a warning in the list to be confirmed, and for
    // the offer to print again.
    const std::vector<OutOfDatePrintouts> printed = outOfDatePrintouts(folder, replay);
    std::vector<std::string> listed = replay.changes;
    for (std::string& line : outOfDateLines(printed, "Out of date once written: "))
        listed.push_back(std::move(line));
    if (!confirmChanges(app, listed, asCorrected, policies)) return;
    showStandBy(app.ui);
    std::vector<CorrectedFile> written;
    // The week files and the record are written first, then the recorder is told of the new state.
    // If the recovery skips the step, the method returns with the books in memory untouched.
    const bool done = runDevice(app, place::seasonRecord, [&] {
        writeCorrection(folder, app.files, week.event, corrected, replay);
        SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readWrite);
        if (recorder != nullptr)
            recorder->followCorrection(db, replay.after, replay.following, firstUnsaved, replay.files);
    });
    if (!done) return;
    // The books in memory follow the corrected season, the open week included.
    app.league = replay.after.league;
    // Kept beside the league in the replayed state, so it has to follow along with it.
    app.week.workingSubCount = replay.after.workingSubCount;
    notice(app, "Corrected",
           std::to_string(replay.files.size()) + " week files written, each old one kept in backups/.");
    // Comes last so that the books put back after printing are the corrected ones, and a jump out
    // of the printing finds them already in place.
    if (!printed.empty()) offerReprints(app, folder, printed);
}

}  // namespace veltro
