#pragma once
// What the command line decided for the run; kept in the program context.
#include <string>
#include <utility>
#include <vector>

namespace veltro {

// --import-roster: a new league's START.LGD from a roster file, with the answers to the rules form
// that the command line gives. Texts are as typed (UTF-8); an empty text is Enter on an empty field.
struct RosterImport {
    std::string rosterFile;
    bool force = false;  // replace an existing START.LGD, keeping a backup of it
    std::string leagueName;
    std::string leaguePresident;
    std::string leagueSecretary;
    std::string association;
    bool scratch = false;
    std::string handicapPercent;  // "80" for 80 %
    std::string handicapBase;
    bool mixed = false;
    std::string pointsPerGame;
    std::string pointsForSeries;
    bool teamHandicapSupplied = false;
    std::string averagePeriodGames;
    bool pageEject = false;
};

// --export: a data file's standings and figures as CSV or as a web page.
struct DataExport {
    std::string format;  // "csv" or "html"
    std::string dataFile;
    std::string out;  // empty or "-": standard output
};

// --correct: a saved week's games typed again, every later week following.
struct WeekCorrectionRequest {
    std::string weekFile;
    std::string name;                                // as the score sheet shows it
    std::vector<std::pair<int, std::string>> games;  // game 1 .. 3 and the pins as typed
    bool yes = false;                                // write without asking
    std::string mark;  // "absent" or "vacant": the row marked as the sheet's A and V keys mark it
};

// --explain: how a figure of a bowler, sub or team came about.
struct FigureExplanationRequest {
    std::string weekFile;  // empty: the latest week
    std::string name;
    std::string figure;  // empty: every figure
};

// --print: a saved week's standing sheet or recap sheet printed without the screen.
struct SheetPrint {
    std::string sheet;  // "standing" or "recap"
    std::string weekFile;
};

// --publish: the season's web site written into a folder.
struct SitePublish {
    std::string dir;
};

// --mail: the week's sheets and page sent to the league's mailing list through the system's mailer.
struct WeekMail {
    std::string from;  // empty: the address the season record keeps
    std::string sendmail = "/usr/sbin/sendmail";
    std::string mailList;  // a file of addresses, one a line; empty: the roster's
    bool dryRun = false;   // the message on standard output, nothing sent
    // The seconds the agent is given before it is ended; 0 when --mail-timeout was not a whole number
    // of seconds from 1 to 86400 (`timeoutGiven` holds what was typed).
    int timeoutSeconds = 60;
    std::string timeoutGiven;
};

// --schedule: the season's lane schedule made once, from the answers the command line gives.
struct ScheduleMaking {
    std::string weeks;
    std::string firstDate;
    std::vector<std::string> holidays;  // each --skip
    std::string positionWeeks;          // "5,10"
    std::string secondHalf;             // the week that begins the second half; empty: none
    std::string fromWeek;  // made again from this week, the weeks before it kept; empty: the next week
};

// --new-season: a new league folder begun from this season's.
struct NewSeason {
    std::string fromFolder;
    std::string newFolder;
    bool keepSubs = true;
};

// The absentee, vacancy and bye policies named on the command line (--set-rules, --import-roster), as
// NAME and VALUE in the order given, and what was wrong with the first refused.
struct PolicyChanges {
    std::vector<std::pair<std::string, std::string>> given;
    std::string problem;
};

// --what-if: the season replayed under other rules. Each set is the rule options given after one
// --what-if (and, for the first, any given before it), as NAME and VALUE in order.
struct WhatIfRuleSet {
    std::string name;  // given as --what-if=NAME; empty: named by its place
    std::vector<std::pair<std::string, std::string>> given;
    bool begun = false;  // its --what-if was given
};
struct WhatIfRequest {
    std::vector<WhatIfRuleSet> sets;
    std::string setsFile;  // --what-if-file: a set a line
    std::string fromWeek;
    std::string html;
};

struct Options {
    std::string leagueFolder = ".";  // data files, PRINTER.TXT and printouts live here
    std::string printerQueue;        // a print queue for each finished report; empty: none
    RosterImport importRoster;
    DataExport exportData;
    WeekCorrectionRequest correctWeek;
    FigureExplanationRequest explainFigure;
    SheetPrint printSheet;
    SitePublish publish;
    WeekMail mail;
    ScheduleMaking schedule;
    bool scheduleBalance = false;  // --show-schedule --balance: the table of lanes and opponents too
    NewSeason newSeason;
    PolicyChanges policies;
    WhatIfRequest whatIf;
};

}  // namespace veltro
