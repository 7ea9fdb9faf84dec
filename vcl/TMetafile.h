// A vector picture: the canvas calls that drew it, kept in order, and written as SVG, the vector
// format of Linux desktops.
#pragma once

#include "String.h"
#include "TCanvas.h"
#include "TObject.h"

#include <cstdint>
#include <vector>

class TMetafile : public TObject {
public:
    // The picture's size in client pixels.
    [[nodiscard]] int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    [[nodiscard]] int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    // Written into the picture as its title.
    [[nodiscard]] const String& Description() const { return description_; }
    void SetDescription(const String& description) { description_ = description; }

    // The picture as an SVG document: one element for each FillRect, LineTo and Ellipse, in the
    // order they were drawn, each at the place and in the colours the window gives it, with the
    // pen's width and crisp edges.
    [[nodiscard]] String SvgText() const;
    // Writes SvgText() to the file as the layer writes every file: whole, or not at all.
    void SaveToFile(const String& FileName) const;

private:
    friend class TMetafileCanvas;

    enum class Call : std::uint8_t { FillRect, Line, Ellipse };
    struct Record {
        Call call;
        int x1;
        int y1;
        int x2;
        int y2;
        std::uint32_t pen;
        std::uint32_t brush;
        int penWidth;
    };

    int width_ = 0;
    int height_ = 0;
    String description_;
    std::vector<Record> records_;
};

// A canvas that records what is drawn on it into a metafile, replacing what it held.
class TMetafileCanvas : public TCanvas {
public:
    // The reference device is the platform's; there is only one kind here, and it is ignored.
    TMetafileCanvas(TMetafile* Metafile, int ReferenceDevice);

    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& Rect) override;

private:
    void Record(TMetafile::Call call, int x1, int y1, int x2, int y2);

    TMetafile& metafile_;
    int x_ = 0;
    int y_ = 0;
};
