#pragma once
// A failure of the printer, a disk file or memory. It carries the failure number the error recovery
// knows (24 printer time-out, 61 disk full, 62 past end of file, 64 bad file name, 72 disk media, ...)
// and the place in the program where it happened.
#include <stdexcept>
#include <string>

namespace veltro {

// The failure numbers the error recovery knows, from the old machine's error codes.
namespace failure {
inline constexpr int outOfMemory = 7;
inline constexpr int subscriptOutOfRange = 9;  // a data file whose counts do not fit the tables
inline constexpr int printerTimeOut = 24;
inline constexpr int fileNotFound = 53;
inline constexpr int diskFull = 61;
inline constexpr int pastEndOfFile = 62;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int permissionDenied = 70;
inline constexpr int diskMedia = 72;
inline constexpr int pathAccess = 75;  // anything else the operating system reports
}  // namespace failure

// Where in the program a device operation runs; shown on the general error screen.
namespace place {
inline constexpr int readLeagueFile = 110;
inline constexpr int leagueFileCounts = 111;
inline constexpr int leagueFileLine = 112;
inline constexpr int writeLeagueFile = 120;
inline constexpr int backUpLeagueFile = 121;
inline constexpr int seasonRecord = 122;
inline constexpr int listDataFiles = 130;
inline constexpr int printerLine = 210;
inline constexpr int printerStatus = 220;
inline constexpr int printerEnd = 230;
}  // namespace place

struct DeviceFailure : std::runtime_error {
    DeviceFailure(int failureNumber, const std::string& what, int where = 0)
        : std::runtime_error(what), number(failureNumber), place(where) {}
    int number;
    int place;
    // The operating system's own reason and the file's name, for the secretary ("Permission denied:
    // START.LGD"); empty when the failure has none.
    std::string reason;
};

// Maps an errno value to a failure number.
int failureNumberFor(int errnoValue);

}  // namespace veltro
