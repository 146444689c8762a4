// The roster import against the set-up screens: the same league typed through the keys and read from a
// spreadsheet's CSV must give the same START.LGD, byte for byte; a roster the set-up could not take is
// refused with the file, the line and the reason, and nothing is written.
#include "exchange/roster_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "setup/setup_keys.h"
#include "support/example_names.h"
#include "support/run_program.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// Gives the league's file bytes for comparing. When the roster was refused there is no league to
// read, so the problem text is recorded as a test failure and an empty string comes back instead
// of a dereference of nothing.
std::string bytesOf(const RosterLeague& r) {
    EXPECT_TRUE(r.league) << r.problem;
    return r.league ? leagueFileBytes(*r.league) : std::string();
}

// ---- A small mid-season league, typed and imported ------------------------------------------------------

// Four teams of up to three bowlers, mixed, 80 % of 200, points 1 and 2, a six-game average period,
// starting in mid season with team and bowler figures and two subs. "Bye" has no bowlers and Strike
// Force only two; one name has a comma (the field editor stores "_"), one quotes, one a code page 437
// letter, one team a semicolon.
std::string smallLeagueKeys() {
    // The script is one long string whose order must follow the screens field by field. A single
    // Enter too many or too few shifts every later answer into the wrong field.
    std::string k = test::toSetup;
    k += "Tuesday Mixed{Enter}Ann Lee{Enter}Bob Roe{Enter}City Assn{Enter}";
    // The answers include 80 and 200 for the handicap, y for mixed, 1 and 2 for the points, 6 for
    // the average period, then 4 teams and 3 bowlers, which fix how many rows the later screens
    // ask for.
    k += "n{Enter}80{Enter}200{Enter}y{Enter}1{Enter}2{Enter}n{Enter}6{Enter}4{Enter}3{Enter}y";
    k += "y";  // mid season
    // A team is typed as name, pins, games, won, so 4032 comes before 12. The roster's columns put
    // games before pins, so the two sources must not be copied across cell by cell.
    k += "Pin Pals{Enter}4032{Enter}12{Enter}7.5{Enter}";
    k += "Gutter; Kings{Enter}3988{Enter}12{Enter}4.5{Enter}";
    k += "Strike Force{Enter}4100{Enter}12{Enter}6{Enter}";
    // The three bare Enters leave the pins, games and won of "Bye" blank. The closing y accepts
    // the screen of teams and goes on to the bowlers.
    k += "Bye{Enter}{Enter}{Enter}{Enter}y";
    // A bowler takes three fields: name, pins, games. {#137} sends the code page 437 byte for the
    // e with two dots, which the roster holds as the UTF-8 pair C3 AB, so both routes must end in
    // the same stored byte.
    k += "Al Ames{Enter}1410{Enter}9{Enter}Bea, B. Bell{Enter}1235{Enter}9{Enter}Zo{#137} "
         "Zane{Enter}1302{Enter}9{Enter}y";
    k += "Cy \"Ace\" Cole{Enter}1500{Enter}9{Enter}Di Dale{Enter}{Enter}{Enter}Ed "
         "Eton{Enter}1200{Enter}8{Enter}y";
    // Strike Force fills two of its three slots. The last three Enters pass the empty third slot's
    // name, pins and games, which the roster expresses by having no row for it.
    k += "Flo Ford{Enter}1350{Enter}9{Enter}Gus Gray{Enter}1444{Enter}9{Enter}{Enter}{Enter}{Enter}y";
    k += "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}y";  // Bye: three empty slots
    // The 2 is the number of subs and decides how many are asked for. Hal Hunt has half a pin in
    // 450.5, so a fraction must survive the import as well, and Ida Innes has no figures.
    k += "2{Enter}Hal Hunt{Enter}450.5{Enter}3{Enter}Ida Innes{Enter}{Enter}{Enter}";
    k += "n";  // no page eject
    return k;
}

// The same rules as smallLeagueKeys types, in the form the import takes them. Numbers stay text,
// as typed. The counts of teams and bowlers are not set here, because the import has to find them
// from the rows.
RosterImport smallLeagueRules() {
    RosterImport r;
    r.leagueName = "Tuesday Mixed";
    r.leaguePresident = "Ann Lee";
    r.leagueSecretary = "Bob Roe";
    r.association = "City Assn";
    r.handicapPercent = "80";
    r.handicapBase = "200";
    r.mixed = true;
    r.pointsPerGame = "1";
    r.pointsForSeries = "2";
    r.averagePeriodGames = "6";
    return r;
}

// As a spreadsheet set to a decimal comma saves it: a byte-order mark, semicolons, CR LF, quotes where
// a cell needs them, short rows, a team's own row after its bowlers, a blank line and an empty row.
const std::string smallRoster =
    "\xEF\xBB\xBFTeam;Bowler;Games;Pins;Won\r\n"
    "Pin Pals;;12;4032;7.5\r\n"
    "Pin Pals;Al Ames;9;1410;\r\n"
    "Pin Pals;\"Bea, B. Bell\";9;1235\r\n"
    "Pin Pals;Zo\xC3\xAB Zane;9;1302;\r\n"
    "\r\n"
    "\"Gutter; Kings\";\"Cy \"\"Ace\"\" Cole\";9;1500;\r\n"
    "\"Gutter; Kings\";Di Dale;;;\r\n"
    "\"Gutter; Kings\";Ed Eton;8;1200;\r\n"
    "\"Gutter; Kings\";;12;3988;4.5\r\n"
    "Strike Force;Flo Ford;9;1350;\r\n"
    "Strike Force;Gus Gray;9;1444;\r\n"
    "Strike Force;;12;4100;6\r\n"
    "Bye;;;;\r\n"
    ";Hal Hunt;3;450.5;\r\n"
    ";Ida Innes;;;\r\n"
    ";;;;\r\n";

TEST(RosterImport, ASmallMidSeasonLeagueIsTheFileTheSetUpScreensWrite) {
    Scenario typed;
    typed.keys(smallLeagueKeys()).run();
    // Reaching the data file menu shows that the script ended where it was meant to. Without this
    // check a script out of step with the screens would show up later as a puzzling difference in
    // bytes.
    ASSERT_TRUE(test::onDataFileMenu(typed)) << typed.dump();
    const std::string screens = typed.fileBytes("START.LGD");
    // bytesOf returns an empty string for a refused roster, so an empty file from the screens must
    // be ruled out before the two are compared.
    ASSERT_FALSE(screens.empty());

    // This call works on text in memory. The name "roster.csv" is passed for the messages, as the
    // note expected below shows.
    const RosterLeague imported = leagueFromRoster(smallRoster, "roster.csv", smallLeagueRules());
    EXPECT_EQ(bytesOf(imported), screens);
    EXPECT_EQ(imported.teams, 4);
    // The teams have 3, 3, 2 and 0 bowlers, which makes 8. The two subs stand in rows without a
    // team and are counted apart, and "Bye" still counts as a team.
    EXPECT_EQ(imported.bowlers, 8);
    EXPECT_EQ(imported.subs, 2);
    EXPECT_EQ(imported.notes,
              std::vector<std::string>{"roster.csv: a comma in a name is stored as \"_\", as the "
                                       "set-up stores a typed one (line 4)"});
}

// The same roster as other spreadsheets save it gives the same league.
TEST(RosterImport, EverySpreadsheetDialectReadsTheSame) {
    const std::string expected = bytesOf(leagueFromRoster(smallRoster, "roster.csv", smallLeagueRules()));
    // Dropping each CR is enough to turn CR LF into LF, because the roster has no CR other than
    // those before a line feed.
    const auto lineFeeds = [](const std::string& s) {
        std::string out;
        for (const char c : s) {
            if (c != '\r') out += c;
        }
        return out;
    };
    // The byte-order mark is three bytes long in UTF-8, so the text proper starts at offset 3.
    const std::string noMark = smallRoster.substr(3);
    struct Case {
        const char* what;
        std::string csv;
    };
    // In the comma version "Gutter; Kings" needs no quotes and "Bea, B. Bell" does, the reverse of
    // what the separator asks for in the semicolon version. It also leaves out the blank rows and
    // ends without a line feed, and the last sub must still be read.
    const std::vector<Case> cases = {
        {"no byte-order mark", noMark},
        {"LF line ends", lineFeeds(smallRoster)},
        {"commas, LF, columns in another order, in capitals",
         "PINS,TEAM,WON,BOWLER,GAMES\n"
         "4032,Pin Pals,7.5,,12\n1410,Pin Pals,,Al Ames,9\n1235,Pin Pals,,\"Bea, B. Bell\",9\n"
         "1302,Pin Pals,,Zo\xC3\xAB Zane,9\n1500,Gutter; Kings,,\"Cy \"\"Ace\"\" Cole\",9\n"
         ",Gutter; Kings,,Di Dale,\n1200,Gutter; Kings,,Ed Eton,8\n3988,Gutter; Kings,4.5,,12\n"
         "1350,Strike Force,,Flo Ford,9\n1444,Strike Force,,Gus Gray,9\n4100,Strike Force,6,,12\n"
         ",Bye,,,\n450.5,,,Hal Hunt,3\n,,,Ida Innes,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bytesOf(leagueFromRoster(c.csv, "roster.csv", smallLeagueRules())), expected);
    }
}

// ---- The largest league: 36 teams of 5, through the built program ---------------------------------------

constexpr int bigTeams = 36;
constexpr int bigBowlers = 5;

// The sample league's names (examples/), numbered where the league needs more of them.
const auto& sampleTeams = test::exampleTeamNames;
const auto& sampleBowlers = test::exampleBowlerNames;

// Eight names serve 36 teams. From the ninth team a number is added, starting at 2: t = 8 gives
// the first name with " 2", and t = 35 gives the fourth name with " 5".
std::string bigTeamName(int t) {
    const std::string name = sampleTeams[t % 8];
    return t < 8 ? name : name + " " + std::to_string(t / 8 + 1);
}
std::string bigBowlerName(int t, int b) {
    // Four names serve five bowlers, so b = 4 takes the first name again and gets " Jr" to keep it
    // apart. For t = 9 and b = 4 that is the second team's first bowler followed by " Jr 2".
    std::string name = sampleBowlers[t % 8][b % 4];
    if (b == 4) name += " Jr";
    return t < 8 ? name : name + " " + std::to_string(t / 8 + 1);
}
// Starting figures after twelve games: every fourth bowler has none typed.
int bigPins(int t, int b) {
    // The remainder keeps the pins between 1500 and 2199, within the five characters the field
    // takes. For t = 35 and b = 4 the sum is 1295 + 212 = 1507, the remainder 107 and the pins
    // 1607.
    return 1500 + (t * 37 + b * 53) % 700;
}
// Adding t and b moves the gap from team to team: team 0 has no figures for bowlers 0 and 4, team
// 1 none for bowler 3. Both bigLeagueKeys and bigRoster ask here, so the typed and the imported
// league have the same gaps.
bool bigHasFigures(int t, int b) {
    return (t + b) % 4 != 0;
}

// The typed half of the pair with bigRoster. The formulas for pins, games and games won are
// repeated there and must be changed in both places together.
std::string bigLeagueKeys() {
    std::string k = test::toSetup;
    k += "Friday Night Classic{Enter}Ann Baker{Enter}Carl Dunn{Enter}Valley Bowling Assn{Enter}";
    k += "n{Enter}80{Enter}210{Enter}n{Enter}1{Enter}1{Enter}n{Enter}0{Enter}36{Enter}5{Enter}y";
    k += "y";
    for (int t = 0; t < bigTeams; ++t) {
        // The highest team total is 40000 + 35 * 311 = 50885, still five digits. The remainder by
        // 17 gives 0 to 16 games won, never more than the 16 bowled, which the import would
        // refuse.
        k += bigTeamName(t) + "{Enter}" + std::to_string(40000 + t * 311) + "{Enter}16{Enter}" +
             std::to_string(t % 17) + "{Enter}";
    }
    k += "y";
    for (int t = 0; t < bigTeams; ++t) {
        for (int b = 0; b < bigBowlers; ++b) {
            k += bigBowlerName(t, b) + "{Enter}";
            // A bowler without figures still needs two Enters, one for the pins and one for the
            // games, or the next name would be typed into a number field.
            k += bigHasFigures(t, b) ? std::to_string(bigPins(t, b)) + "{Enter}12{Enter}" : "{Enter}{Enter}";
        }
        k += "y";
    }
    k += "0{Enter}";  // no subs yet
    k += "y";         // page eject
    return k;
}

// The imported half of the pair with bigLeagueKeys. Each team's own row comes first with an empty
// bowler cell, followed by its five bowlers.
std::string bigRoster() {
    std::string csv = "team,bowler,games,pins,won\n";
    for (int t = 0; t < bigTeams; ++t) {
        csv +=
            bigTeamName(t) + ",,16," + std::to_string(40000 + t * 311) + "," + std::to_string(t % 17) + "\n";
        for (int b = 0; b < bigBowlers; ++b) {
            csv += bigTeamName(t) + "," + bigBowlerName(t, b) + ",";
            // Both branches fill the games and pins cells, and the comma added next leaves won
            // empty, so a row has five cells either way. Team 0's bowler 1 ends in "12,1553,", and
            // bowler 0 ends in three commas.
            csv += bigHasFigures(t, b) ? "12," + std::to_string(bigPins(t, b)) : ",";
            csv += ",\n";
        }
    }
    return csv;
}

// The rules typed by bigLeagueKeys, as command-line options. Its 0 for the average period has no
// option here, so the byte comparison also holds the import's default to that typed 0.
// --page-eject answers the script's last y.
const std::vector<std::string> sampleRules = {"--league-name=Friday Night Classic",
                                              "--president=Ann Baker",
                                              "--secretary=Carl Dunn",
                                              "--association=Valley Bowling Assn",
                                              "--handicap=80",
                                              "--handicap-base=210",
                                              "--points-per-game=1",
                                              "--points-for-series=1",
                                              "--page-eject"};

// Builds the command line in a set order: the roster, the shared rules, the caller's extra
// options, and the league folder as the last argument. The result carries the exit status and both
// output streams for the caller to check.
test::ProgramRun importThroughTheProgram(const std::filesystem::path& roster,
                                         const std::filesystem::path& folder,
                                         std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--import-roster=" + roster.string()};
    args.insert(args.end(), sampleRules.begin(), sampleRules.end());
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(folder.string());
    return test::runVeltro(args);
}

TEST(RosterImport, ThirtySixTeamsOfFiveThroughTheProgramAreTheFileTheScreensWrite) {
    Scenario typed;
    typed.keys(bigLeagueKeys()).run();
    ASSERT_TRUE(test::onDataFileMenu(typed)) << typed.dump();
    const std::string screens = typed.fileBytes("START.LGD");

    // The import gets a folder of its own. The typed league's folder already holds a START.LGD,
    // and an import over that is refused unless it is forced.
    Scenario folder;
    folder.writeFile("roster.csv", bigRoster());
    const test::ProgramRun run = importThroughTheProgram(folder.folder() / "roster.csv", folder.folder());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // 36 teams of 5 make 180 bowlers; the ones without starting figures count too. The text is
    // searched for within the output, so more may follow it.
    EXPECT_NE(run.out.find("START.LGD written: 36 teams, 180 bowlers"), std::string::npos) << run.out;
    EXPECT_EQ(folder.fileBytes("START.LGD"), screens);
}

// The sample league in examples/ was set up through the keys; its roster gives its START.LGD.
TEST(RosterImport, TheSampleLeaguesRosterGivesItsStartFile) {
    // Two columns are enough when a league starts without figures. Games, pins and won are left
    // out as columns, not merely left blank.
    std::string csv = "Team,Bowler\r\n";
    for (int t = 0; t < 8; ++t) {
        for (const char* bowler : sampleBowlers[t])
            csv += std::string(sampleTeams[t]) + "," + bowler + "\r\n";
    }
    Scenario folder;
    folder.writeFile("roster.csv", csv);
    const test::ProgramRun run =
        importThroughTheProgram(folder.folder() / "roster.csv", folder.folder(), {"--average-games=0"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    // Binary mode keeps the line ends as they are on disk, which a comparison byte for byte
    // depends on.
    std::ifstream in(std::filesystem::path(VELTRO_EXAMPLES_DIR) / "START.LGD", std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string here, so this check separates a wrong
    // examples folder from a wrong import.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(folder.fileBytes("START.LGD"), expected);
}

// ---- Refusals -------------------------------------------------------------------------------------------

RosterImport handicapRules() {
    // These two values are the least a league that is not scratch can be given. The other rules
    // keep their defaults, so the tests built on this one change just the rule they are about.
    RosterImport r;
    r.handicapPercent = "80";
    r.handicapBase = "200";
    return r;
}

// Runs the import over `csv` in a fresh folder; the folder must hold only the roster afterwards.
RunOutcome importInto(Scenario& folder, const std::string& csv, RosterImport rules = handicapRules()) {
    folder.writeFile("roster.csv", csv);
    // The rules were taken by value, so setting the path here leaves the caller's copy untouched,
    // and the same rules can be used for several imports.
    rules.rosterFile = (folder.folder() / "roster.csv").string();
    return importRoster(rules, folder.folder());
}

std::string teams(int n, int bowlers = 1) {
    std::string csv = "team,bowler\n";
    for (int t = 1; t <= n; ++t) {
        for (int b = 1; b <= bowlers; ++b)
            csv += "Team " + std::to_string(t) + ",Bowler " + std::to_string(b) + "\n";
    }
    return csv;
}

TEST(RosterImport, ARosterTheSetUpCouldNotTakeIsRefusedWithItsLineAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::string csv;
        std::string message;  // after "veltro5: <roster path>"
    };
    // Some messages are given by their beginning alone, as they are searched for. The UTF-16 case
    // passes its length of 6 because a plain literal would end at the first zero byte. In the case
    // of neither encoding, E9 81 is an unfinished UTF-8 sequence and 81 is unassigned in
    // Windows-1252. An unclosed quote is reported on the line where it opens.
    const std::vector<Case> cases = {
        {"an odd number of teams", teams(3),
         ":4: team \"Team 3\" makes 3 teams; a league has an even number of teams, from 2 to 36"},
        {"six bowlers", teams(2, 6), ":7: a sixth bowler for team \"Team 1\"; a team has at most 5 bowlers"},
        {"37 teams", teams(37), ":38: team \"Team 37\" would be team 37; a league has at most 36 teams"},
        {"a name of 21 characters", "team,bowler\nAces,Abcdefghijklmnopqrstu\nKings,Bo\n",
         ":2: bowler \"Abcdefghijklmnopqrstu\" has 21 characters; a name has at most 20"},
        {"a team name of 21 characters", "team,bowler\nAbcdefghijklmnopqrstu,Al\nKings,Bo\n",
         ":2: team \"Abcdefghijklmnopqrstu\" has 21 characters"},
        {"a name code page 437 cannot hold", "team,bowler\nAces,Al\nKings,Bo \xE2\x82\xAC\n",
         ":3: bowler \"Bo \xE2\x82\xAC\" holds \"\xE2\x82\xAC\", which code page 437 cannot hold"},
        {"a file in neither UTF-8 nor Windows-1252", "team,bowler\nAces,Al\nKings,B\xE9\x81\n",
         ":3: the file is neither UTF-8 nor Windows-1252 text; save it from the spreadsheet as \"CSV "
         "UTF-8\""},
        {"a roster saved as UTF-16", std::string("\xFF\xFEt\0e\0", 6), ":1: the file is neither UTF-8"},
        {"a tab in a name", "team,bowler\nAces,\"Al\tAmes\"\nKings,Bo\n",
         ":2: bowler \"Al\\tAmes\" holds a control"},
        {"a missing column", "team,games\nAces,3\nKings,4\n", ":1: no \"bowler\" column"},
        {"an unknown column", "team,bowler,phone\nAces,Al,555\nKings,Bo,556\n",
         ":1: unknown column \"phone\""},
        {"a column named twice", "team,bowler,Team\nAces,Al,x\n", ":1: the column \"team\" is named twice"},
        {"a quote never closed", "team,bowler\nAces,Al\n\"Kings,Bo\nQueens,Cy\n",
         ":3: a quote is opened and never closed"},
        {"a quote inside a field", "team,bowler\nAces,Al\nKings,Bo \"B\" Bell\n",
         ":3: a quote is out of place"},
        {"text after a closing quote", "team,bowler\n\"Aces\" x,Al\nKings,Bo\n",
         ":2: a quote is out of place"},
        {"pins that are not a number", "team,bowler,pins\nAces,Al,12a\nKings,Bo,\n",
         ":2: pins \"12a\" is not a number"},
        {"negative pins", "team,bowler,pins\nAces,Al,-5\nKings,Bo,\n", ":2: pins \"-5\" is not a number"},
        {"pins wider than their field", "team,bowler,pins\nAces,Al,123456\nKings,Bo,\n",
         ":2: pins 123456 does not fit its field (at most 5 characters)"},
        {"games wider than their field", "team,bowler,games\nAces,Al,100\nKings,Bo,\n",
         ":2: games 100 does not fit its field (at most 2 characters)"},
        {"more games won than bowled", "team,bowler,games,won\nAces,,12,13\nAces,Al,,\nKings,Bo,,\n",
         ":2: team \"Aces\" has more games won (13) than games bowled (12)"},
        {"a team's figures twice", "team,bowler,games\nAces,,12\nAces,,12\nAces,Al,\nKings,Bo,\n",
         ":3: team \"Aces\" has its figures on line 2 already"},
        {"won on a bowler's row", "team,bowler,won\nAces,Al,3\nKings,Bo,\n", ":2: won is a team's figure"},
        {"a sex that is neither M nor F", "team,bowler,sex\nAces,Al,X\nKings,Bo,\n",
         ":2: sex \"X\" is neither M nor F"},
        {"a book average out of range", "team,bowler,average\nAces,Al,301\nKings,Bo,\n",
         ":2: average 301 is not a book average (1 to 300)"},
        {"more cells than columns", "team,bowler\nAces,Al,x\nKings,Bo\n",
         ":2: more cells than the first row names"},
        {"figures with no names", "team,bowler,pins\nAces,Al,\n,,12\nKings,Bo,\n",
         ":3: figures with no team and no bowler"},
        {"only the column names", "team,bowler\n", ":1: no teams follow the column names"},
        {"teams with no bowler", "team,bowler\nAces,\nKings,\n", ":1: no team has a bowler"},
        {"an empty file", "", ": the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario folder;
        const RunOutcome run = importInto(folder, c.csv);
        // A fault in the roster ends with 1, while a fault in the rules given on the command line
        // ends with 2, as the next test expects.
        EXPECT_EQ(run.exitStatus, 1);
        const std::string roster = (folder.folder() / "roster.csv").string();
        EXPECT_NE(run.err.find("veltro5: " + roster + c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // The folder is listed as a whole, so a START.LGD, a backups folder or a leftover
        // temporary file would each fail the case.
        EXPECT_EQ(folder.folderNames(), std::vector<std::string>{"roster.csv"});
    }
}

// The rules the command line gives are held to the rules form's fields; these are command-line faults.
TEST(RosterImport, RulesTheFormWouldRefuseAreBadUsage) {
    // Starts from rules that are accepted and applies one change, so a case fails for that change
    // and nothing else.
    const auto with = [](auto change) {
        RosterImport r = handicapRules();
        change(r);
        return r;
    };
    struct Case {
        const char* what;
        RosterImport rules;
        std::string message;
    };
    // The scratch case still carries the 80 and 200 of handicapRules, and that is the conflict it
    // tests. The league name has 28 characters against a limit of 27, one too many.
    const std::vector<Case> cases = {
        {"no handicap rule", with([](RosterImport& r) { r.handicapBase.clear(); }),
         "a handicap league needs --handicap=PERCENT and --handicap-base=PINS"},
        {"a scratch league with a handicap", with([](RosterImport& r) { r.scratch = true; }),
         "--scratch: a scratch league has no handicap"},
        {"a league name of 28 characters",
         with([](RosterImport& r) { r.leagueName = "Friday Night Classic Leagues"; }),
         "--league-name: \"Friday Night Classic Leagues\" is longer than its field (at most 27 characters)"},
        {"a percentage that is no number", with([](RosterImport& r) { r.handicapPercent = "80%"; }),
         "--handicap: \"80%\" is not a number"},
        {"a base wider than its field", with([](RosterImport& r) { r.handicapBase = "2100"; }),
         "--handicap-base: \"2100\" is longer than its field (at most 3 characters)"},
        {"two-digit points", with([](RosterImport& r) { r.pointsPerGame = "10"; }),
         "--points-per-game: \"10\" is longer"},
        {"an average period of 13 games", with([](RosterImport& r) { r.averagePeriodGames = "13"; }),
         "--average-games: \"13\" is more than 12 games"},
        {"a secretary code page 437 cannot hold",
         with([](RosterImport& r) { r.leagueSecretary = "\xE6\x9D\x8E"; }),
         "--secretary: \"\xE6\x9D\x8E\" holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario folder;
        // teams(2) is a roster the import accepts, as the replacement test below relies on, so the
        // refusal must come from the rules.
        const RunOutcome run = importInto(folder, teams(2), c.rules);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find("veltro5: " + c.message), std::string::npos) << run.err;
        EXPECT_EQ(folder.folderNames(), std::vector<std::string>{"roster.csv"});
    }
}

// The copies in backups/, each file's bytes.
std::vector<std::string> backups(const Scenario& folder) {
    std::vector<std::string> kept;
    const auto dir = folder.folder() / "backups";
    // No folder means no copies, which is the expected state after a refused import, so it gives
    // an empty list and not a failure.
    if (!std::filesystem::is_directory(dir)) return kept;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().rfind("START.LGD.", 0), 0U) << entry.path();
        names.push_back(entry.path());
    }
    // A directory is listed in no particular order, so the names are sorted to give the same
    // result on every run.
    std::sort(names.begin(), names.end());
    for (const auto& p : names) kept.push_back(folder.fileBytes("backups/" + p.filename().string()));
    return kept;
}

TEST(RosterImport, AnExistingStartFileIsReplacedOnlyWithForceAndIsKeptInBackups) {
    Scenario folder;
    // This is not a league file at all. The copy in backups must be the old bytes as they were,
    // whatever they hold.
    const std::string lastSeason = "the league set up last season\r\n";
    folder.writeFile("START.LGD", lastSeason);
    const RunOutcome refused = importInto(folder, teams(2));
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find("START.LGD exists already; nothing written (--force replaces it"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(folder.fileBytes("START.LGD"), lastSeason);
    EXPECT_TRUE(backups(folder).empty());

    RosterImport force = handicapRules();
    force.force = true;
    const RunOutcome first = importInto(folder, teams(2), force);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_NE(first.out.find("kept as " + (folder.folder() / "backups/START.LGD.").string()),
              std::string::npos)
        << first.out;
    EXPECT_EQ(backups(folder), std::vector<std::string>{lastSeason});
    const std::string twoTeams = folder.fileBytes("START.LGD");
    // The file on disk must equal the same roster imported in memory. The different name "r" does
    // not matter, since the file name is no part of the league.
    EXPECT_EQ(twoTeams, bytesOf(leagueFromRoster(teams(2), "r", handicapRules())));

    // A second replacement keeps the first copy and adds another.
    const RunOutcome second = importInto(folder, teams(4), force);
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    std::vector<std::string> kept = backups(folder);
    // Both lists are sorted by content, so the check does not depend on how the names of two
    // copies made close together happen to sort.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = {lastSeason, twoTeams};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(folder.fileBytes("START.LGD"), bytesOf(leagueFromRoster(teams(4), "r", handicapRules())));
}

// Sex and a book average are what the program asks when a new league is first loaded: given in the
// roster they are in the file, so the load asks nothing.
TEST(RosterImport, SexAndBookAveragesSpareTheQuestionsOfTheFirstLoad) {
    RosterImport rules = handicapRules();
    rules.mixed = true;
    rules.averagePeriodGames = "9";
    const std::string csv =
        "team,bowler,sex,average,games,pins\n"
        "Aces,Al Ames,M,165,3,480\n"
        "Aces,Bea Bell,f,,9,1500\n"  // nine games: her average is worked out, and a book one is not asked
        "Kings,Cy Cole,M,142,,\n"
        "Kings,Di Dale,F,201,,\n"
        ",Ed Eton,M,150,,\n";
    const RosterLeague imported = leagueFromRoster(csv, "roster.csv", rules);
    ASSERT_TRUE(imported.league) << imported.problem;
    const League& lg = *imported.league;
    // Teams are counted from 0 and bowlers from 1, so (0, 1) is Al Ames. M is stored as 1 and F as
    // 2, and the small f in Bea Bell's row is taken as F.
    EXPECT_EQ(bowlerFigures(lg, 0, 1).sex(), 1);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).sex(), 2);
    // Mode 2 marks an average given in the roster. Bea Bell has none and stays at 0, so hers is
    // worked out from her games. Ed Eton, in a row without a team, is sub 1 and is treated like
    // Al.
    EXPECT_EQ(bowlerFigures(lg, 0, 1).averageMode(), 2);
    EXPECT_EQ(bowlerFigures(lg, 0, 1).average(), 165);
    EXPECT_EQ(bowlerFigures(lg, 0, 2).averageMode(), 0);
    EXPECT_EQ(subFigures(lg, 1).sex(), 1);
    EXPECT_EQ(subFigures(lg, 1).averageMode(), 2);
    EXPECT_EQ(subFigures(lg, 1).average(), 150);

    Scenario s;
    s.writeFile("START.LGD", leagueFileBytes(lg));
    // The first Enter brings up the file menu and the second loads START.LGD, the one file there.
    // No answers follow, so a question about sex or average would keep the program from the main
    // menu checked next.
    s.keys("{Enter}{Enter}").run();
    ASSERT_TRUE(test::onMainMenu(s)) << s.dump();
    // 200 - 165 = 35, and 80 % of that is 28. For Bea Bell 1500 / 9 is 166.67, kept as 166. Di
    // Dale's 201 is above the base of 200 and gives 0, not a negative handicap.
    EXPECT_EQ(bowlerFigures(s.league(), 0, 1).handicapUsed(), 28) << "80 % of 200 - 165";
    EXPECT_EQ(bowlerFigures(s.league(), 0, 2).average(), 166) << "1500 / 9";
    EXPECT_EQ(bowlerFigures(s.league(), 1, 2).handicapUsed(), 0) << "above the base";
}

// What a league cannot keep is read, left out, and said.
TEST(RosterImport, SexOutsideAMixedLeagueAndAveragesOutsideAPeriodAreNotedAndLeftOut) {
    const std::string csv = "team,bowler,sex,average,games,pins\nAces,Al,M,165,3,480\nKings,Bo,M,150,,\n";
    const RosterLeague imported = leagueFromRoster(csv, "roster.csv", handicapRules());
    ASSERT_TRUE(imported.league) << imported.problem;
    // The same roster without the two columns must give the same bytes, so nothing of them reaches
    // the file, while Al's 3 games and 480 pins are kept.
    EXPECT_EQ(bytesOf(imported),
              bytesOf(leagueFromRoster("team,bowler,games,pins\nAces,Al,3,480\nKings,Bo,,\n", "r",
                                       handicapRules())));
    ASSERT_EQ(imported.notes.size(), 2U);
    EXPECT_EQ(imported.notes[0],
              "roster.csv: sex not kept (2 rows, the first on line 2): the league is not mixed (--mixed)");
    EXPECT_NE(imported.notes[1].find("roster.csv: average not kept (2 rows, the first on line 2)"),
              std::string::npos);
}

}  // namespace
}  // namespace veltro
