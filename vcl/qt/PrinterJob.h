// Inside the printer: the QPrinter the print dialog sets up, and the document open on it.
#pragma once

#include "../TPrinter.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>

// The painter of the open page, and the mapping the canvas draws through.
class PagePainter {
public:
    QPainter painter;
};

struct TPrinter::Job {
    // Where and how to print, as the print dialog leaves it: a queue, or a PDF file.
    QPrinter printer{QPrinter::HighResolution};
    // The open document, made as PDF in memory: a print system takes PDF, and a file is only
    // written once the document is whole.
    QByteArray bytes;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> writer;
    PagePainter page;
};

// The QPrinter behind the printer, for the print dialog.
TPrinter::Job& JobOf(TPrinter& printer);
