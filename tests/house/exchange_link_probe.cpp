// The runs without a screen and nothing else: linked with every library of the program, so that the
// link map shows what they pull in. Never run.
#include "exchange/data_export.h"
#include "exchange/roster_import.h"

int main(int argc, char**) {
    if (argc < 0) {
        veltro::exportData({});
        veltro::importRoster({}, ".");
    }
    return 0;
}
