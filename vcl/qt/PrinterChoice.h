// What the print dialog leaves chosen, in Qt's plain types: the dialog itself lives in a module
// of its own, loaded when the user first prints, so that Qt's printing library and the print
// system's client library are no part of the program's start.
#pragma once

#include <QPageLayout>
#include <QString>

class QWidget;

struct PrinterChoice {
    // A PDF file to write, or else the print system's queue to send the job to.
    QString file;
    QString queue;
    QPageLayout layout;
    // Device pixels per inch of the page.
    int resolution = 1200;
    int copies = 1;
    // The print system's "sides" option, or empty for the queue's own default.
    QString sides;
};

// The module's one entry: shows the dialog over parent, the PDF file offered in it as given,
// and returns whether the user chose to print, filling choice. It remembers the last choice.
using ChoosePrinterFunction = bool (*)(QWidget* parent, const QString& offeredFile,
                                       PrinterChoice& choice);
inline constexpr const char* kChoosePrinterSymbol = "forkdraw_choose_printer";
