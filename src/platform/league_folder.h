#pragma once
// The folder a league lives in, checked before the screen is taken over.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltro {

// Empty when the folder exists, is a folder and can be written; otherwise why not, in plain words.
std::string leagueFolderProblem(const std::filesystem::path& folder);

// Empty when the program may write into `folder` (backups/ or printouts/ inside the league folder):
// it is missing (it is made when needed), it is a folder, or it is a symbolic link that the user
// running the program owns, to a folder that user owns too, as ssh treats its folder. Otherwise why
// the link is not followed, naming the folder as `shown` ("printouts"): anyone who could plant a link
// there would otherwise choose where the league's copies go.
std::string linkedFolderProblem(const std::filesystem::path& folder, std::string_view shown);

// The names of the PDFs in the league folder's printouts/ whose names begin with `prefix`, in name
// order; none when the folder has no printouts/ (or it is not one the program follows).
std::vector<std::string> printoutsBeginning(const std::filesystem::path& leagueFolder,
                                            std::string_view prefix);

}  // namespace veltro
