#pragma once
// CSV as a spreadsheet saves it, read and written with libcsv: UTF-8 with or without a byte-order mark,
// comma or semicolon separated, fields in quotes where they need them, CR LF or LF line ends.
#include <string>
#include <string_view>
#include <vector>

namespace veltro {

struct CsvRow {
    int line = 0;  // the line of the file the row starts on, from 1
    std::vector<std::string> cells;
};

struct CsvTable {
    std::vector<CsvRow> rows;  // rows with no cells at all (blank lines) are left out
    char separator = ',';
    // Why the text is no CSV (a quote out of place or never closed) and the line it happens on; empty
    // when the whole text was read.
    std::string problem;
    int problemLine = 0;
};

// The separator is the one of "," and ";" that the first line holds more of outside quotes (a
// spreadsheet set to a decimal comma separates with semicolons). Unquoted cells lose their leading
// and trailing blanks and tabs.
CsvTable readCsv(std::string_view bytes);

// One field as CSV: in double quotes, each quote doubled.
std::string csvField(std::string_view text);

}  // namespace veltro
