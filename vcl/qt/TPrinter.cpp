// The printer on Qt: the document is drawn by QPainter into a PDF of the chosen page layout at
// the printer's resolution, then sent to the print queue or written to its file.
#include "../TPrinter.h"

#include "../FileReplace.h"
#include "Exception.h"
#include "OfferedFileName.h"
#include "PrintQueue.h"
#include "PrinterJob.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <string>
#include <utility>

namespace {

// Builds each print job as a PDF in memory, then writes it to the chosen file or hands it to the
// print queue. The job's writer exists only while a document is open, and the canvas paints only
// while its painter_ points at the job's page: BeginDoc sets both, EndDoc and Abort clear both.
// Drawing calls outside a document paint nothing, though MoveTo and LineTo still move the current
// position.
QColor ColorOf(TColor color) {
    return QColor::fromRgb(ColorToPixel(color));
}

// What the dialog chose beyond the queue, in the print system's words.
PrintOptions OptionsOf(const PrinterChoice& choice) {
    PrintOptions options{{"media", choice.layout.pageSize().key().toStdString()}};
    if (!choice.sides.isEmpty()) {
        options.emplace_back("sides", choice.sides.toStdString());
    }
    return options;
}

} // namespace

TPrinter::TPrinter() : job_(std::make_unique<Job>()) {}
TPrinter::~TPrinter() = default;

// The print dialog fills the choice in this Job, and BeginDoc and EndDoc read it; neither they nor
// Abort reset it, so it holds for later documents too.
TPrinter::Job& JobOf(TPrinter& printer) {
    return *printer.job_;
}

bool TPrinter::Printing() const {
    return job_->writer != nullptr;
}

void TPrinter::BeginDoc() {
    if (Printing()) {
        throw EPrinter("Printing in progress");
    }
    Job& job = *job_;
    job.bytes.clear();
    // Each object writes into the one before: painter to writer, writer to buffer, buffer to
    // bytes. Teardown has to run the other way.
    job.buffer = std::make_unique<QBuffer>(&job.bytes);
    job.buffer->open(QIODevice::WriteOnly);
    job.writer = std::make_unique<QPdfWriter>(job.buffer.get());
    job.writer->setResolution(job.choice.resolution);
    job.writer->setPageLayout(job.choice.layout);
    job.writer->setTitle(QString::fromStdString(title_));
    if (!job.page.painter.begin(job.writer.get())) {
        // Drops the writer, so that Printing() is false again and a later BeginDoc is not refused.
        Abort();
        throw EPrinter(
            QCoreApplication::translate("TPrinter", "Cannot print: the page could not be started.")
                .toStdString());
    }
    canvas_.painter_ = &job.page;
    canvas_.SetMapping(1, 0, 0);
}

void TPrinter::Abort() {
    Job& job = *job_;
    canvas_.painter_ = nullptr;
    if (job.page.painter.isActive()) {
        job.page.painter.end();
    }
    job.writer.reset();
    job.buffer.reset();
    job.bytes.clear();
}

void TPrinter::EndDoc() {
    if (!Printing()) {
        throw EPrinter("Printer is not currently printing");
    }
    Job& job = *job_;
    canvas_.painter_ = nullptr;
    const bool ended = job.page.painter.end();
    // Ending the painter completes the PDF, so the bytes are taken only afterwards. The job is
    // emptied before anything below can throw, which leaves the printer ready for a new document.
    job.writer.reset();
    job.buffer.reset();
    const QByteArray document = std::exchange(job.bytes, {});
    if (!ended) {
        throw EPrinter(QCoreApplication::translate(
                           "TPrinter", "Cannot print: the document could not be finished.")
                           .toStdString());
    }
    const std::string_view pdf(document.constData(), static_cast<std::size_t>(document.size()));
    const PrinterChoice& choice = job.choice;
    if (!choice.file.isEmpty()) {
        ReplaceFileContents(choice.file.toStdString(), pdf);
        NoteSavedFile(choice.file);
    } else {
        SendToPrintQueue(choice.queue.toStdString(), title_, pdf, choice.copies, OptionsOf(choice));
    }
}

int TPrinter::PageWidth() const {
    // Before BeginDoc the width comes from the chosen layout, less its margins, so a caller can
    // plan the page without opening a document.
    return Printing() ? job_->writer->width()
                      : job_->choice.layout.paintRectPixels(job_->choice.resolution).width();
}

int TPrinter::PageHeight() const {
    return Printing() ? job_->writer->height()
                      : job_->choice.layout.paintRectPixels(job_->choice.resolution).height();
}

TPrinter* Printer() {
    static TPrinter printer;
    return &printer;
}

void TPrinterCanvas::SetMapping(double Scale, double Left, double Top) {
    if (painter_ != nullptr) {
        // Replaces the earlier mapping rather than adding to it: with Scale 2 and Left 10, x = 5
        // lands on 20.
        painter_->painter.setTransform(QTransform(Scale, 0, 0, Scale, Left, Top));
    }
}

void TPrinterCanvas::MoveTo(int X, int Y) {
    x_ = X;
    y_ = Y;
}

void TPrinterCanvas::LineTo(int X, int Y) {
    // The position moves before the early return, so a line that is not painted still sets where
    // the next one starts.
    const int x0 = std::exchange(x_, X);
    const int y0 = std::exchange(y_, Y);
    // A line of no length draws nothing, as on the screen.
    if (painter_ == nullptr || (x0 == X && y0 == Y)) {
        return;
    }
    // The pen is a square whose top-left corner is on the line's pixels; the path runs through
    // the squares' centres.
    const double pen = std::max(1, Pen()->Width);
    QPainterPath path(QPointF(x0 + pen / 2, y0 + pen / 2));
    path.lineTo(X + pen / 2, Y + pen / 2);
    QPainter& painter = painter_->painter;
    painter.setPen(QPen(ColorOf(Pen()->Color), pen, Qt::SolidLine, Qt::SquareCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void TPrinterCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const double left = std::min(X1, X2);
    const double top = std::min(Y1, Y2);
    const double width = std::max(X1, X2) - left;
    const double height = std::max(Y1, Y2) - top;
    if (painter_ == nullptr || width == 0 || height == 0) {
        return;
    }
    // The outline lies inside the box; a box no wider than the pen is all outline.
    const double pen = std::max(1, Pen()->Width);
    const bool solid = width <= pen || height <= pen;
    QPainterPath path;
    // A stroke spreads half the pen to each side: a box from 0 to 10 with pen 4 gets a path from 2
    // to 8, whose outline reaches 0 and 10.
    const double inset = solid ? 0 : pen / 2;
    path.addEllipse(QRectF(left + inset, top + inset, width - 2 * inset, height - 2 * inset));
    QPainter& painter = painter_->painter;
    if (solid) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorOf(Pen()->Color));
    } else {
        painter.setPen(QPen(ColorOf(Pen()->Color), pen));
        painter.setBrush(ColorOf(Brush()->Color));
    }
    painter.drawPath(path);
}

void TPrinterCanvas::FillRect(const TRect& Rect) {
    // Unlike Ellipse, which sorts its corners, a reversed rectangle paints nothing.
    if (painter_ == nullptr || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) {
        return;
    }
    QPainterPath path;
    path.addRect(QRectF(Rect.Left, Rect.Top, static_cast<double>(Rect.Right) - Rect.Left,
                        static_cast<double>(Rect.Bottom) - Rect.Top));
    painter_->painter.fillPath(path, ColorOf(Brush()->Color));
}
