#pragma once
// What the command line decided for the run; kept in the program context.
#include <string>

namespace veltro {

struct Options {
    std::string leagueFolder = ".";  // data files, PRINTER.TXT and printouts live here
    std::string printerQueue;        // a print queue for each finished report; empty: none
};

}  // namespace veltro
