// The print dialog on Qt's QPrintDialog, which sets up the printer's QPrinter as it is chosen.
#include "../TPrintDialog.h"

#include "../TApplication.h"
#include "FormWindow.h"
#include "Internal.h"
#include "OfferedFileName.h"
#include "PrinterJob.h"

#include <QPrintDialog>
#include <QPrinterInfo>

bool TPrintDialog::Execute() {
    QWidget* parent = nullptr;
    if (const TForm* main = Application->MainForm(); main != nullptr && main->Visible()) {
        parent = &WindowOf(*main);
    }
    QPrinter& printer = JobOf(*Printer()).printer;
    // The dialog shows the printer's file as its PDF file; a printer of the print system, which
    // the dialog opens with, keeps its place as the printer chosen.
    const QString offered = OfferedFileName(QStringLiteral("drawing"), QStringLiteral("pdf"));
    if (printer.outputFormat() == QPrinter::PdfFormat ||
        QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFileName(offered);
    } else {
        const QString queue = printer.printerName();
        printer.setOutputFileName(offered);
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!queue.isEmpty()) {
            printer.setPrinterName(queue);
        }
    }
    QPrintDialog dialog(&printer, parent);
    // One page, so no range of pages to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}
