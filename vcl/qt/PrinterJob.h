// Inside the printer: what the print dialog chose, and the document open on it.
#pragma once

#include "../TPrinter.h"
#include "PrinterChoice.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

// The painter of the open page.
class PagePainter {
public:
    QPainter painter;
};

struct TPrinter::Job {
    // Where and how to print, as the print dialog left it: a queue, or a PDF file.
    PrinterChoice choice;
    // The open document, made as PDF in memory: a print system takes PDF, and a file is only
    // written once the document is whole.
    QByteArray bytes;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> writer;
    PagePainter page;
};

// What the print dialog chose, and the document, for the dialog and for tests.
TPrinter::Job& JobOf(TPrinter& printer);
