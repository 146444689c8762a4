/*
 * Draws a chart as one SVG string, from top to bottom: scale, week labels, series, key. The lowest
 * and highest values are found first and widened to whole steps, because the x and y mappings that
 * place everything later depend on that range. Each series then gives a polyline, a dot with its
 * own title for every value, and a key entry in two columns below the plot. The picture's height
 * is settled before drawing, from the number of key rows.
 */
#include "exchange/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exchange/html_page.h"

namespace veltro {
namespace {

// Twelve colours that stay apart on a phone and in grey print; more lines repeat them dashed.
constexpr const char* colours[] = {"#1d4e89", "#d1495b", "#2e8b57", "#edae49", "#6a4c93", "#00798c",
                                   "#8c564b", "#e377c2", "#555555", "#bcbd22", "#17becf", "#ff7f0e"};
constexpr int colourCount = sizeof colours / sizeof colours[0];

// One decimal at most, with a bare ".0" dropped: 12.0 gives "12" and 3.14 gives "3.1". Coordinates
// go through here as well as the figures shown.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

// A step of the scale that gives about five lines: 1, 2 or 5 times a power of ten.
double stepFor(double span) {
    // A span of zero has no logarithm, so it takes a step of 1. Otherwise a span of 73 gives raw
    // 14.6 and power 10; 1 x 10 is too small, so the step is 20.
    if (span <= 0) return 1;
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= m * power) return m * power;
    }
    return 10 * power;
}

}  // namespace

std::string svgChart(const Chart& chart) {
    constexpr double width = 420;
    constexpr double left = 34;
    constexpr double right = 8;
    constexpr double top = 12;
    constexpr double plotHeight = 180;
    constexpr double keyRow = 18;
    const int keyColumns = 2;
    // Rounded up, so an odd last series still gets a row: five lines need three rows.
    const int keyRows = (static_cast<int>(chart.lines.size()) + keyColumns - 1) / keyColumns;
    const double bottom = top + plotHeight;
    const double height = bottom + 28 + keyRow * keyRows + 6;

    double low = 0;
    double high = 0;
    bool any = false;
    for (const ChartLine& line : chart.lines) {
        for (const auto& v : line.values) {
            if (!v) continue;
            // The first value replaces the starting zero; otherwise averages around 150 would be
            // drawn on a scale that reaches down to 0.
            low = any ? std::min(low, *v) : *v;
            high = any ? std::max(high, *v) : *v;
            any = true;
        }
    }
    // Places are whole numbers counted from 1, so the scale starts there with a step of 1, even
    // when no series was ever first.
    if (chart.firstAtTop) low = 1;
    const double step = chart.firstAtTop ? 1 : stepFor(high - low);
    if (!chart.firstAtTop) {
        // Both ends move outward to a multiple of the step: with a step of 20, 143 to 216 becomes
        // 140 to 220.
        low = std::floor(low / step) * step;
        high = std::ceil(high / step) * step;
    }
    // Keeps y from dividing by zero when the values are equal or there are none; an empty chart
    // gets a scale from 0 to 1.
    if (high <= low) high = low + step;
    const std::size_t weeks = chart.weeks.size();
    const double plotWidth = width - left - right;
    // A single week stands in the middle, since there is no gap between weeks to divide the width
    // by.
    const auto x = [&](std::size_t i) {
        return weeks <= 1 ? left + plotWidth / 2
                          : left + plotWidth * static_cast<double>(i) / static_cast<double>(weeks - 1);
    };
    // SVG's y grows downward, so an ordinary chart subtracts from the bottom, while a place chart
    // adds from the top and puts 1 highest.
    const auto y = [&](double v) {
        const double share = (v - low) / (high - low);
        return chart.firstAtTop ? top + plotHeight * share : bottom - plotHeight * share;
    };

    const std::string title = escaped(chart.title);
    std::string svg = "<svg viewBox=\"0 0 " + number(width) + " " + number(height) +
                      "\" role=\"img\" aria-label=\"" + title + "\">\n";
    svg += "<title>" + title + "</title>\n";
    // The scale: a faint line and its figure at each step.
    for (double v = low; v <= high + step / 2; v += step) {
        svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(y(v)) + "\" x2=\"" + number(width - right) +
               "\" y2=\"" + number(y(v)) + "\" stroke=\"#ddd\"/>";
        svg += "<text x=\"" + number(left - 4) + "\" y=\"" + number(y(v) + 4) + "\" text-anchor=\"end\">" +
               number(v) + "</text>\n";
    }
    // The weeks along the bottom, thinned so that their labels do not run together.
    // The first and the last label keep to the chart's edges.
    const std::size_t every = std::max<std::size_t>(1, (weeks + 3) / 4);
    for (std::size_t i = 0; i < weeks; ++i) {
        if (i % every != 0 && i + 1 != weeks) continue;
        // With 14 weeks `every` is 4, so 0, 4, 8 and 12 are due besides the last, 13; 12 is
        // dropped because 12 + 2 reaches 14.
        if (i + 1 != weeks && i + every / 2 >= weeks && i != 0) continue;  // too near the last one
        const char* anchor = weeks > 1 && i == 0 ? "start" : weeks > 1 && i + 1 == weeks ? "end" : "middle";
        svg += "<text x=\"" + number(x(i)) + "\" y=\"" + number(bottom + 16) + "\" text-anchor=\"" + anchor +
               "\">" + escaped(chart.weeks[i]) + "</text>\n";
    }
    for (std::size_t n = 0; n < chart.lines.size(); ++n) {
        const ChartLine& line = chart.lines[n];
        const std::string colour = colours[n % colourCount];
        const std::string dash = n >= colourCount ? " stroke-dasharray=\"6 3\"" : "";
        std::string points;
        std::string dots;
        for (std::size_t i = 0; i < line.values.size() && i < weeks; ++i) {
            // A week without a value gets no dot, and the polyline joins the values on either side
            // of it directly.
            if (!line.values[i]) continue;
            const std::string at = number(x(i)) + "," + number(y(*line.values[i]));
            points += (points.empty() ? "" : " ") + at;
            dots += "<circle cx=\"" + number(x(i)) + "\" cy=\"" + number(y(*line.values[i])) +
                    "\" r=\"3\" fill=\"" + colour + "\"><title>" + escaped(line.name) + ", " +
                    escaped(chart.weeks[i]) + ": " + number(*line.values[i]) + "</title></circle>";
        }
        svg += "<g class=\"line\">";
        if (!points.empty()) {
            svg += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"" + dash +
                   " points=\"" + points + "\"/>";
        }
        svg += dots + "</g>\n";
        // Its entry in the key under the chart.
        const double kx = left + (plotWidth / keyColumns) * static_cast<double>(n % keyColumns);
        // The fourth series (n = 3) falls in the second column of the second row, 18 below the
        // first.
        const double ky = bottom + 34 + keyRow * static_cast<double>(n / keyColumns);
        svg += "<line x1=\"" + number(kx) + "\" y1=\"" + number(ky - 4) + "\" x2=\"" + number(kx + 18) +
               "\" y2=\"" + number(ky - 4) + "\" stroke=\"" + colour + "\" stroke-width=\"3\"" + dash + "/>";
        svg += "<text x=\"" + number(kx + 24) + "\" y=\"" + number(ky) + "\">" + escaped(line.name) +
               "</text>\n";
    }
    svg += "</svg>";
    return svg;
}

}  // namespace veltro
