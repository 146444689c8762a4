#pragma once
// The league's policies in its season record: the last row of `policies` is in force, the rows before
// it their history; a folder without a record, or a record without a row, has the old program's
// behaviour. Also the absentee weeks each bowler has been given this season, from the week's marks.
#include <filesystem>
#include <string>
#include <vector>

#include "league/policies.h"
#include "platform/season_database.h"
#include "record/season_folder.h"

namespace veltro {

LeaguePolicies readPolicies(SeasonDatabase& db);
void writePolicies(SeasonDatabase& db, const LeaguePolicies& p);

// The weeks saved in the record in which team t's bowler of this name was given the absentee score.
int absentWeeksIn(SeasonDatabase& db, int t, const std::string& name);

// The teams with points unearned against a bye in the week that went into this week file of the
// folder (the last one the record holds done), by team index; none without a record or such a week.
std::vector<int> unearnedTeamsOfWeekFile(const std::filesystem::path& folder, const std::string& file);
std::vector<int> unearnedTeamsOfWeekFile(const SeasonFolder& league, const std::string& file);
std::vector<int> unearnedTeamsIn(SeasonDatabase& db, const std::string& file);

// The same for a league folder: the record opened (and made, to write) for this alone.
LeaguePolicies policiesInFolder(const std::filesystem::path& folder);
LeaguePolicies policiesInFolder(const SeasonFolder& league);  // through the run's own handle
void storePoliciesInFolder(const std::filesystem::path& folder, const LeaguePolicies& p);

}  // namespace veltro
