// The metafile as SVG: one element per drawing call, in the order the calls came.
#include "TMetafile.h"

#include "FileReplace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace {

// A coordinate of the picture, exact to the half pixel the pen's centre can fall on.
void AppendNumber(String& out, double value) {
    // to_chars ignores the locale, so the decimal mark is a point, and it gives the shortest text
    // that reads back exactly: 2.5 becomes "2.5" and 3.0 becomes "3". It writes no terminator, so
    // result.ptr marks the end.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), result.ptr);
}

// Takes six hex digits from bit 23 down, so 0xFF8000 becomes "#ff8000"; bits above the low 24 are
// dropped.
void AppendColour(String& out, std::uint32_t pixel) {
    constexpr std::string_view digits = "0123456789abcdef";
    out += '#';
    for (int shift = 20; shift >= 0; shift -= 4) {
        out += digits[(pixel >> shift) & 0xF];
    }
}

// Replaces the five characters that XML reserves. Bytes of multi-byte UTF-8 characters never equal
// these, so they pass through intact.
void AppendEscaped(String& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
}

struct Attribute {
    const char* name;
    double value;
};

// Leaves the tag open so that the caller can add paint and other attributes before closing it. The
// element text goes out as given, which lets the root carry its xmlns.
void AppendElement(String& out, const char* element, std::initializer_list<Attribute> numbers) {
    out += '<';
    out += element;
    for (const Attribute& attribute : numbers) {
        out += ' ';
        out += attribute.name;
        out += "=\"";
        AppendNumber(out, attribute.value);
        out += '"';
    }
}

void AppendPaint(String& out, const char* name, std::uint32_t pixel) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendColour(out, pixel);
    out += '"';
}

} // namespace

String TMetafile::SvgText() const {
    String out = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                 "\n";
    AppendElement(
        out, R"(svg xmlns="http://www.w3.org/2000/svg")",
        {{"width", static_cast<double>(width_)}, {"height", static_cast<double>(height_)}});
    // The viewBox matches the width and height, so one SVG unit is one client pixel at the
    // picture's own size.
    out += " viewBox=\"0 0 ";
    AppendNumber(out, width_);
    out += ' ';
    AppendNumber(out, height_);
    out += "\" shape-rendering=\"crispEdges\">\n<title>";
    AppendEscaped(out, description_);
    out += "</title>\n";
    for (const Record& r : records_) {
        // A pen width of zero or less draws as 1.
        const double pen = std::max(1, r.penWidth);
        const auto x1 = static_cast<double>(r.x1);
        const auto y1 = static_cast<double>(r.y1);
        const auto x2 = static_cast<double>(r.x2);
        const auto y2 = static_cast<double>(r.y2);
        switch (r.call) {
        case Call::FillRect:
            // Right and bottom are exclusive: x from 2 to 5 gives width 3. A reversed rectangle is
            // held to zero size, as SVG allows no negative width or height.
            AppendElement(out, "rect",
                          {{"x", x1},
                           {"y", y1},
                           {"width", std::max(0.0, x2 - x1)},
                           {"height", std::max(0.0, y2 - y1)}});
            AppendPaint(out, "fill", r.brush);
            break;
        case Call::Line:
            // The pen is a square whose top-left corner is on the line's pixels; the path runs
            // through the squares' centres.
            AppendElement(out, "line",
                          {{"x1", x1 + pen / 2},
                           {"y1", y1 + pen / 2},
                           {"x2", x2 + pen / 2},
                           {"y2", y2 + pen / 2},
                           {"stroke-width", pen}});
            AppendPaint(out, "stroke", r.pen);
            // The square cap reaches half a pen past each end, so the last pixel is drawn too:
            // with pen 1, a line from x 0 to 4 runs from 0.5 to 4.5 and covers 0 to 5.
            out += R"( stroke-linecap="square")";
            break;
        case Call::Ellipse: {
            // Corners normalised as the window normalises them; the outline lies inside the box.
            const double left = std::min(x1, x2);
            const double top = std::min(y1, y2);
            const double width = std::max(x1, x2) - left;
            const double height = std::max(y1, y2) - top;
            // A box no wider or no higher than the pen has no room for an interior, so the whole
            // ellipse is filled in the pen's colour. Otherwise the radii shrink by half a pen,
            // since a stroke straddles its path: a 10 by 6 box with pen 2 gets radii 4 and 2, and
            // the stroke brings them out to 5 and 3.
            const bool solid = width <= pen || height <= pen;
            AppendElement(out, "ellipse",
                          {{"cx", left + width / 2},
                           {"cy", top + height / 2},
                           {"rx", solid ? width / 2 : (width - pen) / 2},
                           {"ry", solid ? height / 2 : (height - pen) / 2}});
            AppendPaint(out, "fill", solid ? r.pen : r.brush);
            if (!solid) {
                AppendPaint(out, "stroke", r.pen);
                out += " stroke-width=\"";
                AppendNumber(out, pen);
                out += '"';
            }
            break;
        }
        }
        // Closes the tag that AppendElement left open, for each kind of call.
        out += "/>\n";
    }
    out += "</svg>\n";
    return out;
}

// The whole text is built before the file is touched.
void TMetafile::SaveToFile(const String& FileName) const {
    ReplaceFileContents(FileName, SvgText());
}

// Clears the earlier drawing but keeps the size and description. Metafile must not be null and
// must outlive the canvas, which holds a reference to it.
TMetafileCanvas::TMetafileCanvas(TMetafile* Metafile, int /*ReferenceDevice*/)
    : metafile_(*Metafile) {
    metafile_.records_.clear();
}

// Copies the pen and brush as they are at the call, so changing them later affects only later
// records. Both colours are stored for every call, though a line uses only the pen's.
void TMetafileCanvas::Record(TMetafile::Call call, int x1, int y1, int x2, int y2) {
    metafile_.records_.push_back({call, x1, y1, x2, y2, ColorToPixel(Pen()->Color),
                                  ColorToPixel(Brush()->Color), Pen()->Width});
}

// Only sets where the next LineTo starts; nothing is recorded.
void TMetafileCanvas::MoveTo(int X, int Y) {
    x_ = X;
    y_ = Y;
}

// The end point becomes the next start, so successive calls draw a connected path.
void TMetafileCanvas::LineTo(int X, int Y) {
    Record(TMetafile::Call::Line, x_, y_, X, Y);
    x_ = X;
    y_ = Y;
}

void TMetafileCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Record(TMetafile::Call::Ellipse, X1, Y1, X2, Y2);
}

void TMetafileCanvas::FillRect(const TRect& Rect) {
    Record(TMetafile::Call::FillRect, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}
