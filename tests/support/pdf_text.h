#pragma once
// Reading a PDF printout back with poppler-utils, as someone who opens it would: the text of each page,
// the page count and the paper size.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/printout.h"

namespace veltro::test {

// Empty when pdftotext, pdfinfo and pdftoppm are there; otherwise what is missing.
inline std::string pdfToolsMissing() {
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"}) {
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
            return std::string(tool) + " is not installed (Debian: poppler-utils)";
        }
    }
    return "";
}

inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

inline std::string quoted(const std::filesystem::path& p) {
    std::string q = "'";
    for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct PdfFacts {
    int pages = 0;
    double width = 0;  // points
    double height = 0;
};

inline PdfFacts pdfFacts(const std::filesystem::path& pdf) {
    PdfFacts facts;
    std::istringstream info(commandOutput("pdfinfo " + quoted(pdf) + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("Pages:", 0) == 0) facts.pages = std::stoi(line.substr(6));
        if (line.rfind("Page size:", 0) == 0) {
            std::istringstream size(line.substr(10));
            std::string by;
            size >> facts.width >> by >> facts.height;
        }
    }
    return facts;
}

// Each page's lines as UTF-8, read at the printout's character pitch (80 columns and two of margin on
// either side across the sheet) with the margin taken off. Blanks at line ends and empty lines at the
// top and bottom of a page do not show on paper, so they are left out here and in pageOf below.
inline std::vector<Lines> pdfPages(const std::filesystem::path& pdf) {
    const PdfFacts facts = pdfFacts(pdf);
    const std::string text = commandOutput("pdftotext -fixed " + std::to_string(facts.width / 84) + " " +
                                           quoted(pdf) + " - 2>/dev/null");
    std::vector<Lines> pages;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
        Lines page;
        std::istringstream in(text.substr(start, feed - start));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                EXPECT_EQ(line.rfind("  ", 0), 0U) << "text in the margin: " << line;
                line.erase(0, 2);
            }
            page.push_back(line);
        }
        pages.push_back(page);
        start = feed + 1;
    }
    for (Lines& page : pages) {
        for (std::string& line : page) line.erase(line.find_last_not_of(' ') + 1);
        while (!page.empty() && page.back().empty()) page.pop_back();
        while (!page.empty() && page.front().empty()) page.erase(page.begin());
    }
    return pages;
}

// Printed lines (UTF-8) as pdfPages reads a page of them.
inline Lines pageOf(Lines lines) {
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}

}  // namespace veltro::test
