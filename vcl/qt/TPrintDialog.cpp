// The print dialog: Qt's QPrintDialog, from its module, sets up the printer as it is chosen.
#include "../TPrintDialog.h"

#include "../TApplication.h"
#include "FormWindow.h"
#include "Internal.h"
#include "OfferedFileName.h"
#include "PrintDialogLoader.h"
#include "PrinterJob.h"

bool TPrintDialog::Execute() {
    QWidget* parent = nullptr;
    if (const TForm* main = Application->MainForm(); main != nullptr && main->Visible()) {
        parent = &WindowOf(*main);
    }
    const ChoosePrinterFunction choose = LoadedPrintDialog();
    return choose(parent, OfferedFileName(QStringLiteral("drawing"), QStringLiteral("pdf")),
                  JobOf(*Printer()).choice);
}
