#pragma once
// Reading a printout back: its lines, and expected lines written as items at their columns.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace veltro::test {

using Lines = std::vector<std::string>;

// The printout's lines without their CR LF; a line without its CR LF fails the test.
inline Lines linesOf(const std::string& printout) {
    Lines lines;
    std::size_t start = 0;
    while (start < printout.size()) {
        const auto end = printout.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        lines.push_back(printout.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// An expected line written as its items and the columns they start at.
inline std::string cols(std::initializer_list<std::pair<int, std::string>> items) {
    std::string line;
    for (const auto& [column, text] : items) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(column - 1)) << "items overlap at " << column;
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

}  // namespace veltro::test
