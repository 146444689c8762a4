#pragma once
// A saved week of the league folder as one value of the books: its file as a load leaves it, and,
// where the season record kept the week typed behind that very file, the week itself (rows, marks,
// matches, highs) and the first half's standings. Every run that shows a saved week renders this.
#include <filesystem>
#include <memory>
#include <string>

#include "books/season_week.h"
#include "league/league.h"

namespace veltro {

struct FolderWeek {
    std::unique_ptr<League> books;  // the week file as a load leaves it
    SeasonWeek figures;
    std::string problem;  // why the season record could not be read, when it could not
};

// bytes are the week file's as read from the folder; a file changed by hand since the record wrote it
// is not the week the record kept, so it gets no week of the record's.
FolderWeek folderWeek(const std::filesystem::path& folder, const std::string& file, const std::string& bytes);

}  // namespace veltro
