// The printer that the print dialog chose, as the original platform's Printer() gives it: a
// document begun, drawn on the canvas in the page's device pixels, and ended.
#pragma once

#include "String.h"
#include "TCanvas.h"
#include "TObject.h"

#include <memory>

class PagePainter;

// A canvas whose calls become vector paths on the page, one for each line, ellipse and filled
// rectangle, with the geometry the metafile gives them in SVG: nothing is rounded to pixels.
class TPrinterCanvas : public TCanvas {
public:
    // Where the canvas's coordinates land: (X, Y) is drawn at (Left + Scale·X, Top + Scale·Y)
    // device pixels of the printable area, and a pen Width wide is Scale·Width wide there. Until
    // set, one unit is one device pixel.
    void SetMapping(double Scale, double Left, double Top);

    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& Rect) override;

private:
    friend class TPrinter;
    // Drawing goes to painter while a document is open, and nowhere otherwise.
    PagePainter* painter_ = nullptr;
    int x_ = 0;
    int y_ = 0;
};

class TPrinter : public TObject {
public:
    TPrinter();
    ~TPrinter() override;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;
    TPrinter(TPrinter&&) = delete;
    TPrinter& operator=(TPrinter&&) = delete;

    // The name the job is listed under, and the PDF's title.
    [[nodiscard]] const String& Title() const { return title_; }
    void SetTitle(const String& Title) { title_ = Title; }

    // Opens a document of one page for the canvas to draw on.
    void BeginDoc();
    // Closes the document and hands it on: to the printer's queue, or written whole to the file
    // chosen for it. A queue that refuses the job raises EPrinter with the queue's reason; a file
    // that cannot be written, EFCreateError, and leaves no file behind. Either way the document
    // is over.
    void EndDoc();
    // Drops the document begun, sending and writing nothing.
    void Abort();
    [[nodiscard]] bool Printing() const;

    // The printable area of the page, in the printer's device pixels.
    [[nodiscard]] int PageWidth() const;
    [[nodiscard]] int PageHeight() const;

    TPrinterCanvas* Canvas() { return &canvas_; }

    struct Job;

private:
    friend Job& JobOf(TPrinter& printer);
    std::unique_ptr<Job> job_;
    String title_;
    TPrinterCanvas canvas_;
};

// The application's one printer, which the print dialog sets up.
TPrinter* Printer();
