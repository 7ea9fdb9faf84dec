// Loading the print dialog module the first time it is needed.
#pragma once

#include "PrinterChoice.h"

#include <QString>

// Where a harness that does not run from the program's folder has put the module; empty for
// the place the install puts it.
QString& PrintDialogModulePath();

// The module's entry, loaded once; raises EPrinter with the loader's reason when the module
// cannot be loaded.
ChoosePrinterFunction LoadedPrintDialog();
