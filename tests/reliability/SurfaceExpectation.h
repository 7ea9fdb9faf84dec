// What a form's surface must show: its figures' canvas calls drawn again by a fresh canvas, and
// the boxes outside which each call may not change a pixel.
#pragma once

#include "PixelCanvas.h"
#include "RecordingCanvas.h"
#include "TColor.h"
#include "Unit1.h"
#include "qt/TestHooks.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace reliability {

inline std::vector<CanvasCall> RecordedCalls(const TForm1& form) {
    RecordingCanvas recorder;
    for (const auto& figure : form.Figures()) {
        figure->Draw(&recorder);
    }
    return std::move(recorder.calls);
}

inline PixelBuffer BufferOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

// The calls drawn on a picture of the surface's size and scale, erased to background first.
inline QImage Replayed(const std::vector<CanvasCall>& calls, const QImage& surface,
                       TColor background, const TPen& pen, const TBrush& brush) {
    QImage image(surface.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(surface.devicePixelRatio());
    image.fill(ColorToPixel(background));
    PixelCanvas canvas;
    *canvas.Pen() = pen;
    *canvas.Brush() = brush;
    canvas.Attach(BufferOf(image), DeviceScale::FromRatio(surface.devicePixelRatio()));
    for (const CanvasCall& call : calls) {
        switch (call.kind) {
        case CanvasCall::Kind::MoveTo:
            canvas.MoveTo(call.a, call.b);
            break;
        case CanvasCall::Kind::LineTo:
            canvas.LineTo(call.a, call.b);
            break;
        case CanvasCall::Kind::Ellipse:
            canvas.Ellipse(call.a, call.b, call.c, call.d);
            break;
        }
    }
    return image;
}

// The form's figures drawn straight onto a fresh picture, for lists too long to record.
inline QImage Redrawn(const TForm1& form, const QImage& surface, TColor background, const TPen& pen,
                      const TBrush& brush) {
    QImage image(surface.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(surface.devicePixelRatio());
    image.fill(ColorToPixel(background));
    PixelCanvas canvas;
    *canvas.Pen() = pen;
    *canvas.Brush() = brush;
    canvas.Attach(BufferOf(image), DeviceScale::FromRatio(surface.devicePixelRatio()));
    for (const auto& figure : form.Figures()) {
        figure->Draw(&canvas);
    }
    return image;
}

// Pixels that differ, and where the first of them is, for a readable failure.
struct Difference {
    std::int64_t pixels = 0;
    int firstX = -1;
    int firstY = -1;
};

inline Difference Compare(const QImage& actual, const QImage& expected) {
    Difference difference;
    if (actual.size() != expected.size()) {
        difference.pixels = -1;
        return difference;
    }
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const std::uint32_t*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] != e[x]) {
                if (difference.pixels == 0) {
                    difference.firstX = x;
                    difference.firstY = y;
                }
                ++difference.pixels;
            }
        }
    }
    return difference;
}

inline std::string Describe(const Difference& difference) {
    std::ostringstream out;
    if (difference.pixels < 0) {
        out << "pictures of different sizes";
    } else {
        out << difference.pixels << " pixels differ, the first at (" << difference.firstX << ", "
            << difference.firstY << ")";
    }
    return out.str();
}

// The device box a call may change: an ellipse's own box, a line's ends widened by the pen.
// The rules in TCanvas.h keep every pixel a call draws inside it.
struct Box {
    std::int64_t left, top, right, bottom;
};

inline Box BoxOf(const CanvasCall& call, QPoint from, std::int64_t scale, std::int64_t pen) {
    const std::int64_t a = call.a * scale;
    const std::int64_t b = call.b * scale;
    if (call.kind == CanvasCall::Kind::Ellipse) {
        const std::int64_t c = call.c * scale;
        const std::int64_t d = call.d * scale;
        return {std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d)};
    }
    const std::int64_t x = from.x() * scale;
    const std::int64_t y = from.y() * scale;
    return {std::min(x, a), std::min(y, b), std::max(x, a) + pen, std::max(y, b) + pen};
}

// Draws each line and ellipse alone on a fresh picture and counts the pixels it changed
// outside its own box; figures that cross cannot hide one another's strays this way.
inline std::int64_t StrayPixels(const std::vector<CanvasCall>& calls, const QImage& surface,
                                TColor background, const TPen& pen, const TBrush& brush) {
    const auto scale = static_cast<std::int64_t>(surface.devicePixelRatio());
    const std::uint32_t erased = ColorToPixel(background);
    std::int64_t stray = 0;
    QPoint at;
    for (const CanvasCall& call : calls) {
        if (call.kind == CanvasCall::Kind::MoveTo) {
            at = QPoint(call.a, call.b);
            continue;
        }
        std::vector<CanvasCall> alone{{CanvasCall::Kind::MoveTo, at.x(), at.y()}, call};
        const QImage image = Replayed(alone, surface, background, pen, brush);
        const Box box = BoxOf(call, at, scale, std::max(pen.Width, 1) * scale);
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            const bool rowInside = y >= box.top && y < box.bottom;
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] != erased && !(rowInside && x >= box.left && x < box.right)) {
                    ++stray;
                }
            }
        }
        if (call.kind == CanvasCall::Kind::LineTo) {
            at = QPoint(call.a, call.b);
        }
    }
    return stray;
}

} // namespace reliability
