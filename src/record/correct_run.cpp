/*
 * Corrects one person's games in a week already saved, from the words of --correct to the
 * rewritten week files. readCorrectionOperands turns the words into a request. correctWeekRun
 * edits a copy of the recorded week, replays the season with it to learn which files change, and
 * writes only after the files on disk match the record and the user has agreed. Refused requests
 * end with status 2; status 1 means that nothing needed changing, that the user or a check stopped
 * the write, or that a device failed.
 */
#include "record/correct_run.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "books/policies.h"
#include "league/numbers.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/season_database.h"
#include "platform/shown_text.h"
#include "record/policy_store.h"
#include "record/record_store.h"
#include "record/season_correction.h"

namespace veltro {
namespace {

// Takes a game from 1 to 3, an equals sign, an optional minus and at least one digit: "2=-150"
// passes, "2=-" and "4=150" do not. The size of the number is not judged here; correctWeekRun does
// that.
bool isGameOperand(const std::string& op) {
    if (op.size() < 3 || op[1] != '=' || op[0] < '1' || op[0] > '3') return false;
    std::size_t at = 2;
    if (op[at] == '-') ++at;
    return at < op.size() && std::all_of(op.begin() + static_cast<long>(at), op.end(), [](char c) {
               // The cast matters because isdigit is undefined for negative values, which a char
               // above 127 can have.
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

CorrectionRunOutcome refused(int status, const std::string& why) {
    return {status, "", "veltro5: " + why + "\n"};
}

// Weeks of the season before `target` in which team t's bowler of this name was given the absentee
// score, as the sheet counts them on the night.
int absentWeeksBefore(const std::vector<SeasonEvent>& events, std::int64_t target, int t,
                      const std::string& name) {
    int weeks = 0;
    for (const SeasonEvent& e : events) {
        // The events are walked in order up to the target, so the week being corrected is not
        // counted itself.
        if (e.id == target) break;
        const auto* w = std::get_if<WeekEvent>(&e.data);
        if (w == nullptr) continue;
        // A week adds one however many of its rows match. The name must match exactly, blanks
        // included, as it is compared with the name on the recorded row.
        const bool absent = std::any_of(w->sheets.begin(), w->sheets.end(), [&](const TypedSheet& sheet) {
            return sheet.team == t &&
                   std::any_of(sheet.rows.begin(), sheet.rows.end(), [&](const TypedRow& r) {
                       return r.mark == RowMark::absent && r.name == name;
                   });
        });
        if (absent) ++weeks;
    }
    return weeks;
}

// The row filled in from the league's policy as the A or V key fills it in on the sheet; "" when
// done, else why not.
std::string markRow(const std::vector<SeasonEvent>& events, std::int64_t target, const LeaguePolicies& p,
                    const std::string& word, int team, TypedRow& row) {
    // Any word but "absent" is taken as vacant, so the caller must pass only those two;
    // readCorrectionOperands lets no others through, in lower case.
    const RowMark asked = word == "absent" ? RowMark::absent : RowMark::vacant;
    if (asked == RowMark::absent && p.absentee == AbsenteeRule::none) {
        return "the league has no absentee score (see --set-rules --absentee)";
    }
    if (asked == RowMark::vacant && p.vacancy == VacancyRule::none) {
        return "the league has no vacancy score (see --set-rules --vacancy)";
    }
    const SeasonBaseline baseline = seasonBaseline(events);
    const auto before = baseline.beforeWeek.find(target);
    if (before == baseline.beforeWeek.end()) return "the season record does not hold the week before it";
    // A copy, so the handicap set below for the marking does not reach the baseline.
    League lg = before->second;
    // These bounds must hold before bowlerFigures is indexed with them. The caller passes team -1
    // when it found no sheet for the row.
    if (team < 0 || team > maxTeamIndex || row.sub != 0 || row.slot < 1 || row.slot > lg.bowlersPerTeam) {
        return "only a team's own bowler is marked " + word + ", not a substitute";
    }
    // The sheet marks the row with the handicap it showed, which the record kept; a row typed as three
    // zeros lost it when the sheet dropped an absent bowler's handicap, so the one the sheet showed
    // before (the week's refresh) stands.
    const bool typedAsZeros =
        std::all_of(row.games.begin(), row.games.end(), [](single g) { return g == 0; });
    if (!typedAsZeros) bowlerFigures(lg, team, row.slot).handicapUsed() = row.handicapUsed;
    // Only an absentee's score can depend on earlier absences; a vacancy is passed zero weeks.
    const int weeks = asked == RowMark::absent ? absentWeeksBefore(events, target, team, row.name) : 0;
    const MarkedRow given = markedRow(lg, p, asked, bowlerFigures(lg, team, row.slot), weeks);
    if (given.mark == RowMark::none) return "the league's policy gives " + trimBlanks(row.name) + " no score";
    // The policy's score is stored negative in all the row's games, the form a typed blind score
    // has: 150 becomes -150. The row is first changed here, so the refusals above leave it as it
    // was.
    row.games.fill(static_cast<single>(-given.score));
    row.handicapUsed = given.handicapUsed;
    row.mark = given.mark;
    return "";
}

}  // namespace

// Fills options.correctWeek and, where one is given, the league folder. Returns "" on success,
// else the message to show; the options may then be partly filled and should not be used.
std::string readCorrectionOperands(Options& options, const std::vector<std::string>& operands) {
    WeekCorrectionRequest& r = options.correctWeek;
    // --yes anywhere on the line is read as an option; after "--" a word is an operand whatever it is.
    const std::vector<std::string>& rest = operands;
    if (rest.size() < 3) {
        return "--correct needs a WEEK-FILE, a NAME and at least one GAME=PINS (or absent, or vacant)";
    }
    r.weekFile = rest[0];
    r.name = rest[1];
    std::size_t at = 2;
    // A mark and typed games exclude each other: after absent or vacant no GAME=PINS is read, and
    // the only word that may still follow is the folder.
    if (const std::string word = lowerCase(rest[at]); word == "absent" || word == "vacant") {
        r.mark = word;
        ++at;
    } else {
        // Stops at the first word that is no game, which is left for the folder. After WEEK NAME,
        // the words 1=166 2=-150 FOLDER give games 1 and 2 and leave one word over.
        for (; at < rest.size() && isGameOperand(rest[at]); ++at) {
            const int game = rest[at][0] - '0';
            // Which of two would be meant is not for the program to guess.
            for (const auto& [given, pins] : r.games) {
                if (given == game) {
                    return "--correct: game " + std::to_string(game) + " is given twice ('" +
                           std::to_string(game) + "=" + shownText(pins) + "' and '" + shownText(rest[at]) +
                           "')";
                }
            }
            // The pins stay as typed text, so messages can quote them; correctWeekRun turns them
            // into a number.
            r.games.emplace_back(game, rest[at].substr(2));
        }
        if (r.games.empty()) {
            return "--correct needs GAME=PINS after the NAME (1=166, a blind score 2=-150), or absent, or "
                   "vacant";
        }
    }
    // One word may be left, and it is the folder. The index never passes the end of the list, so
    // the unsigned subtraction cannot wrap.
    if (rest.size() - at > 1)
        return "--correct: '" + shownText(rest[at]) + "' is not GAME=PINS (1, 2 or 3 = pins)";
    const std::filesystem::path week(r.weekFile);
    // A folder given as its own word wins over the path in front of the week file. Either way the
    // request keeps the bare file name, because the week is looked up by name within the folder.
    if (at < rest.size()) {
        options.leagueFolder = rest[at];
    } else if (week.has_parent_path()) {
        options.leagueFolder = week.parent_path().string();
    }
    r.weekFile = week.filename().string();
    return "";
}

CorrectionRunOutcome correctWeekRun(const WeekCorrectionRequest& request, const std::filesystem::path& folder,
                                    const std::function<bool(const std::string& listed)>& ask) {
    if (!fileFacts(seasonRecordIn(folder))) {
        return refused(2, folder.string() + " has no season record (" + std::string(seasonRecordName) +
                              "): a week can be corrected once the program has saved it");
    }
    const std::string file = upperCase(request.weekFile);
    FolderStore store(folder);
    CorrectionRunOutcome outcome;
    try {
        // An earlier correction may be in the record while some of its week files are still
        // unwritten. It is finished before the events are read; left waiting, those files would
        // fail the comparison with the record further down.
        for (const std::string& line : finishPendingCorrections(folder, store)) outcome.out += line + "\n";
        std::vector<SeasonEvent> events;
        LeaguePolicies policies;
        {
            // The database object lives only in this block, so it is gone before the user is asked
            // and before writeCorrection runs.
            SeasonDatabase db(seasonRecordIn(folder), SeasonDatabase::Mode::readWrite);
            prepareRecord(db);
            events = withCorrections(readEvents(db, false));
            policies = readPolicies(db);
        }
        const CorrectableWeek week = weekToCorrect(events, file);
        if (week.event == 0) return refused(2, week.why);

        // The person's row on the week's sheets, as the sheet shows the name.
        const std::string wanted = lowerCase(trimBlanks(utf8ToCp437(request.name)));
        // Edits go into this copy; week.week stays as recorded, to be compared with it below.
        WeekEvent corrected = week.week;
        TypedRow* row = nullptr;
        int found = 0;
        for (TypedSheet& sheet : corrected.sheets) {
            for (TypedRow& r : sheet.rows) {
                if (lowerCase(trimBlanks(r.name)) != wanted) continue;
                ++found;
                // Points into corrected.sheets, so no sheet or row may be added or removed while
                // it is in use.
                row = &r;
            }
        }
        if (found == 0)
            return refused(2,
                           "'" + shownText(request.name) + "' is not on a score sheet of " + shownPath(file));
        if (found > 1)
            return refused(
                2, "'" + shownText(request.name) + "' is on more than one score sheet of " + shownPath(file));
        if (!request.mark.empty()) {
            int team = -1;
            for (const TypedSheet& sheet : corrected.sheets) {
                for (const TypedRow& r : sheet.rows) {
                    // Rows do not name their team, so the sheet holding the row is found by the
                    // row's address.
                    if (&r == row) team = sheet.team;
                }
            }
            const std::string why = markRow(events, week.event, policies, request.mark, team, *row);
            if (!why.empty()) return refused(2, why);
        }
        if (!request.games.empty() && row->mark != RowMark::none) {
            // Games typed over a row the policy filled in: the row bowls with the handicap the sheet
            // showed for the bowler, not the one the mark gave.
            int team = -1;
            for (const TypedSheet& sheet : corrected.sheets) {
                for (const TypedRow& r : sheet.rows) {
                    if (&r == row) team = sheet.team;
                }
            }
            const SeasonBaseline baseline = seasonBaseline(events);
            const auto before = baseline.beforeWeek.find(week.event);
            // When one of these conditions fails, as for a substitute, the row keeps the handicap
            // it has.
            if (before != baseline.beforeWeek.end() && team >= 0 && team <= maxTeamIndex && row->sub == 0 &&
                row->slot >= 1 && row->slot <= maxSlot) {
                row->handicapUsed = bowlerFigures(before->second, team, row->slot).handicapUsed();
            }
        }
        for (const auto& [game, typed] : request.games) {
            const double pins = valueOfText(typed);
            // The limit holds for blind scores too: -301 is refused just as 301 is.
            if (std::abs(pins) > 300) return refused(2, "nobody bowls above 300 pins: " + typed);
            // Games that were not typed keep their pins: 150, 160, 170 corrected with 2=166 become
            // 150, 166, 170.
            row->games[static_cast<std::size_t>(game - 1)] = static_cast<single>(pins);
            // Games typed are the bowler's own, not a policy's score for an absentee or a vacancy.
            row->mark = RowMark::none;
        }
        // Compared after all edits, so typing the games already recorded ends here, before the
        // replay.
        if (corrected.sheets == week.week.sheets) {
            outcome.exitStatus = 1;
            outcome.out += "Nothing to correct: " + file + " already has those games.\n";
            return outcome;
        }
        // Works out the later weeks as well, since a changed game can carry on into their files.
        // What it returns is listed and checked first; writeCorrection gets the same replay.
        const CorrectionReplay replay = replayCorrection(events, week.event, corrected, policies);
        for (const std::string& line : replay.changes) outcome.out += line + "\n";
        if (replay.files.empty()) {
            outcome.exitStatus = 1;
            outcome.out += "No week file changes.\n";
            return outcome;
        }
        // Gathered before the write and used twice: as a warning in the listing and as a reminder
        // once the files are written.
        const std::vector<OutOfDatePrintouts> printed = outOfDatePrintouts(folder, replay);
        for (const std::string& line : outOfDateLines(printed, "Out of date once written: "))
            outcome.out += line + "\n";
        // A week file changed by hand since the record wrote it would be lost.
        for (const CorrectedFile& f : replay.files) {
            std::string bytes;
            try {
                bytes = store.readFile(f.file);
            } catch (const DeviceFailure&) {
            }
            // The replay must hold an earlier version for each file it lists, because at() throws
            // for a missing name.
            if (bytes != replay.before.at(f.file)) {
                outcome.exitStatus = 1;
                outcome.err +=
                    "veltro5: " + f.file +
                    " is not as the season record wrote it (see --check-season): nothing written\n";
                return outcome;
            }
        }
        if (!request.yes) {
            // An empty ask means there is nobody to answer. The listing stays in the output, so
            // the run still shows what would change.
            if (!ask) {
                outcome.exitStatus = 1;
                outcome.out += "Nothing written: give --yes to write these weeks without a terminal.\n";
                return outcome;
            }
            // The question carries the listing gathered so far. Once it has been shown, the output
            // is replaced or cleared so that the changes are not printed twice.
            if (!ask(outcome.out)) {
                outcome.exitStatus = 1;
                outcome.out = "Nothing written.\n";
                return outcome;
            }
            outcome.out.clear();
        }
        // Reached only with --yes or a yes to the question. It takes the edited week and the
        // replay that was listed, so what is written is what was agreed to.
        writeCorrection(folder, store, week.event, corrected, replay);
        std::string names;
        for (const CorrectedFile& f : replay.files) names += (names.empty() ? "" : " ") + f.file;
        outcome.out += "Written: " + names + "\n";
        for (const std::string& line : outOfDateLines(printed, "Out of date: ")) outcome.out += line + "\n";
        return outcome;
    } catch (const CorrectionWaiting& f) {
        // The correction itself is already recorded here and only week files are behind, so the
        // message tells the user to start the program again, not to repeat the correction.
        outcome.exitStatus = 1;
        outcome.err += "veltro5: " + std::string(f.what()) +
                       "; the correction is in the season record, and the next start of veltro5 in this "
                       "folder (or its next --correct) writes the week files it could not write now\n";
        return outcome;
    } catch (const DeviceFailure& f) {
        // Catches a device failure from any step above, the reading of the record included. Lines
        // already gathered for the output are kept beside the error.
        outcome.exitStatus = 1;
        outcome.err += "veltro5: " + std::string(f.what()) + "\n";
        return outcome;
    }
}

}  // namespace veltro
