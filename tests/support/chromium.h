#pragma once
// Headless Chromium (Debian's chromium package), for the tests that open the exported web page as a
// phone would. Each run gets a fresh profile and no network, sync or updates.
#include <string>
#include <vector>

namespace veltro::test {

// The browser's path, or empty when none is installed (the tests then skip, saying so).
std::string chromiumProgram();

struct BrowserRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs the browser headless with these arguments after the fixed ones; a run that takes longer than a
// minute is ended and reported with status -1.
BrowserRun runChromium(const std::vector<std::string>& args);

}  // namespace veltro::test
