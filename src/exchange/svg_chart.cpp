#include "exchange/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

// How wide a label is drawn, in the chart's units: a generous 0.6 of the font's size a letter, so that
// labels thinned by it never run together, whatever the reader's font.
constexpr double fontSize = 14;
double labelWidth(const std::string& utf8) {
    double letters = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
    }
    return letters * fontSize * 0.6;
}

}  // namespace

std::string svgChart(const Chart& chart) {
    // 340 units wide: on a phone the chart is drawn about one to one, so its labels read at the page's
    // text size; a wider screen scales it up to the style's largest width.
    constexpr double width = 340;
    constexpr double left = 40;
    constexpr double right = 8;
    constexpr double top = 12;
    constexpr double plotHeight = 180;
    constexpr double keyRow = 20;
    constexpr double gap = 10;  // the least room between two labels
    const double plotWidth = width - left - right;
    double widestName = 0;
    for (const ChartLine& line : chart.lines) widestName = std::max(widestName, labelWidth(line.name));
    // Two columns of the key when the names fit beside each other, else one.
    const int keyColumns = widestName + 24 + gap <= plotWidth / 2 ? 2 : 1;
    const int keyRows = (static_cast<int>(chart.lines.size()) + keyColumns - 1) / keyColumns;
    const double bottom = top + plotHeight;
    const double height = bottom + 34 + keyRow * keyRows + 6;

    double low = 0;
    double high = 0;
    bool any = false;
    for (const ChartLine& line : chart.lines) {
        for (const auto& v : line.values) {
            if (!v) continue;
            low = any ? std::min(low, *v) : *v;
            high = any ? std::max(high, *v) : *v;
            any = true;
        }
    }
    if (chart.firstAtTop) low = 1;
    const double step = chart.firstAtTop ? 1 : stepFor(high - low);
    if (!chart.firstAtTop) {
        low = std::floor(low / step) * step;
        high = std::ceil(high / step) * step;
    }
    if (high <= low) high = low + step;
    const std::size_t weeks = chart.weeks.size();
    const auto x = [&](std::size_t i) {
        return weeks <= 1 ? left + plotWidth / 2
                          : left + plotWidth * static_cast<double>(i) / static_cast<double>(weeks - 1);
    };
    const auto y = [&](double v) {
        const double share = (v - low) / (high - low);
        return chart.firstAtTop ? top + plotHeight * share : bottom - plotHeight * share;
    };

    const std::string title = escaped(chart.title);
    std::string svg = "<svg viewBox=\"0 0 " + number(width) + " " + number(height) +
                      "\" role=\"img\" aria-label=\"" + title + "\">\n";
    svg += "<title>" + title + "</title>\n";
    // The scale: a faint line at each step, and its figure where the figures have room (the places of
    // many teams are labelled every second or third).
    const double rise = plotHeight * step / (high - low);
    const long labelEvery = std::max(1L, static_cast<long>(std::ceil((fontSize + 4) / rise)));
    long mark = 0;
    for (double v = low; v <= high + step / 2; v += step, ++mark) {
        svg += "<line class=\"grid\" x1=\"" + number(left) + "\" y1=\"" + number(y(v)) + "\" x2=\"" +
               number(width - right) + "\" y2=\"" + number(y(v)) + "\" stroke=\"#ddd\"/>";
        if (mark % labelEvery != 0) continue;
        svg += "<text x=\"" + number(left - 4) + "\" y=\"" + number(y(v) + 5) + "\" text-anchor=\"end\">" +
               number(v) + "</text>\n";
    }
    // The weeks along the bottom: the first and the last at the chart's edges, and between them those
    // that leave room beside their neighbours.
    struct Label {
        std::size_t week;
        double from;
        double to;
    };
    const auto extent = [&](std::size_t i) {
        const double w = labelWidth(chart.weeks[i]);
        if (weeks > 1 && i == 0) return Label{i, x(i), x(i) + w};
        if (weeks > 1 && i + 1 == weeks) return Label{i, x(i) - w, x(i)};
        return Label{i, x(i) - w / 2, x(i) + w / 2};
    };
    std::vector<Label> shown;
    for (std::size_t i = 0; i < weeks; ++i) {
        const Label l = extent(i);
        if (i + 1 == weeks) {
            while (!shown.empty() && shown.back().to + gap > l.from) shown.pop_back();
            shown.push_back(l);
        } else if (shown.empty() || shown.back().to + gap <= l.from) {
            shown.push_back(l);
        }
    }
    for (const Label& l : shown) {
        const std::size_t i = l.week;
        const char* anchor = weeks > 1 && i == 0 ? "start" : weeks > 1 && i + 1 == weeks ? "end" : "middle";
        svg += "<text x=\"" + number(x(i)) + "\" y=\"" + number(bottom + 20) + "\" text-anchor=\"" + anchor +
               "\">" + escaped(chart.weeks[i]) + "</text>\n";
    }
    for (std::size_t n = 0; n < chart.lines.size(); ++n) {
        const ChartLine& line = chart.lines[n];
        const std::string colour = colours[n % colourCount];
        const std::string cls = " class=\"c" + std::to_string(n % colourCount) + "\"";
        const std::string dash = n >= colourCount ? " stroke-dasharray=\"6 3\"" : "";
        std::string points;
        std::string dots;
        for (std::size_t i = 0; i < line.values.size() && i < weeks; ++i) {
            if (!line.values[i]) continue;
            const std::string at = number(x(i)) + "," + number(y(*line.values[i]));
            points += (points.empty() ? "" : " ") + at;
            dots += "<circle" + cls + " cx=\"" + number(x(i)) + "\" cy=\"" + number(y(*line.values[i])) +
                    "\" r=\"3\" fill=\"" + colour + "\"><title>" + escaped(line.name) + ", " +
                    escaped(chart.weeks[i]) + ": " + number(*line.values[i]) + "</title></circle>";
        }
        svg += "<g class=\"line\">";
        if (!points.empty()) {
            svg += "<polyline" + cls + " fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"" + dash +
                   " points=\"" + points + "\"/>";
        }
        svg += dots + "</g>\n";
        // Its entry in the key under the chart.
        const double kx =
            left + (plotWidth / keyColumns) * static_cast<double>(static_cast<int>(n) % keyColumns);
        const double ky = bottom + 46 + keyRow * static_cast<double>(static_cast<int>(n) / keyColumns);
        svg += "<line" + cls + " x1=\"" + number(kx) + "\" y1=\"" + number(ky - 5) + "\" x2=\"" +
               number(kx + 18) + "\" y2=\"" + number(ky - 5) + "\" stroke=\"" + colour +
               "\" stroke-width=\"3\"" + dash + "/>";
        svg += "<text x=\"" + number(kx + 24) + "\" y=\"" + number(ky) + "\">" + escaped(line.name) +
               "</text>\n";
    }
    svg += "</svg>";
    return svg;
}

}  // namespace veltro
