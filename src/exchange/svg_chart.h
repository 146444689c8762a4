#pragma once
// A line chart as inline SVG for the season's pages: one line per series over the weeks, the weeks
// along the bottom, a scale at the left and a key under it. Drawn in the page itself, so that nothing
// is fetched and it prints as it shows; every text is escaped.
#include <optional>
#include <string>
#include <vector>

namespace veltro {

struct ChartLine {
    std::string name;                           // UTF-8, shown in the key
    std::vector<std::optional<double>> values;  // one per week; none where the series has no value
};

struct Chart {
    std::string title;               // UTF-8: the SVG's title and label, for screen readers too
    std::vector<std::string> weeks;  // UTF-8 labels along the bottom
    std::vector<ChartLine> lines;
    bool firstAtTop = false;  // a place chart: 1 at the top
};

std::string svgChart(const Chart& chart);

}  // namespace veltro
