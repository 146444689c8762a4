/*
 * Builds a new league's data file from a CSV roster and the rules given on the command line. The
 * rules are stored in the league first, because the roster reader consults them to decide whether
 * a sex or a book average is kept. The reader checks and collects the whole roster before any of
 * it is stored in the league, and the folder is written to only once the league is complete. A
 * refusal is thrown from wherever it is found and ends as one message, while values that are
 * dropped or altered without refusal are counted and reported as notes.
 */
#include "exchange/roster_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "books/average_period.h"
#include "books/setup_rules.h"
#include "exchange/csv_table.h"
#include "exchange/roster_text.h"
#include "exchange/typed_text.h"
#include "league/data_file.h"
#include "league/numbers.h"
#include "league/rules.h"
#include "league/text.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/shown_text.h"

namespace veltro {
namespace {

// The order must match columnNames: a heading's position there is used as the Column value that
// indexes column_. columnCount stays last, since it sizes both arrays.
enum Column { team, bowler, sex, average, games, pins, won, email, columnCount };
constexpr std::array<std::string_view, columnCount> columnNames = {"team",  "bowler", "sex", "average",
                                                                   "games", "pins",   "won", "email"};
// Used only in messages, so a new column has to be added here by hand as well as to the enum and
// the names.
constexpr std::string_view columnList = "team, bowler, sex, average, games, pins, won, email";

// Thrown inside the import with the message the run ends with.
struct Refused {
    std::string text;
    // True when the fault lies in the command line: the run then ends with badUsageStatus and a
    // hint at --help. Otherwise it ends with refusedStatus and "nothing written".
    bool badOption = false;
};

// A value from the roster or the command line as a message quotes it.
std::string inQuotes(std::string_view s) {
    return "\"" + shownText(s) + "\"";
}

// A cell without the blanks and tabs a spreadsheet may leave around it.
constexpr std::string_view cellBlanks = " \t";

// ---- The rules, from the command line ----------------------------------------------------------------

// A text answer to the rules form as the field editor would store it; a comma stored as "_" is noted.
std::string ruleText(const std::string& option, const std::string& value, int field,
                     std::vector<std::string>* notes = nullptr) {
    const TypedText t = typedText(value);
    if (!t.problem.empty()) throw Refused{option + ": " + inQuotes(value) + " " + t.problem, true};
    if (t.commaStored && notes != nullptr) {
        notes->push_back(option + ": the comma is stored as \"_\", as the set-up stores a typed one");
    }
    const int length = rulesFieldLength(field);
    // The length is that of the stored text, after typedText has converted it, not of the value as
    // given on the command line.
    if (static_cast<int>(t.text.size()) > length) {
        throw Refused{option + ": " + inQuotes(value) + " is longer than its field (at most " +
                          std::to_string(length) + " characters)",
                      true};
    }
    return t.text;
}

std::string ruleFigure(const std::string& option, const std::string& value, int field) {
    // An option that was not given stays an empty answer, and the form's own rules decide what
    // that means.
    if (value.empty()) return value;
    if (!isPlainFigure(value)) throw Refused{option + ": " + inQuotes(value) + " is not a number", true};
    return ruleText(option, value, field);
}

// Fields 1 to 12 of the rules form, answered as the command line says and stored by the form's own
// rules; the team and bowler counts come from the roster later.
void storeRules(League& lg, const RosterImport& r, std::vector<std::string>& notes) {
    // The two checks leave just two cases: a scratch league with neither handicap option, or a
    // handicap league with both. One of the two alone is refused either way.
    if (r.scratch && (!r.handicapPercent.empty() || !r.handicapBase.empty())) {
        throw Refused{
            "--scratch: a scratch league has no handicap, so --handicap and --handicap-base "
            "are not given with it",
            true};
    }
    if (!r.scratch && (r.handicapPercent.empty() || r.handicapBase.empty())) {
        throw Refused{
            "a handicap league needs --handicap=PERCENT and --handicap-base=PINS "
            "(or --scratch for a scratch league)",
            true};
    }
    // Indexed by the form's field numbers, so element 0 is unused.
    std::array<std::string, rulesConfirmation> answer;
    const std::array<std::pair<const char*, const std::string*>, 4> names = {
        {{"--league-name", &r.leagueName},
         {"--president", &r.leaguePresident},
         {"--secretary", &r.leagueSecretary},
         {"--association", &r.association}}};
    // Field f takes entry f - 1, so the entries of names must stay in the order of fields 1 to 4.
    for (int f = 1; f <= 4; ++f) {
        const auto& [option, value] = names[static_cast<std::size_t>(f - 1)];
        answer[static_cast<std::size_t>(f)] = ruleText(option, *value, f, &notes);
    }
    answer[5] = r.scratch ? "Y" : "N";
    answer[6] = ruleFigure("--handicap", r.handicapPercent, 6);
    answer[7] = ruleFigure("--handicap-base", r.handicapBase, 7);
    answer[8] = r.mixed ? "Y" : "N";
    answer[9] = ruleFigure("--points-per-game", r.pointsPerGame, 9);
    answer[10] = ruleFigure("--points-for-series", r.pointsForSeries, 10);
    answer[11] = r.teamHandicapSupplied ? "Y" : "N";
    answer[12] = ruleFigure("--average-games", r.averagePeriodGames, 12);

    // Walked as Enter walks the form: a scratch league skips the two handicap fields.
    for (int f = 1; f <= 12;) {
        // The form's answer says which field comes next, so the loop has no step of its own and
        // ends once that number passes 12.
        const RulesAnswer a = storeRulesAnswer(lg, f, answer[static_cast<std::size_t>(f)]);
        if (a.refused != Refusal::none) {
            // Only the average period can be out of range here: the other answers are checked above.
            throw Refused{"--average-games: " + inQuotes(r.averagePeriodGames) + " is more than 12 games",
                          true};
        }
        f = a.next;
    }
}

// ---- The roster ---------------------------------------------------------------------------------------

struct Person {
    int line = 0;
    std::string name;  // code page 437
    // Games and pins stay as text so that an empty cell can still be told from a 0 when they are
    // stored.
    std::string games;
    std::string pins;
    // 0 means no sex was given or the league does not keep it; the league's own value is then left
    // alone.
    int16 sex = 0;
    // Set only when the average is to be stored; one that is dropped leaves this empty.
    std::optional<single> bookAverage;
};

// A team comes into being with the first row that names it, be it a bowler's or the team's own.
// Its bowlers keep the roster's order, which becomes their slot order in the league.
struct Team {
    std::string name;   // code page 437
    std::string shown;  // as the roster spells it, for messages
    int firstLine = 0;
    int figuresLine = 0;  // the row that gave the team's own figures, 0 when none did
    std::string games;
    std::string pins;
    std::string won;
    std::vector<Person> bowlers;
};

// Reads a roster in one pass and holds the result in its public members for storeRoster and the
// notes. It keeps a reference to the league, which must outlive it and must already have its rules
// stored. Call read once: nothing is reset between calls.
class RosterReader {
public:
    RosterReader(const std::string& rosterName, const League& rules)
        : file_(shownPath(rosterName)), rules_(rules) {}

    void read(std::string_view csv) {
        const CsvTable table = readCsv(csv);
        if (!table.problem.empty()) refuse(table.problemLine, table.problem);
        if (table.rows.empty()) {
            throw Refused{file_ + ": the file is empty; its first row names the columns (" +
                          std::string(columnList) + ")"};
        }
        // The header has to come first, as it fills the column positions by which the rows are
        // read. The counts are checked last because they depend on the whole roster.
        readHeader(table.rows.front());
        for (std::size_t i = 1; i < table.rows.size(); ++i) readRow(table.rows[i]);
        checkCounts();
    }

    // In order of first appearance, which decides the team numbers: the first team named is stored
    // at index 0.
    std::vector<Team> teams;
    std::vector<Person> subs;
    int bowlersPerTeam = 0;
    // Each count of this kind is paired with the line where it first happened, for linesNote.
    int averagesNotKept = 0;
    int firstAverageNotKept = 0;
    std::vector<std::string> mailingList;  // the email column's addresses, in the roster's order
    int sexesNotKept = 0;
    int firstSexNotKept = 0;
    int commasStored = 0;  // rows with a name whose comma is stored as "_"
    int firstCommaStored = 0;

private:
    // Marked noreturn because callers carry on as if the check had passed, with no return after
    // the call.
    [[noreturn]] void refuse(int line, const std::string& why) const {
        throw Refused{file_ + ":" + std::to_string(line) + ": " + why};
    }

    void readHeader(const CsvRow& row) {
        headerLine_ = row.line;
        // -1 marks a column the header does not name. For the header "Bowler,,Team", bowler ends
        // at 0, team at 2 and the others stay at -1.
        column_.fill(-1);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const std::string name = lowerCase(trimBlanks(row.cells[i], cellBlanks));
            if (name.empty()) continue;  // a spreadsheet's empty column
            const auto known = std::find(columnNames.begin(), columnNames.end(), name);
            if (known == columnNames.end()) {
                refuse(row.line, "unknown column " + inQuotes(trimBlanks(row.cells[i], cellBlanks)) +
                                     " (the columns are " + std::string(columnList) + ")");
            }
            int& at = column_[static_cast<std::size_t>(known - columnNames.begin())];
            // A position already set means the same heading came earlier, and the later one would
            // silently replace it.
            if (at >= 0) refuse(row.line, "the column " + inQuotes(name) + " is named twice");
            at = static_cast<int>(i);
        }
        for (const Column required : {team, bowler}) {
            if (column_[required] < 0) {
                refuse(row.line, "no " + inQuotes(columnNames[required]) +
                                     " column (the first row names the "
                                     "columns: " +
                                     std::string(columnList) + ")");
            }
        }
        // Counts unnamed columns too, so a cell under an empty heading is ignored, while text
        // beyond the last heading is refused in readRow.
        columns_ = row.cells.size();
    }

    std::string cell(const CsvRow& row, Column c) const {
        const int at = column_[c];
        // A column missing from the header and a row that ends early both read as an empty cell,
        // so the optional columns need no further test. The sign is checked before the cast, which
        // would turn -1 into a huge index.
        if (at < 0 || static_cast<std::size_t>(at) >= row.cells.size()) return {};
        return trimBlanks(row.cells[static_cast<std::size_t>(at)], cellBlanks);
    }

    // A team's or a bowler's name as the set-up's name field would hold it.
    std::string name(int line, const std::string& what, const std::string& raw) {
        const TypedText t = typedText(raw);
        if (!t.problem.empty()) refuse(line, what + " " + inQuotes(raw) + " " + t.problem);
        // A row can have a comma in both its team and its bowler name. Remembering the line counts
        // such a row once, since the note speaks of rows and not of names.
        if (t.commaStored && lastCommaLine_ != line) {
            if (commasStored++ == 0) firstCommaStored = line;
            lastCommaLine_ = line;
        }
        if (static_cast<int>(t.text.size()) > setupNameLength) {
            refuse(line, what + " " + inQuotes(raw) + " has " + std::to_string(t.text.size()) +
                             " characters; a name has at most " + std::to_string(setupNameLength));
        }
        return t.text;
    }

    // A figure as its set-up field would take it; empty when the cell is empty.
    std::string figure(int line, const std::string& what, const std::string& text, int length) const {
        if (text.empty()) return text;
        if (!isPlainFigure(text)) refuse(line, what + " " + inQuotes(text) + " is not a number");
        // The limit is on characters and not on the value, so a decimal point takes a place:
        // "182.5" needs a field of five.
        if (static_cast<int>(text.size()) > length) {
            refuse(line, what + " " + text + " does not fit its field (at most " + std::to_string(length) +
                             " characters)");
        }
        return text;
    }

    void readRow(const CsvRow& row) {
        const int line = row.line;
        // Extra cells are accepted when they are blank, such as those left by trailing commas.
        for (std::size_t i = columns_; i < row.cells.size(); ++i) {
            if (!trimBlanks(row.cells[i], cellBlanks).empty())
                refuse(line, "more cells than the first row names columns");
        }
        const std::string teamCell = cell(row, team);
        const std::string bowlerCell = cell(row, bowler);
        // The two name cells decide the kind of row: both make a bowler, a bowler alone makes a
        // sub, a team alone gives the team's own figures, and neither must be a wholly blank row.
        // The list below has to name all the other columns, or a stray value would pass unseen.
        if (teamCell.empty() && bowlerCell.empty()) {
            for (const Column c : {sex, average, games, pins, won, email}) {
                if (!cell(row, c).empty()) refuse(line, "figures with no team and no bowler");
            }
            return;  // a blank row
        }
        if (bowlerCell.empty()) return readTeamRow(row, teamCell);

        Person p;
        p.line = line;
        p.name = name(line, teamCell.empty() ? "sub" : "bowler", bowlerCell);
        // Games must be filled in before readAverage is called below, which compares them with the
        // averaging period.
        p.games = figure(line, "games", cell(row, games), startFigureLength::games);
        p.pins = figure(line, "pins", cell(row, pins), startFigureLength::pins);
        if (!cell(row, won).empty()) {
            refuse(line, "won is a team's figure: it goes on the team's own row, with no bowler");
        }
        readSex(line, cell(row, sex), p);
        readAverage(line, cell(row, average), teamCell.empty(), p);
        // Done before the row is told apart as a sub's or a team bowler's, so the addresses of
        // subs join the mailing list too.
        readEmail(line, cell(row, email));

        if (teamCell.empty()) {
            // Checked before adding, so the list can reach maxSubsAtSetup but not pass it.
            if (static_cast<int>(subs.size()) == maxSubsAtSetup) {
                refuse(line, "a sub beyond the " + std::to_string(maxSubsAtSetup) +
                                 " that the set-up's sub list holds (more are added as they bowl)");
            }
            subs.push_back(std::move(p));
            return;
        }
        // The reference points into the teams vector and holds only until another team is added,
        // so it must not be kept beyond this row.
        Team& t = teamNamed(line, teamCell);
        if (static_cast<int>(t.bowlers.size()) == maxBowlersPerTeam) {
            refuse(line, "a sixth bowler for team " + inQuotes(teamCell) + "; a team has at most " +
                             std::to_string(maxBowlersPerTeam) + " bowlers");
        }
        t.bowlers.push_back(std::move(p));
        // The size of the largest team so far; it ends as the answer to field 14 of the rules
        // form.
        bowlersPerTeam = std::max(bowlersPerTeam, static_cast<int>(t.bowlers.size()));
    }

    // The bowler's address for the mailing list, as typed. Its whole form is checked when the week is
    // mailed; here only what can be no address at all.
    void readEmail(int line, const std::string& text) {
        if (text.empty()) return;
        // An "@" is needed with something on both sides. Blanks, commas, semicolons, angle
        // brackets and quotes are refused, which also keeps out a cell holding several addresses
        // or a name beside the address.
        const std::size_t at = text.find('@');
        if (at == std::string::npos || at == 0 || at + 1 == text.size() ||
            text.find_first_of(" \t,;<>\"") != std::string::npos) {
            refuse(line, "email " + inQuotes(text) + " is not an e-mail address");
        }
        // Bowlers who share an address have it listed once. The comparison is exact, so spellings
        // that differ in case count as two.
        if (std::find(mailingList.begin(), mailingList.end(), text) == mailingList.end())
            mailingList.push_back(text);
    }

    void readTeamRow(const CsvRow& row, const std::string& teamCell) {
        const int line = row.line;
        if (!cell(row, email).empty()) refuse(line, "email is a bowler's; a team's own row has none");
        if (!cell(row, sex).empty() || !cell(row, average).empty()) {
            refuse(line,
                   "sex and average are a bowler's; a team's own row (no bowler) takes games, pins and won");
        }
        // The team is looked up, and added if new, before its figures are looked at. A row with
        // only a name therefore still makes a team, which is how a bye team without bowlers gets
        // in.
        Team& t = teamNamed(line, teamCell);
        const std::string g = figure(line, "games", cell(row, games), startFigureLength::games);
        const std::string p = figure(line, "pins", cell(row, pins), startFigureLength::pins);
        const std::string w = figure(line, "won", cell(row, won), startFigureLength::gamesWon);
        // A row without figures leaves figuresLine alone, so a later row may still supply them.
        if (g.empty() && p.empty() && w.empty()) return;
        if (t.figuresLine != 0) {
            refuse(line, "team " + inQuotes(teamCell) + " has its figures on line " +
                             std::to_string(t.figuresLine) + " already");
        }
        // Equal figures pass: 12 won of 12 games is accepted, 13 of 12 is refused. The message
        // writes an empty cell as 0.
        if (realFigure(w) > wholeFigure(g)) {
            refuse(line, "team " + inQuotes(teamCell) + " has more games won (" + (w.empty() ? "0" : w) +
                             ") than games bowled (" + (g.empty() ? "0" : g) + ")");
        }
        t.figuresLine = line;
        t.games = g;
        t.pins = p;
        t.won = w;
    }

    void readSex(int line, const std::string& text, Person& p) {
        if (text.empty()) return;
        // Either case is accepted. Any other text is kept as it is and fails the next check.
        const std::string upper = lowerCase(text) == "m" ? "M" : lowerCase(text) == "f" ? "F" : text;
        if (upper != "M" && upper != "F") refuse(line, "sex " + inQuotes(text) + " is neither M nor F");
        // Comes after the check of the letter, so a wrong one is refused even in a league that is
        // not mixed. A valid one is only counted there, and p.sex stays 0.
        if (!isMixed(rules_)) {
            if (sexesNotKept++ == 0) firstSexNotKept = line;
            return;
        }
        p.sex = upper == "M" ? sexCode::male : sexCode::female;
    }

    void readAverage(int line, const std::string& text, bool forSub, Person& p) {
        const std::string t = figure(line, "average", text, bookAverageLength);
        if (t.empty()) return;
        // Narrowed to single before the range check, so the value tested is the very one that is
        // stored.
        const auto v = static_cast<single>(valueOfText(t));
        if (!isBookAverage(v)) refuse(line, "average " + t + " is not a book average (1 to 300)");
        // A book average stands only while the games are below the period; otherwise the program works
        // the average out from the pins and games, as it would have here.
        const single gamesSoFar = p.games.empty() ? 0 : startFigure(forSub, p.games);
        // With a period of 6 games, a bowler with 5 keeps the book average and one with 6 does
        // not. An empty games cell counts as 0. A dropped average is noted, not refused.
        if (!keepsBookAverages(rules_) || gamesSoFar >= rules_.averagePeriodGames) {
            if (averagesNotKept++ == 0) firstAverageNotKept = line;
            return;
        }
        p.bookAverage = v;
    }

    Team& teamNamed(int line, const std::string& raw) {
        // Names are compared in their stored form, so two spellings that are stored alike mean the
        // same team. The text as typed is kept only for messages.
        const std::string n = name(line, "team", raw);
        for (Team& t : teams) {
            if (t.name == n) return t;
        }
        if (static_cast<int>(teams.size()) == maxTeams) {
            refuse(line, "team " + inQuotes(raw) + " would be team " + std::to_string(maxTeams + 1) +
                             "; a league has at most " + std::to_string(maxTeams) + " teams");
        }
        // The values follow the order of Team's members: name, shown, firstLine, and 0 for
        // figuresLine, meaning no figures yet. A change to that order must be made here too.
        teams.push_back(Team{n, raw, line, 0, {}, {}, {}, {}});
        return teams.back();
    }

    void checkCounts() const {
        if (teams.empty()) refuse(headerLine_, "no teams follow the column names");
        // The last team is the odd one out, so the refusal points to the row that first named it:
        // with seven teams, the seventh's. Teams without bowlers count here as well.
        if (teams.size() % 2 != 0) {
            const Team& last = teams.back();
            refuse(last.firstLine, "team " + inQuotes(last.shown) + " makes " + std::to_string(teams.size()) +
                                       " teams; a league has an even number of teams, from 2 to 36 (add a "
                                       "bye or dummy team: a row with its name and no bowler)");
        }
        // One bowler anywhere is enough, as teams without bowlers are allowed. Subs do not count.
        if (bowlersPerTeam == 0) refuse(headerLine_, "no team has a bowler");
    }

    std::string file_;
    // Read while the rows are taken in, so the rules must be stored before read is called.
    const League& rules_;
    int headerLine_ = 1;
    int lastCommaLine_ = 0;
    std::size_t columns_ = 0;
    std::array<int, columnCount> column_{};
};

// ---- The league -------------------------------------------------------------------------------------

void storePerson(const Person& p, std::string& name, BowlerFigures figures, bool forSub) {
    // Both name and figures refer to places inside the league, so this writes straight into it.
    name = p.name;
    // An empty figure leaves the season figure as it was, as an empty field does.
    storeStartTotals(figures, forSub, p.pins, p.games);
}

void storeRoster(League& lg, const RosterReader& roster, bool pageEject) {
    // Fields 13 and 14, the team and bowler counts, complete the form that storeRules answered up
    // to 12. They go through the form's own rules as well, ahead of the names and figures.
    for (const int f : {13, 14}) {
        const int count = f == 13 ? static_cast<int>(roster.teams.size()) : roster.bowlersPerTeam;
        if (storeRulesAnswer(lg, f, std::to_string(count)).refused != Refusal::none) {
            throw Refused{"the roster's counts do not fit the rules form"};  // checked while reading
        }
    }
    for (std::size_t i = 0; i < roster.teams.size(); ++i) {
        const auto t = static_cast<int>(i);
        const Team& team = roster.teams[i];
        lg.teamName[t] = team.name;
        // Without a row of its own figures, a team keeps the values the new league started with.
        if (team.figuresLine != 0) {
            const TeamFigures figures = teamFigures(lg, t);
            figures.grandTotal() = wholeFigure(team.pins);
            figures.gamesBowled() = wholeFigure(team.games);
            figures.gamesWon() = realFigure(team.won);
        }
        for (std::size_t b = 0; b < team.bowlers.size(); ++b) {
            const Person& p = team.bowlers[b];
            // Teams count from 0 but bowler slots from 1, so the first bowler of the first team is
            // team 0, slot 1. bowlerName is indexed the same way.
            const SlotFigures row = bowlerFigures(lg, t, static_cast<int>(b + 1));
            storePerson(p, lg.bowlerName[t][b + 1], row, false);
            if (p.sex != 0) row.sex() = p.sex;
            if (p.bookAverage) {
                // The mode is set along with the average, marking the figure as one to keep and
                // not to work out.
                row.averageMode() = averageModeCode::keep;
                row.average() = *p.bookAverage;
            }
        }
    }
    // Subs are numbered from 1 like the bowler slots: the roster's first sub goes to entry 1.
    lg.subCount = static_cast<single>(roster.subs.size());
    for (std::size_t i = 0; i < roster.subs.size(); ++i) {
        const Person& p = roster.subs[i];
        const BowlerFigures sub = subFigures(lg, static_cast<int>(i + 1));
        storePerson(p, lg.subName[i + 1], sub, true);
        if (p.sex != 0) sub.sex() = p.sex;
        if (p.bookAverage) {
            sub.averageMode() = averageModeCode::keep;
            sub.average() = *p.bookAverage;
        }
    }
    lg.pageEject = pageEject ? "Y" : "N";
}

std::string linesNote(int count, int first) {
    return count == 1 ? "line " + std::to_string(first)
                      : std::to_string(count) + " rows, the first on line " + std::to_string(first);
}

}  // namespace

// Works in memory only and writes no file. A null league in the result means refusal, with the
// reason in problem; callers test that before using the counts.
RosterLeague leagueFromRoster(std::string_view csv, const std::string& rosterName,
                              const RosterImport& rules) {
    RosterLeague result;
    const std::string shownName = shownPath(rosterName);
    try {
        auto league = std::make_unique<League>();
        std::vector<std::string> ruleNotes;
        // Comes before the roster is looked at, so a wrong option is reported ahead of a fault in
        // the roster, and the reader finds the rules in place.
        storeRules(*league, rules, ruleNotes);
        const RosterText text = rosterText(csv);
        if (!text.problem.empty()) {
            throw Refused{shownName + ":" + std::to_string(text.problemLine) + ": " + text.problem};
        }
        if (!text.encoding.empty()) {
            result.notes.push_back(shownName + ": not UTF-8, so read as " + text.encoding +
                                   " (Excel's plain \"CSV\"); saved as \"CSV UTF-8\" it keeps every letter "
                                   "for certain");
        }
        result.notes.insert(result.notes.end(), ruleNotes.begin(), ruleNotes.end());
        RosterReader roster(rosterName, *league);
        roster.read(text.utf8);
        storeRoster(*league, roster, rules.pageEject);
        // The notes on dropped or altered values are added only after the whole roster has been
        // read and stored.
        if (roster.commasStored > 0) {
            result.notes.push_back(shownName +
                                   ": a comma in a name is stored as \"_\", as the set-up stores "
                                   "a typed one (" +
                                   linesNote(roster.commasStored, roster.firstCommaStored) + ")");
        }
        if (roster.sexesNotKept > 0) {
            result.notes.push_back(shownName + ": sex not kept (" +
                                   linesNote(roster.sexesNotKept, roster.firstSexNotKept) +
                                   "): the league is not mixed (--mixed)");
        }
        if (roster.averagesNotKept > 0) {
            result.notes.push_back(shownName + ": average not kept (" +
                                   linesNote(roster.averagesNotKept, roster.firstAverageNotKept) +
                                   "): the program works it out from pins and games; a book average is kept "
                                   "only while the games "
                                   "are below the average-keeping period (--average-games)");
        }
        result.teams = static_cast<int>(roster.teams.size());
        for (const Team& t : roster.teams) result.bowlers += static_cast<int>(t.bowlers.size());
        result.subs = static_cast<int>(roster.subs.size());
        result.mailingList = roster.mailingList;
        // Handed over last, so a refusal at an earlier step leaves result.league null.
        result.league = std::move(league);
    } catch (const Refused& r) {
        // Only Refused is turned into a result here; an exception of another type passes on to the
        // caller.
        result.problem = r.text;
        result.badOption = r.badOption;
    }
    return result;
}

// Every refusal returns through say, which sets the message and the exit status together. Reading
// and building come first, so a roster that is refused leaves the league folder as it was.
RunOutcome importRoster(const RosterImport& request, const std::filesystem::path& leagueFolder) {
    RunOutcome run;
    const auto say = [&run](const std::string& what, int status) {
        run.err += "veltro5: " + what + "\n";
        run.exitStatus = status;
        return run;
    };
    BoundedRead read;
    try {
        // The limits are passed to the read itself, so that an oversized file, named by mistake
        // perhaps, is not taken into memory whole.
        read = readFileWithin(request.rosterFile, rosterMaxBytes, rosterMaxLines);
    } catch (const DeviceFailure& f) {
        return say(f.what(), refusedStatus);
    }
    // Refused as soon as it is too large, before the rest of it is read: no roster is anywhere near.
    if (!read.refused.empty()) {
        return say(shownPath(request.rosterFile) + ": " + read.refused + "; a roster has at most 1 MB (" +
                       std::to_string(rosterMaxBytes) + " bytes) and " + std::to_string(rosterMaxLines) +
                       " lines; nothing written",
                   refusedStatus);
    }

    const RosterLeague built = leagueFromRoster(read.bytes, request.rosterFile, request);
    if (!built.league) {
        // A wrong option gets the hint at --help; a fault in the roster does not, as the options
        // would not cure it.
        if (built.badOption)
            return say(built.problem + "\nTry 'veltro5 --help' for the options.", badUsageStatus);
        return say(built.problem + "; nothing written", refusedStatus);
    }

    const std::string target = startFileName;
    const std::string shownTarget = shownPath((leagueFolder / target).string());
    try {
        FolderStore store(leagueFolder);
        const std::vector<std::string> present = store.listDataFiles();
        std::string kept;
        // An existing start file stops the run unless force is given. With force it is backed up
        // before saveFile replaces it, and that order is what keeps the old league; kept then
        // holds the name the backup went by.
        if (std::find(present.begin(), present.end(), target) != present.end()) {
            if (!request.force) {
                return say(shownTarget +
                               " exists already; nothing written (--force replaces it, keeping the old "
                               "one in backups/)",
                           refusedStatus);
            }
            kept = store.backUpFile(target);
        }
        store.saveFile(target, leagueFileBytes(*built.league));
        // The roster's addresses are the list --mail sends the week to.
        if (!built.mailingList.empty()) {
            // One address to a line, each ended by a newline. With no addresses in the roster this
            // step is skipped, and a mailing list already in the folder stays as it is.
            std::string list;
            for (const std::string& address : built.mailingList) list += address + "\n";
            store.saveFile(mailingListFile, list);
        }
        // Notes go to the error text and the summary to the output, so a run that succeeds may
        // still have something in both.
        for (const std::string& note : built.notes) run.err += "veltro5: " + note + "\n";
        run.out += shownTarget + " written: " + std::to_string(built.teams) + " teams, " +
                   std::to_string(built.bowlers) + " bowlers (up to " +
                   std::to_string(built.league->bowlersPerTeam) + " a team), " + std::to_string(built.subs) +
                   " subs\n";
        if (!built.mailingList.empty()) {
            run.out += (leagueFolder / mailingListFile).string() +
                       " written: " + std::to_string(built.mailingList.size()) + " addresses\n";
        }
        // kept is filled only when an older start file was replaced, so a first import says
        // nothing of a backup.
        if (!kept.empty()) {
            run.out += "the START.LGD it replaced is kept as " +
                       shownPath((leagueFolder / std::string(backupFolderName) / kept).string()) + "\n";
        }
    } catch (const DeviceFailure& f) {
        return say(std::string(f.what()) + "; " + shownTarget + " not written", refusedStatus);
    }
    return run;
}

}  // namespace veltro
