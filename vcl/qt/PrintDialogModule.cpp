// The print dialog module: Qt's QPrintDialog on a QPrinter kept between prints, read back into
// a PrinterChoice. Built as a module of its own (see PrinterChoice.h).
#include "DialogScrollArea.h"
#include "PrinterChoice.h"
#include "ScreenFit.h"

#include <QChildEvent>
#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QString SidesOf(QPrinter::DuplexMode duplex) {
    switch (duplex) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexAuto:
        break;
    }
    return {};
}

// Qt's class of the dialog that the print dialog's Properties button opens; it is made again
// whenever another printer is chosen.
constexpr const char* kPropertiesClass = "QPrintPropertiesDialog";

// Gives the print dialog and each of its Properties dialogs a content that scrolls on a screen
// too small for it.
class ScrollingPrintDialog : public QObject {
public:
    explicit ScrollingPrintDialog(QPrintDialog& dialog) : QObject(&dialog) {
        ScrollContentWhereLarge(dialog);
        Watch(dialog);
        for (QWidget* inner : dialog.findChildren<QWidget*>()) {
            if (inner->window() == &dialog) {
                Watch(*inner);
            } else if (inner->isWindow() && inner->inherits(kPropertiesClass)) {
                ScrollContentWhereLarge(static_cast<QDialog&>(*inner));
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
                child != nullptr) {
                if (!child->isWindow()) {
                    Watch(*child);
                } else if (child->inherits(kPropertiesClass)) {
                    ScrollContentWhereLarge(static_cast<QDialog&>(*child));
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch(QWidget& widget) { widget.installEventFilter(this); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool
forkdraw_choose_printer(QWidget* parent, const QString& offeredFile, PrinterChoice& choice) {
    // Kept to the end of the process: destroyed at exit, after the application, it would reach
    // for printer support that Qt has already shut down.
    static QPrinter& printer = *new QPrinter(QPrinter::HighResolution);
    // The dialog shows the printer's file as its PDF file. It opens on printing to that file
    // where there is no printer or the last print went to a file, else on the printer chosen
    // last, or the default one.
    if (printer.outputFormat() == QPrinter::PdfFormat ||
        QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFileName(offeredFile);
    } else {
        const QString queue = printer.printerName();
        printer.setOutputFileName(offeredFile);
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!queue.isEmpty()) {
            printer.setPrinterName(queue);
        }
    }
    QPrintDialog dialog(&printer, parent);
    new ScrollingPrintDialog(dialog);
    KeepOnScreen(dialog);
    // One page, so no range of pages to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    choice.file = toFile ? printer.outputFileName() : QString();
    choice.queue = toFile ? QString() : printer.printerName();
    choice.layout = printer.pageLayout();
    choice.resolution = printer.resolution();
    choice.copies = printer.copyCount();
    choice.sides = SidesOf(printer.duplex());
    return true;
}
