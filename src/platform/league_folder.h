#pragma once
// The folder a league lives in, checked before the screen is taken over.
#include <filesystem>
#include <string>

namespace veltro {

// Empty when the folder exists, is a folder and can be written; otherwise why not, in plain words.
std::string leagueFolderProblem(const std::filesystem::path& folder);

}  // namespace veltro
