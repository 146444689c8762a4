// A printing module built for another version of the table of functions, as an old installation would
// leave behind: it answers no version the program asks for.
#include "printing/module/functions.h"

extern "C" const VeltroPrintingFunctions* veltro5PrintingFunctions(unsigned) {
    return nullptr;
}
