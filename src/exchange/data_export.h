#pragma once
// A week's figures out of a data file, without a screen: as CSV for a spreadsheet and as one web page.
// Both carry what the standing sheet prints for that file, taken from the same figures.
//
// CSV: one file, UTF-8 with a byte-order mark (so that spreadsheets read it as UTF-8), CR LF line
// ends, a header row and one row per team standing, bowler and sub, told apart by the first column:
//   section,place,team,name,won,lost,games,pins,average,handicap,sex
//   standings: place, team, won, lost, pins (the season's total) and average (none before a game);
//   bowler: team, name, games, pins, average, handicap (a handicap league only) and sex (M or F, a
//   mixed league only); sub: the same without a team.
// HTML: one page with the league's name and date, the standings, the week, next week's pairings when
// the season has a lane schedule, the season's high games, the bowlers team by team and the subs;
// inline style, no script, nothing fetched from elsewhere, every text escaped, laid out to read on a
// phone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "books/standing_figures.h"
#include "books/week_figures.h"
#include "context/options.h"
#include "exchange/screenless_run.h"
#include "exchange/week_page.h"
#include "league/league.h"

namespace veltro {

// The league of a data file as the program has it once the file is loaded and the standings are
// sorted; the questions a load may ask (sex, calculate or keep) are left unanswered. A file that is no
// league data file raises DeviceFailure, as loading it would.
std::unique_ptr<League> leagueForExport(std::string_view dataFileBytes);

// With the week, the CSV has three more columns, game1 .. game3, and a row per bowler and substitute
// who bowled it ("game": the handicap bowled with, the series as pins, the season's games and average
// after it); without, it is the table above.
std::string standingsCsv(const League& lg, const StandingFigures& f, const WeekFigures* week = nullptr);
// The teams (by index) with points unearned against a bye in the week are marked "u" beside their
// games won, with a legend under the standings; a page without them is as it always was.
// navigation: the site's links, put under the header as they are (page text); none for the export.
std::string standingsHtml(const League& lg, const StandingFigures& f,
                          const std::vector<int>& unearnedTeams = {}, const WeekShown& week = {},
                          std::string_view navigation = {});
// The page's header (the league's name, the date bowled, its officers) and its standings table, the
// teams named in unearned marked "u".
void pageHeader(Page& p, const League& lg);
void standingsSection(Page& p, const StandingFigures& f, const std::vector<std::string>& unearned = {});
// The first half's final standings and its winner, as the standing sheet prints them below its own.
void firstHalfSection(Page& p, const std::vector<TeamStanding>& firstHalf);

// --export: reads the data file and writes the chosen format to the named file or standard output,
// with the week when the season record has it (none: the page says the games are not kept) and, on
// the page, next week's pairings when the season has a schedule and the first half's final standings
// on a week of the second half.
RunOutcome exportData(const DataExport& request, const std::vector<int>& unearnedTeams = {},
                      const WeekFigures* week = nullptr, const ScheduledWeek* next = nullptr,
                      const std::vector<TeamStanding>* firstHalf = nullptr);

}  // namespace veltro
