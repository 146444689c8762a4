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
    bool sandboxed = false;  // the browser ran in its own sandbox
};

// Runs the browser headless with these arguments after the fixed ones; a run that takes longer than a
// minute is ended and reported with status -1. As root the browser runs without its sandbox, which
// refuses root; as a plain user it runs in it, unless the sandbox cannot start here (no user
// namespaces, as in many containers): then without it, saying so once on standard error and in the
// test's record.
BrowserRun runChromium(const std::vector<std::string>& args);

}  // namespace veltro::test
