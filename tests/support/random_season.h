#pragma once
// Random seasons typed twice through the entry steps Input Scores, Edit Scores, Change High Games,
// Zero Team Standings and Save Data take, with the program's own season record: once right, once with
// mistakes that are found weeks later and put right through --correct's own path. Both folders must then
// hold the same season.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/policies.h"

namespace veltro::test {

// What a bowler's row holds on the night.
enum class RowIntent { bowled, absentMarked, vacantMarked, zeros, blind };

struct RowPlan {
    RowIntent intent = RowIntent::bowled;
    std::array<int, 3> games{};  // bowled: the pins; blind: the blind score (as pins)
};

struct SubPlan {
    bool isNew = false;
    int listed = 0;  // the sub list's entry, when picked
    std::string name;
    int handicap = 0;  // typed for a new sub in a handicap league
    int sex = 1;
    std::array<int, 3> games{};
};

struct SheetPlan {
    std::vector<RowPlan> rows;  // one a regular slot
    std::vector<SubPlan> subs;  // the week's substitutes, in their rows after the team's bowlers
};

// Between two weeks, what the secretary changes by hand.
struct HandChange {
    enum Kind { none, pins, newcomer, highGame, zeroStandings } kind = none;
    int team = 0;
    int slot = 1;
    int amount = 0;
};

struct Mistake {
    enum Kind { wrongGame, absenceNotMarked, vacancyMarkedWrong } kind = wrongGame;
    int week = 0;  // 0 up
    int team = 0;
    int slot = 1;
    int game = 0;        // 0 .. 2, for a game typed wrong
    int typed = 0;       // the pins typed instead
    int foundAfter = 1;  // weeks later: corrected once the week this many weeks on is saved
};

struct SeasonShape {
    std::uint32_t seed = 0;
    League start;
    LeaguePolicies policies;
    int weeks = 0;
    int byeTeam = -1;                       // a team with no bowlers, -1 when none
    int secondHalfWeek = -1;                // the week that begins the second half by the schedule, -1 none
    std::vector<std::vector<int16>> lanes;  // a week's lanes: team on each
    std::vector<bool> positionRound;        // by week: paired by the standings as they then stand
    std::vector<std::vector<SheetPlan>> sheets;  // by week, by team
    std::vector<HandChange> before;              // by week: done before the week is typed
    std::vector<Mistake> mistakes;

    // One line for a failure message: enough to see the season and to replay it by its seed.
    std::string describe() const;
};

SeasonShape randomSeason(std::uint32_t seed);
// A season the keys of the real program can type without a policy's questions: the first seed from
// `seed` on without a bye team, its policies, substitutes, changes by hand and split taken out, and
// each mistake a game typed wrong.
SeasonShape plainSeason(std::uint32_t seed);

// The same, with an absentee score (a week limit, the handicap) and a vacancy score, the sheet's A and V
// marks, subs picked from the list, a bye team where the season has one (its opponents earning the points in
// half of them), Zero Team Standings where the season has it, and each kind of mistake in turn: the mark
// mistakes put right through --correct, the games through "C) Correct a Week".
SeasonShape keyedSeason(std::uint32_t seed);

// The season with its mistakes typed through the keys of the real program, each put right through
// "C) Correct a Week" once found (a mark mistake through --correct). "" when it went through; otherwise what
// stopped it.
std::string typeSeasonThroughTheKeys(const SeasonShape& shape, const std::filesystem::path& folder);

// Types the season into the folder (which holds nothing yet), with its mistakes or without them.
// "" when it went through; otherwise what stopped it.
std::string typeSeason(const SeasonShape& shape, const std::filesystem::path& folder, bool withMistakes);

// Every difference between the two folders' seasons: their week files byte for byte, the standing
// and recap sheet of each week as printed from the record, and the record's views of the games, the
// bowlers and the marks. "" when they agree.
std::string seasonDifferences(const std::filesystem::path& right, const std::filesystem::path& corrected);

}  // namespace veltro::test
