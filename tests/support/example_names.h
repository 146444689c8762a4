#pragma once
// The names of the league in examples/: its eight teams of four, as typed into the program that made it.
namespace veltro::test {

inline constexpr int exampleTeams = 8;
inline constexpr int exampleBowlersPerTeam = 4;

inline constexpr const char* exampleTeamNames[exampleTeams] = {
    "Pin Pals",    "Gutter Kings", "Strike Force",  "Lucky Lanes",
    "Spare Parts", "Alley Cats",   "Split Happens", "Ten Pin Tigers"};

inline constexpr const char* exampleBowlerNames[exampleTeams][exampleBowlersPerTeam] = {
    {"Al Ames", "Bea Bell", "Cy Cole", "Dee Dorn"},
    {"Ed Eton", "Flo Ford", "Gus Gray", "Hal Hunt"},
    {"Ida Innes", "Jo Judd", "Kit Kemp", "Lou Lane"},
    {"Max Moss", "Ned Nash", "Olga Orr", "Pat Pine"},
    {"Quin Quay", "Rita Ross", "Sid Sloan", "Tess Todd"},
    {"Ugo Upton", "Val Vance", "Walt Webb", "Xena Yule"},
    {"Yves Young", "Zoe Zane", "Abe Abbott", "Bo Brown"},
    {"Cal Cross", "Di Dale", "Eve Eck", "Fay Fox"}};

}  // namespace veltro::test
