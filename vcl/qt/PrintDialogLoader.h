// Loading the print dialog module the first time it is needed.
#pragma once

#include "PrinterChoice.h"

// The module's entry, loaded once; raises EPrinter with the loader's reason when the module
// cannot be loaded.
ChoosePrinterFunction LoadedPrintDialog();
