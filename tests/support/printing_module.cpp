// The suite runs from its own folder, not from beside the program, so it names the printing module
// this build made before any test prints.
#include "support/printing_module.h"

namespace {

[[maybe_unused]] const bool moduleNamed =
    (veltro::usePrintingModule(veltro::test::builtPrintingModule()), true);

}  // namespace
