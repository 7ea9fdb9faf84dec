// The module lies where the install puts it, relative to the program's own folder; a harness
// that runs elsewhere names it instead.
#include "PrintDialogLoader.h"

#include "Exception.h"

#include <QCoreApplication>
#include <dlfcn.h>

QString& PrintDialogModulePath() {
    static QString path;
    return path;
}

ChoosePrinterFunction LoadedPrintDialog() {
    static ChoosePrinterFunction entry = nullptr;
    if (entry != nullptr) {
        return entry;
    }
    const QString path = !PrintDialogModulePath().isEmpty()
                             ? PrintDialogModulePath()
                             : QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/" FORKDRAW_PRINT_DIALOG_MODULE);
    // Kept loaded for the rest of the session, as Qt keeps its own plugins.
    void* module = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        throw EPrinter(String("Cannot print: the print dialog could not be loaded. ") + dlerror());
    }
    entry = reinterpret_cast<ChoosePrinterFunction>(dlsym(module, kChoosePrinterSymbol));
    if (entry == nullptr) {
        throw EPrinter(String("Cannot print: the print dialog could not be loaded. ") + dlerror());
    }
    return entry;
}
